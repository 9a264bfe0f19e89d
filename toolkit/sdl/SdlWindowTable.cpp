/*
 * Keeps two maps in step, from toolkit id to entry and from SDL's id back to the toolkit's. A
 * window marked gone leaves the second at once but stays in the first until Remove, so its SDL
 * window can still be destroyed.
 */
#include "toolkit/sdl/SdlWindowTable.h"

#include <utility>

WindowId SdlWindowTable::Add(SDL_Window* window, std::unique_ptr<SdlWindowCanvas> canvas) {
  // Ids only count up, so a stale one never finds a newer window.
  const WindowId id = nextId_++;
  windows_[id] = Entry{window, std::move(canvas)};
  bySdlId_[SDL_GetWindowID(window)] = id;
  return id;
}

std::optional<SdlWindowTable::Entry> SdlWindowTable::Remove(WindowId id) {
  const auto it = windows_.find(id);
  if (it == windows_.end()) return std::nullopt;
  // The id is read from the SDL window, which must therefore outlive this call.
  bySdlId_.erase(SDL_GetWindowID(it->second.Sdl));
  Entry entry = std::move(it->second);
  windows_.erase(it);
  return entry;
}

void SdlWindowTable::MarkGone(WindowId id) {
  const auto it = windows_.find(id);
  if (it == windows_.end()) return;
  it->second.Gone = true;
  bySdlId_.erase(SDL_GetWindowID(it->second.Sdl));
}

SDL_Window* SdlWindowTable::Find(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() || it->second.Gone ? nullptr : it->second.Sdl;
}

SdlWindowCanvas* SdlWindowTable::CanvasOf(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() || it->second.Gone ? nullptr : it->second.Canvas.get();
}

std::optional<WindowId> SdlWindowTable::FromSdl(std::uint32_t sdlWindowId) const {
  const auto it = bySdlId_.find(sdlWindowId);
  if (it == bySdlId_.end()) return std::nullopt;
  return it->second;
}
