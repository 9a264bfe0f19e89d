/*
 * Runs a window that paints controls into a framebuffer, routes mouse and key input to them, and
 * scrolls by moving the controls themselves. Areas to repaint gather in invalid_ until
 * PaintInvalid draws and presents them. A left press starts either a capture or a thumb drag,
 * which the release or CancelCapture ends. Changes to the controls' extent or the framebuffer size
 * lead to UpdateScrollBars, and scrolling_ keeps the moves made by scrolling from starting it
 * again.
 */
#include "TForm.h"

#include <algorithm>

#include "TApplication.h"
#include "TCanvas.h"
#include "Cp1252.h"
#include "Scaling.h"
#include "TControl.h"
#include "TtfText.h"
#include "VirtualKeys.h"

TForm::~TForm() {
  // Controls go first: they refer to the form.
  controls_.clear();
  // Done here as well as in the base destructor, because by the time that runs the form's own
  // members are gone.
  DestroyComponents();
  if (handle_ && Application != nullptr) Application->Windows().DestroyWindow(*handle_);
}

namespace {
// Lines and wheel notches scroll by this much.
constexpr std::int64_t kScrollIncrement = 8;
// One notch moves the view by 3 * 8 = 24 layout pixels.
constexpr std::int64_t kLinesPerNotch = 3;
}  // namespace

// The list holds plain pointers, and its order is the stacking order: painting walks it forward
// and hit testing backward, so a later control lies in front within its group.
void TForm::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->SetParent(this);
  InvalidateRect(control->BoundsRect());
  ControlBoundsChanged();
}

int TForm::ClientWidth() const {
  return framebuffer_.Width() - (vScroll_.Visible() ? ScrollBar::kThickness : 0);
}

int TForm::ClientHeight() const {
  return framebuffer_.Height() - (hScroll_.Visible() ? ScrollBar::kThickness : 0);
}

