#include "toolkit/widgets/TWindow.h"

#include <algorithm>

#include "toolkit/base/VirtualKeys.h"
#include "toolkit/graphics/DisjointRects.h"
#include "toolkit/graphics/TCanvas.h"
#include "toolkit/graphics/TextRenderer.h"
#include "toolkit/loop/MessageLoop.h"
#include "toolkit/widgets/TControl.h"

TWindow::~TWindow() {
  // Controls no longer take themselves off one by one.
  controls_.clear();
  activeControl_ = nullptr;
  capture_.reset();
  DestroyComponents();
  DestroyHandle();
}

TPoint TWindow::TextExtent(const TFont& font, std::string_view text) const {
  return Text().Extent(font, text);
}

void TWindow::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->SetParent(this);
  InvalidateRect(control->BoundsRect());
  ControlBoundsChanged(*control);
}

void TWindow::RemoveControl(TControl* control) {
  if (std::erase(controls_, control) == 0) return;
  control->SetParent(nullptr);
  if (activeControl_ == control) activeControl_ = nullptr;
  // A capture outlives its control: the release still ends it.
  if (capture_ && capture_->control == control) capture_->control = nullptr;
  if (control->Visible()) InvalidateRect(control->BoundsRect());
  ControlBoundsChanged(*control);
}

void TWindow::CreateHandle() {
  if (handle_) return;
  const WindowOptions options = CreateOptions();
  handle_ = Loop().CreateWindow(*this, options);
  if (!options.Dialog) Loop().SetIcon(*handle_, host_.Icon());
  // Where the window system framed the window itself, its client area is
  // known before the first paint.
  const TPoint client =
      Loop().ClientSize(*handle_).value_or(TPoint{options.ClientWidth, options.ClientHeight});
  framebuffer_ = NewFramebuffer(DrawableSize(client.X, client.Y, Loop().Scale()), Loop().Scale());
  InvalidateRect(framebuffer_.Bounds());
  FramebufferResized();
}

void TWindow::DestroyHandle() {
  if (!handle_) return;
  const WindowId id = *handle_;
  handle_.reset();
  // The window system's memory goes with the window, and so do the pixels:
  // a window shown again is painted anew. (Copying them out first would hold
  // them twice for a moment, a megabyte at twice the density.)
  framebuffer_ = Framebuffer();
  capture_.reset();
  Loop().DestroyWindow(*this, id);
}

TPoint TWindow::DrawableSize(int clientWidth, int clientHeight, int scale) {
  // The framebuffer grows no further than kMaxDeviceSide; beyond it the
  // window shows nothing of its controls.
  const int maxSide = kMaxDeviceSide / scale;
  return {std::clamp(clientWidth, 0, maxSide), std::clamp(clientHeight, 0, maxSide)};
}

Framebuffer TWindow::NewFramebuffer(TPoint size, int scale) {
  if (handle_) {
    const bool shown = !framebuffer_.InOwnMemory();
    if (auto memory = Loop().WindowPixels(*handle_, size, scale)) return {size.X, size.Y, scale, *memory};
    // Asking again ended the memory the old pixels were in.
    if (shown) framebuffer_ = Framebuffer();
  }
  return {size.X, size.Y, color_, scale};
}

void TWindow::Show() {
  CreateHandle();
  Loop().ShowWindow(*this);
}

TModalResult TWindow::ShowModal() {
  CreateHandle();
  modalResult_ = TModalResult::None;
  Loop().PushModal(this);
  modal_ = true;
  try {
    Loop().ShowWindow(*this);
    Loop().RunUntil([this] { return modalResult_ != TModalResult::None; });
  } catch (...) {
    EndModal();
    throw;
  }
  EndModal();
  return modalResult_;
}

void TWindow::EndModal() {
  modal_ = false;
  DestroyHandle();
  Loop().PopModal(this);
}

void TWindow::Close() {
  if (modal_) modalResult_ = TModalResult::Cancel;
  else if (Loop().MainWindow() == this) Loop().Terminate();
}

