/*
 * Reads one platform's links, addresses and advertising ids, and checks the form of the links and
 * addresses. The two local helpers test only how the text looks and contact nothing.
 */
#include "core/config/info_game.h"

namespace {
// rfind with position 0 matches only at the start of the text, so an empty link fails too.
bool IsLink(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }
// Needs text on both sides of the first '@' and rejects whitespace, '?' and '&' anywhere; a domain
// without a dot still passes.
bool IsAddress(const std::string& s) {
  auto at = s.find('@');
  return at != std::string::npos && at > 0 && at + 1 < s.size() && s.find_first_of(" \t\r\n?&") == std::string::npos;
}
}  // namespace

void InfoGame::Reflect(eng::Fields& f) {
  f.Field("ePlatform", ePlatform);
  f.Field("NAME_GAME", NAME_GAME);
  f.Field("strLinkMoreGame", strLinkMoreGame);
  f.Check(IsLink(strLinkMoreGame), "strLinkMoreGame", "a web link (https://...)");
  f.Field("strLinkLike", strLinkLike);
  f.Check(IsLink(strLinkLike), "strLinkLike", "a web link (https://...)");
  f.Field("strFacebook", strFacebook);
  f.Check(IsLink(strFacebook), "strFacebook", "a web link (https://...)");
  f.Field("sprLogoPNG", sprLogoPNG);
  f.Field("strEmailReport", strEmailReport);
  f.Check(IsAddress(strEmailReport), "strEmailReport", "an e-mail address");
  f.Field("strEmailUser", strEmailUser);
  f.Check(IsAddress(strEmailUser), "strEmailUser", "an e-mail address");
  // The values from here on are read without a content check, so they may be empty.
  f.Field("strWebsite", strWebsite);
  f.Field("strPrimary_IdPublisher", strPrimary_IdPublisher);
  f.Field("strPrimary_Id_Banner", strPrimary_Id_Banner);
  f.Field("strPrimary_Id_Interstitital", strPrimary_Id_Interstitital);
  f.Field("strPrimary_Id_VideoReward", strPrimary_Id_VideoReward);
  f.Field("strTestDevicesId", strTestDevicesId);
  f.Field("strFallbackAdsID", strFallbackAdsID);
}
