#include "core/player_notices.h"
#include "platform/resets.h"

#include <algorithm>

void PlayerNotices::Post(std::string key, std::string detail) {
  PlayerNotice n{std::move(key), std::move(detail)};
  auto& q = Queue();
  if (std::find(q.begin(), q.end(), n) == q.end()) q.push_back(std::move(n));
}

void PlayerNotices::Withdraw(std::string_view key) {
  auto& q = Queue();
  q.erase(std::remove_if(q.begin(), q.end(), [key](const PlayerNotice& n) { return n.key == key; }), q.end());
}

bool PlayerNotices::Take(PlayerNotice& out) {
  auto& q = Queue();
  if (q.empty()) return false;
  out = std::move(q.front());
  // The front was just moved from, so it must go.
  q.pop_front();
  return true;
}

// No notice waits for the next game's screens.
KEL_RESET_AT_TEARDOWN(player_notices, [] { PlayerNotices::Clear(); });
