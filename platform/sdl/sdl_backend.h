#pragma once
// The window backend on SDL2: a resizable window (windowed by default; F11 or --fullscreen
// for full screen), the picture letterboxed to 16:9 with black margins, vsync and the target
// frame rate, the screen kept awake while Screen::neverSleep() says so, mouse and touch as
// the primary pointer, Escape and the Android back key as the back key, minimising as the
// pause notification. This header includes no SDL: the game never sees it.
//
// The engine's screen is the 16:9 picture inside the window: Screen::width() and height()
// are its pixels, pointer positions are in it (bottom-left origin), and the margins take
// no input. So every scene fits the same way on any window shape.
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/math.h"
#include "platform/sdl/triangle_runs.h"

namespace eng {

struct WindowOptions {
  int width = 1280, height = 720;  // the window's size when windowed
  bool fullscreen = false;
  bool vsync = true;
  // Every frame covers exactly one step of the target rate, however long it took, and none
  // waits: the game runs as fast as it draws, the same on a slow machine as on a fast one
  // (for tests and recordings that must not depend on the machine's speed).
  bool fixedStep = false;
  // With fixedStep: only one frame in this many is drawn (and any frame a screenshot is asked
  // of), so a long battle plays out in a test many times faster than it would be watched.
  int drawEvery = 1;
  std::string title = "Keltrovia";
};

class SdlBackend : public Backend {
 public:
  // Opens the window; nullptr with `error` saying why (no display, most often).
  static std::unique_ptr<SdlBackend> Open(const WindowOptions& opt, std::string& error);
  ~SdlBackend() override;

  bool PumpEvents() override;
  double NextFrameDelta() override;
  void Present(Engine& engine) override;
  void OpenURL(const std::string& url) override;
  const char* Name() const override { return "sdl"; }
  // SDL's folder for the user's files of this game ($XDG_DATA_HOME/keltrovia, else
  // ~/.local/share/keltrovia).
  std::string DataFolder() const override;

  void SetFullscreen(bool on);
  bool fullscreen() const;
  // While held, Present shows nothing (unless a screenshot is asked of the frame): the frames
  // before the first scene is built (Boot's, a black picture) would cost a present each
  // before the first picture worth seeing.
  void HoldPictures(bool on);
  // Saves the next presented picture (the whole window, margins included) as a PNG file.
  void RequestScreenshot(std::string file);
  // False once a requested screenshot could not be written (the error is logged).
  bool screenshotOk() const;
  // The picture's rectangle in the window's drawable pixels (top-left origin).
  Rect pictureRect() const;

  // Sprites are drawn in batches from the atlas pages; the reference path draws every sprite
  // as a copy of its own picture in the picture's own order (to compare with, and to measure).
  void SetReferenceDrawing(bool on);
  // The batched path keeps the still head of the picture (the map and all that lies beneath
  // what moves) in a texture while it stays the same; off, every frame paints all of it.
  void SetKeepStill(bool on);
  struct FrameCounts {
    int commands = 0;         // the picture's drawing commands
    int drawCalls = 0;        // copies and geometry calls handed to SDL
    int textureSwitches = 0;  // draw calls whose texture differs from the call before
    int sprites = 0;
    int stillCommands = 0;    // commands copied from the kept still head instead of painted
    int stillPainted = 0;     // 1 when that head was painted anew in this frame
    double quadPixels = 0;    // screen area its batched quads cover, each overlap counted again
  };
  // What the last drawn frame handed to SDL.
  FrameCounts lastFrameCounts() const;
  // While on, each drawn frame writes down every triangle it hands to SDL (for a benchmark
  // that replays the same geometry): the last frame's, in order.
  void SetRecordTriangles(bool on);
  const std::vector<TriangleRun>& lastFrameTriangles() const;

  struct Impl;

 private:
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
