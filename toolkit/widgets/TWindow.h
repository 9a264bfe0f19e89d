#pragma once
// A top-level window holding controls: its native window, its framebuffer and
// the rectangles waiting to be repainted, painting the controls back to front,
// the input entry points the application routes to, and showing itself modally.
// Input goes on to controls: the window only hit-tests, routes and captures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/graphics/Framebuffer.h"
#include "toolkit/base/TComponent.h"
#include "toolkit/graphics/TFont.h"
#include "toolkit/loop/WindowSystem.h"

class TApplication;
class TCanvas;
class TControl;

// What ended a modal window: nothing yet, or the button or key that closed it.
enum class TModalResult : std::uint8_t { None, Ok, Cancel };

class TWindow : public TComponent {
 public:
  // The widest and highest client area a window draws, in device pixels.
  static constexpr int kMaxDeviceSide = 8192;

  explicit TWindow(TApplication& app) : app_(app) {}
  // Controls go first, while the window they refer to is whole; then the
  // native window.
  ~TWindow() override;

  [[nodiscard]] TApplication& App() const { return app_; }
  [[nodiscard]] TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  [[nodiscard]] const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_ = font; }

  // Places a control on the window, in front of those inserted before it.
  void InsertControl(TControl* control);
  // Takes a control off the window; a destroyed control takes itself off.
  void RemoveControl(TControl* control);
  [[nodiscard]] const std::vector<TControl*>& Controls() const { return controls_; }
  // The control that takes key presses first.
  [[nodiscard]] TControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TControl* control) { activeControl_ = control; }
  // `control` moved, changed size, was shown or hidden, came or went.
  virtual void ControlBoundsChanged(const TControl& /*control*/) {}

  // Creates the native window, still hidden.
  void CreateHandle();
  [[nodiscard]] std::optional<WindowId> Handle() const { return handle_; }
  void Show();
  // Shows the window modally: every other window is disabled while the
  // application's loop runs here until the window has a modal result or the
  // program is ending. The window is destroyed on the way out and the focus
  // goes back, also when an exception leaves the loop.
  TModalResult ShowModal();
  [[nodiscard]] TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  // A modal window closes with Cancel; the main form ends the program.
  void Close();

  // The area the controls show in.
  [[nodiscard]] virtual TRect ClientRect() const { return framebuffer_.Bounds(); }
  void InvalidateRect(const TRect& r);
  [[nodiscard]] bool NeedsPaint() const { return !invalid_.empty(); }
  // Repaints the invalid rectangles and presents them.
  void PaintInvalid();
  [[nodiscard]] const Framebuffer& Pixels() const { return framebuffer_; }

  // Input from the application's dispatch, in layout pixels.
  virtual void KeyDown(Word key, TShiftState shift);
  virtual void KeyUp(Word key, TShiftState shift);
  virtual void MouseDown(MouseButton button, int x, int y, int clicks);
  virtual void MouseUp(MouseButton button, int x, int y);
  virtual void MouseMove(int /*x*/, int /*y*/) {}
  virtual void MouseWheel(int /*notches*/) {}
  // The window received the focus outside a modal loop.
  virtual void Activated() {}
  void Resized(int clientWidth, int clientHeight);
  // The window system lost the window's pixels.
  void Exposed() { InvalidateRect(framebuffer_.Bounds()); }
  [[nodiscard]] bool HasCapture() const { return capture_.has_value(); }
  // Ends a mouse capture without a release: the pressed control lets go.
  virtual void CancelCapture();

 protected:
  // The native window to create, in layout pixels.
  [[nodiscard]] virtual WindowOptions CreateOptions() const = 0;
  // The framebuffer was made or took a new size.
  virtual void FramebufferResized() {}
  // Paints the part `r` of the window into the framebuffer.
  virtual void PaintRect(const TRect& r);
  // The topmost visible, enabled control holding the point.
  [[nodiscard]] TControl* ControlAt(int x, int y) const;
  void CaptureMouse(bool on);
  [[nodiscard]] WindowSystem& Backend() const;
  // A canvas on the framebuffer, cut to `clip`.
  [[nodiscard]] TCanvas Canvas(const TRect& clip);

 private:
  struct Capture {
    TControl* control = nullptr;  // nothing: the window itself
  };

  void DestroyHandle();
  // Leaves the modal loop: the native window goes, the focus goes back.
  void EndModal();
  // The part of a client area of the given size that the window draws.
  [[nodiscard]] TPoint DrawableSize(int clientWidth, int clientHeight) const;
  // A framebuffer of `size` layout pixels, in the window system's memory
  // where it offers some.
  [[nodiscard]] Framebuffer NewFramebuffer(TPoint size, int scale);

  TApplication& app_;
  TColor color_ = clBtnFace;
  TFont font_;
  std::vector<TControl*> controls_;
  TControl* activeControl_ = nullptr;
  std::optional<WindowId> handle_;
  Framebuffer framebuffer_;
  std::vector<TRect> invalid_;
  std::optional<Capture> capture_;
  TModalResult modalResult_ = TModalResult::None;
  bool modal_ = false;
};
