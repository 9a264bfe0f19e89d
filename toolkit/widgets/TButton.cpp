/*
 * Turns mouse, Space, Enter and Escape input into one Click and draws the button to match.
 * pressed_ records which input holds the button down, so a release counts only when it matches the
 * press that began it. Mouse and Space releases clear pressed_ before Click, while DialogKey
 * clicks without touching it. Click runs the handler first and then hands the modal result to the
 * window.
 */
#include "toolkit/widgets/TButton.h"

#include "toolkit/properties/ComponentClass.h"
#include "toolkit/graphics/TCanvas.h"
#include "toolkit/base/VirtualKeys.h"

namespace {
constexpr TColor kLight = RGB(255, 255, 255);
constexpr TColor kShadow = RGB(128, 128, 128);
constexpr TColor kDark = RGB(0, 0, 0);
}  // namespace

void TButton::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Invalidate();
}

void TButton::SetDefault(bool v) {
  if (v == default_) return;
  default_ = v;
  Invalidate();
}

void TButton::SetPressed(Press how) {
  if (how == pressed_) return;
  pressed_ = how;
  Invalidate();
}

// The click count is ignored and the base method is not called, so both presses of a double click
// can each end in a click.
void TButton::MouseDown(MouseButton button, int /*x*/, int /*y*/, int /*clicks*/) {
  if (button == MouseButton::Left && pressed_ == Press::None) SetPressed(Press::Mouse);
}

void TButton::MouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || pressed_ != Press::Mouse) return;
  // The state is cleared before Click because the handler may destroy the button; no member is
  // touched afterwards.
  SetPressed(Press::None);
  if (BoundsRect().Contains(x, y)) Click();
}

void TButton::CancelMode() { SetPressed(Press::None); }

// Space presses the button until it comes up; its auto-repeats do nothing more.
bool TButton::KeyDown(Word key, TShiftState /*shift*/) {
  if (key != vk::Space) return false;
  if (pressed_ == Press::None) SetPressed(Press::Space);
  return true;
}

bool TButton::KeyUp(Word key, TShiftState /*shift*/) {
  // A Space release while the mouse holds the button is left unused.
  if (key != vk::Space || pressed_ != Press::Space) return false;
  SetPressed(Press::None);
  Click();
  return true;
}

bool TButton::DialogKey(Word key, TShiftState /*shift*/) {
  if (!((key == vk::Return && default_) || (key == vk::Escape && cancel_))) return false;
  Click();
  return true;
}

void TButton::Click() {
  // The handler may destroy the button: the window is taken first.
  ControlHost* window = Parent();
  // Copied before the handler runs, so a handler that changes ModalResult affects only later
  // clicks.
  const TModalResult result = modalResult_;
  TControl::Click();
  // With None the window is not called, so a result the handler set there stands.
  if (result != TModalResult::None && window != nullptr) window->SetModalResult(result);
}

// A raised face with the caption, sunken while held down; a default button
// has a black outline around it.
void TButton::Paint(TCanvas& canvas) {
  if (Parent() == nullptr) return;
  const TRect b = BoundsRect();
  const bool down = pressed_ != Press::None;
  canvas.FillRect(b, clBtnFace);
  TRect face = b;
  if (default_) {
    canvas.Frame3D(b, kDark, kDark);
    // The outline takes one pixel per side: bounds 10, 10, 85, 35 leave a face of 11, 11, 84, 34.
    face = {b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1};
  }
  if (down) canvas.Frame3D(face, kShadow, kShadow);
  else canvas.Frame3D(face, kLight, default_ ? kShadow : kDark);
  const TFont& font = Parent()->Font();
  const TPoint extent = Parent()->TextExtent(font, caption_);
  const int shift = down ? 1 : 0;
  // A 40 pixel caption on a 75 pixel button starts 17 pixels in, or 18 while down.
  canvas.TextOut(b.Left + (Width() - extent.X) / 2 + shift, b.Top + (Height() - extent.Y) / 2 + shift,
                 caption_, font);
}

const ComponentClass& TButton::Class() {
  static const ComponentClass kClass(
      "TButton", &TControl::Class(), MakeComponent<TButton>,
      {
          Property<TButton>("Caption", [](TButton& c, const LayoutValue& v) { c.SetCaption(v.Text()); }),
          Property<TButton>("Default", [](TButton& c, const LayoutValue& v) { c.SetDefault(v.Bool()); }),
          Property<TButton>("Cancel", [](TButton& c, const LayoutValue& v) { c.SetCancel(v.Bool()); }),
          Property<TButton>("ModalResult",
                            [](TButton& c, const LayoutValue& v) {
                              const std::string name = v.Name();
                              // Names must match exactly; any other spelling goes to Fail.
                              if (name == "mrNone") c.SetModalResult(TModalResult::None);
                              else if (name == "mrOk") c.SetModalResult(TModalResult::Ok);
                              else if (name == "mrCancel") c.SetModalResult(TModalResult::Cancel);
                              else v.Fail("unknown modal result " + name);
                            }),
      });
  return kClass;
}
