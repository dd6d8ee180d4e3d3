#include "core/player_data_xml.h"

#include <charconv>

#include "platform/xml.h"

namespace {
// Visits the saved members in stored order; `v` is called as v.Int(name, field) and so on.
template <class Record, class V>
void VisitSaved(Record& d, int& gem, V& v) {
  v.Enum("GAME_DIFFICUFT", d.GAME_DIFFICUFT);
  v.Bool("TESTING_MODE", d.TESTING_MODE);
  v.Bool("UnlockTower_RocketLaucher", d.UnlockTower_RocketLaucher);
  v.Bool("UnlockTower_Poison", d.UnlockTower_Poison);
  v.Bool("UnlockTower_Thunder", d.UnlockTower_Thunder);
  v.Bool("UnlockTower_Archer", d.UnlockTower_Archer);
  v.Bool("UnlockTower_Mage", d.UnlockTower_Mage);
  v.Bool("UnlockTower_Cannonner", d.UnlockTower_Cannonner);
  v.Bool("UnlockTower_Gunner", d.UnlockTower_Gunner);
  v.Int("iCurrentLevel", d.iCurrentLevel);
  v.Ints("LIST_STAR_NORMAL", d.LIST_STAR_NORMAL);
  v.Ints("LIST_STAR_HARD", d.LIST_STAR_HARD);
  v.Ints("LIST_STAR_NIGHTMATE", d.LIST_STAR_NIGHTMATE);
  v.Int("iSkillGuardian", d.iSkillGuardian);
  v.Int("iSkillFreeze", d.iSkillFreeze);
  v.Int("iSkillBoomFromSky", d.iSkillBoomFromSky);
  v.Int("iSkillMineOnRoad", d.iSkillMineOnRoad);
  v.Int("iSkillPoison", d.iSkillPoison);
  v.Texts("LIST_ID_OF_UPGRADE_SYSTEM", d.LIST_ID_OF_UPGRADE_SYSTEM);
  v.Bools("LIST_VALUE_OF_UPGRADE_SYSTEM", d.LIST_VALUE_OF_UPGRADE_SYSTEM);
  v.Int("iNumberOfGiftsReceived", d.iNumberOfGiftsReceived);
  v.Int("iCurrentYear", d.iCurrentYear);
  v.Int("iCurrentDayOfYear", d.iCurrentDayOfYear);
  v.Enum("CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL", d.CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL);
  v.Enum("CURRENT_LEVEL_DIFFICUFT_MODE_HARD", d.CURRENT_LEVEL_DIFFICUFT_MODE_HARD);
  v.Enum("CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE", d.CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE);
  v.Int("iNumberOfTimePlayed_ModeNormal", d.iNumberOfTimePlayed_ModeNormal);
  v.Int("iNumberOfTimePlayed_ModeHard", d.iNumberOfTimePlayed_ModeHard);
  v.Int("iNumberOfTimePlayed_ModeNightmate", d.iNumberOfTimePlayed_ModeNightmate);
  v.Int("iNumberOfWinning_1star_ModeNormal", d.iNumberOfWinning_1star_ModeNormal);
  v.Int("iNumberOfWinning_2star_ModeNormal", d.iNumberOfWinning_2star_ModeNormal);
  v.Int("iNumberOfWinning_3star_ModeNormal", d.iNumberOfWinning_3star_ModeNormal);
  v.Int("iNumberOfWinning_1star_ModeHard", d.iNumberOfWinning_1star_ModeHard);
  v.Int("iNumberOfWinning_2star_ModeHard", d.iNumberOfWinning_2star_ModeHard);
  v.Int("iNumberOfWinning_3star_ModeHard", d.iNumberOfWinning_3star_ModeHard);
  v.Int("iNumberOfWinning_1star_ModeNightmate", d.iNumberOfWinning_1star_ModeNightmate);
  v.Int("iNumberOfWinning_2star_ModeNightmate", d.iNumberOfWinning_2star_ModeNightmate);
  v.Int("iNumberOfWinning_3star_ModeNightmate", d.iNumberOfWinning_3star_ModeNightmate);
  v.Int("iNumberOfDefeat_ModeNormal", d.iNumberOfDefeat_ModeNormal);
  v.Int("iNumberOfDefeat_ModeHard", d.iNumberOfDefeat_ModeHard);
  v.Int("iNumberOfDefeat_ModeNightmate", d.iNumberOfDefeat_ModeNightmate);
  v.Texts("LIST_ID_OF_ARCHIVEMENT", d.LIST_ID_OF_ARCHIVEMENT);
  v.Bools("LIST_VALUE_OF_ARCHIVEMENT", d.LIST_VALUE_OF_ARCHIVEMENT);
  v.Int("iPlayerScore", d.iPlayerScore);
  v.Int("GEM", gem);
}

const char* BoolText(bool b) { return b ? "true" : "false"; }

struct Writer {
  eng::XmlElement& root;
  void Int(const char* n, int v) { root.Add(n, std::to_string(v)); }
  void Bool(const char* n, bool v) { root.Add(n, BoolText(v)); }
  template <class E>
  void Enum(const char* n, E v) { root.Add(n, eng::EnumName(v)); }
  void Ints(const char* n, const std::vector<int>& l) {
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

struct Names {
  std::vector<std::string> out;
  template <class T>
  void Add(const char* n, const T&) { out.emplace_back(n); }
  void Int(const char* n, const int& v) { Add(n, v); }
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

std::string_view Trim(std::string_view s) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

bool ParseInt(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseBool(std::string_view text, bool& out) {
  std::string_view s = Trim(text);
  if (s == "true" || s == "1") { out = true; return true; }
  if (s == "false" || s == "0") { out = false; return true; }
  return false;
}

struct Reader {
  const eng::XmlElement& root;
  std::string& error;
  bool ok = true;

  const eng::XmlElement* Find(const char* n) { return ok ? root.Child(n) : nullptr; }
  void Fail(const std::string& where, const std::string& what, std::string_view found) {
    if (!ok) return;
    ok = false;
    error = "element " + where + ": expected " + what + ", found '" + std::string(found) + "'";
  }
  void Int(const char* n, int& v) {
    if (auto* e = Find(n); e && !ParseInt(e->text, v)) Fail(n, "a whole number", e->text);
  }
  void Bool(const char* n, bool& v) {
    if (auto* e = Find(n); e && !ParseBool(e->text, v)) Fail(n, "true or false", e->text);
  }
  template <class E>
  void Enum(const char* n, E& v) {
    if (auto* e = Find(n); e && !eng::ParseEnum(Trim(e->text), v)) Fail(n, "a member name", e->text);
  }
  void Ints(const char* n, std::vector<int>& l) {
    const eng::XmlElement* e = Find(n);
    if (!e) return;
    l.clear();
    for (auto& c : e->children) {
      if (c.name != "int") continue;
      int x = 0;
      if (!ParseInt(c.text, x)) return Fail(std::string(n) + "/int", "a whole number", c.text);
      l.push_back(x);
    }
  }
  void Texts(const char* n, std::vector<std::string>& l) {
    const eng::XmlElement* e = Find(n);
    if (!e) return;
    l.clear();
    for (auto& c : e->children)
      if (c.name == "string") l.push_back(c.text);
  }
  void Bools(const char* n, std::vector<bool>& l) {
    const eng::XmlElement* e = Find(n);
    if (!e) return;
    l.clear();
    for (auto& c : e->children) {
      if (c.name != "boolean") continue;
      bool b = false;
      if (!ParseBool(c.text, b)) return Fail(std::string(n) + "/boolean", "true or false", c.text);
      l.push_back(b);
    }
  }
};
}  // namespace

std::string PlayerDataXml::Write(const ThePlayerData& data) {
  eng::XmlElement root("ThePlayerData");
  root.attributes = {{"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
                     {"xmlns:xsd", "http://www.w3.org/2001/XMLSchema"}};
  Writer w{root};
  int gem = data.iPlayerGem;
  VisitSaved(data, gem, w);
  return eng::Xml::Write(root);
}

bool PlayerDataXml::Read(std::string_view xml, ThePlayerData& out, std::string& error) {
  eng::XmlElement root;
  if (!eng::Xml::Parse(xml, root, error)) return false;
  if (root.name != "ThePlayerData") {
    error = "the root element is '" + root.name + "', not 'ThePlayerData'";
    return false;
  }
  ThePlayerData d;
  Reader r{root, error};
  VisitSaved(d, d.iPlayerGem, r);
  if (!r.ok) return false;
  // The two lists of each flag map run in parallel; a hand-edited file may not keep them so.
  d.LIST_VALUE_OF_UPGRADE_SYSTEM.resize(d.LIST_ID_OF_UPGRADE_SYSTEM.size(), false);
  d.LIST_VALUE_OF_ARCHIVEMENT.resize(d.LIST_ID_OF_ARCHIVEMENT.size(), false);
  out = std::move(d);
  return true;
}

const std::vector<std::string>& PlayerDataXml::ElementNames() {
  static const std::vector<std::string> names = [] {
    ThePlayerData d;
    int gem = 0;
    Names n;
    VisitSaved(d, gem, n);
    return n.out;
  }();
  return names;
}
