#pragma once
// A top-level window holding controls. It paints them back to front into its
// framebuffer, hit-tests clicks front to back and routes key-downs to OnKeyDown.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Framebuffer.h"
#include "TComponent.h"
#include "ScrollBar.h"
#include "TFont.h"
#include "WindowSystem.h"

class TControl;

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;

class TForm : public TComponent {
 public:
  // The nominal frame around the client area: Width and Height are outer sizes.
  static constexpr int kFrameWidth = 4;
  static constexpr int kTitleBarHeight = 26;
  // The widest and highest client area the form draws, in device pixels.
  static constexpr int kMaxDeviceSide = 8192;

  TForm() = default;
  ~TForm() override;

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  [[nodiscard]] std::int32_t Left() const { return left_; }
  [[nodiscard]] std::int32_t Top() const { return top_; }
  [[nodiscard]] std::int32_t Width() const { return width_; }
  [[nodiscard]] std::int32_t Height() const { return height_; }
  void SetLeft(std::int32_t v) { left_ = v; }
  void SetTop(std::int32_t v) { top_ = v; }
  void SetWidth(std::int32_t v) { width_ = v; }
  void SetHeight(std::int32_t v) { height_ = v; }
  // The area the controls show in: the window's inside less its scroll bars.
  [[nodiscard]] int ClientWidth() const;
  [[nodiscard]] int ClientHeight() const;
  [[nodiscard]] TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
  [[nodiscard]] TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  [[nodiscard]] const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_ = font; }
  // The screen density and the height of "0" in the font the layout was made for.
  [[nodiscard]] int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
  [[nodiscard]] int TextHeight() const { return textHeight_; }
  void SetTextHeight(int v) { textHeight_ = v; }
  [[nodiscard]] bool Scaled() const { return scaled_; }
  void SetScaled(bool v) { scaled_ = v; }
  // With AutoScroll, scroll bars come and go as the controls' extent and the
  // window's size ask; scrolling moves every control the other way.
  [[nodiscard]] bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool v);
  [[nodiscard]] const ScrollBar& HorzScrollBar() const { return hScroll_; }
  [[nodiscard]] const ScrollBar& VertScrollBar() const { return vScroll_; }
  // Scrolls the view by (dx, dy) pixels, kept within the scroll ranges.
  void ScrollBy(std::int64_t dx, std::int64_t dy);
  // A control moved, changed size or was shown or hidden.
  void ControlBoundsChanged();

  // Fits the stored layout to a screen of `screenPixelsPerInch`: the font
  // grows with the density, and when the height of "0" in it differs from
  // the stored TextHeight, every control's bounds scale by the same ratio.
  void ScaleToScreen(int screenPixelsPerInch);

  [[nodiscard]] const TNotifyEvent& OnActivate() const { return onActivate_; }
  void SetOnActivate(TNotifyEvent handler) { onActivate_ = std::move(handler); }
  [[nodiscard]] const TKeyEvent& OnKeyDown() const { return onKeyDown_; }
  void SetOnKeyDown(TKeyEvent handler) { onKeyDown_ = std::move(handler); }

  // Places a control on the form, in front of those inserted before it.
  void InsertControl(TControl* control);
  [[nodiscard]] const std::vector<TControl*>& Controls() const { return controls_; }

  // On the main form: asks the application to end and returns at once.
  void Close();

  // Creates the native window, still hidden.
  void CreateHandle();
  [[nodiscard]] std::optional<WindowId> Handle() const { return handle_; }
  void Show();

  void InvalidateRect(const TRect& r);
  [[nodiscard]] bool NeedsPaint() const { return !invalid_.empty(); }
  // Repaints the invalid rectangles and presents them.
  void PaintInvalid();
  [[nodiscard]] const Framebuffer& Pixels() const { return framebuffer_; }

  // Input from the application's dispatch.
  void KeyDown(Word key, TShiftState shift);
  void MouseDown(MouseButton button, int x, int y, int clicks);
  void MouseUp(MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseWheel(int notches);
  void Resized(int clientWidth, int clientHeight);
  [[nodiscard]] bool HasCapture() const { return capture_.has_value(); }
  void CancelCapture();

 private:
  struct Capture {
    TControl* control = nullptr;  // nothing: the form itself
    bool clickPending = false;
  };

  // A scroll bar held by its thumb.
  struct ThumbDrag {
    ScrollBar* bar = nullptr;
    std::int64_t grab = 0;  // where along the thumb it was taken
  };

  // The topmost visible, enabled control holding the point.
  [[nodiscard]] TControl* ControlAt(int x, int y) const;
  void PaintRect(const TRect& r);
  // The part of a client area of the given size that the form draws.
  [[nodiscard]] static TPoint DrawableSize(int clientWidth, int clientHeight, int scale);
  // Shows or hides the scroll bars for the controls' extent and the window's
  // size, and scrolls back when a range shrank below the position.
  void UpdateScrollBars();
  void PressScrollBar(ScrollBar& bar, int x, int y);
  void MoveControls(std::int64_t dx, std::int64_t dy);

  std::string caption_;
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  TColor color_ = clBtnFace;
  TFont font_;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  bool scaled_ = true;
  bool autoScroll_ = true;
  bool scrolling_ = false;
  ScrollBar hScroll_{ScrollBar::Kind::Horizontal};
  ScrollBar vScroll_{ScrollBar::Kind::Vertical};
  std::optional<ThumbDrag> thumbDrag_;
  TNotifyEvent onActivate_;
  TKeyEvent onKeyDown_;
  std::vector<TControl*> controls_;
  std::optional<WindowId> handle_;
  Framebuffer framebuffer_;
  std::vector<TRect> invalid_;
  std::optional<Capture> capture_;
};
