#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// SDL's events turned into the toolkit's raw events: SDL hands every event
// to this object's queue as it reads it, and X's notices of windows another
// program destroyed become Destroyed events.
#include <SDL.h>

#include <deque>
#include <optional>
#include <variant>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/sdl/SdlWindowTable.h"

struct SDL_SysWMmsg;

class SdlInput {
 public:
  explicit SdlInput(SdlWindowTable& windows) : windows_(windows) {}
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // From now on every event comes to this object's queue as SDL reads it,
  // however many arrive at once: SDL's own queue drops events beyond its size.
  void Start();
  // SDL hands over X's own events from now on, to hear of windows another
  // program destroyed.
  static void ReceiveX11Events();
  // While off, SDL keeps the events it reads in its own queue (for
  // SDL_WaitEventTimeout to return); X's own events are looked at all the same.
  void SetCollecting(bool on) { collecting_ = on; }
  // Adds an event SDL returned from its own queue.
  void Queue(const SDL_Event& event) { events_.emplace_back(event); }
  // The next event SDL has handed over that means something to the toolkit.
  std::optional<RawEvent> Next();

 private:
  // SDL's event filter: takes every event into events_.
  static int Collect(void* self, SDL_Event* event);
  // Counts the windows that X's event in `message` says another program
  // destroyed as gone: nothing is done with them any more but destroying
  // SDL's window, and their events are dropped.
  void CollectDestroyed(const SDL_SysWMmsg& message);
  // The event telling the toolkit that window `id` is gone.
  [[nodiscard]] std::optional<RawEvent> DestroyedEvent(WindowId id) const;

  // Nothing for the events the toolkit has no use for.
  [[nodiscard]] std::optional<RawEvent> Translate(const SDL_Event& e) const;
  [[nodiscard]] std::optional<RawEvent> TranslateKey(const SDL_KeyboardEvent& e) const;
  [[nodiscard]] std::optional<RawEvent> TranslateButton(const SDL_MouseButtonEvent& e) const;
  [[nodiscard]] std::optional<RawEvent> TranslateMotion(const SDL_MouseMotionEvent& e) const;
  [[nodiscard]] std::optional<RawEvent> TranslateWheel(const SDL_MouseWheelEvent& e) const;
  [[nodiscard]] std::optional<RawEvent> TranslateWindowEvent(const SDL_WindowEvent& e) const;

  SdlWindowTable& windows_;
  // What SDL handed over: its events, and windows another program destroyed.
  struct WindowGone {
    WindowId Window;
  };
  std::deque<std::variant<SDL_Event, WindowGone>> events_;
  bool collecting_ = true;
};