// For a form other than the main one this does nothing; the main form only files a quit request,
// which the message loop picks up later.
void TForm::Close() {
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::CreateHandle() {
  if (handle_) return;
  // width_ and height_ include the frame and title bar, so these are taken off, and a form smaller
  // than its frame gets an empty client area.
  const int clientWidth = std::max(0, width_ - 2 * kFrameWidth);
  const int clientHeight = std::max(0, height_ - kTitleBarHeight - 2 * kFrameWidth);
  WindowOptions options;
  options.Title = Cp1252ToUtf8(caption_);
  options.Left = left_;
  options.Top = top_;
  options.ClientWidth = clientWidth;
  options.ClientHeight = clientHeight;
  options.Resizable = true;
  handle_ = Application->CreateWindow(options);
  Application->Windows().SetIcon(*handle_, Application->Icon());
  const TPoint size = DrawableSize(clientWidth, clientHeight, Application->Scale());
  framebuffer_ = Framebuffer(size.X, size.Y, color_, Application->Scale());
  InvalidateRect(framebuffer_.Bounds());
  UpdateScrollBars();
}

TPoint TForm::DrawableSize(int clientWidth, int clientHeight, int scale) {
  // The framebuffer grows no further than kMaxDeviceSide; beyond it the
  // window shows nothing of the form.
  const int maxSide = kMaxDeviceSide / scale;
  // Sizes here are layout pixels, so the device limit is divided by the scale: at scale 2 each
  // side may reach half of kMaxDeviceSide.
  return {std::clamp(clientWidth, 0, maxSide), std::clamp(clientHeight, 0, maxSide)};
}

void TForm::Show() {
  CreateHandle();
  Application->Windows().ShowWindow(*handle_, ShowMode::Normal);
}

void TForm::InvalidateRect(const TRect& r) {
  const TRect a = r.Intersect(framebuffer_.Bounds());
  if (a.IsEmpty()) return;
  // A rectangle inside an old one is dropped, and one that encloses an old one takes its place.
  // Partly overlapping rectangles are both kept, so their common area is painted twice.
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
  // The list is taken away first, so anything invalidated during painting waits for the next pass
  // instead of changing the vector being walked.
  rects.swap(invalid_);
  for (TRect& r : rects) {
    PaintRect(r);
    // Painting needs layout pixels but Present gets device pixels, so the conversion follows
    // PaintRect.
    r = framebuffer_.ToDevice(r);
  }
  if (handle_) Application->Windows().Present(*handle_, framebuffer_, rects);
}

void TForm::PaintRect(const TRect& r) {
  for (const ScrollBar* bar : {&hScroll_, &vScroll_}) {
    if (bar->Visible() && !r.Intersect(bar->Bounds()).IsEmpty()) {
      TCanvas canvas(framebuffer_, r);
      bar->Paint(canvas);
    }
  }
  if (hScroll_.Visible() && vScroll_.Visible()) {
    // The square where the two bars meet.
    TCanvas(framebuffer_, r).FillRect({ClientWidth(), ClientHeight(), framebuffer_.Width(), framebuffer_.Height()},
                                      clBtnFace);
  }
  const TRect client = r.Intersect(ClientRect());
  if (client.IsEmpty()) return;

  // Windowed controls are painted after all graphic ones, whatever their place in controls_;
  // ControlAt searches the two groups in the matching order.
  std::vector<TControl*> graphic;
  std::vector<TControl*> windowed;
  for (TControl* c : controls_)
    if (c->Visible()) (c->IsWindowed() ? windowed : graphic).push_back(c);

  // Start at the topmost opaque control that covers the whole rectangle:
  // nothing beneath it shows, so moves over the background do not flicker.
  std::size_t first = 0;
  // Kept apart from first, since 0 can mean either that the bottom control covers everything or
  // that none does and the background must be filled.
  bool covered = false;
  for (std::size_t i = graphic.size(); i-- > 0;) {
    if (graphic[i]->IsOpaque() && client.Inside(graphic[i]->BoundsRect())) {
      first = i;
      covered = true;
      break;
    }
  }
  if (!covered) TCanvas(framebuffer_, client).FillRect(client, color_);
  auto paint = [&](TControl* c) {
    TCanvas canvas(framebuffer_, client.Intersect(c->BoundsRect()));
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
  // The handler gets this copy and may change it; the Alt+F4 test reads it afterwards, so a
  // changed key no longer closes the form.
  Word k = key;
  if (onKeyDown_) onKeyDown_(this, k, shift);
  // The default processing of a key the handler left alone: Alt+F4 closes.
  if (k == vk::F4 && shift.Contains(TShiftState::ssAlt)) Close();
}

TControl* TForm::ControlAt(int x, int y) const {
  // Hidden and disabled controls are passed over, so a press on a disabled control reaches an
  // enabled one beneath it.
  auto hit = [&](const TControl* c) {
    return c->Visible() && c->Enabled() && c->BoundsRect().Contains(x, y);
  };
  if (!ClientRect().Contains(x, y)) return nullptr;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if ((*it)->IsWindowed() && hit(*it)) return *it;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (!(*it)->IsWindowed() && hit(*it)) return *it;
  return nullptr;
}

void TForm::MouseDown(MouseButton button, int x, int y, int clicks) {
  if (button != MouseButton::Left) return;
  // The bars are tested before the controls, and a press on them never sets capture_, so it cannot
  // end in a click.
  for (ScrollBar* bar : {&hScroll_, &vScroll_}) {
    if (bar->HitTest(x, y) != ScrollBar::Part::None) {
      PressScrollBar(*bar, x, y);
      return;
    }
  }
  TControl* target = ControlAt(x, y);
  // The second press of a double click marks nothing, so it raises no click.
  const bool firstPress = clicks % 2 == 1;
  // A capture is recorded even with no control under the mouse, so that the release still frees
  // the mouse.
  capture_ = Capture{target, target != nullptr && !target->IsWindowed() && firstPress};
  if (handle_) Application->Windows().CaptureMouse(*handle_, true);
}

void TForm::MouseUp(MouseButton button, int x, int y) {
  if (button == MouseButton::Left && thumbDrag_) {
    thumbDrag_.reset();
    if (handle_) Application->Windows().CaptureMouse(*handle_, false);
    return;
  }
  if (button != MouseButton::Left || !capture_) return;
  // Copied because CancelCapture clears capture_. The capture ends before the handler runs, so a
  // handler that throws or opens a box leaves no mouse captured.
  const Capture released = *capture_;
  CancelCapture();
  TControl* c = released.control;
  // clickPending is set only with a control present, so it also guards the null case. Dragging off
  // the control before release cancels the click.
  if (released.clickPending && c->BoundsRect().Contains(x, y) && c->OnClick()) c->OnClick()(c);
}

void TForm::CancelCapture() {
  if (!capture_ && !thumbDrag_) return;
  capture_.reset();
  thumbDrag_.reset();
  if (handle_) Application->Windows().CaptureMouse(*handle_, false);
}

void TForm::Resized(int clientWidth, int clientHeight) {
  const TPoint size = DrawableSize(clientWidth, clientHeight, framebuffer_.Scale());
  // An unchanged size keeps the framebuffer and what is painted in it.
  if (size.X == framebuffer_.Width() && size.Y == framebuffer_.Height()) return;
  // When memory runs out, the form keeps the framebuffer it has, and the
  // failure goes to the error report.
  framebuffer_ = Framebuffer(size.X, size.Y, color_, framebuffer_.Scale());
  InvalidateRect(framebuffer_.Bounds());
  UpdateScrollBars();
}

void TForm::SetAutoScroll(bool v) {
  if (v == autoScroll_) return;
  autoScroll_ = v;
  UpdateScrollBars();
}

void TForm::ControlBoundsChanged() {
  // While MoveControls is running, the positions are already new but some controls are not yet
  // moved, so ranges worked out then would be wrong.
  if (!scrolling_) UpdateScrollBars();
}

// Decides which bars are needed, brings the positions into range, updates both bars and finally
// moves the controls by whatever the positions changed.
void TForm::UpdateScrollBars() {
  const std::int64_t width = framebuffer_.Width();
  const std::int64_t height = framebuffer_.Height();
  // The extent of the controls as if the view were not scrolled; controls
  // wholly left of or above the window add nothing.
  std::int64_t hRange = 0;
  std::int64_t vRange = 0;
  for (const TControl* c : controls_) {
    if (!c->Visible()) continue;
    const TRect b = c->BoundsRect();
    // Adding the position undoes the scrolling: a right edge of 400 scrolled by 50 now stands at
    // 350, and 350 + 50 gives 400 again.
    hRange = std::max(hRange, b.Right + hScroll_.Position());
    vRange = std::max(vRange, b.Bottom + vScroll_.Position());
  }
  bool needH = autoScroll_ && hRange > width;
  bool needV = autoScroll_ && vRange > height;
  // Each bar takes room from the other direction.
  if (needH && !needV) needV = autoScroll_ && vRange > height - ScrollBar::kThickness;
  // One pass is enough: the line above acts only when the horizontal bar is present, this one only
  // when it is absent, so at most one of them adds a bar.
  if (needV && !needH) needH = autoScroll_ && hRange > width - ScrollBar::kThickness;
  const std::int64_t clientW = width - (needV ? ScrollBar::kThickness : 0);
  const std::int64_t clientH = height - (needH ? ScrollBar::kThickness : 0);
  // A needed bar implies hRange > clientW, so the upper limit is positive. When the window grows
  // the view is pulled back: range 500, clientW 300 and position 250 give 200, so dx is -50 and
  // the controls move 50 to the right.
  const std::int64_t hPos = needH ? std::clamp<std::int64_t>(hScroll_.Position(), 0, hRange - clientW) : 0;
  const std::int64_t vPos = needV ? std::clamp<std::int64_t>(vScroll_.Position(), 0, vRange - clientH) : 0;
  const std::int64_t dx = hPos - hScroll_.Position();
  const std::int64_t dy = vPos - vScroll_.Position();

  const bool hChanged = hScroll_.Set(needH, {0, clientH, clientW, height}, hRange, clientW, hPos);
  // Both results are stored before they are combined, since calling Set inside the || could skip
  // the vertical bar.
  const bool vChanged = vScroll_.Set(needV, {clientW, 0, width, clientH}, vRange, clientH, vPos);
  if (hChanged || vChanged) {
    // Repaint the strips along the right and bottom edges, where bars were
    // shown or have just gone.
    InvalidateRect({width - ScrollBar::kThickness, 0, width, height});
    InvalidateRect({0, height - ScrollBar::kThickness, width, height});
  }
  if (dx != 0 || dy != 0) MoveControls(dx, dy);
}

void TForm::ScrollBy(std::int64_t dx, std::int64_t dy) {
  const std::int64_t hPos = std::clamp<std::int64_t>(hScroll_.Position() + dx, 0, hScroll_.MaxPosition());
  const std::int64_t vPos = std::clamp<std::int64_t>(vScroll_.Position() + dy, 0, vScroll_.MaxPosition());
  // The request is replaced by the distance really travelled: at position 195 with a maximum of
  // 200, a step of 8 becomes 5, and the controls must move by the same 5.
  dx = hPos - hScroll_.Position();
  dy = vPos - vScroll_.Position();
  if (dx == 0 && dy == 0) return;
  hScroll_.SetPosition(hPos);
  vScroll_.SetPosition(vPos);
  MoveControls(dx, dy);
}

void TForm::MoveControls(std::int64_t dx, std::int64_t dy) {
  // Scrolling by d moves every control d the other way.
  scrolling_ = true;
  for (TControl* c : controls_)
    c->SetBounds(static_cast<std::int32_t>(c->Left() - dx), static_cast<std::int32_t>(c->Top() - dy), c->Width(),
                 c->Height());
  scrolling_ = false;
  // The whole framebuffer is marked because the thumbs have moved along with the controls.
  InvalidateRect(framebuffer_.Bounds());
}

void TForm::PressScrollBar(ScrollBar& bar, int x, int y) {
  // The direction is told by address, so bar must be one of the form's two members, not a copy.
  const bool horizontal = &bar == &hScroll_;
  auto scroll = [&](std::int64_t d) { horizontal ? ScrollBy(d, 0) : ScrollBy(0, d); };
  switch (bar.HitTest(x, y)) {
    case ScrollBar::Part::LineBack: scroll(-kScrollIncrement); break;
    case ScrollBar::Part::LineForward: scroll(kScrollIncrement); break;
    case ScrollBar::Part::PageBack: scroll(-bar.Page()); break;
    case ScrollBar::Part::PageForward: scroll(bar.Page()); break;
    case ScrollBar::Part::Thumb: {
      const TRect thumb = bar.ThumbRect();
      // Remembers how far into the thumb it was gripped, so it does not jump: a press at 57 on a
      // thumb starting at 40 gives 17, and a move to 77 then asks for a thumb start of 60.
      thumbDrag_ = ThumbDrag{&bar, bar.Along(x, y) - bar.Along(thumb.Left, thumb.Top)};
      if (handle_) Application->Windows().CaptureMouse(*handle_, true);
      break;
    }
    case ScrollBar::Part::None: break;
  }
}

void TForm::MouseMove(int x, int y) {
  if (!thumbDrag_) return;
  ScrollBar& bar = *thumbDrag_->bar;
  const std::int64_t target = bar.PositionForThumbAt(bar.Along(x, y) - thumbDrag_->grab);
  // ScrollBy takes a distance, so the current position is subtracted; it also limits drags past
  // either end.
  if (&bar == &hScroll_) ScrollBy(target - bar.Position(), 0);
  else ScrollBy(0, target - bar.Position());
}

void TForm::MouseWheel(int notches) {
  // Positive notches lower the position, towards the top: 1 notch gives -24. The horizontal bar
  // takes the wheel only when there is no vertical one.
  const std::int64_t d = -std::int64_t{notches} * kLinesPerNotch * kScrollIncrement;
  if (vScroll_.Visible()) ScrollBy(0, d);
  else if (hScroll_.Visible()) ScrollBy(d, 0);
}

// Works in two steps: the font follows the screen's density, then the controls follow the measured
// text height. The reference values pixelsPerInch_ and textHeight_ stay as they are, so a second
// call would scale the already scaled sizes again.
void TForm::ScaleToScreen(int screenPixelsPerInch) {
  if (!scaled_) return;
  if (screenPixelsPerInch != pixelsPerInch_)
    font_.Height = static_cast<int>(MulDivRound(font_.Height, screenPixelsPerInch, pixelsPerInch_));
  // The controls are scaled by m to textHeight_ rather than by the density ratio, so they fit the
  // text as it is really drawn; equal heights leave the layout untouched.
  const int m = TextExtent(font_, "0").Y;
  if (m == textHeight_) return;
  for (TControl* c : controls_) {
    const TBounds b = ScaleBounds({c->Left(), c->Top(), c->Width(), c->Height()}, m, textHeight_);
    c->SetBounds(static_cast<std::int32_t>(b.Left), static_cast<std::int32_t>(b.Top),
                 static_cast<std::int32_t>(b.Width), static_cast<std::int32_t>(b.Height));
  }
}
