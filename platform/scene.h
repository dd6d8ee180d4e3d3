#pragma once
// Scenes by name. A scene is a template at "Scenes/<name>"; loading one replaces every root
// object not marked dontDestroyOnLoad with the children of the template's root. The load is
// done at the end of the current frame.
#include <string>
#include <string_view>

namespace eng {

class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static const std::string& ActiveSceneName();
  static bool SceneExists(std::string_view name);
};

}  // namespace eng
