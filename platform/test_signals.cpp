#include "platform/test_signals.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/resets.h"

namespace eng {
namespace {
std::FILE* g_file = nullptr;
std::string g_path;
bool g_failed = false;
// A handler can interrupt the program at any point, so it touches nothing but these flags.
volatile std::sig_atomic_t g_quitAsked = 0;
volatile std::sig_atomic_t g_snapshotsAsked = 0;

extern "C" void AskToQuit(int) { g_quitAsked = 1; }
extern "C" void AskForSnapshot(int) { g_snapshotsAsked = g_snapshotsAsked + 1; }
}  // namespace

bool TestSignals::Open(const std::string& file, std::string& error) {
  Close();
  g_file = std::fopen(file.c_str(), "a");
  g_path = file;
  g_failed = false;
  if (!g_file) {
    error = "cannot write the signal file " + file;
    return false;
  }
  return true;
}

void TestSignals::Close() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

bool TestSignals::Enabled() { return g_file != nullptr; }

void TestSignals::Emit(std::string_view line) {
  if (!g_file) return;
  const bool written = std::fwrite(line.data(), 1, line.size(), g_file) == line.size() &&
                       std::fputc('\n', g_file) != EOF && std::fflush(g_file) == 0;
  if (!written && !g_failed) {
    g_failed = true;  // told once; the run then ends with an error status
    Log::Error("cannot write the signal file " + g_path + ": milestones are being lost");
  }
}

bool TestSignals::Failed() { return g_failed; }

std::string TestSignals::PathOf(const GameObject* obj) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (path.empty() ? "" : "/") + (*it)->name;
  return path;
}

SignallingBackend::SignallingBackend(Backend& inner) : inner_(inner) {
  g_quitAsked = 0;
  g_snapshotsAsked = 0;
  std::signal(SIGTERM, AskToQuit);
#ifdef SIGUSR1
  std::signal(SIGUSR1, AskForSnapshot);
#endif
}

SignallingBackend::~SignallingBackend() {
  std::signal(SIGTERM, SIG_DFL);
#ifdef SIGUSR1
  std::signal(SIGUSR1, SIG_DFL);
#endif
}

bool SignallingBackend::PumpEvents() {
  bool open = inner_.PumpEvents();
  // Tested before new requests are taken, so quitting waits until a Present has followed the
  // screenshot request.
  if (quit_ == Quit::ShotTaken) Application::Quit();
  // One snapshot is in flight at a time: two quick SIGUSR1 give -1.png on this frame and -2.png
  // after the next Present.
  if (g_snapshotsAsked > snapshots_ && snapshotPending_.empty() && onSnapshot) {
    ++snapshots_;
    snapshotPending_ = snapshotBase + "-" + std::to_string(snapshots_) + ".png";
    onSnapshot(snapshotPending_);
  }
  if (g_quitAsked && quit_ == Quit::No) {
    quit_ = Quit::ShotAsked;
    if (onScreenshot) onScreenshot();
    else Application::Quit();
  }
  return open;
}

void SignallingBackend::Present(Engine& e) {
  inner_.Present(e);
  if (quit_ == Quit::ShotAsked) quit_ = Quit::ShotTaken;
  if (!snapshotPending_.empty()) TestSignals::Emit("screenshot saved " + std::exchange(snapshotPending_, {}));
  if (armed_ && !announced_) {
    announced_ = true;
    TestSignals::Emit("ready");
    if (onReady) onReady();
  }
  // Game time beside real time, once a real second, so a script can tell the speed.
  if (TestSignals::Enabled() && e.time().unscaled >= nextClock_) {
    nextClock_ = e.time().unscaled + 1.0;
    char line[64];
    std::snprintf(line, sizeof line, "clock %.3f %.3f", e.time().time, e.time().unscaled);
    TestSignals::Emit(line);
  }
}

}  // namespace eng

// No signal file open: the next game opens its own.
KEL_RESET_AT_TEARDOWN(test_signals, [] { eng::TestSignals::Close(); });
