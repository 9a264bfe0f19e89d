#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The toolkit's windows on SDL: which SDL window and canvas each window id
// has, found by either id. The window system fills it; input reads it.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/sdl/SdlWindowCanvas.h"

class SdlWindowTable {
 public:
  struct Entry {
    SDL_Window* Sdl;
    std::unique_ptr<SdlWindowCanvas> Canvas;
    bool Gone = false;  // another program destroyed it
  };

  // Takes in a new window and gives it the next id.
  WindowId Add(SDL_Window* window, std::unique_ptr<SdlWindowCanvas> canvas);
  // Forgets the window and hands back what it held; nothing for an id it
  // does not have.
  std::optional<Entry> Remove(WindowId id);
  // Counts the window as destroyed by another program: Find and CanvasOf find
  // nothing for it any more, nor FromSdl its events.
  void MarkGone(WindowId id);

  [[nodiscard]] const std::map<WindowId, Entry>& All() const { return windows_; }
  [[nodiscard]] std::map<WindowId, Entry>& All() { return windows_; }
  [[nodiscard]] bool Contains(WindowId id) const { return windows_.contains(id); }
  [[nodiscard]] SDL_Window* Find(WindowId id) const;
  [[nodiscard]] SdlWindowCanvas* CanvasOf(WindowId id) const;
  [[nodiscard]] std::optional<WindowId> FromSdl(std::uint32_t sdlWindowId) const;

 private:
  std::map<WindowId, Entry> windows_;
  std::map<std::uint32_t, WindowId> bySdlId_;
  WindowId nextId_ = 1;
};
