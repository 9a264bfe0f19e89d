// Failures at any moment of the loop, quit requests with no main form, and
// timers that go while they tick.
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestForm.h"
#include "toolkit/graphics/TCanvas.h"
#include "toolkit/widgets/TControl.h"

namespace {

// A control whose painting fails as often as asked.
class TFailingControl : public TControl {
 public:
  int failuresLeft = 1;
  void Paint(TCanvas& canvas) override {
    if (failuresLeft > 0) {
      --failuresLeft;
      throw std::runtime_error("Malfehler");
    }
    canvas.FillRect(BoundsRect(), RGB(1, 2, 3));
  }
};

class RobustnessTest : public TestFormApp {
 protected:
  std::vector<Word> keys_;
  void RecordKeys() {
    form_->SetOnKeyDown([this](TObject*, Word& key, TShiftState) { keys_.push_back(key); });
  }
};

TEST_F(RobustnessTest, AFailingPaintIsReportedAndTheLoopGoesOn) {
  RecordKeys();
  auto* control = AddControl<TFailingControl>("Failing", 10, 10, 20, 20);
  Answer("Malfehler.").KeyDown('A').Then([&] {
    EXPECT_EQ(TopBoxText(), "");
    EXPECT_EQ(keys_, std::vector<Word>{'A'});
    // The control painted at the next chance, once it was invalid again.
    EXPECT_EQ(control->failuresLeft, 0);
  });
  EXPECT_FALSE(Play());
  EXPECT_TRUE(ws_.ScriptDone());
}

TEST_F(RobustnessTest, AWindowTooLargeToDrawKeepsAFramebufferItCanHold) {
  RecordKeys();
  ws_.Resize(1'000'000, 2'000'000).KeyDown('A').Then([&] {
    EXPECT_EQ(form_->Pixels().DeviceWidth(), TForm::kMaxDeviceSide);
    EXPECT_EQ(form_->Pixels().DeviceHeight(), TForm::kMaxDeviceSide);
    EXPECT_EQ(TopBoxText(), "");
    EXPECT_EQ(keys_, std::vector<Word>{'A'});
  });
  ws_.Resize(400, 300).Then([&] { EXPECT_EQ(form_->ClientWidth(), 400); });
  EXPECT_FALSE(Play());
}

TEST_F(RobustnessTest, TimerDestroyedByItsOwnHandlerStopsTicking) {
  TTimer* timer = AddTimer();
  int ticks = 0;
  timer->SetOnTimer([&](TObject* sender) {
    ++ticks;
    form_->DestroyComponent(dynamic_cast<TComponent*>(sender));
  });
  Idle(3500ms).Then([&] {
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(form_->Components().empty());
  });
  EXPECT_FALSE(Play());
}

// A quit request (a signal) reaches a box shown with no main form, as the
// start-up failure report is: the box closes by itself.
class NoMainForm : public ScriptedAppTest {};

TEST_F(NoMainForm, AQuitRequestClosesABoxShownWithoutAMainForm) {
  ws_.Signal();
  EXPECT_NO_THROW(TMessageBox(app_, "Anwendungsfehler", "Kaputt", BoxIcon::Error).Execute());
  EXPECT_TRUE(app_.Terminated());
}

}  // namespace
