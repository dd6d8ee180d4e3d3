#pragma once
// The per-platform game information: outside links, feedback addresses, logo and advertising
// ids. Every value is a setting authored in config/platforms.json.
#include <string>

#include "core/config/the_generic.h"
#include "core/the_enum_manager.h"
#include "platform/reflect.h"

class InfoGame {
 public:
  PLATFORM ePlatform = PLATFORM::android;
  std::string NAME_GAME;
  std::string strLinkMoreGame;
  std::string strLinkLike;
  std::string strFacebook;
  std::string sprLogoPNG;  // sprite resource path
  std::string strEmailReport;
  std::string strEmailUser;
  std::string strWebsite;
  std::string strPrimary_IdPublisher;
  std::string strPrimary_Id_Banner;
  std::string strPrimary_Id_Interstitital;
  std::string strPrimary_Id_VideoReward;
  std::string strTestDevicesId;
  std::string strFallbackAdsID;

  PLATFORM ePLATFORM() const { return ePlatform; }
  void Reflect(eng::Fields& f);
};

class MyGeneric_Platform : public TheGeneric<InfoGame> {
 public:
  using TheGeneric::Get;
  InfoGame* Get(PLATFORM _platform) {
    return FindFirst(_platform, [](const InfoGame& g) { return g.ePlatform; });
  }
};
