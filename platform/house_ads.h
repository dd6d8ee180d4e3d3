#pragma once
// The house advertisement network: our stand-in for an outside advertising service. It shows
// the game's own full-screen card (with a close button), a short rewarded clip (with a visible
// countdown; it rewards only when the countdown runs out, closing it earlier rewards nothing)
// and a bottom banner. Nothing goes over a network: what it shows is a template of the game's
// own art, drawn above every other canvas and taking every press while it is up.
//
// Each instance has a name ("primary", "fallback") and reads how it behaves from the stored
// settings, so tests and players can choose:
//   ads_<name>_used    "yes" | "no"                       (default "yes")
//   ads_<name>_ready   "yes" | "no"                       (default "yes": an advertisement is loaded)
//   ads_<name>_result  "finished" | "skipped" | "failed"  (default "finished")
// "finished": a clip that runs to its end rewards; "skipped": the network reports every clip as
// skipped; "failed": showing fails at once and nothing is shown.
#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {

class Button;
class Text;

enum class HouseAdResult { Finished, Skipped, Failed };

// What the network's templates carry on their root: the close button, and for the clip the
// countdown label and the object shown once the reward is earned. The countdown runs in real
// time (a paused game does not stop it).
class HouseAdScreen : public Component {
 public:
  Ref<Button> buClose;
  Ref<Text> txtCountdown;
  Ref<GameObject> objCountdown;  // hidden when the clip has run out
  Ref<GameObject> objRewarded;   // shown when the clip has run out
  float fSeconds = 0;            // the clip's length; 0 for a card (nothing counts down)

  // Called once: when the countdown runs out, and when the screen is closed.
  std::function<void()> onRanOut;
  std::function<void(bool ranOut)> onClosed;

  float SecondsLeft() const { return left_; }
  bool RanOut() const { return ranOut_; }
  void Close();

  void Start() override;
  void Update() override;
  void Reflect(Fields& f) override;

 private:
  void ShowCount();
  float left_ = 0;
  bool ranOut_ = false, closed_ = false;
};

class HouseAdNetwork {
 public:
  explicit HouseAdNetwork(std::string name);
  const std::string& name() const { return name_; }

  // The templates it shows (resource paths of the game's art).
  struct Look {
    std::string card, clip, banner;
  };
  void Initialize(std::string appId, Look look);
  bool isInitialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }

  // The stored settings of this network.
  bool Used() const;
  bool Ready() const;  // initialised and an advertisement is loaded
  bool Failing() const;
  HouseAdResult ClipResult() const;
  // Setting keys ("ads_primary_ready").
  std::string Key(const char* what) const { return "ads_" + name_ + "_" + what; }

  // Shows the card; false (nothing shown) when not ready or failing. `closed` runs when the
  // player closes it.
  bool ShowCard(std::function<void()> closed);
  // Shows the clip; false when not ready or failing. `rewarded` runs when the countdown runs out
  // (only when the network finishes clips); `ended` when the clip goes away, with the result:
  // finished when it rewarded, else skipped.
  bool ShowClip(std::function<void()> rewarded, std::function<void(HouseAdResult)> ended);
  void ShowBanner();
  void HideBanner();
  bool BannerShowing() const;
  // A card or clip is on the screen now.
  bool Showing() const;
  // The screen on display (nullptr when none).
  HouseAdScreen* Screen() const { return screen_.get(); }

  static constexpr float kClipSeconds = 5.0f;

 private:
  GameObject* Place(const std::string& path);
  std::string name_, appId_;
  Look look_;
  bool initialized_ = false;
  Ref<HouseAdScreen> screen_;
  Ref<GameObject> banner_;
};

}  // namespace eng
