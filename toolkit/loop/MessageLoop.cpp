#include "toolkit/loop/MessageLoop.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/Scaling.h"

MessageLoop::MessageLoop(WindowSystem& backend, ErrorReport report)
    : backend_(backend), report_(std::move(report)), scale_(DeviceScale(backend.PixelsPerInch())) {}

WindowId MessageLoop::CreateWindow(LoopWindow& window, WindowOptions options) {
  // Layout values far out of any screen stay within int once magnified.
  auto device = [&](int v) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} * scale_, INT_MIN, INT_MAX));
  };
  options.Left = device(options.Left);
  options.Top = device(options.Top);
  options.ClientWidth = device(options.ClientWidth);
  options.ClientHeight = device(options.ClientHeight);
  options.OuterWidth = device(options.OuterWidth);
  options.OuterHeight = device(options.OuterHeight);
  const WindowId id = backend_.CreateWindow(options);
  windows_.push_back(&window);
  return id;
}

void MessageLoop::DestroyWindow(LoopWindow& window, WindowId id) {
  std::erase(windows_, &window);
  // The record forgets a window that goes, also where a modal level keeps it
  // to restore later.
  if (focused_ == &window) focused_ = nullptr;
  for (Modal& m : modal_)
    if (m.savedFocus == &window) m.savedFocus = nullptr;
  backend_.DestroyWindow(id);
}

void MessageLoop::ShowWindow(const LoopWindow& window) {
  const std::optional<WindowId> id = window.Handle();
  if (!id) return;
  backend_.ShowWindow(*id);
  if (&window == mainWindow_ || (!modal_.empty() && modal_.back().window == &window)) Focus(window);
}

void MessageLoop::SetIcon(WindowId id, const TIcon& icon) { backend_.SetIcon(id, icon); }

void MessageLoop::CaptureMouse(WindowId id, bool on) { backend_.CaptureMouse(id, on); }

void MessageLoop::SetClipboardText(const std::string& text) { backend_.SetClipboardText(text); }

std::optional<PixelMemory> MessageLoop::WindowPixels(WindowId id, TPoint size, int scale) {
  return backend_.WindowPixels(id, {size.X * scale, size.Y * scale});
}

void MessageLoop::Present(WindowId id, const Framebuffer& pixels, std::span<TRect> rects) {
  for (TRect& r : rects) r = pixels.ToDevice(r);
  backend_.Present(id, pixels, rects);
}

int MessageLoop::LayoutSide(int deviceSide, int scale) {
  // The client area covers every device pixel, the last layout pixel perhaps in part.
  return (deviceSide + scale - 1) / scale;
}

std::optional<TPoint> MessageLoop::ClientSize(WindowId id) const {
  const std::optional<TPoint> size = backend_.ClientSize(id);
  if (!size) return std::nullopt;
  return TPoint{LayoutSide(size->X, scale_), LayoutSide(size->Y, scale_)};
}

TPoint MessageLoop::ScreenSize() const {
  const TPoint screen = backend_.ScreenSize();
  return {screen.X / scale_, screen.Y / scale_};
}

void MessageLoop::RunUntil(const std::function<bool()>& done) {
  while (!done() && !terminated_) HandleMessage();
}

void MessageLoop::HandleMessage() {
  if (ProcessMessage()) return;
  auto event = backend_.WaitEvent(NextDeadline());
  if (event) input_.push_back(*event);
  // It ended at the deadline with no input: the next turn need not look again.
  lookedForInput_ = !event;
}

bool MessageLoop::ProcessMessage() {
  if (quitRequests_ > 0) {
    --quitRequests_;
    terminated_ = true;
    return true;
  }
  const bool looked = std::exchange(lookedForInput_, false);
  LoopWindow* invalid = InvalidWindow();
  LoopTimer* due = invalid == nullptr ? DueTimer() : nullptr;
  std::optional<RawEvent> event;
  if (!input_.empty()) {
    event = input_.front();
    input_.pop_front();
  } else if ((invalid != nullptr || due != nullptr) && !looked) {
    // Input goes before paints and ticks. With neither to do, the wait that
    // follows this turn looks for input itself.
    event = backend_.WaitEvent(backend_.Now());
  }
  if (event) {
    // Presses the window system does not count are counted here, in device pixels.
    if (event->kind == RawEvent::Kind::MouseDown && event->Clicks == 0) event->Clicks = clicks_.Press(*event);
    Guarded([&] { Dispatch(ToLayout(*event)); });
    return true;
  }
  if (invalid != nullptr) {
    Guarded([&] { invalid->PaintInvalid(); });
    return true;
  }
  if (due != nullptr) {
    Guarded([&] { due->Tick(); });
    return true;
  }
  return false;
}

LoopWindow* MessageLoop::InvalidWindow() const {
  for (LoopWindow* window : windows_)
    if (window->NeedsPaint()) return window;
  return nullptr;
}

template <class F>
void MessageLoop::Guarded(F&& handler) {
  try {
    handler();
  } catch (const EAbort&) {
    CancelCaptures(nullptr);
  } catch (const std::exception& e) {
    CancelCaptures(nullptr);
    report_(e);
  }
}

