#pragma once
// A top-level window holding controls: its native window, its framebuffer and
// the rectangles waiting to be repainted, painting the controls back to front,
// the input entry points the message loop routes to, and showing itself
// modally. Input goes on to controls: the window only hit-tests, routes and
// captures.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/base/TComponent.h"
#include "toolkit/graphics/Framebuffer.h"
#include "toolkit/graphics/TFont.h"
#include "toolkit/loop/LoopWindow.h"
#include "toolkit/loop/WindowSystem.h"
#include "toolkit/widgets/ControlHost.h"
#include "toolkit/widgets/WindowHost.h"

class MessageLoop;
class TCanvas;
class TControl;
class TextRenderer;

class TWindow : public TComponent, public LoopWindow, public ControlHost {
 public:
  // The widest and highest client area a window draws, in device pixels.
  static constexpr int kMaxDeviceSide = 8192;

  explicit TWindow(WindowHost& host) : host_(host) {}
  // Controls go first, while the window they refer to is whole; then the
  // native window.
  ~TWindow() override;

  // The loop the window runs on.
  [[nodiscard]] MessageLoop& Loop() const { return host_.Loop(); }
  [[nodiscard]] TColor Color() const override { return color_; }
  void SetColor(TColor c) { color_ = c; }
  [[nodiscard]] const TFont& Font() const override { return font_; }
  void SetFont(const TFont& font) { font_ = font; }
  [[nodiscard]] TPoint TextExtent(const TFont& font, std::string_view text) const override;

  // Places a control on the window, in front of those inserted before it.
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control) override;
  [[nodiscard]] const std::vector<TControl*>& Controls() const { return controls_; }
  // The control that takes key presses first.
  [[nodiscard]] TControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TControl* control) { activeControl_ = control; }
  void ControlBoundsChanged(const TControl& /*control*/) override {}

  // Creates the native window, still hidden.
  void CreateHandle();
  [[nodiscard]] std::optional<WindowId> Handle() const override { return handle_; }
  void Show();
  // Shows the window modally: every other window is disabled while the
  // message loop runs here until the window has a modal result or the
  // program is ending. The window is destroyed on the way out and the focus
  // goes back, also when an exception leaves the loop.
  TModalResult ShowModal();
  [[nodiscard]] TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) override { modalResult_ = result; }
  // A modal window closes with Cancel; the main window ends the program.
  void Close() override;
  // A window another program destroyed counts as closed.
  void DestroyedByOthers() override { Close(); }

  // The area the controls show in.
  [[nodiscard]] virtual TRect ClientRect() const { return framebuffer_.Bounds(); }
  void InvalidateRect(const TRect& r) override;
  [[nodiscard]] bool NeedsPaint() const override { return !invalid_.empty(); }
  void PaintInvalid() override;
  [[nodiscard]] const Framebuffer& Pixels() const { return framebuffer_; }

  // Input from the message loop, in layout pixels.
  void KeyDown(Word key, TShiftState shift) override;
  void KeyUp(Word key, TShiftState shift) override;
  void MouseDown(MouseButton button, int x, int y, int clicks) override;
  void MouseUp(MouseButton button, int x, int y) override;
  void MouseMove(int /*x*/, int /*y*/) override {}
  void MouseWheel(int /*notches*/) override {}
  void Activated() override {}
  void Resized(int clientWidth, int clientHeight) override;
  void Exposed() override { InvalidateRect(framebuffer_.Bounds()); }
  [[nodiscard]] int Scale() const override { return framebuffer_.Scale(); }
  void Rescaled(int scale) override;
  [[nodiscard]] bool HasCapture() const { return capture_.has_value(); }
  // The pressed control lets go.
  void CancelCapture() override;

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
  // The program's text rasteriser.
  [[nodiscard]] TextRenderer& Text() const { return host_.Text(); }
  // A canvas on the framebuffer, cut to `clip`.
  [[nodiscard]] TCanvas Canvas(const TRect& clip);

 private:
  struct Capture {
    TControl* control = nullptr;  // nothing: the window itself
  };

  void DestroyHandle();
  // Leaves the modal loop: the native window goes, the focus goes back.
  void EndModal();
  // The part of a client area of the given size that the window draws at `scale`.
  [[nodiscard]] static TPoint DrawableSize(int clientWidth, int clientHeight, int scale);
  // A framebuffer of `size` layout pixels, in the window system's memory
  // where it offers some.
  [[nodiscard]] Framebuffer NewFramebuffer(TPoint size, int scale);

  WindowHost& host_;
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
