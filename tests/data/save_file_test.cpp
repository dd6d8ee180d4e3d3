// The save file's format: the cipher and Base64 against standard vectors, the XML document's
// 45 elements in order, round trips field by field, and readers that accept any document of
// that shape.
#include <gtest/gtest.h>

#include "core/player_data_xml.h"
#include "core/the_encryption_manager.h"
#include "platform/crypto.h"
#include "platform/xml.h"

namespace {

// Bytes are taken as unsigned char because a plain char may be negative: shifting 0xC4 would then
// give a negative index into the digits. As unsigned, 0xC4 gives 12 and 4, "c4".
std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) { out += d[c >> 4]; out += d[c & 15]; }
  return out;
}
// Takes two digits at a time, so "69" becomes the byte 105. An odd last digit is dropped, and
// std::stoi throws when a pair does not begin with a hex digit.
std::string Unhex(std::string_view h) {
  std::string out;
  for (size_t i = 0; i + 1 < h.size(); i += 2) out += static_cast<char>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16));
  return out;
}

TEST(Cipher, AesAndBase64MatchTheStandardVectors) {
  // FIPS-197 appendix C.1, then one whole block of PKCS#7 padding.
  eng::CipherKey128 key;
  for (int i = 0; i < 16; ++i) key[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  std::string out, err;
  ASSERT_TRUE(eng::Crypto::Aes128EcbEncrypt(key, Unhex("00112233445566778899aabbccddeeff"), out, err));
  ASSERT_EQ(out.size(), 32u);
  EXPECT_EQ(Hex(out.substr(0, 16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
  EXPECT_EQ(Hex(out.substr(16)), "954f64f2e4e86e9eee82d20216684899");  // sixteen bytes of 0x10
  std::string back;
  ASSERT_TRUE(eng::Crypto::Aes128EcbDecrypt(key, out, back, err));
  EXPECT_EQ(Hex(back), "00112233445566778899aabbccddeeff");
  // A short last block is padded to the block: "abc" and thirteen bytes of 0x0d.
  ASSERT_TRUE(eng::Crypto::Aes128EcbEncrypt(key, "abc", out, err));
  EXPECT_EQ(Hex(out), "b08b1f809a035064420d1d754022ab55");
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
    const std::string plain(n, 'k');
    ASSERT_TRUE(eng::Crypto::Aes128EcbEncrypt(key, plain, out, err));
    EXPECT_EQ(out.size(), (n / 16 + 1) * 16) << n;
    ASSERT_TRUE(eng::Crypto::Aes128EcbDecrypt(key, out, back, err)) << n;
    EXPECT_EQ(back, plain) << n;
  }
  // A block ending in 03 02 deciphers to padding that disagrees with itself.
  ASSERT_TRUE(eng::Crypto::Aes128EcbEncrypt(key, std::string(14, 'x') + "\x03\x02", out, err));
  EXPECT_FALSE(eng::Crypto::Aes128EcbDecrypt(key, out.substr(0, 16), back, err));
  EXPECT_NE(err.find("bad padding"), std::string::npos) << err;
  // RFC 4648 section 10.
  const char* vec[][2] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (auto& v : vec) {
    EXPECT_EQ(eng::Crypto::Base64Encode(v[0]), v[1]);
    if (*v[0]) {
      ASSERT_TRUE(eng::Crypto::Base64Decode(v[1], back, err)) << v[1];
      EXPECT_EQ(back, v[0]);
    }
  }
  EXPECT_TRUE(eng::Crypto::Base64Decode("Zm9v\nYmFy\n", back, err));
  for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Z===", ""}) EXPECT_FALSE(eng::Crypto::Base64Decode(bad, back, err)) << bad;
}

// Text after the sixteenth byte of a key has no effect, so two settings that differ only there
// open the same saves. Changing any of the first 16 bytes makes existing saves unreadable.
TEST(Cipher, TheKeyIsTheFirstSixteenBytesOfTheSettingAndAShortOneIsRefused) {
  std::string a, b, err;
  ASSERT_TRUE(TheEncryptionManager::EncryptData("hello", "pildrovenkasu580", a, err));
  ASSERT_TRUE(TheEncryptionManager::EncryptData("hello", TheEncryptionManager::kDefaultKey, b, err));
  // Equal output also relies on the cipher adding nothing random: the same key and text give the
  // same result each time.
  EXPECT_EQ(a, b);  // only 16 bytes count
  std::string plain;
  // A wrong key is reported as a failure; the caller is not handed garbage as if it were a save.
  EXPECT_FALSE(TheEncryptionManager::DecryptData(a, "another-key-of-16+", plain, err));
  eng::CipherKey128 key;
  // Fifteen bytes, one short of the minimum. The key is refused, not padded to length.
  EXPECT_FALSE(TheEncryptionManager::CreateRijndaelManaged("fifteen-bytes!!", key, err));
  EXPECT_NE(err.find("at least 16 bytes"), std::string::npos);
  EXPECT_EQ(err.find("fifteen"), std::string::npos) << "the error must not repeat the key";
}

// Every saved member with a value unlike its initial one.
ThePlayerData Distinct() {
  ThePlayerData d;
  d.GAME_DIFFICUFT = DIFFICUFT::Nightmate;
  d.TESTING_MODE = true;
  d.UnlockTower_RocketLaucher = d.UnlockTower_Thunder = d.UnlockTower_Mage = d.UnlockTower_Gunner = true;
  d.iCurrentLevel = 17;
  d.LIST_STAR_NORMAL = {3, 2, 1};
  d.LIST_STAR_HARD = {1, 0, 3};
  d.LIST_STAR_NIGHTMATE = {0, 2, 0};
  d.iSkillGuardian = 11; d.iSkillFreeze = 12; d.iSkillBoomFromSky = 13; d.iSkillMineOnRoad = 14; d.iSkillPoison = 0;
  // The second id holds characters with a meaning in XML, so it survives the round trip only if
  // they are escaped on writing and restored on reading. It is paired by position with the false
  // in the next list.
  d.LIST_ID_OF_UPGRADE_SYSTEM = {"TowerArcher_MoreDamage", "Weird <&> \"id\""};
  d.LIST_VALUE_OF_UPGRADE_SYSTEM = {true, false};
  // Day 366 exists in leap years and must be accepted; a later test has 400 refused.
  d.iNumberOfGiftsReceived = 34; d.iCurrentYear = 2026; d.iCurrentDayOfYear = 366;
  d.CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL = LEVEL_DIFFICIFT::Level_10;
  d.CURRENT_LEVEL_DIFFICUFT_MODE_HARD = LEVEL_DIFFICIFT::Level_3;
  d.CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE = LEVEL_DIFFICIFT::Level_7;
  int* counters[] = {&d.iNumberOfTimePlayed_ModeNormal, &d.iNumberOfTimePlayed_ModeHard,
                     &d.iNumberOfTimePlayed_ModeNightmate, &d.iNumberOfWinning_1star_ModeNormal,
                     &d.iNumberOfWinning_2star_ModeNormal, &d.iNumberOfWinning_3star_ModeNormal,
                     &d.iNumberOfWinning_1star_ModeHard, &d.iNumberOfWinning_2star_ModeHard,
                     &d.iNumberOfWinning_3star_ModeHard, &d.iNumberOfWinning_1star_ModeNightmate,
                     &d.iNumberOfWinning_2star_ModeNightmate, &d.iNumberOfWinning_3star_ModeNightmate,
                     &d.iNumberOfDefeat_ModeNormal, &d.iNumberOfDefeat_ModeHard, &d.iNumberOfDefeat_ModeNightmate};
  int n = 100;
  // The counters get 100 to 114, all different. With equal values, two fields swapped between
  // writing and reading would go unnoticed.
  for (int* c : counters) *c = n++;
  // An empty id must come back as an empty entry: if it were dropped, the ids would no longer line
  // up with their values.
  d.LIST_ID_OF_ARCHIVEMENT = {"first_win", ""};
  d.LIST_VALUE_OF_ARCHIVEMENT = {true, true};
  // The score may be negative, unlike the gem count, for which -4 is refused.
  d.iPlayerScore = -5;
  return d;
}

// Fixes names and order together, odd spellings included, since the names are what existing saves
// contain. Renaming an element would make old files lose that value, because unknown elements are
// ignored and missing ones keep their defaults.
TEST(SaveDocument, HasTheFortyFiveElementsInStoredOrder) {
  const std::vector<std::string> want = {
      "GAME_DIFFICUFT", "TESTING_MODE", "UnlockTower_RocketLaucher", "UnlockTower_Poison", "UnlockTower_Thunder",
      "UnlockTower_Archer", "UnlockTower_Mage", "UnlockTower_Cannonner", "UnlockTower_Gunner", "iCurrentLevel",
      "LIST_STAR_NORMAL", "LIST_STAR_HARD", "LIST_STAR_NIGHTMATE", "iSkillGuardian", "iSkillFreeze",
      "iSkillBoomFromSky", "iSkillMineOnRoad", "iSkillPoison", "LIST_ID_OF_UPGRADE_SYSTEM",
      "LIST_VALUE_OF_UPGRADE_SYSTEM", "iNumberOfGiftsReceived", "iCurrentYear", "iCurrentDayOfYear",
      "CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL", "CURRENT_LEVEL_DIFFICUFT_MODE_HARD",
      "CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE", "iNumberOfTimePlayed_ModeNormal", "iNumberOfTimePlayed_ModeHard",
      "iNumberOfTimePlayed_ModeNightmate", "iNumberOfWinning_1star_ModeNormal", "iNumberOfWinning_2star_ModeNormal",
      "iNumberOfWinning_3star_ModeNormal", "iNumberOfWinning_1star_ModeHard", "iNumberOfWinning_2star_ModeHard",
      "iNumberOfWinning_3star_ModeHard", "iNumberOfWinning_1star_ModeNightmate",
      "iNumberOfWinning_2star_ModeNightmate", "iNumberOfWinning_3star_ModeNightmate", "iNumberOfDefeat_ModeNormal",
      "iNumberOfDefeat_ModeHard", "iNumberOfDefeat_ModeNightmate", "LIST_ID_OF_ARCHIVEMENT",
      "LIST_VALUE_OF_ARCHIVEMENT", "iPlayerScore", "GEM"};
  std::string xml = PlayerDataXml::Write(Distinct());
  // rfind with position 0 matches only at the very start, so nothing may come before the
  // declaration.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
  eng::XmlElement root;
  std::string err;
  ASSERT_TRUE(eng::Xml::Parse(xml, root, err)) << err;
  EXPECT_EQ(root.name, "ThePlayerData");
  std::vector<std::string> got;
  for (auto& c : root.children) got.push_back(c.name);
  EXPECT_EQ(got, want);
  // List entries are named after their type, and enum values are stored by name and not by number.
  // A renamed enum value therefore no longer reads from existing saves.
  EXPECT_EQ(root.Child("LIST_STAR_NORMAL")->children.at(0).name, "int");
  EXPECT_EQ(root.Child("LIST_VALUE_OF_UPGRADE_SYSTEM")->children.at(0).text, "true");
  EXPECT_EQ(root.Child("CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL")->text, "Level_10");
  EXPECT_EQ(root.Child("iPlayerScore")->text, "-5");
  // Looks at the raw text, because parsing turns the entities back into characters and would hide
  // a missing escape.
  EXPECT_NE(xml.find("&lt;&amp;&gt;"), std::string::npos);
  EXPECT_NE(xml.find("<LIST_STAR_HARD>"), std::string::npos);
}

TEST(SaveDocument, RoundTripsFieldByField) {
  ThePlayerData d = Distinct(), back;
  std::string err;
  ASSERT_TRUE(PlayerDataXml::Read(PlayerDataXml::Write(d), back, err)) << err;
  EXPECT_EQ(back, d);
  // The target still holds the values of the first round trip. Matching a fresh record shows that
  // reading replaces them, emptying the lists instead of adding to them.
  ThePlayerData fresh;
  ASSERT_TRUE(PlayerDataXml::Read(PlayerDataXml::Write(fresh), back, err));
  EXPECT_EQ(back, fresh);
}

TEST(SaveDocument, ReadersAcceptAnyDocumentOfTheShape) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case { const char* what; std::string text; };
  const Case cases[] = {
      {"other order, no declarations, other white space",
       "<ThePlayerData><GEM> 250 </GEM>\n\n<LIST_STAR_NORMAL><int>3</int>  <int>2</int></LIST_STAR_NORMAL>"
       "<GAME_DIFFICUFT>Hard</GAME_DIFFICUFT></ThePlayerData>"},
      {"byte-order mark and declaration",
       bom + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ThePlayerData xmlns:xsi=\"x\"><GEM>250</GEM>"
             "<GAME_DIFFICUFT>Hard</GAME_DIFFICUFT><LIST_STAR_NORMAL>\r\n<int>3</int>\r\n<int>2</int>\r\n"
             "</LIST_STAR_NORMAL></ThePlayerData>"},
      {"unknown elements are ignored",
       "<ThePlayerData><Hero>yes</Hero><GEM>250</GEM><GAME_DIFFICUFT>Hard</GAME_DIFFICUFT>"
       "<LIST_STAR_NORMAL><int>3</int><int>2</int></LIST_STAR_NORMAL></ThePlayerData>"},
  };
  for (const Case& c : cases) {
    ThePlayerData d;
    std::string err;
    ASSERT_TRUE(PlayerDataXml::Read(c.text, d, err)) << c.what << ": " << err;
    EXPECT_EQ(d.GEM(), 250) << c.what;
    EXPECT_EQ(d.GAME_DIFFICUFT, DIFFICUFT::Hard) << c.what;
    EXPECT_EQ(d.LIST_STAR_NORMAL, std::vector<int>({3, 2})) << c.what;
    // Missing elements keep their initial values.
    EXPECT_TRUE(d.LIST_STAR_HARD.empty()) << c.what;
    EXPECT_EQ(d.iSkillFreeze, 2) << c.what;
  }
  ThePlayerData noGem;
  std::string err;
  ASSERT_TRUE(PlayerDataXml::Read("<ThePlayerData/>", noGem, err));
  EXPECT_EQ(noGem.GEM(), 80);
}

// These faults concern the document as a whole, so Read returns false. A single bad value, in
// contrast, costs just that value and Read still succeeds.
TEST(SaveDocument, ADocumentThatDoesNotReadNamesWhy) {
  struct Case { std::string text; const char* says; };
  // Forty elements inside the root go past the limit of 32, and since the tags balance, no other
  // complaint can come first.
  const std::string deep = [] {
    std::string s = "<ThePlayerData>";
    for (int i = 0; i < 40; ++i) s += "<a>";
    for (int i = 0; i < 40; ++i) s += "</a>";
    return s + "</ThePlayerData>";
  }();
  for (const Case& c : {Case{"<ThePlayerData><GEM>12", "not well-formed"}, Case{"<Other/>", "root element"},
                        Case{"<ThePlayerData/>junk", "text outside the root element"},
                        Case{"<ThePlayerData/><ThePlayerData/>", "a second root element"},
                        Case{deep, "nested more than 32 deep"}, Case{"", "no root element"}}) {
    ThePlayerData d;
    std::string err;
    EXPECT_FALSE(PlayerDataXml::Read(c.text, d, err)) << c.text;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

// One element that does not read keeps that field's initial value and is named with its
// value; every other element still loads.
TEST(SaveDocument, AnElementThatDoesNotReadKeepsItsDefaultAndTheRestLoads) {
  struct Case { const char* element; const char* says; };
  const std::string rest = "<iSkillFreeze>9</iSkillFreeze><LIST_STAR_NORMAL><int>3</int><int>2</int></LIST_STAR_NORMAL>";
  for (Case c : {Case{"<GEM>99999999999</GEM>", "element GEM: expected a whole number from 0 to 2147483647, found '99999999999'; kept 80"},
                 Case{"<GEM>-4</GEM>", "element GEM:"},
                 Case{"<GEM>lots</GEM>", "found 'lots'"},
                 Case{"<GEM>1&#0;234</GEM>", "element GEM: expected a whole number"},
                 Case{"<GEM>1&#x00;234</GEM>", "element GEM: expected a whole number"},
                 Case{"<iSkillPoison>5&#0;</iSkillPoison>", "element iSkillPoison"},
                 Case{"<TESTING_MODE>yes</TESTING_MODE>", "element TESTING_MODE: expected true or false, found 'yes'; kept false"},
                 Case{"<GAME_DIFFICUFT>normal</GAME_DIFFICUFT>", "element GAME_DIFFICUFT"},
                 Case{"<LIST_STAR_HARD><int>NaN</int><int>2</int></LIST_STAR_HARD>", "LIST_STAR_HARD/int[0]: expected a whole number from 0 to 3, found 'NaN'; kept 0"},
                 Case{"<LIST_STAR_HARD><long>9</long><int>2</int></LIST_STAR_HARD>", "LIST_STAR_HARD[0]: expected an element <int>, found '<long>'; kept 0"},
                 Case{"<LIST_STAR_HARD>3 2</LIST_STAR_HARD>", "element LIST_STAR_HARD: expected a list of entries, found '3 2'; kept the list as it was"},
                 Case{"<LIST_ID_OF_UPGRADE_SYSTEM><int>1</int></LIST_ID_OF_UPGRADE_SYSTEM>", "LIST_ID_OF_UPGRADE_SYSTEM[0]: expected an element <string>"},
                 Case{"<LIST_ID_OF_UPGRADE_SYSTEM><string>En\xf8\xd3]\xe7\x8e" "8</string></LIST_ID_OF_UPGRADE_SYSTEM>", "LIST_ID_OF_UPGRADE_SYSTEM/string[0]: expected a text of UTF-8 letters"},
                 Case{"<LIST_STAR_HARD><int>7</int></LIST_STAR_HARD>", "LIST_STAR_HARD/int[0]"},
                 Case{"<iCurrentLevel>2147483647</iCurrentLevel>", "element iCurrentLevel: expected a whole number from 0 to 9999"},
                 Case{"<iCurrentLevel>99999999999</iCurrentLevel>", "element iCurrentLevel"},
                 Case{"<iCurrentDayOfYear>400</iCurrentDayOfYear>", "element iCurrentDayOfYear"},
                 Case{"<LIST_VALUE_OF_ARCHIVEMENT><boolean>maybe</boolean></LIST_VALUE_OF_ARCHIVEMENT>", "LIST_VALUE_OF_ARCHIVEMENT/boolean[0]"},
                 Case{"<GEM>250</GEM><GEM>999</GEM>", "element GEM is written more than once; the first is read"}}) {
    ThePlayerData d;
    std::string err;
    std::vector<std::string> problems;
    ASSERT_TRUE(PlayerDataXml::Read("<ThePlayerData>" + std::string(c.element) + rest + "</ThePlayerData>", d, err, &problems))
        << c.element << ": " << err;
    ASSERT_EQ(problems.size(), 1u) << c.element;
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    EXPECT_EQ(d.iSkillFreeze, 9) << c.element;
    EXPECT_EQ(d.LIST_STAR_NORMAL, std::vector<int>({3, 2})) << c.element;
    EXPECT_TRUE(d.GEM() == 80 || d.GEM() == 250) << c.element;
  }
  // A star that does not read holds its level's place as 0.
  ThePlayerData d;
  std::string err;
  ASSERT_TRUE(PlayerDataXml::Read("<ThePlayerData><LIST_STAR_HARD><int>x</int><int>2</int></LIST_STAR_HARD></ThePlayerData>", d, err));
  EXPECT_EQ(d.LIST_STAR_HARD, std::vector<int>({0, 2}));
}

// Read over an older copy that reads whole, what does not read keeps the older copy's value,
// entry by entry in the lists, and what reads is the newer file's.
TEST(SaveDocument, WhatDoesNotReadKeepsTheValueOfTheCopyReadUnder) {
  ThePlayerData base;
  base.LIST_STAR_NORMAL = {3, 3, 2};
  base.LIST_ID_OF_UPGRADE_SYSTEM = {"a", "b"};
  base.LIST_VALUE_OF_UPGRADE_SYSTEM = {true, true};
  base.iSkillFreeze = 5;
  std::string err;
  std::vector<std::string> problems;
  ThePlayerData d;
  ASSERT_TRUE(PlayerDataXml::Read("<ThePlayerData><GEM>oops</GEM><iSkillFreeze>7</iSkillFreeze>"
                                  "<LIST_STAR_NORMAL><int>3</int><int>x</int><int>3</int><int>1</int></LIST_STAR_NORMAL>"
                                  "<LIST_ID_OF_UPGRADE_SYSTEM><string>a</string><string>b</string></LIST_ID_OF_UPGRADE_SYSTEM>"
                                  "<LIST_VALUE_OF_UPGRADE_SYSTEM>junk</LIST_VALUE_OF_UPGRADE_SYSTEM></ThePlayerData>",
                                  d, err, &problems, &base)) << err;
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_EQ(d.iSkillFreeze, 7);
  EXPECT_EQ(d.GEM(), base.GEM());
  EXPECT_EQ(d.LIST_STAR_NORMAL, std::vector<int>({3, 3, 3, 1}));
  EXPECT_EQ(d.LIST_VALUE_OF_UPGRADE_SYSTEM, std::vector<bool>({true, true})) << "the bought flags are not dropped";
}

// Neither reading nor destroying a document depends on the stack for its depth.
TEST(SaveDocument, ADeeplyNestedDocumentIsRefusedNotACrash) {
  std::string s = "<ThePlayerData>";
  for (int i = 0; i < 65000; ++i) s += "<a>";
  for (int i = 0; i < 65000; ++i) s += "</a>";
  s += "</ThePlayerData>";
  ThePlayerData d;
  std::string err;
  // The document is refused through the ordinary error path; a reader recursing once per level
  // could run out of stack first.
  EXPECT_FALSE(PlayerDataXml::Read(s, d, err));
  EXPECT_NE(err.find("nested more than"), std::string::npos) << err;
  // A tree built by code may be as deep as it likes; it still goes away without recursion.
  {
    eng::XmlElement root("r");
    eng::XmlElement* at = &root;
    // Add returns the new child, so each step goes one level down and builds a chain of 200,000.
    // The check is the closing brace below: destroying the root must not call itself once per
    // level.
    for (int i = 0; i < 200000; ++i) at = &at->Add("a");
  }
  // One byte over the limit and nothing but spaces. The error speaks of the size, not of a missing
  // root, so the length is checked before the content.
  std::string big(eng::Xml::kMaxBytes + 1, ' ');
  eng::XmlElement root;
  EXPECT_FALSE(eng::Xml::Parse(big, root, err));
  EXPECT_NE(err.find("at most"), std::string::npos) << err;
}

}  // namespace
