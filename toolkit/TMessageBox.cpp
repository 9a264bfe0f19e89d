#include "TMessageBox.h"

#include "TApplication.h"
#include "TCanvas.h"
#include "TForm.h"
#include "VirtualKeys.h"

namespace {
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kClientWidth = 360;
constexpr int kClientHeight = 110;
constexpr int kMargin = 12;
constexpr TColor kLight = RGB(255, 255, 255);
constexpr TColor kDark = RGB(64, 64, 64);

// Closes the box's window and restores the focus record, also when the
// nested loop is left by an exception.
class OpenBox {
 public:
  OpenBox(TApplication& app, TMessageBox& box) : app_(app), box_(box) { app_.PushBox(&box_); }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
  ~OpenBox() {
    app_.Windows().DestroyWindow(*box_.Handle());
    app_.PopBox(&box_);
  }

 private:
  TApplication& app_;
  TMessageBox& box_;
};
}  // namespace

TMessageBox::TMessageBox(std::string text, BoxIcon icon) : text_(std::move(text)), icon_(icon) {}

void ShowMessage(const std::string& text) { TMessageBox(text).Execute(); }

void TMessageBox::Layout() {
  pixels_ = Framebuffer(kClientWidth, kClientHeight, clBtnFace);
  const int left = (kClientWidth - kButtonWidth) / 2;
  const int top = kClientHeight - kMargin - kButtonHeight;
  buttonRect_ = {left, top, left + kButtonWidth, top + kButtonHeight};
}

void TMessageBox::Execute() {
  TApplication& app = *Application;
  Layout();
  WindowSpec spec;
  spec.Title = app.Title();
  spec.ClientWidth = pixels_.Width();
  spec.ClientHeight = pixels_.Height();
  spec.Centered = true;
  if (app.MainForm() != nullptr) spec.ModalFor = app.MainForm()->Handle();
  handle_ = app.Windows().CreateWindow(spec);
  open_ = true;
  needsPaint_ = true;
  OpenBox guard(app, *this);
  app.Windows().ShowWindow(*handle_, ShowMode::Normal);
  app.Windows().FocusWindow(*handle_);
  while (open_ && !app.Terminated()) app.HandleMessage();
  open_ = false;
}

void TMessageBox::HandleEvent(const RawEvent& event) {
  using Kind = RawEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown:
      if (event.Key == vk::Return || event.Key == vk::Escape || event.Key == vk::Space) open_ = false;
      else if (event.Key == 'C' && event.Shift.Contains(TShiftState::ssCtrl))
        Application->Windows().SetClipboardText(text_);
      break;
    case Kind::MouseDown:
      if (event.Button == MouseButton::Left) {
        buttonPressed_ = buttonRect_.Contains(event.X, event.Y);
        Application->Windows().CaptureMouse(*handle_, buttonPressed_);
      }
      break;
    case Kind::MouseUp:
      if (event.Button == MouseButton::Left && buttonPressed_) {
        buttonPressed_ = false;
        Application->Windows().CaptureMouse(*handle_, false);
        if (buttonRect_.Contains(event.X, event.Y)) open_ = false;
      }
      break;
    case Kind::CloseRequest:
      open_ = false;
      break;
    default:
      break;
  }
}

void TMessageBox::Paint() {
  needsPaint_ = false;
  TCanvas canvas(pixels_, pixels_.Bounds());
  canvas.FillRect(pixels_.Bounds(), clBtnFace);
  canvas.Frame3D(buttonRect_, kLight, kDark);
  const TRect all = pixels_.Bounds();
  Application->Windows().Present(*handle_, pixels_, {&all, 1});
}
