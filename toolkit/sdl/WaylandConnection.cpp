/*
 * Wraps the wl_display of an SDL window for a wait on its descriptor: BeginWait, then a poll of
 * Fd, then EndWait, which may follow only a BeginWait that returned true.
 */
#include "toolkit/sdl/WaylandConnection.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

std::optional<WaylandConnection> WaylandConnection::Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL fills info only for a version it recognises.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
    return std::nullopt;
  return WaylandConnection(info.info.wl.display);
}

int WaylandConnection::Fd() const { return wl_display_get_fd(display_); }

bool WaylandConnection::BeginWait() const { return wl_display_prepare_read(display_) == 0; }

void WaylandConnection::EndWait() const { wl_display_cancel_read(display_); }

void WaylandConnection::Flush() const { wl_display_flush(display_); }
