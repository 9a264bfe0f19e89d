/*
 * Keeps a control's bounds, visibility and pending click, and reports changes to its host window.
 * Setters return early when nothing changes; otherwise they ask the host to repaint and then tell
 * it the bounds changed. A left press sets clickPending_, and the release consumes it.
 */
#include "toolkit/widgets/TControl.h"

#include "toolkit/properties/ComponentClass.h"
#include "toolkit/widgets/ControlHost.h"

TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Called on both sides of the assignments, because Invalidate reads the current fields: first
  // the old rectangle, then the new one.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  if (parent_ != nullptr) parent_->ControlBoundsChanged(*this);
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (parent_ == nullptr) return;
  // Invalidate() would do nothing when hiding, as visible_ is already false here.
  parent_->InvalidateRect(BoundsRect());
  parent_->ControlBoundsChanged(*this);
}

void TControl::Invalidate() {
  if (parent_ != nullptr && visible_) parent_->InvalidateRect(BoundsRect());
}

void TControl::MouseDown(MouseButton button, int /*x*/, int /*y*/, int clicks) {
  // Counts 1 and 3 mark a click; count 2 clears the mark.
  if (button == MouseButton::Left) clickPending_ = clicks % 2 == 1;
}

void TControl::MouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || !clickPending_) return;
  // Cleared even when the release lies outside, and before Click, whose handler may destroy the
  // control.
  clickPending_ = false;
  if (BoundsRect().Contains(x, y)) Click();
}

void TControl::Click() {
  if (onClick_) onClick_(this);
}

const ComponentClass& TControl::Class() {
  static const ComponentClass kClass(
      "TControl", nullptr, nullptr,
      {
          Property<TControl>("Left", [](TControl& c, const LayoutValue& v) { c.SetLeft(v.Int()); }),
          Property<TControl>("Top", [](TControl& c, const LayoutValue& v) { c.SetTop(v.Int()); }),
          Property<TControl>("Width", [](TControl& c, const LayoutValue& v) { c.SetWidth(v.Int()); }),
          Property<TControl>("Height", [](TControl& c, const LayoutValue& v) { c.SetHeight(v.Int()); }),
          Property<TControl>("Visible", [](TControl& c, const LayoutValue& v) { c.SetVisible(v.Bool()); }),
          Property<TControl>("Enabled", [](TControl& c, const LayoutValue& v) { c.SetEnabled(v.Bool()); }),
          Property<TControl>("OnClick",
                             [](TControl& c, const LayoutValue& v) { c.SetOnClick(v.NotifyHandler()); }),
      });
  return kClass;
}
