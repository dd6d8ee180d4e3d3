#include "platform/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(KEL_HAS_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng {

#if defined(KEL_HAS_X11)
namespace {
// The window named by the root's _NET_SUPPORTING_WM_CHECK, or 0.
::Window CheckWindow(Display* d, ::Window w, Atom check) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window named = 0;
  if (XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
      data && type == XA_WINDOW && format == 32 && items == 1)
    named = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  return named;
}
}  // namespace
#endif

bool WindowManagerRuns(SDL_Window* window) {
#if defined(KEL_HAS_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* d = info.info.x11.display;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;  // no manager ever announced itself on this server
  const ::Window named = CheckWindow(d, DefaultRootWindow(d), check);
  // A live manager's check window names itself; a stale property from one that quit does not.
  return named != 0 && CheckWindow(d, named, check) == named;
#else
  (void)window;
  return true;
#endif
}

}  // namespace eng
