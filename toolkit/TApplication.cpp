#include "TApplication.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "ApplicationTitle.h"
#include "Exceptions.h"
#include "Resources.h"
#include "Scaling.h"
#include "TForm.h"
#include "TMessageBox.h"
#include "TTimer.h"

TApplication* Application = nullptr;

TApplication::TApplication(WindowSystem& windows, const std::string& programFile)
    : windows_(windows),
      scale_(DeviceScale(windows.PixelsPerInch())),
      title_(ApplicationTitleFromPath(programFile)) {
  Application = this;
  if (HasResource("MAINICON")) icon_ = TIcon::FromIco(FindResource("MAINICON"), "MAINICON");
  // Further sizes for desktops, as PNG pictures named MAINICON_<size>.
  for (const std::string& name : ResourceNamesStartingWith("MAINICON_")) icon_.AddPng(FindResource(name), name);
}

TApplication::~TApplication() {
  // Forms and timers still need the application while they go.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::AdoptForm(TForm* form) {
  if (mainForm_ == nullptr) {
    form->CreateHandle();
    mainForm_ = form;
  }
  forms_.push_back(form);
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  mainForm_->Show();
  windows_.FocusWindow(*mainForm_->Handle());
  while (!terminated_) HandleMessage();
}

WindowId TApplication::CreateWindow(WindowOptions options) {
  // Layout values far out of any screen stay within int once magnified.
  auto device = [&](int v) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} * scale_, INT_MIN, INT_MAX));
  };
  options.Left = device(options.Left);
  options.Top = device(options.Top);
  options.ClientWidth = device(options.ClientWidth);
  options.ClientHeight = device(options.ClientHeight);
  return windows_.CreateWindow(options);
}

TPoint TApplication::ScreenSize() const {
  const TPoint screen = windows_.ScreenSize();
  return {screen.X / scale_, screen.Y / scale_};
}

void TApplication::Terminate() { ++quitRequests_; }

void TApplication::HandleMessage() {
  if (ProcessMessage()) return;
  if (auto event = windows_.WaitEvent(NextDeadline())) input_.push_back(*event);
}

bool TApplication::ProcessMessage() {
  if (quitRequests_ > 0) {
    --quitRequests_;
    terminated_ = true;
    return true;
  }
  std::optional<RawEvent> event;
  if (!input_.empty()) {
    event = input_.front();
    input_.pop_front();
  } else {
    event = windows_.WaitEvent(windows_.Now());
  }
  // Every message is handled under the error report: whatever fails in it is
  // shown in the error box, and the loop goes on.
  if (event) {
    Guarded([&] { Dispatch(ToLayout(*event)); });
    return true;
  }
  for (TForm* form : forms_) {
    if (form->NeedsPaint()) {
      Guarded([&] { form->PaintInvalid(); });
      return true;
    }
  }
  for (TMessageBox* box : boxes_) {
    if (box->NeedsPaint()) {
      Guarded([&] { box->Paint(); });
      return true;
    }
  }
  if (TTimer* timer = DueTimer()) {
    Guarded([&] { timer->Tick(); });
    return true;
  }
  return false;
}

template <class F>
void TApplication::Guarded(F&& handler) {
  try {
    handler();
  } catch (const EAbort&) {
    for (TForm* form : forms_) form->CancelCapture();
  } catch (const std::exception& e) {
    for (TForm* form : forms_) form->CancelCapture();
    ShowException(e);
  }
}

void TApplication::ShowException(const std::exception& e) {
  std::string text = e.what();
  // A full stop is added unless the text ends in a character that sorts at or
  // before "." in byte order, such as "." or "!".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  TMessageBox(title_, text, BoxIcon::Error).Execute();
}

RawEvent TApplication::ToLayout(RawEvent event) const {
  using Kind = RawEvent::Kind;
  if (event.kind == Kind::MouseDown || event.kind == Kind::MouseUp || event.kind == Kind::MouseMove) {
    // A point belongs to the layout pixel whose square holds it; points left
    // of or above the window (while the mouse is captured) round down too.
    auto floorDiv = [&](int v) { return v >= 0 ? v / scale_ : -((-v + scale_ - 1) / scale_); };
    event.X = floorDiv(event.X);
    event.Y = floorDiv(event.Y);
  } else if (event.kind == Kind::Resize) {
    // The client area covers every device pixel, the last layout pixel perhaps in part.
    event.Width = (event.Width + scale_ - 1) / scale_;
    event.Height = (event.Height + scale_ - 1) / scale_;
  }
  return event;
}

