// The player's data folder when none is given: the window's (SDL's pref path) must be the
// folder earlier builds used ($XDG_DATA_HOME/keltrovia, else ~/.local/share/keltrovia), or a
// player's save would seem lost; and the headless backend must name the same one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/templates.h"

namespace {
namespace fs = std::filesystem;

// Sets (or unsets) an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* v = ::getenv(name)) old_ = v;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, TheWindowAndHeadlessKeepTheFolderEarlierBuildsUsed) {
  const fs::path root = fs::temp_directory_path() / ("kel-data-folder-" + std::to_string(::getpid()));
  fs::remove_all(root);
  struct Case {
    const char* what;
    std::optional<std::string> xdg;
    fs::path want;
  } cases[] = {
      {"XDG_DATA_HOME set", (root / "xdg").string(), root / "xdg" / "keltrovia"},
      {"XDG_DATA_HOME with a trailing slash", (root / "xdg2").string() + "/", root / "xdg2" / "keltrovia"},
      {"XDG_DATA_HOME empty (counts as unset)", std::string(), root / "home" / ".local/share/keltrovia"},
      {"XDG_DATA_HOME unset", std::nullopt, root / "home" / ".local/share/keltrovia"},
  };
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  eng::Resources::SetRoot(KEL_TEST_ASSETS);  // the window reads the font settings
  eng::WindowOptions opt;
  opt.vsync = false;
  std::string err;
  std::unique_ptr<eng::SdlBackend> window = eng::SdlBackend::Open(opt, err);
  ASSERT_TRUE(window) << err;
  for (const Case& c : cases) {
    EnvVar home("HOME", (root / "home").string());
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(fs::path(window->DataFolder()), c.want) << c.what;
    EXPECT_EQ(fs::path(eng::HeadlessBackend().DataFolder()).lexically_normal(), c.want.lexically_normal()) << c.what;
  }
  window.reset();
  fs::remove_all(root);
}

}  // namespace