void TWindow::InvalidateRect(const TRect& r) {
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

void TWindow::PaintInvalid() {
  // Overlapping rectangles (a control's old and new place) are painted once.
  std::vector<TRect> rects = DisjointRects(invalid_);
  invalid_.clear();
  for (const TRect& r : rects) PaintRect(r);
  if (handle_) Loop().Present(*handle_, framebuffer_, rects);
}

void TWindow::PaintRect(const TRect& r) {
  const TRect client = r.Intersect(ClientRect());
  if (client.IsEmpty()) return;

  auto graphic = [](const TControl* c) { return c->Visible() && !c->IsWindowed(); };
  // Start at the topmost opaque control that covers the whole rectangle:
  // nothing beneath it shows, so moves over the background do not flicker.
  std::size_t first = 0;
  bool covered = false;
  for (std::size_t i = controls_.size(); i-- > 0;) {
    const TControl* c = controls_[i];
    if (graphic(c) && c->IsOpaque() && client.Inside(c->BoundsRect())) {
      first = i;
      covered = true;
      break;
    }
  }
  if (!covered) {
    // The window's colour shows only where the bottom control, if opaque,
    // leaves the rectangle uncovered.
    const auto bottom = std::find_if(controls_.begin(), controls_.end(), graphic);
    std::vector<TRect> uncovered;
    if (bottom != controls_.end() && (*bottom)->IsOpaque())
      SubtractRect(client, (*bottom)->BoundsRect(), uncovered);
    else uncovered.push_back(client);
    TCanvas canvas = Canvas(client);
    for (const TRect& u : uncovered) canvas.FillRect(u, color_);
  }
  auto paint = [&](TControl* c) {
    TCanvas canvas = Canvas(client.Intersect(c->BoundsRect()));
    if (!canvas.ClipRect().IsEmpty()) c->Paint(canvas);
  };
  for (std::size_t i = first; i < controls_.size(); ++i)
    if (graphic(controls_[i])) paint(controls_[i]);
  for (TControl* c : controls_)
    if (c->Visible() && c->IsWindowed()) paint(c);
}

void TWindow::KeyDown(Word key, TShiftState shift) {
  if (activeControl_ != nullptr && activeControl_->KeyDown(key, shift)) return;
  for (TControl* c : controls_)
    if (c->Visible() && c->Enabled() && c->DialogKey(key, shift)) return;
  if (key == vk::F4 && shift.Contains(TShiftState::ssAlt)) Close();
}

void TWindow::KeyUp(Word key, TShiftState shift) {
  if (activeControl_ != nullptr) activeControl_->KeyUp(key, shift);
}

TControl* TWindow::ControlAt(int x, int y) const {
  auto hit = [&](const TControl* c) {
    return c->Visible() && c->Enabled() && c->BoundsRect().Contains(x, y);
  };
  if (!ClientRect().Contains(x, y)) return nullptr;
  // Front to back: windowed controls first, then graphic ones.
  for (const bool windowed : {true, false})
    for (std::size_t i = controls_.size(); i-- > 0;)
      if (controls_[i]->IsWindowed() == windowed && hit(controls_[i])) return controls_[i];
  return nullptr;
}

void TWindow::MouseDown(MouseButton button, int x, int y, int clicks) {
  if (button != MouseButton::Left) return;
  TControl* target = ControlAt(x, y);
  capture_ = Capture{target};
  CaptureMouse(true);
  if (target != nullptr) target->MouseDown(button, x, y, clicks);
}

void TWindow::MouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || !capture_) return;
  TControl* control = capture_->control;
  capture_.reset();
  CaptureMouse(false);
  if (control != nullptr) control->MouseUp(button, x, y);
}

void TWindow::CancelCapture() {
  if (!capture_) return;
  TControl* control = capture_->control;
  capture_.reset();
  CaptureMouse(false);
  if (control != nullptr) control->CancelMode();
}

TCanvas TWindow::Canvas(const TRect& clip) { return {framebuffer_, clip, Text()}; }

void TWindow::CaptureMouse(bool on) {
  if (handle_) Loop().CaptureMouse(*handle_, on);
}

void TWindow::Resized(int clientWidth, int clientHeight) {
  const TPoint size = DrawableSize(clientWidth, clientHeight, framebuffer_.Scale());
  if (size.X == framebuffer_.Width() && size.Y == framebuffer_.Height()) return;
  // When memory runs out, the window keeps the framebuffer it has (unless it
  // was in the window system's memory), and the failure goes to the error
  // report.
  framebuffer_ = NewFramebuffer(size, framebuffer_.Scale());
  InvalidateRect(framebuffer_.Bounds());
  FramebufferResized();
}

void TWindow::Rescaled(int scale) {
  if (!handle_ || scale == framebuffer_.Scale()) return;
  const TPoint size = DrawableSize(framebuffer_.Width(), framebuffer_.Height(), scale);
  const bool resized = size.X != framebuffer_.Width() || size.Y != framebuffer_.Height();
  // As when resized, a window out of memory keeps the framebuffer it has.
  framebuffer_ = NewFramebuffer(size, scale);
  InvalidateRect(framebuffer_.Bounds());
  if (resized) FramebufferResized();
}
