#pragma once
// A control: a rectangle on a host window that paints itself and takes the input
// its window routes to it, keeping its own press state. Bounds are stored
// exactly as given: no clamping, negatives kept.
#include <cstdint>

#include "toolkit/base/Events.h"
#include "toolkit/base/TComponent.h"
#include "toolkit/base/Types.h"
#include "toolkit/widgets/ControlHost.h"

class ComponentClass;
class TCanvas;

class TControl : public TComponent {
 public:
  // A destroyed control takes itself off its window.
  ~TControl() override;
  // The properties a stored layout may set on every control.
  static const ComponentClass& Class();

  [[nodiscard]] std::int32_t Left() const { return left_; }
  [[nodiscard]] std::int32_t Top() const { return top_; }
  [[nodiscard]] std::int32_t Width() const { return width_; }
  [[nodiscard]] std::int32_t Height() const { return height_; }
  void SetLeft(std::int32_t v) { SetBounds(v, top_, width_, height_); }
  void SetTop(std::int32_t v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(std::int32_t v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(std::int32_t v) { SetBounds(left_, top_, width_, v); }
  // Stores the new bounds; when anything changed, the old and the new
  // rectangle are repainted.
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  [[nodiscard]] TRect BoundsRect() const {
    return {left_, top_, std::int64_t{left_} + width_, std::int64_t{top_} + height_};
  }

  [[nodiscard]] bool Visible() const { return visible_; }
  void SetVisible(bool v);
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }

  [[nodiscard]] const TNotifyEvent& OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

  // The window the control lies on; nothing while it lies on none.
  [[nodiscard]] ControlHost* Parent() const { return parent_; }
  void SetParent(ControlHost* host) { parent_ = host; }

  // Called once the layout that created the control has been read.
  virtual void Loaded() {}
  // Paints the control; the canvas is already cut to the control's rectangle.
  virtual void Paint(TCanvas& canvas) = 0;
  // True when painting covers the whole rectangle, so nothing beneath needs painting.
  [[nodiscard]] virtual bool IsOpaque() const { return false; }
  // A control with a window of its own lies in front of every graphic control
  // and takes the mouse presses over its area itself.
  [[nodiscard]] virtual bool IsWindowed() const { return false; }

  // Mouse input in the window's client coordinates, routed by the window: a
  // left press over the control, and the release that ends it wherever it is.
  // By default a first press marks the control and a release over it clicks;
  // the second press of a double click marks nothing.
  virtual void MouseDown(MouseButton button, int x, int y, int clicks);
  virtual void MouseUp(MouseButton button, int x, int y);
  // The press ended without a release (the capture was taken away).
  virtual void CancelMode() { clickPending_ = false; }
  // Keys for the window's active control; true when the control used the key.
  virtual bool KeyDown(Word /*key*/, TShiftState /*shift*/) { return false; }
  virtual bool KeyUp(Word /*key*/, TShiftState /*shift*/) { return false; }
  // A key the active control left alone, offered to every control: Enter
  // and Escape for default and cancel buttons. True when used.
  virtual bool DialogKey(Word /*key*/, TShiftState /*shift*/) { return false; }
  // Runs OnClick.
  virtual void Click();

 protected:
  void Invalidate();

 private:
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool clickPending_ = false;
  TNotifyEvent onClick_;
  ControlHost* parent_ = nullptr;
};
