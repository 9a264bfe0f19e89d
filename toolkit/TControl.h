#pragma once
// A control: a rectangle on a form that paints itself and may take clicks.
// Bounds are stored exactly as given: no clamping, negatives kept.
#include <cstdint>

#include "TComponent.h"
#include "Types.h"

class TCanvas;
class TForm;

class TControl : public TComponent {
 public:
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

  [[nodiscard]] TForm* Parent() const { return parent_; }
  void SetParent(TForm* form) { parent_ = form; }

  // Called once the layout that created the control has been read.
  virtual void Loaded() {}
  // Paints the control; the canvas is already cut to the control's rectangle.
  virtual void Paint(TCanvas& canvas) = 0;
  // True when painting covers the whole rectangle, so nothing beneath needs painting.
  [[nodiscard]] virtual bool IsOpaque() const { return false; }
  // A control with a window of its own lies in front of every graphic control
  // and takes the mouse presses over its area itself.
  [[nodiscard]] virtual bool IsWindowed() const { return false; }

 protected:
  void Invalidate();

 private:
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TNotifyEvent onClick_;
  TForm* parent_ = nullptr;
};
