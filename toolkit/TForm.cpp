#include "TForm.h"

#include <algorithm>

#include "TApplication.h"
#include "TCanvas.h"
#include "TControl.h"
#include "VirtualKeys.h"

TForm::~TForm() {
  // Controls go first: they refer to the form.
  controls_.clear();
  DestroyComponents();
  if (handle_ && Application != nullptr) Application->Windows().DestroyWindow(*handle_);
}

void TForm::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->SetParent(this);
  InvalidateRect(control->BoundsRect());
}

void TForm::Close() {
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::CreateHandle() {
  if (handle_) return;
  const int clientWidth = std::max(0, width_ - 2 * kFrameWidth);
  const int clientHeight = std::max(0, height_ - kTitleBarHeight - 2 * kFrameWidth);
  WindowSpec spec;
  spec.Title = caption_;
  spec.Left = left_;
  spec.Top = top_;
  spec.ClientWidth = clientWidth;
  spec.ClientHeight = clientHeight;
  spec.Resizable = true;
  handle_ = Application->Windows().CreateWindow(spec);
  framebuffer_ = Framebuffer(clientWidth, clientHeight, color_);
  InvalidateRect(framebuffer_.Bounds());
}

void TForm::Show() {
  CreateHandle();
  Application->Windows().ShowWindow(*handle_, ShowMode::Normal);
}

void TForm::InvalidateRect(const TRect& r) {
  const TRect a = r.Intersect(framebuffer_.Bounds());
  if (a.IsEmpty()) return;
  for (TRect& old : invalid_) {
    if (a.Inside(old)) return;
    if (old.Inside(a)) {
      old = a;
      return;
    }
  }
  invalid_.push_back(a);
}

void TForm::PaintInvalid() {
  std::vector<TRect> rects;
  rects.swap(invalid_);
  for (const TRect& r : rects) PaintRect(r);
  if (handle_) Application->Windows().Present(*handle_, framebuffer_, rects);
}

void TForm::PaintRect(const TRect& r) {
  std::vector<TControl*> graphic;
  std::vector<TControl*> windowed;
  for (TControl* c : controls_)
    if (c->Visible()) (c->IsWindowed() ? windowed : graphic).push_back(c);

  // Start at the topmost opaque control that covers the whole rectangle:
  // nothing beneath it shows, so moves over the background do not flicker.
  std::size_t first = 0;
  bool covered = false;
  for (std::size_t i = graphic.size(); i-- > 0;) {
    if (graphic[i]->IsOpaque() && r.Inside(graphic[i]->BoundsRect())) {
      first = i;
      covered = true;
      break;
    }
  }
  if (!covered) TCanvas(framebuffer_, r).FillRect(r, color_);
  auto paint = [&](TControl* c) {
    TCanvas canvas(framebuffer_, r.Intersect(c->BoundsRect()));
    if (!canvas.ClipRect().IsEmpty()) c->Paint(canvas);
  };
  for (std::size_t i = first; i < graphic.size(); ++i) paint(graphic[i]);
  for (TControl* c : windowed) paint(c);
}

void TForm::KeyDown(Word key, TShiftState shift) {
  // Tab would move the focus to the next tab stop; the form has none, but the
  // key is used up all the same, unless a mouse capture suspends the check.
  const bool plainTab = key == vk::Tab && !shift.Contains(TShiftState::ssCtrl) &&
                        !shift.Contains(TShiftState::ssAlt);
  if (plainTab && !HasCapture()) return;
  Word k = key;
  if (onKeyDown_) onKeyDown_(this, k, shift);
  // The default processing of a key the handler left alone: Alt+F4 closes.
  if (k == vk::F4 && shift.Contains(TShiftState::ssAlt)) Close();
}

TControl* TForm::ControlAt(int x, int y) const {
  auto hit = [&](const TControl* c) {
    return c->Visible() && c->Enabled() && c->BoundsRect().Contains(x, y);
  };
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if ((*it)->IsWindowed() && hit(*it)) return *it;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (!(*it)->IsWindowed() && hit(*it)) return *it;
  return nullptr;
}

void TForm::MouseDown(MouseButton button, int x, int y, int clicks) {
  if (button != MouseButton::Left) return;
  TControl* target = ControlAt(x, y);
  // The second press of a double click marks nothing, so it raises no click.
  const bool firstPress = clicks % 2 == 1;
  capture_ = Capture{target, target != nullptr && !target->IsWindowed() && firstPress};
  if (handle_) Application->Windows().CaptureMouse(*handle_, true);
}

void TForm::MouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || !capture_) return;
  const Capture released = *capture_;
  CancelCapture();
  TControl* c = released.control;
  if (released.clickPending && c->BoundsRect().Contains(x, y) && c->OnClick()) c->OnClick()(c);
}

void TForm::CancelCapture() {
  if (!capture_) return;
  capture_.reset();
  if (handle_) Application->Windows().CaptureMouse(*handle_, false);
}

void TForm::Resized(int clientWidth, int clientHeight) {
  if (clientWidth == framebuffer_.Width() && clientHeight == framebuffer_.Height()) return;
  framebuffer_ = Framebuffer(clientWidth, clientHeight, color_);
  InvalidateRect(framebuffer_.Bounds());
}
