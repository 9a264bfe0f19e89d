#pragma once
// The message loop: one queue of input from the window system, the windows
// and timers registered with it, the stack of modal levels, the record of the
// focused window, and the program's end. It speaks layout pixels to windows
// and device pixels to the window system. Every message is handled under the
// error report: a failure escaping a handler goes there and the loop goes on.
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolkit/loop/ClickCounter.h"
#include "toolkit/loop/LoopTimer.h"
#include "toolkit/loop/LoopWindow.h"
#include "toolkit/loop/WindowSystem.h"

class MessageLoop {
 public:
  using ErrorReport = std::function<void(const std::exception& e)>;

  MessageLoop(WindowSystem& backend, ErrorReport report);
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;
  ~MessageLoop() = default;

  [[nodiscard]] Millis Now() const { return backend_.Now(); }
  // Device pixels per layout pixel, fixed at start from the desktop's
  // density: windows are made at it, and one that goes to a screen of
  // another density is drawn at that screen's from then on.
  [[nodiscard]] int Scale() const { return scale_; }
  // Windows reach the window system only through the loop, in layout
  // pixels; it converts to the window system's device pixels.
  // Creates the native window of `window` from options in layout pixels and
  // takes the window's input and paints from now on.
  WindowId CreateWindow(LoopWindow& window, WindowOptions options);
  // Takes nothing more for `window` and destroys its native window `id`.
  void DestroyWindow(LoopWindow& window, WindowId id);
  // Shows the window's native window. The main window and the topmost modal
  // one take the focus as they are shown.
  void ShowWindow(const LoopWindow& window);
  void SetIcon(WindowId id, const TIcon& icon);
  // Keeps the mouse's input for the window while a button is held outside it.
  void CaptureMouse(WindowId id, bool on);
  void SetClipboardText(const std::string& text);
  // Memory in the window system for a framebuffer of `size` layout pixels
  // drawn at `scale`; nothing where it has none.
  [[nodiscard]] std::optional<PixelMemory> WindowPixels(WindowId id, TPoint size, int scale);
  // Shows the rectangles `rects` of the window's framebuffer, given in layout
  // pixels and turned into device pixels on the way.
  void Present(WindowId id, const Framebuffer& pixels, std::span<TRect> rects);
  // The client area the window system gave window `id`, in layout pixels;
  // nothing where it is the size the window was created with.
  [[nodiscard]] std::optional<TPoint> ClientSize(WindowId id) const;
  // The screen's size in layout pixels.
  [[nodiscard]] TPoint ScreenSize() const;

  // Running or stopped timers.
  void AddTimer(LoopTimer* timer) { timers_.push_back(timer); }
  void RemoveTimer(LoopTimer* timer);
  // The window a quit request closes and that takes the focus back when the
  // last modal level ends; without one, a quit request ends the loop.
  [[nodiscard]] LoopWindow* MainWindow() const { return mainWindow_; }
  void SetMainWindow(LoopWindow* window) { mainWindow_ = window; }

  // Runs until the terminated flag is set.
  void Run() {
    RunUntil([] { return false; });
  }
  // Runs until `done` says so or the terminated flag is set.
  void RunUntil(const std::function<bool()>& done);
  // One turn: handle one message, or sleep until the next.
  void HandleMessage();
  // Posts the quit request; the turn that takes it sets the terminated flag.
  void Terminate() { ++quitRequests_; }
  [[nodiscard]] bool Terminated() const { return terminated_; }

  // A window shown modally takes the focus record, and only it takes input;
  // popping it restores the record it saved, without a new activation, and
  // focuses the window below.
  void PushModal(LoopWindow* window);
  void PopModal(LoopWindow* window);
  // The modal windows, the topmost last.
  [[nodiscard]] std::vector<LoopWindow*> ModalWindows() const;
  // The window that last received the focus.
  [[nodiscard]] const LoopWindow* FocusedRecord() const { return focused_; }

 private:
  struct Modal {
    LoopWindow* window;
    const LoopWindow* savedFocus;
  };

  // Takes and handles one waiting message; false when none waits.
  bool ProcessMessage();
  void Dispatch(const RawEvent& event);
  // Device positions and sizes in an event, in layout pixels.
  [[nodiscard]] RawEvent ToLayout(RawEvent event) const;
  // The layout pixels a client side of `deviceSide` device pixels shows at `scale`.
  [[nodiscard]] static int LayoutSide(int deviceSide, int scale);
  static void Route(LoopWindow& window, const RawEvent& event);
  // Ends the mouse capture of every window but `except`.
  void CancelCaptures(const LoopWindow* except);
  void Activate(WindowId id);
  // Gives the window the keyboard focus: the one place the loop asks for it.
  void Focus(const LoopWindow& window);
  [[nodiscard]] LoopWindow* WindowOf(WindowId id) const;
  [[nodiscard]] bool IsModal(const LoopWindow* window) const;
  // The running timer whose period ends first.
  [[nodiscard]] LoopTimer* EarliestTimer() const;
  [[nodiscard]] LoopTimer* DueTimer() const;
  // The first window with something to paint.
  [[nodiscard]] LoopWindow* InvalidWindow() const;
  [[nodiscard]] std::optional<Millis> NextDeadline() const;
  // Runs a handler; a failure escaping it goes to the error report.
  template <class F>
  void Guarded(F&& handler);

  WindowSystem& backend_;
  ErrorReport report_;
  int scale_ = 1;
  LoopWindow* mainWindow_ = nullptr;
  std::vector<LoopWindow*> windows_;  // those with a native window
  std::vector<Modal> modal_;          // the topmost last
  std::vector<LoopTimer*> timers_;
  const LoopWindow* focused_ = nullptr;
  ClickCounter clicks_;
  std::deque<RawEvent> input_;  // input taken while sleeping, for the next turn
  int quitRequests_ = 0;
  bool lookedForInput_ = false;  // the last wait ended at its deadline with none
  bool terminated_ = false;
};
