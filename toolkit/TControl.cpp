/*
 * Changes a control's bounds and visibility and tells the parent form what to repaint and when to
 * recheck its scroll bars.
 */
#include "TControl.h"

#include "TForm.h"

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Must come before the fields change, while BoundsRect still gives the old rectangle.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  if (parent_ != nullptr) parent_->ControlBoundsChanged();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (parent_ == nullptr) return;
  // Bypasses Invalidate, which does nothing once the control is hidden.
  parent_->InvalidateRect(BoundsRect());
  parent_->ControlBoundsChanged();
}

void TControl::Invalidate() {
  if (parent_ != nullptr && visible_) parent_->InvalidateRect(BoundsRect());
}
