/*
 * Shows cards, clips and banners built from templates and reports how they ended. The network
 * places a template, finds the screen component on it and sets its length and callbacks; the
 * screen then counts down each frame and calls back when time runs out and when it is closed.
 * Settings decide whether the network is ready, fails, or lets a clip finish. Initialize must come
 * first, or nothing is shown.
 */
#include "platform/house_ads.h"

#include <cmath>

#include "platform/log.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/test_signals.h"

namespace eng {

// ---- the screen on display ---------------------------------------------------------------------

void HouseAdScreen::Reflect(Fields& f) {
  f.Field("buClose", buClose);
  f.Field("txtCountdown", txtCountdown);
  f.Field("objCountdown", objCountdown);
  f.Field("objRewarded", objRewarded);
  f.Field("fSeconds", fSeconds);
  f.Check(fSeconds >= 0, "fSeconds", "a length of 0 seconds or more");
}

void HouseAdScreen::Start() {
  // The length is read once here, so it must be set before Start; later changes do not move the
  // count.
  left_ = fSeconds;
  if (buClose) buClose->AddListener([this] { Close(); });
  if (objRewarded) objRewarded->SetActive(false);
  ShowCount();
}

void HouseAdScreen::ShowCount() {
  // Rounds up, so 4.2 shows 5 and 0.1 still shows 1.
  if (txtCountdown) txtCountdown->text = std::to_string(static_cast<int>(std::ceil(left_)));
}

void HouseAdScreen::Update() {
  // A length of 0 means no countdown: the screen stays until closed and never counts as run out.
  if (closed_ || ranOut_ || fSeconds <= 0) return;
  // Unscaled time, so the count goes on while the game's time scale is 0.
  left_ -= Time::unscaledDeltaTime();
  if (left_ > 0) {
    ShowCount();
    return;
  }
  left_ = 0;
  ranOut_ = true;
  if (objCountdown) objCountdown->SetActive(false);
  if (objRewarded) objRewarded->SetActive(true);
  // Moved to a local first, so the handler stays alive while it runs, even if it closes this
  // screen.
  if (auto fn = std::move(onRanOut)) fn();
}

void HouseAdScreen::Close() {
  if (closed_) return;
  // Set before the handler runs, so a Close called from inside it returns at once and onClosed is
  // not called twice.
  closed_ = true;
  Destroy(gameObject());
  if (auto fn = std::move(onClosed)) fn(ranOut_);
}

KEL_REGISTER_COMPONENT(HouseAdScreen);

// ---- the network -------------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(std::string name) : name_(std::move(name)) {}

void HouseAdNetwork::Initialize(std::string appId, Look look) {
  appId_ = std::move(appId);
  look_ = std::move(look);
  initialized_ = true;
  Log::Message("HOUSE ADS (" + name_ + "): READY WITH " + (appId_.empty() ? std::string("NO ID") : appId_));
}

// Only the exact text "no" turns this off.
bool HouseAdNetwork::Used() const { return Settings::GetString(Key("used"), "yes") != "no"; }
bool HouseAdNetwork::Ready() const { return initialized_ && Settings::GetString(Key("ready"), "yes") != "no"; }
bool HouseAdNetwork::Failing() const { return Settings::GetString(Key("result"), "finished") == "failed"; }

HouseAdResult HouseAdNetwork::ClipResult() const {
  std::string r = Settings::GetString(Key("result"), "finished");
  if (r == "failed") return HouseAdResult::Failed;
  if (r == "skipped") return HouseAdResult::Skipped;
  // Any other text counts as finished.
  return HouseAdResult::Finished;
}

GameObject* HouseAdNetwork::Place(const std::string& path) {
  LoadError err;
  const Template* t = Resources::LoadTemplate(path, &err);
  if (!t) {
    Log::Error("house ads (" + name_ + "): " + err.ToString());
    return nullptr;
  }
  GameObject* go = Instantiate(t, nullptr);
  // It stays over a scene change (a card asked for on the way out of a battle).
  if (go) go->dontDestroyOnLoad = true;
  return go;
}

// Nothing here resets screen_, so this relies on the handle turning false once the screen is gone.
bool HouseAdNetwork::Showing() const { return static_cast<bool>(screen_); }

bool HouseAdNetwork::ShowCard(std::function<void()> closed) {
  if (!Ready() || Failing() || Showing()) return false;
  GameObject* go = Place(look_.card);
  HouseAdScreen* s = go ? go->GetComponent<HouseAdScreen>() : nullptr;
  if (!s) return false;
  // Overrides the template's length, so a card has no countdown.
  s->fSeconds = 0;
  s->onClosed = [closed = std::move(closed)](bool) {
    if (closed) closed();
  };
  screen_ = s;
  TestSignals::Emit("advertisement shown card");
  return true;
}

bool HouseAdNetwork::ShowClip(std::function<void()> rewarded, std::function<void(HouseAdResult)> ended) {
  if (!Ready() || Failing() || Showing()) return false;
  GameObject* go = Place(look_.clip);
  HouseAdScreen* s = go ? go->GetComponent<HouseAdScreen>() : nullptr;
  if (!s) return false;
  // A positive length from the template wins over the default.
  if (s->fSeconds <= 0) s->fSeconds = kClipSeconds;
  // Read when the clip opens, so changing the setting during the clip has no effect on it.
  const bool finishes = ClipResult() == HouseAdResult::Finished;
  // Shared by both handlers. With a 5 second clip set to finish, closing after 3 seconds reports
  // Skipped without a reward; letting it run out pays at once and reports Finished on closing.
  auto paid = std::make_shared<bool>(false);
  s->onRanOut = [finishes, paid, rewarded = std::move(rewarded)] {
    if (!finishes) return;
    *paid = true;
    if (rewarded) rewarded();
  };
  // The run-out flag is ignored, because a clip set to be skipped can run out without paying.
  s->onClosed = [paid, ended = std::move(ended)](bool) {
    if (ended) ended(*paid ? HouseAdResult::Finished : HouseAdResult::Skipped);
  };
  screen_ = s;
  TestSignals::Emit("advertisement shown clip");
  return true;
}

void HouseAdNetwork::ShowBanner() {
  if (!initialized_ || look_.banner.empty()) return;
  // Placed once and then reused, since HideBanner only deactivates it.
  if (!banner_) banner_ = Place(look_.banner);
  if (GameObject* b = banner_.get()) b->SetActive(true);
}

void HouseAdNetwork::HideBanner() {
  if (GameObject* b = banner_.get()) b->SetActive(false);
}

bool HouseAdNetwork::BannerShowing() const {
  GameObject* b = banner_.get();
  return b && b->activeSelf();
}

}  // namespace eng
