/*
 * Records what a component is told in two ways: lifecycle calls go as label and name into one
 * shared journal whose order tests can compare, while updates, presses and contacts are only
 * counted in each probe.
 */
#pragma once
// A component that writes down every lifecycle call it receives, for the engine's tests.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/physics.h"

namespace test {

inline std::vector<std::string>& Journal() {
  // The list lives until the program ends, so a test has to clear it before comparing.
  static std::vector<std::string> j;
  return j;
}

class Probe : public eng::Component {
 public:
  std::string label = "probe";
  int presses = 0;
  int enters = 0, exits = 0;
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
  void OnMouseDown() override { ++presses; }
  void OnTriggerEnter2D(eng::Collider2D*) override { ++enters; }
  void OnTriggerExit2D(eng::Collider2D*) override { ++exits; }
  int updates = 0;
};

}  // namespace test
