// The milestones a script driving the real window waits for, and its request to quit.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "platform/application.h"
#include "platform/headless/harness.h"
#include "platform/test_signals.h"
#include "platform/ui/button.h"

namespace {

// A backend that only counts: the signalling wrapper sits on it as it sits on the window.
struct CountingBackend : eng::Backend {
  int presents = 0;
  bool PumpEvents() override { return true; }
  double NextFrameDelta() override { return 1.0 / 60.0; }
  void Present(eng::Engine&) override { ++presents; }
  void OpenURL(const std::string&) override {}
  const char* Name() const override { return "counting"; }
};

class Signals : public ::testing::Test {
 protected:
  void SetUp() override {
    file = h.dataDir() + "/signals.txt";
    std::string error;
    ASSERT_TRUE(eng::TestSignals::Open(file, error)) << error;
  }
  void TearDown() override { eng::TestSignals::Close(); }
  std::string Said() const {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  eng::Harness h;
  std::string file;
};

TEST_F(Signals, ReadyIsSaidOnceAtTheFirstPresentAfterArming) {
  CountingBackend inner;
  eng::SignallingBackend b(inner);
  b.PumpEvents();
  b.Present(h.engine());  // the boot scene's frame: not yet the one asked for
  EXPECT_EQ(Said(), "");
  b.Arm();
  b.Present(h.engine());
  b.Present(h.engine());
  EXPECT_EQ(Said(), "ready\n");
  EXPECT_EQ(inner.presents, 3);
}

TEST_F(Signals, APressedButtonIsNamedByItsPathInTheScene) {
  eng::GameObject* panel = h.engine().CreateObject("Panel");
  eng::GameObject* ok = h.engine().CreateObject("Ok", &panel->transform());
  auto* button = ok->AddComponent<eng::Button>();
  int fired = 0;
  button->AddListener([&] { ++fired; });
  h.Step();
  ASSERT_TRUE(button->Press());
  button->interactable = false;
  EXPECT_FALSE(button->Press());  // a press that runs no handler says nothing
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Said(), "pressed Panel/Ok\n");
}

TEST_F(Signals, TheQuitSignalTakesTheScreenshotBeforeQuitting) {
  CountingBackend inner;
  eng::SignallingBackend b(inner);
  int shots = 0;
  b.onScreenshot = [&] { ++shots; };
  std::raise(SIGTERM);
  b.PumpEvents();  // the request is heard: the picture of this frame is asked for
  EXPECT_EQ(shots, 1);
  EXPECT_FALSE(eng::Application::isQuitting());
  b.Present(h.engine());  // the window saves it here
  b.PumpEvents();
  EXPECT_TRUE(eng::Application::isQuitting());
  EXPECT_EQ(shots, 1);
}

}  // namespace