RawEvent MessageLoop::ToLayout(RawEvent event) const {
  using Kind = RawEvent::Kind;
  // Each window's events at the scale it is drawn at.
  const LoopWindow* window = WindowOf(event.Window);
  const int scale = window != nullptr ? window->Scale() : scale_;
  if (event.kind == Kind::MouseDown || event.kind == Kind::MouseUp || event.kind == Kind::MouseMove) {
    // A point belongs to the layout pixel whose square holds it; points left
    // of or above the window (while the mouse is captured) round down too.
    auto floorDiv = [&](int v) { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); };
    event.X = floorDiv(event.X);
    event.Y = floorDiv(event.Y);
  } else if (event.kind == Kind::Resize) {
    event.Width = LayoutSide(event.Width, scale);
    event.Height = LayoutSide(event.Height, scale);
  }
  return event;
}

void MessageLoop::Dispatch(const RawEvent& event) {
  using Kind = RawEvent::Kind;
  if (event.kind == Kind::Quit) {
    // Without a main window (an error box at start-up) the request ends the
    // program all the same.
    if (mainWindow_ != nullptr) mainWindow_->Close();
    else Terminate();
    return;
  }
  if (event.kind == Kind::Activate) {
    Activate(event.Window);
    return;
  }
  LoopWindow* window = WindowOf(event.Window);
  if (window == nullptr) return;
  if (event.kind == Kind::Resize) {
    window->Resized(event.Width, event.Height);
    return;
  }
  if (event.kind == Kind::Expose) {
    window->Exposed();
    return;
  }
  if (event.kind == Kind::Rescale) {
    if (event.Scale >= 1) window->Rescaled(event.Scale);
    return;
  }
  if (event.kind == Kind::Destroyed) {
    window->DestroyedByOthers();
    return;
  }
  if (!modal_.empty()) {
    LoopWindow* top = modal_.back().window;
    // A mouse capture ends when its button comes up, even under a modal
    // window; the disabled window sees no click from it.
    if (event.kind == Kind::MouseUp && event.Button == MouseButton::Left) CancelCaptures(top);
    // Only the topmost modal window takes input; every other one is disabled.
    if (window != top) return;
  }
  Route(*window, event);
}

void MessageLoop::Route(LoopWindow& window, const RawEvent& event) {
  using Kind = RawEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown: window.KeyDown(event.Key, event.Shift); break;
    case Kind::KeyUp: window.KeyUp(event.Key, event.Shift); break;
    case Kind::MouseDown: window.MouseDown(event.Button, event.X, event.Y, event.Clicks); break;
    case Kind::MouseUp: window.MouseUp(event.Button, event.X, event.Y); break;
    case Kind::MouseMove: window.MouseMove(event.X, event.Y); break;
    case Kind::MouseWheel: window.MouseWheel(event.Y); break;
    case Kind::CloseRequest: window.Close(); break;
    case Kind::Resize:
    case Kind::Expose:
    case Kind::Rescale:
    case Kind::Activate:
    case Kind::Destroyed:
    case Kind::Quit: break;
  }
}

void MessageLoop::CancelCaptures(const LoopWindow* except) {
  for (LoopWindow* window : windows_)
    if (window != except) window->CancelCapture();
}

void MessageLoop::Activate(WindowId id) {
  LoopWindow* window = WindowOf(id);
  if (window == nullptr) return;
  if (!modal_.empty()) {
    // A disabled window cannot be activated: the modal window keeps the focus.
    if (!IsModal(window)) Focus(*modal_.back().window);
    return;
  }
  if (focused_ == window) return;
  focused_ = window;
  window->Activated();
}

LoopWindow* MessageLoop::WindowOf(WindowId id) const {
  for (LoopWindow* window : windows_)
    if (window->Handle() == id) return window;
  return nullptr;
}

bool MessageLoop::IsModal(const LoopWindow* window) const {
  return std::any_of(modal_.begin(), modal_.end(), [&](const Modal& m) { return m.window == window; });
}

std::vector<LoopWindow*> MessageLoop::ModalWindows() const {
  std::vector<LoopWindow*> windows;
  windows.reserve(modal_.size());
  for (const Modal& m : modal_) windows.push_back(m.window);
  return windows;
}

void MessageLoop::RemoveTimer(LoopTimer* timer) { std::erase(timers_, timer); }

LoopTimer* MessageLoop::EarliestTimer() const {
  LoopTimer* earliest = nullptr;
  for (LoopTimer* t : timers_)
    if (t->Deadline() && (earliest == nullptr || *t->Deadline() < *earliest->Deadline())) earliest = t;
  return earliest;
}

LoopTimer* MessageLoop::DueTimer() const {
  LoopTimer* t = EarliestTimer();
  return t != nullptr && *t->Deadline() <= backend_.Now() ? t : nullptr;
}

std::optional<Millis> MessageLoop::NextDeadline() const {
  const LoopTimer* t = EarliestTimer();
  return t != nullptr ? t->Deadline() : std::nullopt;
}

void MessageLoop::PushModal(LoopWindow* window) {
  modal_.push_back({window, focused_});
  focused_ = window;
}

void MessageLoop::PopModal(LoopWindow* window) {
  const auto it =
      std::find_if(modal_.begin(), modal_.end(), [&](const Modal& m) { return m.window == window; });
  if (it == modal_.end()) return;
  // The saved window returns to the record without a new activation.
  focused_ = it->savedFocus;
  modal_.erase(it);
  if (!modal_.empty()) Focus(*modal_.back().window);
  else if (mainWindow_ != nullptr) Focus(*mainWindow_);
}

void MessageLoop::Focus(const LoopWindow& window) {
  if (const std::optional<WindowId> id = window.Handle()) backend_.FocusWindow(*id);
}
