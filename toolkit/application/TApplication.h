#pragma once
// The application object: one message queue, the loop turn shared by the main
// loop and every modal window, one list of windows and one stack of modal
// ones, timers as deadlines, the focused-window record, the text rasteriser
// and the error report for failures escaping a handler.
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/loop/ClickCounter.h"
#include "toolkit/layout/FormLayouts.h"
#include "toolkit/base/TComponent.h"
#include "toolkit/loop/WindowSystem.h"

class TForm;
class TMessageBox;
class TTimer;
class TWindow;

class TApplication : public TComponent {
 public:
  // `programFile` is the full path of the program; the title derives from it.
  TApplication(WindowSystem& backend, const std::string& programFile);
  ~TApplication() override;

  void Initialize() {}
  // Creates a form owned by the application from the layout stored for its
  // class; the first becomes the main form and gets its native window at once.
  // On failure `ref` is left empty and the half-built form is destroyed.
  template <class T>
  void CreateForm(T*& ref) {
    ref = Add(std::make_unique<T>(*this));
    try {
      LoadFormLayout(*ref, T::ClassName);
      AdoptForm(ref);
    } catch (...) {
      DestroyComponent(ref);
      ref = nullptr;
      throw;
    }
  }
  // Shows the main form and runs the main loop until the terminated flag is set.
  void Run();
  // Posts the quit request; the loop that takes it sets the terminated flag.
  void Terminate();
  [[nodiscard]] bool Terminated() const { return terminated_; }
  // One turn of the loop: handle one message, or sleep until the next.
  void HandleMessage();

  [[nodiscard]] const std::string& Title() const { return title_; }
  // The program icon, built in as "MAINICON" (with further sizes as
  // "MAINICON_<size>"); empty when there is none.
  [[nodiscard]] const TIcon& Icon() const { return icon_; }
  [[nodiscard]] TForm* MainForm() const { return mainForm_; }
  [[nodiscard]] WindowSystem& Backend() const { return backend_; }
  [[nodiscard]] TextRenderer& Text() const { return *text_; }
  [[nodiscard]] Millis Now() const { return backend_.Now(); }

  // Device pixels per layout pixel, fixed at start from the desktop's density.
  [[nodiscard]] int Scale() const { return scale_; }
  // Creates a top-level window from options in layout pixels.
  WindowId CreateWindow(WindowOptions options);
  // The client area the window system gave window `id`, in layout pixels;
  // nothing where it is the size the window was created with.
  [[nodiscard]] std::optional<TPoint> ClientSize(WindowId id) const;
  // The screen's size in layout pixels.
  [[nodiscard]] TPoint ScreenSize() const;

  // Shows a failure that escaped a handler in the error box.
  void ShowException(const std::exception& e);
  // The message boxes now open, the topmost last.
  [[nodiscard]] std::vector<TMessageBox*> OpenBoxes() const;
  // The window that last received the focus.
  [[nodiscard]] const TWindow* FocusedRecord() const { return focused_; }

  // For TTimer and TWindow.
  void RegisterTimer(TTimer* timer) { timers_.push_back(timer); }
  void UnregisterTimer(TTimer* timer);
  void AddWindow(TWindow* window) { windows_.push_back(window); }
  void RemoveWindow(TWindow* window);
  // A window shown modally takes the focus record; popping it restores the
  // record it saved, without a new activation, and focuses the window below.
  void PushModal(TWindow* window);
  void PopModal(TWindow* window);

 private:
  struct Modal {
    TWindow* window;
    const TWindow* savedFocus;
  };

  void AdoptForm(TForm* form);
  // Takes and handles one waiting message; false when none waits.
  bool ProcessMessage();
  void Dispatch(const RawEvent& event);
  // Device positions and sizes in an event, in layout pixels.
  [[nodiscard]] RawEvent ToLayout(RawEvent event) const;
  // The layout pixels a client side of `deviceSide` device pixels shows.
  [[nodiscard]] int LayoutSide(int deviceSide) const;
  void Route(TWindow& window, const RawEvent& event);
  // Ends the mouse capture of every window but `except`.
  void CancelCaptures(const TWindow* except);
  void Activate(WindowId id);
  [[nodiscard]] TWindow* WindowOf(WindowId id) const;
  [[nodiscard]] bool IsModal(const TWindow* window) const;
  // The running timer whose period ends first.
  [[nodiscard]] TTimer* EarliestTimer() const;
  [[nodiscard]] TTimer* DueTimer() const;
  // The first window with something to paint.
  [[nodiscard]] TWindow* InvalidWindow() const;
  [[nodiscard]] std::optional<Millis> NextDeadline() const;
  // Runs a handler; a failure escaping it goes to the error report.
  template <class F>
  void Guarded(F&& handler);

  WindowSystem& backend_;
  std::unique_ptr<TextRenderer> text_;
  int scale_ = 1;
  std::string title_;
  TIcon icon_;
  TForm* mainForm_ = nullptr;
  std::vector<TWindow*> windows_;  // those with a native window
  std::vector<Modal> modal_;       // the topmost last
  std::vector<TTimer*> timers_;
  const TWindow* focused_ = nullptr;
  ClickCounter clicks_;
  std::deque<RawEvent> input_;  // input taken while sleeping, for the next turn
  int quitRequests_ = 0;
  bool lookedForInput_ = false;  // the last wait ended at its deadline with none
  bool terminated_ = false;
};

// The one application object of the program; set while one exists.
extern TApplication* Application;
