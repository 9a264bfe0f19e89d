#pragma once
// A form: a top-level window made from a stored layout, placed and sized by
// its outer bounds, with scroll bars when its controls reach beyond it. Key
// presses go to OnKeyDown first.
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/base/Events.h"
#include "toolkit/widgets/ScrollBar.h"
#include "toolkit/widgets/TWindow.h"

class ComponentClass;

class TForm : public TWindow {
 public:
  // The nominal frame around the client area: Width and Height are outer
  // sizes. A window system that sizes windows by their outer size (Windows)
  // frames them itself and the form takes the client area it leaves.
  static constexpr int kFrameWidth = 4;
  static constexpr int kTitleBarHeight = 26;

  using TWindow::TWindow;
  // The properties a stored layout may set on a form.
  static const ComponentClass& Class();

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
  [[nodiscard]] TRect ClientRect() const override { return {0, 0, ClientWidth(), ClientHeight()}; }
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
  void ControlBoundsChanged(const TControl& control) override;

  // Fits the stored layout to a screen of `screenPixelsPerInch`: the font
  // grows with the density, and when the height of "0" in it differs from
  // the stored TextHeight, every control's bounds scale by the same ratio.
  void ScaleToScreen(int screenPixelsPerInch);

  [[nodiscard]] const TNotifyEvent& OnActivate() const { return onActivate_; }
  void SetOnActivate(TNotifyEvent handler) { onActivate_ = std::move(handler); }
  [[nodiscard]] const TKeyEvent& OnKeyDown() const { return onKeyDown_; }
  void SetOnKeyDown(TKeyEvent handler) { onKeyDown_ = std::move(handler); }

  // Checks the layout just read and fits it to the screen, then tells the
  // controls it is loaded.
  void Loaded();

  void KeyDown(Word key, TShiftState shift) override;
  void MouseDown(MouseButton button, int x, int y, int clicks) override;
  void MouseUp(MouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  void MouseWheel(int notches) override;
  void Activated() override;
  void CancelCapture() override;

 protected:
  [[nodiscard]] WindowOptions CreateOptions() const override;
  void FramebufferResized() override { UpdateScrollBars(); }
  void PaintRect(const TRect& r) override;

 private:
  // A scroll bar held by its thumb.
  struct ThumbDrag {
    ScrollBar* bar = nullptr;
    std::int64_t grab = 0;  // where along the thumb it was taken
  };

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
};
