#include "platform/web/web_save_transfer.h"

#include <emscripten.h>

#include <map>
#include <utility>
#include <vector>

// The page's side (platform/web/page_library.js).
extern "C" {
void kel_page_download(const char* fileName, const char* bytes, int size);
void kel_page_pick_file(int request, int maxBytes);
}

namespace eng {
namespace {
struct Picked {
  int request;
  std::optional<std::string> bytes;
  std::string error;
};
std::map<int, SaveTransfer::Imported>& Waiting() { static std::map<int, SaveTransfer::Imported> w; return w; }
std::vector<Picked>& Arrived() { static std::vector<Picked> a; return a; }
int g_nextRequest = 1;
}  // namespace

bool WebSaveTransfer::Export(std::string_view fileName, std::string_view bytes, std::string& where, std::string& error) {
  std::string name(fileName);
  kel_page_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  where = name;
  return true;
}

void WebSaveTransfer::Import(std::string_view, std::size_t maxBytes, Imported done) {
  int request = g_nextRequest++;
  Waiting()[request] = std::move(done);
  kel_page_pick_file(request, static_cast<int>(maxBytes));
}

void WebSaveTransfer::DeliverPicked() {
  std::vector<Picked> arrived;
  arrived.swap(Arrived());
  for (Picked& p : arrived) {
    auto it = Waiting().find(p.request);
    if (it == Waiting().end()) continue;
    SaveTransfer::Imported done = std::move(it->second);
    Waiting().erase(it);
    done(std::move(p.bytes), std::move(p.error));
  }
}

}  // namespace eng

// Called by the page with the picked file's bytes (size >= 0) or why there are none.
extern "C" EMSCRIPTEN_KEEPALIVE void kel_web_picked(int request, const char* bytes, int size, const char* error) {
  eng::Picked p{request, std::nullopt, error ? error : ""};
  if (size >= 0) p.bytes = std::string(bytes, static_cast<std::size_t>(size));
  eng::Arrived().push_back(std::move(p));
}
