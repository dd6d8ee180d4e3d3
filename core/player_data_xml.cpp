#include "core/player_data_xml.h"

#include <charconv>
#include <limits>
#include <set>

#include "platform/xml.h"

namespace {
// The values a saved whole number may take; anything else is damage, not progress.
struct Range {
  int lo, hi;
  // Both ends are part of the range.
  bool Holds(int v) const { return v >= lo && v <= hi; }
};
constexpr Range kAny{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};  // the score
constexpr Range kCount{0, std::numeric_limits<int>::max()};  // gems, stocks, counters
constexpr Range kLevelIndex{0, PlayerDataXml::kMaxLevelIndex};
constexpr Range kYear{0, 9999};
// 366 is the last day of a leap year.
constexpr Range kDayOfYear{0, 366};
constexpr Range kStars{0, 3};

// Visits the saved members in stored order; `v` is called as v.Int(name, field) and so on.
template <class Record, class V>
void VisitSaved(Record& d, int& gem, V& v) {
  // The quoted names are the element names in saved files, odd spellings included. After a rename,
  // old files lose that value without a note, because a missing element is skipped silently.
  v.Enum("GAME_DIFFICUFT", d.GAME_DIFFICUFT);
  v.Bool("TESTING_MODE", d.TESTING_MODE);
  v.Bool("UnlockTower_RocketLaucher", d.UnlockTower_RocketLaucher);
  v.Bool("UnlockTower_Poison", d.UnlockTower_Poison);
  v.Bool("UnlockTower_Thunder", d.UnlockTower_Thunder);
  v.Bool("UnlockTower_Archer", d.UnlockTower_Archer);
  v.Bool("UnlockTower_Mage", d.UnlockTower_Mage);
  v.Bool("UnlockTower_Cannonner", d.UnlockTower_Cannonner);
  v.Bool("UnlockTower_Gunner", d.UnlockTower_Gunner);
  v.Int("iCurrentLevel", d.iCurrentLevel, kLevelIndex);
  v.Ints("LIST_STAR_NORMAL", d.LIST_STAR_NORMAL);
  v.Ints("LIST_STAR_HARD", d.LIST_STAR_HARD);
  v.Ints("LIST_STAR_NIGHTMATE", d.LIST_STAR_NIGHTMATE);
  v.Int("iSkillGuardian", d.iSkillGuardian, kCount);
  v.Int("iSkillFreeze", d.iSkillFreeze, kCount);
  v.Int("iSkillBoomFromSky", d.iSkillBoomFromSky, kCount);
  v.Int("iSkillMineOnRoad", d.iSkillMineOnRoad, kCount);
  v.Int("iSkillPoison", d.iSkillPoison, kCount);
  // The ids and the flags on the next line belong together by position, so neither list may be
  // reordered or filtered alone.
  v.Texts("LIST_ID_OF_UPGRADE_SYSTEM", d.LIST_ID_OF_UPGRADE_SYSTEM);
  v.Bools("LIST_VALUE_OF_UPGRADE_SYSTEM", d.LIST_VALUE_OF_UPGRADE_SYSTEM);
  v.Int("iNumberOfGiftsReceived", d.iNumberOfGiftsReceived, kCount);
  v.Int("iCurrentYear", d.iCurrentYear, kYear);
  v.Int("iCurrentDayOfYear", d.iCurrentDayOfYear, kDayOfYear);
  v.Enum("CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL", d.CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL);
  v.Enum("CURRENT_LEVEL_DIFFICUFT_MODE_HARD", d.CURRENT_LEVEL_DIFFICUFT_MODE_HARD);
  v.Enum("CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE", d.CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE);
  v.Int("iNumberOfTimePlayed_ModeNormal", d.iNumberOfTimePlayed_ModeNormal, kCount);
  v.Int("iNumberOfTimePlayed_ModeHard", d.iNumberOfTimePlayed_ModeHard, kCount);
  v.Int("iNumberOfTimePlayed_ModeNightmate", d.iNumberOfTimePlayed_ModeNightmate, kCount);
  v.Int("iNumberOfWinning_1star_ModeNormal", d.iNumberOfWinning_1star_ModeNormal, kCount);
  v.Int("iNumberOfWinning_2star_ModeNormal", d.iNumberOfWinning_2star_ModeNormal, kCount);
  v.Int("iNumberOfWinning_3star_ModeNormal", d.iNumberOfWinning_3star_ModeNormal, kCount);
  v.Int("iNumberOfWinning_1star_ModeHard", d.iNumberOfWinning_1star_ModeHard, kCount);
  v.Int("iNumberOfWinning_2star_ModeHard", d.iNumberOfWinning_2star_ModeHard, kCount);
  v.Int("iNumberOfWinning_3star_ModeHard", d.iNumberOfWinning_3star_ModeHard, kCount);
  v.Int("iNumberOfWinning_1star_ModeNightmate", d.iNumberOfWinning_1star_ModeNightmate, kCount);
  v.Int("iNumberOfWinning_2star_ModeNightmate", d.iNumberOfWinning_2star_ModeNightmate, kCount);
  v.Int("iNumberOfWinning_3star_ModeNightmate", d.iNumberOfWinning_3star_ModeNightmate, kCount);
  v.Int("iNumberOfDefeat_ModeNormal", d.iNumberOfDefeat_ModeNormal, kCount);
  v.Int("iNumberOfDefeat_ModeHard", d.iNumberOfDefeat_ModeHard, kCount);
  v.Int("iNumberOfDefeat_ModeNightmate", d.iNumberOfDefeat_ModeNightmate, kCount);
  v.Texts("LIST_ID_OF_ARCHIVEMENT", d.LIST_ID_OF_ARCHIVEMENT);
  v.Bools("LIST_VALUE_OF_ARCHIVEMENT", d.LIST_VALUE_OF_ARCHIVEMENT);
  v.Int("iPlayerScore", d.iPlayerScore, kAny);
  // The gem count comes in as its own argument because it is private to the record: Write passes a
  // copy, Read passes the member itself.
  v.Int("GEM", gem, kCount);
}

const char* BoolText(bool b) { return b ? "true" : "false"; }

// Adds one child of root per member. The range is ignored here; it matters only when reading.
struct Writer {
  eng::XmlElement& root;
  void Int(const char* n, int v, Range) { root.Add(n, std::to_string(v)); }
  void Bool(const char* n, bool v) { root.Add(n, BoolText(v)); }
  template <class E>
  void Enum(const char* n, E v) { root.Add(n, eng::EnumName(v)); }
  void Ints(const char* n, const std::vector<int>& l) {
    // An empty list still writes its element, without children.
    auto& e = root.Add(n);
    for (int x : l) e.Add("int", std::to_string(x));
  }
  void Texts(const char* n, const std::vector<std::string>& l) {
    auto& e = root.Add(n);
    for (auto& s : l) e.Add("string", s);
  }
  void Bools(const char* n, const std::vector<bool>& l) {
    auto& e = root.Add(n);
    for (bool b : l) e.Add("boolean", BoolText(b));
  }
};

// Collects the element names and ignores the values, so any record will do as input.
struct Names {
  std::vector<std::string> out;
  template <class T>
  void Add(const char* n, const T&) { out.emplace_back(n); }
  void Int(const char* n, const int& v, Range) { Add(n, v); }
  void Bool(const char* n, const bool& v) { Add(n, v); }
  template <class E>
  void Enum(const char* n, const E& v) { Add(n, v); }
  template <class L>
  void Ints(const char* n, const L& v) { Add(n, v); }
  template <class L>
  void Texts(const char* n, const L& v) { Add(n, v); }
  template <class L>
  void Bools(const char* n, const L& v) { Add(n, v); }
};

// Returns a view into the caller's text, valid only as long as that text lives.
std::string_view Trim(std::string_view s) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

bool ParseInt(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  // from_chars does not accept a leading plus sign, so "+5" needs it dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up: "12abc" fails although 12 was already stored in `out`, and
  // 99999999999 fails as too large for an int.
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseBool(std::string_view text, bool& out) {
  std::string_view s = Trim(text);
  // Digits are accepted beside the words, but case counts: "True" does not read.
  if (s == "true" || s == "1") { out = true; return true; }
  if (s == "false" || s == "0") { out = false; return true; }
  return false;
}

// Well-formed UTF-8 without control characters: what the game writes in a text entry (an
// upgrade's id). Damage inside a cipher block turns 16 bytes to noise, which this refuses.
bool PlainText(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// A found value for a message: at most 40 bytes, control characters as spaces, and bytes that
// are not well-formed UTF-8 (cipher noise) as '?', so the log and the banner stay text.
std::string Shown(std::string_view text) {
  std::string s;
  for (char c : text.substr(0, 40)) s += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  if (!PlainText(s))
    for (char& c : s)
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  if (text.size() > 40) s += "...";
  return s;
}

// Reads field by field: a value that does not read, or lies out of its range, keeps the
// field's initial value and is noted; the rest of the record still loads.
struct Reader {
  // Both members are borrowed, so the tree and the list of notes must outlive the reader.
  const eng::XmlElement& root;
  std::vector<std::string>& problems;

  const eng::XmlElement* Find(const char* n) { return root.Child(n); }
  void Note(const std::string& where, const std::string& what, std::string_view found, const std::string& kept) {
    problems.push_back("element " + where + ": expected " + what + ", found '" + Shown(found) + "'; " + kept);
  }
  void Int(const char* n, int& v, Range r) {
    const eng::XmlElement* e = Find(n);
    int x = 0;
    if (!e) return;
    if (ParseInt(e->text, x) && r.Holds(x)) v = x;
    else Note(n, Expected(r), e->text, "kept " + std::to_string(v));
  }
  static std::string Expected(Range r) {
    return "a whole number from " + std::to_string(r.lo) + " to " + std::to_string(r.hi);
  }
  void Bool(const char* n, bool& v) {
    const eng::XmlElement* e = Find(n);
    bool b = false;
    if (!e) return;
    if (ParseBool(e->text, b)) v = b;
    else Note(n, "true or false", e->text, std::string("kept ") + BoolText(v));
  }
  template <class E>
  void Enum(const char* n, E& v) {
    const eng::XmlElement* e = Find(n);
    E x{};
    if (!e) return;
    if (eng::ParseEnum(Trim(e->text), x)) v = x;
    else Note(n, "a member name", e->text, "kept " + eng::EnumName(v));
  }
  // A list that is not a list of entries (too long, or text in place of entries) keeps the
  // value it had whole.
  bool Unusable(const char* n, const eng::XmlElement& e) {
    if (e.children.size() > PlayerDataXml::kMaxListEntries) {
      problems.push_back("element " + std::string(n) + ": " + std::to_string(e.children.size()) + " entries, more than " +
                         std::to_string(PlayerDataXml::kMaxListEntries) + "; kept the list as it was");
      return true;
    }
    if (!Trim(e.text).empty()) {
      Note(n, "a list of entries", e.text, "kept the list as it was");
      return true;
    }
    return false;
  }
  // Entry by entry: an entry of another kind, or one that does not read, keeps the value it had
  // at that place (0, false or "" past the end), so the entries after it keep their places
  // (stars by level, a flag beside its id).
  template <class T, class Parse>
  void List(const char* n, const char* entry, std::vector<T>& l, const std::string& what, Parse parse) {
    const eng::XmlElement* e = Find(n);
    if (!e || Unusable(n, *e)) return;
    std::vector<T> had(l.begin(), l.end());
    l.clear();
    for (auto& c : e->children) {
      const size_t i = l.size();
      T kept = i < had.size() ? had[i] : T{};
      T x{};
      if (c.name != entry)
        Note(std::string(n) + "[" + std::to_string(i) + "]", std::string("an element <") + entry + ">", "<" + c.name + ">",
             "kept " + Text(kept));
      else if (!parse(c.text, x))
        Note(std::string(n) + "/" + entry + "[" + std::to_string(i) + "]", what, c.text, "kept " + Text(kept));
      else
        kept = x;
      l.push_back(kept);
    }
  }
  static std::string Text(int v) { return std::to_string(v); }
  static std::string Text(bool v) { return BoolText(v); }
  static std::string Text(const std::string& v) { return "'" + Shown(v) + "'"; }
  void Ints(const char* n, std::vector<int>& l) {
    List(n, "int", l, Expected(kStars), [](std::string_view t, int& x) { return ParseInt(t, x) && kStars.Holds(x); });
  }
  void Texts(const char* n, std::vector<std::string>& l) {
    List(n, "string", l, "a text of UTF-8 letters", [](std::string_view t, std::string& x) {
      if (!PlainText(t)) return false;
      x = std::string(t);
      return true;
    });
  }
  void Bools(const char* n, std::vector<bool>& l) {
    List(n, "boolean", l, "true or false", [](std::string_view t, bool& x) { return ParseBool(t, x); });
  }
};
}  // namespace

std::string PlayerDataXml::Write(const ThePlayerData& data) {
  eng::XmlElement root("ThePlayerData");
  root.attributes = {{"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
                     {"xmlns:xsd", "http://www.w3.org/2001/XMLSchema"}};
  Writer w{root};
  // The record is const while the visitor takes the gem count by plain reference, hence the local
  // copy.
  int gem = data.iPlayerGem;
  VisitSaved(data, gem, w);
  return eng::Xml::Write(root);
}

bool PlayerDataXml::Read(std::string_view xml, ThePlayerData& out, std::string& error,
                         std::vector<std::string>* problems, const ThePlayerData* base) {
  eng::XmlElement root;
  if (!eng::Xml::Parse(xml, root, error)) return false;
  if (root.name != "ThePlayerData") {
    error = "the root element is '" + root.name + "', not 'ThePlayerData'";
    return false;
  }
  std::vector<std::string> noted;
  // A saved element written twice: the first is the one read (the game never writes two).
  std::set<std::string, std::less<>> seen;
  for (auto& c : root.children)
    if (!seen.insert(c.name).second)
      noted.push_back("element " + c.name + " is written more than once; the first is read");
  ThePlayerData d = base ? *base : ThePlayerData();
  Reader r{root, noted};
  VisitSaved(d, d.iPlayerGem, r);
  // The two lists of each flag map run in parallel; a hand-edited file may not keep them so.
  d.LIST_VALUE_OF_UPGRADE_SYSTEM.resize(d.LIST_ID_OF_UPGRADE_SYSTEM.size(), false);
  d.LIST_VALUE_OF_ARCHIVEMENT.resize(d.LIST_ID_OF_ARCHIVEMENT.size(), false);
  out = std::move(d);
  if (problems) *problems = std::move(noted);
  return true;
}

const std::vector<std::string>& PlayerDataXml::ElementNames() {
  // Built on the first call from a throwaway record, then shared by later calls.
  static const std::vector<std::string> names = [] {
    ThePlayerData d;
    int gem = 0;
    Names n;
    VisitSaved(d, gem, n);
    return n.out;
  }();
  return names;
}
