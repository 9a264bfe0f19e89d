/*
 * Builds a box around a text and runs it modally. The first Execute lays out the controls; a null
 * ok_ marks that this is still to be done, so a second Execute reuses them. Layout has to precede
 * ShowModal, because CreateOptions passes on the width and height it computed.
 */
#include "toolkit/widgets/TMessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "toolkit/base/Cp1252.h"
#include "toolkit/loop/MessageLoop.h"
#include "toolkit/widgets/TButton.h"
#include "toolkit/graphics/TCanvas.h"
#include "toolkit/widgets/TLabel.h"

namespace {
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMinTextWidth = 100;
constexpr TColor kLight = RGB(255, 255, 255);
constexpr TColor kErrorRed = RGB(204, 0, 0);

// The error sign: a red disc with a white cross.
class ErrorSign : public TControl {
 public:
  void Paint(TCanvas& canvas) override {
    const TRect r = BoundsRect();
    const std::int64_t cx2 = r.Left * 2 + kIconSize - 1;  // centre, doubled
    const std::int64_t cy2 = r.Top * 2 + kIconSize - 1;
    // Doubling puts the centre between pixels without fractions, and the radius of 16 becomes 32,
    // so the limit is 1024. A corner pixel has dx = dy = -31, a sum of 1922, and stays unpainted.
    const std::int64_t r2 = std::int64_t{kIconSize} * kIconSize;
    for (std::int64_t y = r.Top; y < r.Bottom; ++y) {
      for (std::int64_t x = r.Left; x < r.Right; ++x) {
        const std::int64_t dx = 2 * x - cx2;
        const std::int64_t dy = 2 * y - cy2;
        if (dx * dx + dy * dy > r2) continue;
        // dx and dy are both odd here, so the limit of 3 lets differences of -2, 0 and 2 through:
        // each stroke is three pixels wide in a row.
        const bool cross = (std::abs(dx - dy) <= 3 || std::abs(dx + dy) <= 3) && std::abs(dx) <= 16;
        canvas.FillRect({x, y, x + 1, y + 1}, cross ? kLight : kErrorRed);
      }
    }
  }
};

// Places a new control of type T on the box.
template <class T>
T* Place(TWindow& box, int left, int top, int width, int height) {
  T* control = box.Add(std::make_unique<T>());
  box.InsertControl(control);
  control->SetBounds(left, top, width, height);
  return control;
}
}  // namespace

TMessageBox::TMessageBox(WindowHost& host, std::string caption, std::string text, BoxIcon icon)
    : TWindow(host), caption_(std::move(caption)), text_(std::move(text)), icon_(icon) {}

TRect TMessageBox::ButtonRect() const { return ok_ != nullptr ? ok_->BoundsRect() : TRect{}; }

void TMessageBox::Layout() {
  const bool hasIcon = icon_ != BoxIcon::None;
  const int textLeft = kMargin + (hasIcon ? kIconSize + kMargin : 0);
  // The width given here is only the wrapping limit, 960 on a screen 1920 wide. It must be set,
  // with the wrap flag and the caption, before Loaded measures the text; the final bounds follow
  // below.
  label_ = Place<TLabel>(*this, textLeft, 0, std::max(kMinTextWidth, Loop().ScreenSize().X / 2), 0);
  label_->SetWordWrap(true);
  label_->SetCaption(text_);
  label_->Loaded();
  const int textWidth = label_->TextWidth();
  const int textHeight = label_->Height();

  const int contentHeight = std::max(textHeight, hasIcon ? kIconSize : 0);
  // Centres a text lower than the icon beside it: a height of 13 gives 12 + (32 - 13) / 2 = 21. A
  // taller text starts at the margin.
  const int textTop = kMargin + (contentHeight - textHeight) / 2;
  width_ = std::max(textLeft + textWidth + kMargin, kButtonWidth + 2 * kMargin);
  const int buttonTop = kMargin + contentHeight + kMargin;
  height_ = buttonTop + kButtonHeight + kMargin;
  label_->SetBounds(textLeft, textTop, textWidth, textHeight);

  if (hasIcon) Place<ErrorSign>(*this, kMargin, kMargin, kIconSize, kIconSize);
  ok_ = Place<TButton>(*this, (width_ - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
  ok_->SetCaption("OK");
  ok_->SetDefault(true);
  ok_->SetCancel(true);
  ok_->SetModalResult(TModalResult::Ok);
  SetActiveControl(ok_);
}

WindowOptions TMessageBox::CreateOptions() const {
  WindowOptions options;
  options.Title = caption_;
  options.Text = Cp1252ToUtf8(text_);
  options.ClientWidth = width_;
  options.ClientHeight = height_;
  options.Centered = true;
  options.Dialog = true;
  if (Loop().MainWindow() != nullptr) options.ModalFor = Loop().MainWindow()->Handle();
  return options;
}

void TMessageBox::Execute() {
  if (ok_ == nullptr) Layout();
  ShowModal();
}

// Copies the text as given, without the label's line breaks.
void TMessageBox::KeyDown(Word key, TShiftState shift) {
  if (key == 'C' && shift.Contains(TShiftState::ssCtrl)) Loop().SetClipboardText(Cp1252ToUtf8(text_));
  else TWindow::KeyDown(key, shift);
}

void TMessageBox::DestroyedByOthers() {
  // The box has its button from before its window is made.
  if (ok_ != nullptr) ok_->Click();
}