void TApplication::Dispatch(const RawEvent& event) {
  using Kind = RawEvent::Kind;
  if (event.kind == Kind::Quit) {
    // Without a main form (an error box at start-up) the request ends the
    // program all the same.
    if (mainForm_ != nullptr) mainForm_->Close();
    else Terminate();
    return;
  }
  if (event.kind == Kind::Activate) {
    Activate(event.Window);
    return;
  }
  TForm* form = FormOf(event.Window);
  if (event.kind == Kind::Resize && form != nullptr) {
    form->Resized(event.Width, event.Height);
    return;
  }
  if (event.kind == Kind::Expose) {
    if (form != nullptr) form->InvalidateRect({0, 0, form->ClientWidth(), form->ClientHeight()});
    for (TMessageBox* box : boxes_)
      if (box->Handle() == event.Window) box->InvalidateAll();
    return;
  }
  if (!boxes_.empty()) {
    // A mouse capture ends when its button comes up, even under a box; the
    // disabled window sees no click from it.
    if (event.kind == Kind::MouseUp && event.Button == MouseButton::Left)
      for (TForm* f : forms_) f->CancelCapture();
    // Only the topmost box takes input; every other window is disabled.
    if (boxes_.back()->Handle() == event.Window) boxes_.back()->HandleEvent(event);
    return;
  }
  if (form == nullptr) return;
  switch (event.kind) {
    case Kind::KeyDown:
      form->KeyDown(event.Key, event.Shift);
      break;
    case Kind::MouseDown:
      form->MouseDown(event.Button, event.X, event.Y, event.Clicks);
      break;
    case Kind::MouseUp:
      form->MouseUp(event.Button, event.X, event.Y);
      break;
    case Kind::MouseMove:
      form->MouseMove(event.X, event.Y);
      break;
    case Kind::MouseWheel:
      form->MouseWheel(event.Y);
      break;
    case Kind::CloseRequest:
      form->Close();
      break;
    case Kind::KeyUp:  // no handler takes key-ups
    case Kind::Resize:
    case Kind::Expose:
    case Kind::Activate:
    case Kind::Quit:
      break;
  }
}

void TApplication::Activate(WindowId window) {
  TForm* form = FormOf(window);
  if (form == nullptr) return;
  if (!boxes_.empty()) {
    // A disabled window cannot be activated: the box keeps the focus.
    windows_.FocusWindow(*boxes_.back()->Handle());
    return;
  }
  if (focused_ == form) return;
  focused_ = form;
  if (form->OnActivate()) form->OnActivate()(form);
}

TForm* TApplication::FormOf(WindowId window) const {
  for (TForm* form : forms_)
    if (form->Handle() == window) return form;
  return nullptr;
}

void TApplication::UnregisterTimer(TTimer* timer) { std::erase(timers_, timer); }

TTimer* TApplication::EarliestTimer() const {
  TTimer* earliest = nullptr;
  for (TTimer* t : timers_)
    if (t->Deadline() && (earliest == nullptr || *t->Deadline() < *earliest->Deadline())) earliest = t;
  return earliest;
}

TTimer* TApplication::DueTimer() const {
  TTimer* t = EarliestTimer();
  return t != nullptr && *t->Deadline() <= windows_.Now() ? t : nullptr;
}

std::optional<Millis> TApplication::NextDeadline() const {
  const TTimer* t = EarliestTimer();
  return t != nullptr ? t->Deadline() : std::nullopt;
}

void TApplication::PushBox(TMessageBox* box) {
  box->SetSavedRecord(focused_);
  focused_ = box;
  boxes_.push_back(box);
}

void TApplication::PopBox(TMessageBox* box) {
  std::erase(boxes_, box);
  // The saved form returns to the record without a new activation.
  focused_ = box->SavedRecord();
  if (!boxes_.empty()) windows_.FocusWindow(*boxes_.back()->Handle());
  else if (mainForm_ != nullptr && mainForm_->Handle()) windows_.FocusWindow(*mainForm_->Handle());
}
