#pragma once
// The headless backend: no window, a fixed time step, links recorded instead of opened.
#include <string>
#include <vector>

#include "platform/backend.h"

namespace eng {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(double step = 1.0 / 60.0) : step_(step) {}
  bool PumpEvents() override { return true; }
  double NextFrameDelta() override { return step_; }
  void OpenURL(const std::string& url) override { links.push_back(url); }
  const char* Name() const override { return "headless"; }
  // The desktop user's data folder, the one the window backend uses too.
  std::string DataFolder() const override;
  double step() const { return step_; }
  std::vector<std::string> links;  // every link the game asked to open

 private:
  double step_;
};

}  // namespace eng
