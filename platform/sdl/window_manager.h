#pragma once
// Whether a window manager runs on the window's display. Full screen on X11 is a request to
// the window manager; with none (a bare X server, a kiosk) SDL takes the window for the full
// size while the X window stays as it was, so the picture and the pointer would disagree.
struct SDL_Window;

namespace eng {

// False only on an X11 display whose root window names no running window manager
// (_NET_SUPPORTING_WM_CHECK); true on every other display and driver.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace eng
