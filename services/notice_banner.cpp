#include "services/notice_banner.h"

#include "core/player_notices.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

KEL_REGISTER_COMPONENT(NoticeBanner);

void NoticeBanner::Reflect(eng::Fields& f) {
  f.Field("objPanel", objPanel);
  f.Field("txtNotice", txtNotice);
  f.Field("buClose", buClose);
  f.Field("iCharactersPerLine", iCharactersPerLine);
  f.Check(iCharactersPerLine >= 20, "iCharactersPerLine", "at least 20 characters a line");
}

void NoticeBanner::Start() {
  if (eng::Button* b = buClose.get()) b->AddListener([this] { Close(); });
  // The panel stays up if a notice was already put on show before Start ran.
  if (eng::GameObject* p = objPanel.get(); p && showing_.empty()) p->SetActive(false);
}

void NoticeBanner::Update() {
  // Damage the stored settings found is told like damage to the save.
  for (auto& d : eng::Settings::TakeDamage())
    PlayerNotices::Post(std::string(d.kind == eng::Settings::Damage::Kind::SettingsFile ? PlayerNotices::kSettingsDamaged
                                                                                      : PlayerNotices::kKeyRestored),
                        d.keptAs);
  // A popup shown after the banner is put above it; the banner goes back on top.
  if (!showing_.empty()) {
    eng::Transform& t = transform();
    if (t.parent() && t.GetSiblingIndex() + 1 != static_cast<int>(t.parent()->childCount())) t.SetAsLastSibling();
  }
  // The texts come from the language map: wait until it has loaded.
  if (!showing_.empty() || PlayerNotices::Empty() || !eng::Localization::IsReady()) return;
  PlayerNotice n;
  if (!PlayerNotices::Take(n)) return;
  showing_ = Compose(eng::Localization::Translate(n.key), n.detail, iCharactersPerLine);
  eng::Log::Message("notice shown: " + n.key);
  if (eng::Text* t = txtNotice.get()) t->text = showing_;
  if (eng::GameObject* p = objPanel.get()) p->SetActive(true);
}

void NoticeBanner::Close() {
  showing_.clear();
  if (eng::GameObject* p = objPanel.get()) p->SetActive(false);
}

namespace {
// UTF-8 characters, not bytes, count toward a line (Vietnamese is mostly multi-byte).
size_t Glyphs(std::string_view s) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, where C3 counts and
  // A9 does not, giving 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The byte length of the first `glyphs` characters of `s`.
size_t BytesOf(std::string_view s, size_t glyphs) {
  size_t i = 0, n = 0;
  while (i < s.size()) {
    // Stops at the first byte of the character after the wanted ones, so no character is split:
    // "aéb" with glyphs 2 gives 3 bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == glyphs) break;
    ++i;
  }
  return i;
}
}  // namespace

std::string NoticeBanner::Compose(std::string_view text, std::string_view detail, int perLine) {
  std::string full(text);
  if (size_t at = full.find("{0}"); at != std::string::npos) full.replace(at, 3, detail);
  // A width of 0 would make the cutting loop below remove nothing and run forever.
  const size_t width = static_cast<size_t>(perLine > 0 ? perLine : 1);
  std::string out, line;
  size_t start = 0;
  auto flush = [&] {
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
  };
  while (start < full.size()) {
    size_t space = full.find(' ', start);
    // The view points into full, which must therefore stay unchanged during the loop.
    std::string_view word(full.data() + start, (space == std::string::npos ? full.size() : space) - start);
    start = space == std::string::npos ? full.size() : space + 1;
    // Repeated spaces give empty words, which are dropped.
    if (word.empty()) continue;
    const size_t have = Glyphs(line);
    // The 1 is the joining space. At width 10, "hello" takes "word" (5 + 1 + 4 = 10), but "words"
    // makes 11 and starts a new line.
    if (have > 0 && have + 1 + Glyphs(word) > width) flush();
    // A word wider than a line (a long path) is cut into line-sized pieces.
    while (Glyphs(word) > width) {
      if (!line.empty()) flush();
      // At width 4, "abcdefghij" gives the lines "abcd" and "efgh"; "ij" stays in word and can
      // share its line with the next words.
      size_t cut = BytesOf(word, width);
      line.assign(word.substr(0, cut));
      flush();
      word.remove_prefix(cut);
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) flush();
  return out;
}
