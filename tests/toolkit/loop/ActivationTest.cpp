// OnActivate: the form's first activation runs it, later ones do not.
#include "tests/support/TestForm.h"

namespace {

class ActivationTest : public TestFormApp {
 protected:
  ActivationTest() {
    form_->SetOnActivate([this](TObject*) { ++activations_; });
  }
  int activations_ = 0;
};

TEST_F(ActivationTest, OnlyTheFirstActivationRunsOnActivate) {
  ws_.Then([&] { EXPECT_EQ(activations_, 1); });
  // Switching away and back, or minimising and restoring, reaches the toolkit
  // as one more Activate of the form each time.
  ws_.Activate().Wait(1000ms).Activate().Activate(kFormWindow);
  EXPECT_FALSE(Play());
  EXPECT_EQ(activations_, 1);
}

TEST_F(ActivationTest, ClosingAMessageBoxDoesNotRunOnActivateAgain) {
  form_->SetOnKeyDown([](TObject*, Word&, TShiftState) { ShowMessage("Kurz"); });
  ws_.KeyDown('A');
  Answer("Kurz").Then([&] {
    // The form has the focus back, and its Activate has been handled.
    EXPECT_EQ(ws_.Focused(), kFormWindow);
    EXPECT_EQ(activations_, 1);
  });
  // The form takes keys again.
  ws_.KeyDown('A');
  Answer("Kurz");
  EXPECT_FALSE(Play());
  EXPECT_EQ(activations_, 1);
}

TEST_F(ActivationTest, BoxOpenedByOnActivateIsNotShownAgainAfterClosing) {
  form_->SetOnActivate([this](TObject*) {
    ++activations_;
    ShowMessage("Willkommen");
  });
  Answer("Willkommen").Wait(10ms);
  ExpectNoBox().Activate().Wait(10ms);
  ExpectNoBox();
  EXPECT_FALSE(Play());
  EXPECT_EQ(activations_, 1);
}

TEST_F(ActivationTest, ActivatingTheFormWhileABoxIsUpLeavesTheFocusOnTheBox) {
  form_->SetOnKeyDown([](TObject*, Word&, TShiftState) { ShowMessage("Offen"); });
  ws_.KeyDown('A').Activate(kFormWindow).Then([&] {
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(TopBoxText(), "Offen");
    EXPECT_EQ(ws_.Focused(), kFirstBoxWindow);
    EXPECT_EQ(app_.Loop().FocusedRecord(), app_.OpenBoxes().back());
  });
  // The focused box takes the Enter.
  ws_.KeyDown(vk::Return).Then([&] {
    EXPECT_EQ(TopBoxText(), "");
    EXPECT_EQ(app_.Loop().FocusedRecord(), form_);
  });
  EXPECT_FALSE(Play());
  EXPECT_EQ(activations_, 1);
}

}  // namespace
