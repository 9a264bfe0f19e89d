/*
 * Runs a modal box with its own nested message loop. Execute lays out the text, icon and button,
 * opens the window and handles messages until open_ turns false or the application terminates.
 * HandleEvent ends that loop by clearing open_ and asks for a repaint through needsPaint_. Paint
 * redraws the whole box from the lines and rectangles Layout stored, so Layout has to run first.
 */
#include "TMessageBox.h"

#include <algorithm>

#include "Cp1252.h"
#include "TApplication.h"
#include "TCanvas.h"
#include "TForm.h"
#include "TtfText.h"
#include "TextWrap.h"
#include "VirtualKeys.h"

namespace {
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMinTextWidth = 100;
constexpr TColor kLight = RGB(255, 255, 255);
constexpr TColor kShadow = RGB(128, 128, 128);
constexpr TColor kDark = RGB(0, 0, 0);
constexpr TColor kErrorRed = RGB(204, 0, 0);

// Closes the box's window and restores the focus record, also when the
// nested loop is left by an exception.
class OpenBox {
 public:
  OpenBox(TApplication& app, TMessageBox& box) : app_(app), box_(box) { app_.PushBox(&box_); }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
  ~OpenBox() {
    // Execute fills the handle before it builds this guard, so there is a window to destroy here;
    // the box is popped only after that.
    app_.Windows().DestroyWindow(*box_.Handle());
    app_.PopBox(&box_);
  }

 private:
  TApplication& app_;
  TMessageBox& box_;
};
}  // namespace

TMessageBox::TMessageBox(std::string caption, std::string text, BoxIcon icon)
    : caption_(std::move(caption)), text_(std::move(text)), icon_(icon) {}

void ShowMessage(const std::string& text) { TMessageBox(Application->Title(), text).Execute(); }

