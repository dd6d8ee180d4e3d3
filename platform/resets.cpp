#include "platform/resets.h"

#include <utility>

namespace eng {
namespace {
struct Entry {
  std::string name;
  std::function<void()> reset;
};
// Built on first use: registrations run during static initialisation, in any file's order.
std::vector<Entry>& List() {
  static std::vector<Entry> list;
  return list;
}
}  // namespace

bool Resets::Add(std::string name, std::function<void()> reset) {
  List().push_back({std::move(name), std::move(reset)});
  return true;
}

void Resets::RunAll() {
  for (auto& e : List()) e.reset();
}

std::vector<std::string> Resets::Names() {
  std::vector<std::string> out;
  for (auto& e : List()) out.push_back(e.name);
  return out;
}

}  // namespace eng
