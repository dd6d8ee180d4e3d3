#pragma once
// What the progression screens share: the scene's opening (frame rate, the popup layer on the
// scene's main camera), the back move to the level map, and the standard tints of choices.
#include "platform/math.h"

namespace eng {
class Button;
}

// Target frame rate 60 and the popup layer drawn by the camera of "Main Camera".
void OpenScreenScene();
// Binds a button to loading the level map as a back move.
void BindBackToLevelSelection(eng::Button* button);
// Loads the level map as a back move.
void BackToLevelSelection();
// The device's back key was released this frame and no popup takes it.
bool BackKeyForScreen();

// A choice that is open or taken (white), and one that is not (half grey, opaque).
inline constexpr eng::Color kChosenTint{1, 1, 1, 1};
inline constexpr eng::Color kOtherTint{0.5f, 0.5f, 0.5f, 1};