void TMessageBox::Layout(TPoint screen) {
  // A screen 1920 wide wraps at 960, but one 150 wide still gets 100.
  const int maxTextWidth = std::max(kMinTextWidth, screen.X / 2);
  lines_ = WrapText(text_, maxTextWidth, [&](const std::string& s) { return TextExtent(font_, s).X; });
  // An empty string measures as zero wide and one line high, so this gives the line height
  // whatever the text is.
  const int lineHeight = TextExtent(font_, "").Y;
  int textWidth = 0;
  for (const auto& line : lines_) textWidth = std::max(textWidth, TextExtent(font_, line).X);
  const int textHeight = lineHeight * static_cast<int>(lines_.size());

  const bool hasIcon = icon_ != BoxIcon::None;
  const int textLeft = kMargin + (hasIcon ? kIconSize + kMargin : 0);
  const int contentHeight = std::max(textHeight, hasIcon ? kIconSize : 0);
  // Centres short text beside the icon: one 13-pixel line starts at 12 + (32 - 13) / 2 = 21. Text
  // taller than the icon starts at the margin.
  const int textTop = kMargin + (contentHeight - textHeight) / 2;
  // Even a one-letter text leaves room for the button and both margins, 75 + 24 = 99.
  const int width = std::max(textLeft + textWidth + kMargin, kButtonWidth + 2 * kMargin);
  const int buttonTop = kMargin + contentHeight + kMargin;
  const int height = buttonTop + kButtonHeight + kMargin;

  iconRect_ = {kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  textRect_ = {textLeft, textTop, textLeft + textWidth, textTop + textHeight};
  const int buttonLeft = (width - kButtonWidth) / 2;
  buttonRect_ = {buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
  pixels_ = Framebuffer(width, height, clBtnFace, Application->Scale());
}

void TMessageBox::Execute() {
  TApplication& app = *Application;
  Layout(app.ScreenSize());
  WindowOptions options;
  options.Title = caption_;
  options.ClientWidth = pixels_.Width();
  options.ClientHeight = pixels_.Height();
  options.Centered = true;
  options.Dialog = true;
  if (app.MainForm() != nullptr) options.ModalFor = app.MainForm()->Handle();
  handle_ = app.CreateWindow(options);
  // Has to be set before the loop starts, as the loop's condition reads it and HandleEvent clears
  // it.
  open_ = true;
  needsPaint_ = true;
  OpenBox guard(app, *this);
  app.Windows().ShowWindow(*handle_, ShowMode::Normal);
  app.Windows().FocusWindow(*handle_);
  while (open_ && !app.Terminated()) app.HandleMessage();
  // Termination ends the loop with open_ still true.
  open_ = false;
}

void TMessageBox::HandleEvent(const RawEvent& event) {
  using Kind = RawEvent::Kind;
  const bool alt = event.Shift.Contains(TShiftState::ssAlt);
  switch (event.kind) {
    case Kind::KeyDown:
      // OK is the default and the cancel button and holds the focus: Enter
      // and Escape act at once, Space presses it until the key comes up.
      if (event.Key == vk::Return || event.Key == vk::Escape || (event.Key == vk::F4 && alt)) open_ = false;
      else if (event.Key == vk::Space && pressed_ == Press::None) SetPressed(Press::Space);
      else if (event.Key == 'C' && event.Shift.Contains(TShiftState::ssCtrl))
        Application->Windows().SetClipboardText(Cp1252ToUtf8(text_));
      break;
    case Kind::KeyUp:
      // A Space that went down before the box opened has no matching press here, so its release
      // does not close the box.
      if (event.Key == vk::Space && pressed_ == Press::Space) {
        SetPressed(Press::None);
        open_ = false;
      }
      break;
    case Kind::MouseDown:
      // While Space holds the button a mouse press is ignored, so one release cannot end the
      // other's press.
      if (event.Button == MouseButton::Left && pressed_ == Press::None &&
          buttonRect_.Contains(event.X, event.Y)) {
        SetPressed(Press::Mouse);
        // Capturing lets the release reach the box when the pointer has left the window.
        Application->Windows().CaptureMouse(*handle_, true);
      }
      break;
    case Kind::MouseUp:
      if (event.Button == MouseButton::Left && pressed_ == Press::Mouse) {
        SetPressed(Press::None);
        Application->Windows().CaptureMouse(*handle_, false);
        // Letting go away from the button cancels the click and the box stays open.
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

void TMessageBox::SetPressed(Press how) {
  if (how == pressed_) return;
  pressed_ = how;
  needsPaint_ = true;
}

void TMessageBox::Paint() {
  needsPaint_ = false;
  const TRect all = pixels_.Bounds();
  TCanvas canvas(pixels_, all);
  canvas.FillRect(all, clBtnFace);
  if (icon_ == BoxIcon::Error) PaintIcon(canvas);
  const int lineHeight = TextExtent(font_, "").Y;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    canvas.TextOut(textRect_.Left, textRect_.Top + static_cast<std::int64_t>(i) * lineHeight, lines_[i], font_);
  PaintButton(canvas);
  const TRect device = pixels_.ToDevice(all);
  Application->Windows().Present(*handle_, pixels_, {&device, 1});
}

// A red disc with a white cross.
void TMessageBox::PaintIcon(TCanvas& canvas) const {
  // Doubling keeps a centre that lies between two pixels whole: columns 12 to 43 centre on 27.5,
  // stored as 55.
  const std::int64_t cx2 = iconRect_.Left * 2 + kIconSize - 1;  // centre, doubled
  const std::int64_t cy2 = iconRect_.Top * 2 + kIconSize - 1;
  const std::int64_t r2 = static_cast<std::int64_t>(kIconSize) * kIconSize;
  for (std::int64_t y = iconRect_.Top; y < iconRect_.Bottom; ++y) {
    for (std::int64_t x = iconRect_.Left; x < iconRect_.Right; ++x) {
      const std::int64_t dx = 2 * x - cx2;
      const std::int64_t dy = 2 * y - cy2;
      // The offsets are doubled too, so they run over odd values from -31 to 31 and the radius 16
      // counts as 32. A corner gives 961 + 961 = 1922, above 1024, and keeps the background.
      if (dx * dx + dy * dy > r2) continue;
      // Both offsets are odd, so their sum and difference are even and pass only as -2, 0 or 2:
      // each stroke is three pixels wide in a row. The last test ends the strokes eight columns
      // from the centre.
      const bool cross = (std::abs(dx - dy) <= 3 || std::abs(dx + dy) <= 3) && std::abs(dx) <= 16;
      canvas.FillRect({x, y, x + 1, y + 1}, cross ? kLight : kErrorRed);
    }
  }
}

// The default button: a black outline around a raised face with "OK", sunken
// while it is held down.
void TMessageBox::PaintButton(TCanvas& canvas) const {
  const TRect& b = buttonRect_;
  const bool down = pressed_ != Press::None;
  canvas.FillRect(b, clBtnFace);
  canvas.Frame3D(b, kDark, kDark);
  // The bevel goes one pixel inside, so it does not overwrite the black outline.
  const TRect face{b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1};
  if (down) canvas.Frame3D(face, kShadow, kShadow);
  else canvas.Frame3D(face, kLight, kShadow);
  const TPoint extent = TextExtent(font_, "OK");
  // The label moves with the sunken face: 17 pixels of text start 29 from the left edge, or 30
  // while held.
  const int shift = down ? 1 : 0;
  canvas.TextOut(b.Left + (kButtonWidth - extent.X) / 2 + shift, b.Top + (kButtonHeight - extent.Y) / 2 + shift,
                 "OK", font_);
}
