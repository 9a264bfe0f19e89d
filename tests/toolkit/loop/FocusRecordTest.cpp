// The message loop's record of the focused window across modal levels, on
// windows that only count what the loop hands them.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "toolkit/headless/HeadlessBackend.h"
#include "toolkit/loop/LoopWindow.h"
#include "toolkit/loop/MessageLoop.h"

namespace {

class CountingWindow : public LoopWindow {
 public:
  explicit CountingWindow(MessageLoop& loop) : loop_(loop), handle_(loop.CreateWindow(*this, {})) {}
  ~CountingWindow() override { Destroy(); }
  CountingWindow(const CountingWindow&) = delete;
  CountingWindow& operator=(const CountingWindow&) = delete;

  // The native window goes and the loop forgets the window.
  void Destroy() {
    if (!handle_) return;
    loop_.DestroyWindow(*this, *handle_);
    handle_.reset();
  }

  [[nodiscard]] std::optional<WindowId> Handle() const override { return handle_; }
  [[nodiscard]] bool NeedsPaint() const override { return false; }
  void PaintInvalid() override {}
  void KeyDown(Word /*key*/, TShiftState /*shift*/) override {}
  void KeyUp(Word /*key*/, TShiftState /*shift*/) override {}
  void MouseDown(MouseButton /*button*/, int /*x*/, int /*y*/, int /*clicks*/) override {}
  void MouseUp(MouseButton /*button*/, int /*x*/, int /*y*/) override {}
  void MouseMove(int /*x*/, int /*y*/) override {}
  void MouseWheel(int /*notches*/) override {}
  void Close() override {}
  void DestroyedByOthers() override {}
  void Activated() override { ++activations; }
  void Resized(int /*clientWidth*/, int /*clientHeight*/) override {}
  void Exposed() override {}
  [[nodiscard]] int Scale() const override { return 1; }
  void Rescaled(int /*scale*/) override {}
  void CancelCapture() override {}

  int activations = 0;

 private:
  MessageLoop& loop_;
  std::optional<WindowId> handle_;
};

class FocusRecordTest : public ::testing::Test {
 protected:
  // The window system activates `window_`, and the loop handles it.
  void ActivateWindow() {
    ws_.Activate(*window_.Handle());
    try {
      loop_.Run();
    } catch (const ScriptEnded&) {
    }
  }

  HeadlessWindowSystem ws_;
  MessageLoop loop_{ws_, [](const std::exception& e) { FAIL() << e.what(); }};
  CountingWindow window_{loop_};
  CountingWindow box_{loop_};
};

TEST_F(FocusRecordTest, ClosingAModalLevelRestoresTheWindowFocusedBeforeIt) {
  ActivateWindow();
  ASSERT_EQ(loop_.FocusedRecord(), &window_);
  loop_.PushModal(&box_);
  EXPECT_EQ(loop_.FocusedRecord(), &box_);
  loop_.PopModal(&box_);
  EXPECT_EQ(loop_.FocusedRecord(), &window_);
  EXPECT_EQ(window_.activations, 1);
}

// A window destroyed while a modal level is open is forgotten also by the
// record that level saved: closing it must not bring the window back.
TEST_F(FocusRecordTest, AWindowDestroyedUnderAModalLevelIsNotRestored) {
  ActivateWindow();
  ASSERT_EQ(loop_.FocusedRecord(), &window_);
  loop_.PushModal(&box_);
  window_.Destroy();
  loop_.PopModal(&box_);
  EXPECT_EQ(loop_.FocusedRecord(), nullptr);
}

}  // namespace
