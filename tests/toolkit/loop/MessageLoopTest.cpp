// The message loop: modal message boxes, ending the program, the error box
// for failing handlers, how key-downs reach OnKeyDown, and the title rule.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestForm.h"
#include "toolkit/application/ApplicationTitle.h"
#include "toolkit/base/Exceptions.h"

namespace {

// Plays scripted input through the message loop against a headless window system and checks what
// boxes, handlers and the program do. Calls on `ws_` queue input, waits and `Then` checks; `Play`
// works through that queue, so a check in `Then` sees the state between two inputs, while one
// after `Play` sees the final state. `Play` gives true where the program ended and false where the
// script ran out first. Handlers that open a box block inside it while the loop goes on, and what
// they write to `log_` shows how far they got. The last test calls the title function directly,
// with no loop.
class MessageLoopTest : public TestFormApp {
 protected:
  using TestFormApp::TestFormApp;

  // Any key-down opens a box showing `text`; `log_` tells whether the
  // handler has gone past ShowMessage.
  void KeyOpensBox(const std::string& text) {
    // `text` is captured by value: the handler runs during `Play`, when the temporary string made
    // from the caller's literal is long gone.
    form_->SetOnKeyDown([this, text](TObject*, Word&, TShiftState) {
      log_.push_back("open");
      ShowMessage(text);
      log_.push_back("closed");
    });
  }
  // Tests compare the whole list, so a second key-down reaching the form under a box would show up
  // as an extra "open".
  std::vector<std::string> log_;
};

TEST_F(MessageLoopTest, ShowMessageWaitsWhileTheLoopRunsOn) {
  // The lambdas below hold this counter by reference, which works because they run within `Play`,
  // before the test returns.
  int ticks = 0;
  TTimer* timer = AddTimer();
  // With ticks at 100, 200 and 300 ms, the key at 50 ms and the check at 350 ms, all three
  // expected ticks fall while the box is open. A `ShowMessage` that stopped the loop would leave
  // the count at 0.
  timer->SetInterval(100);
  timer->SetOnTimer([&](TObject*) { ++ticks; });
  KeyOpensBox("Halt");
  ws_.Wait(50ms).KeyDown('A').Wait(300ms).Then([&] {
    EXPECT_EQ(TopBoxText(), "Halt");
    EXPECT_EQ(log_, (std::vector<std::string>{"open"}));
    EXPECT_EQ(ticks, 3);
  });
  // By the time this check runs, the handler has come back from `ShowMessage` and logged "closed",
  // not merely lost its box.
  ws_.KeyDown(vk::Return).Then([&] {
    EXPECT_EQ(TopBoxText(), "");
    EXPECT_EQ(log_, (std::vector<std::string>{"open", "closed"}));
  });
  EXPECT_FALSE(Play());
  // Without this, a loop that stopped early would skip the remaining `Then` checks and the test
  // would still pass.
  EXPECT_TRUE(ws_.ScriptDone());
}

// The open box as a script sees it.
struct OpenBoxView {
  WindowId window;
  // Left and Top lie inside the button, Right and Bottom just outside it; the edge cases below
  // depend on that.
  TRect ok;  // the OK button, in the box's client coordinates

  // Halfway between the edges, rounded down: Left 100 and Right 175 give 137.
  [[nodiscard]] int MidX() const { return static_cast<int>((ok.Left + ok.Right) / 2); }
  [[nodiscard]] int MidY() const { return static_cast<int>((ok.Top + ok.Bottom) / 2); }
};

struct BoxInput {
  // Becomes part of the test's name in GoogleTest, so it must be unique within its suite and hold
  // only letters, digits or underscores.
  const char* name;
  // Queues input and returns; nothing reaches the box until the loop takes the queued items.
  std::function<void(HeadlessWindowSystem&, const OpenBoxView&)> script;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BoxInput& c, std::ostream* os) { *os << c.name; }

// Used under two alias names, one for inputs that close the box and one for those that don't.
// `TEST_P` registers by the name as written, so each alias keeps its own list of cases.
class BoxInputTest : public MessageLoopTest, public ::testing::WithParamInterface<BoxInput> {
 protected:
  // Opens a box by a key, then scripts the case's input to it. The box sizes
  // itself to its text, so the input is scripted once the box is up; being
  // the last item so far, it goes on right after. `then` follows the input.
  void ScriptInputToBox(const std::function<void()>& then) {
    KeyOpensBox("Hallo");
    // `then` is captured by value, since the parameter refers to a temporary that ends with the
    // calling statement, before the loop runs.
    ws_.KeyDown('A').Then([this, then] {
      // Leaves the lambda when no box is up, as `back()` on an empty list is undefined.
      ASSERT_EQ(TopBoxText(), "Hallo");
      const TMessageBox& box = *app_.OpenBoxes().back();
      // The handle and button rectangle are read now, while the box is known to exist; the case's
      // own input may destroy it before `then` runs.
      GetParam().script(ws_, OpenBoxView{*box.Handle(), box.ButtonRect()});
      ws_.Then(then);
    });
  }
};

using BoxClosesTest = BoxInputTest;

TEST_P(BoxClosesTest, BoxClosesAndTheCallerGoesOn) {
  ScriptInputToBox([&] {
    EXPECT_EQ(TopBoxText(), "");
    EXPECT_EQ(log_, (std::vector<std::string>{"open", "closed"}));
    // The window must be gone from the window system as well, not just the box from the
    // application's list.
    EXPECT_EQ(ws_.Windows().count(kFirstBoxWindow), 0u);
  });
  EXPECT_FALSE(Play());
  EXPECT_TRUE(ws_.ScriptDone());
  // Repeated after `Play` so that the final state is checked too: the handler ran once and opened
  // no second box.
  EXPECT_EQ(log_, (std::vector<std::string>{"open", "closed"}));
}

INSTANTIATE_TEST_SUITE_P(
    ClosingInputs, BoxClosesTest,
    ::testing::Values(
        BoxInput{"Enter", [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.KeyDown(vk::Return); }},
        BoxInput{"Escape", [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.KeyDown(vk::Escape); }},
        // The focused button is pressed by Space and clicked when it comes up.
        BoxInput{"SpaceDownAndUp", [](HeadlessWindowSystem& ws,
                                      const OpenBoxView&) { ws.KeyDown(vk::Space).KeyUp(vk::Space); }},
        BoxInput{"HeldSpaceComingUp",
                 [](HeadlessWindowSystem& ws, const OpenBoxView&) {
                   // Repeated key-downs with no key-up between them stand for auto-repeat. The
                   // single release gives one click, and so one "closed".
                   ws.KeyDown(vk::Space).KeyDown(vk::Space).KeyDown(vk::Space).KeyUp(vk::Space);
                 }},
        BoxInput{"AltF4", [](HeadlessWindowSystem& ws,
                             const OpenBoxView&) { ws.KeyDown(vk::F4, TShiftState::ssAlt); }},
        BoxInput{"CloseBox", [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.CloseBox(); }},
        BoxInput{"DestroyedByAnotherProgram",
                 [](HeadlessWindowSystem& ws, const OpenBoxView& b) { ws.DestroyedByOthers(b.window); }},
        BoxInput{"ClickOnOk",
                 [](HeadlessWindowSystem& ws, const OpenBoxView& b) {
                   // The coordinates are relative to the box, so its window has to be named.
                   ws.Press(b.MidX(), b.MidY(), MouseButton::Left, 1, b.window)
                       .Release(b.MidX(), b.MidY(), MouseButton::Left, b.window);
                 }},
        BoxInput{"ClickFromCornerToCornerOfOk",
                 [](HeadlessWindowSystem& ws, const OpenBoxView& b) {
                   // Press and release need not meet at one point, only both hit the button. Right
                   // and Bottom are exclusive, hence the - 1 below: for Right 85 the last column
                   // inside is 84.
                   ws.Press(static_cast<int>(b.ok.Left), static_cast<int>(b.ok.Top), MouseButton::Left, 1,
                            b.window)
                       .Release(static_cast<int>(b.ok.Right) - 1, static_cast<int>(b.ok.Bottom) - 1,
                                MouseButton::Left, b.window);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

using BoxStaysTest = BoxInputTest;

TEST_P(BoxStaysTest, BoxStaysOpen) {
  ScriptInputToBox([&] {
    EXPECT_EQ(TopBoxText(), "Hallo");
    EXPECT_EQ(log_, (std::vector<std::string>{"open"}));
    // Closes the box once the checks are done, so that the blocked handler can return. It is
    // queued from here because the script has to judge the case's input first.
    ws_.KeyDown(vk::Return);
  });
  EXPECT_FALSE(Play());
  // A "closed" here, after the check above still found the box open, also shows that the queued
  // Return was taken.
  EXPECT_EQ(log_, (std::vector<std::string>{"open", "closed"}));
}

INSTANTIATE_TEST_SUITE_P(
    OtherInputs, BoxStaysTest,
    ::testing::Values(
        BoxInput{"Letter", [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.KeyDown('A'); }},
        BoxInput{"KeyUpOfEnter", [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.KeyUp(vk::Return); }},
        // Auto-repeats of a held Space keep the button down; only its release clicks.
        BoxInput{"HeldSpace",
                 [](HeadlessWindowSystem& ws, const OpenBoxView&) {
                   // No key-up follows, so the button is still held when the check runs; the
                   // Return queued there has to close the box all the same.
                   ws.KeyDown(vk::Space).KeyDown(vk::Space).KeyDown(vk::Space);
                 }},
        // Space went down before the box opened: its release clicks nothing.
        BoxInput{"KeyUpOfSpace", [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.KeyUp(vk::Space); }},
        BoxInput{"F4WithoutAlt", [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.KeyDown(vk::F4); }},
        BoxInput{"CtrlC",
                 [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.KeyDown('C', TShiftState::ssCtrl); }},
        BoxInput{"PressOnOkReleaseBeside",
                 [](HeadlessWindowSystem& ws, const OpenBoxView& b) {
                   // Right is the first column past the button, so the release misses by a single
                   // pixel at the same height as the press.
                   ws.Press(b.MidX(), b.MidY(), MouseButton::Left, 1, b.window)
                       .Release(static_cast<int>(b.ok.Right), b.MidY(), MouseButton::Left, b.window);
                 }},
        BoxInput{"PressBesideReleaseOnOk",
                 [](HeadlessWindowSystem& ws, const OpenBoxView& b) {
                   // One pixel left of the button. A click needs its press on the button too, even
                   // if the release lands there.
                   ws.Press(static_cast<int>(b.ok.Left) - 1, b.MidY(), MouseButton::Left, 1, b.window)
                       .Release(b.MidX(), b.MidY(), MouseButton::Left, b.window);
                 }},
        BoxInput{"RightClickOnOk",
                 [](HeadlessWindowSystem& ws, const OpenBoxView& b) {
                   // Position and order match the click that closes the box; only the mouse button
                   // differs.
                   ws.Press(b.MidX(), b.MidY(), MouseButton::Right, 1, b.window)
                       .Release(b.MidX(), b.MidY(), MouseButton::Right, b.window);
                 }},
        BoxInput{"ClickInTheFormWindow",
                 [](HeadlessWindowSystem& ws, const OpenBoxView& b) { ws.Click(b.MidX(), b.MidY()); }},
        BoxInput{"CloseBoxOfTheForm", [](HeadlessWindowSystem& ws, const OpenBoxView&) { ws.CloseBox(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A box another program destroyed counts as answered by its OK button, where
// its close box would cancel it.
TEST_F(MessageLoopTest, BoxDestroyedByAnotherProgramIsAnsweredWithOk) {
  std::vector<TModalResult> results;
  form_->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
    // One key-down runs both boxes in turn: the second is created after `Execute` of the first has
    // returned.
    for (const bool destroyed : {true, false}) {
      TMessageBox box(app_, "Kunoferch", destroyed ? "zerstört" : "geschlossen");
      box.Execute();
      // Read before the end of the iteration, where the box object is destroyed.
      results.push_back(box.ModalResult());
    }
  });
  // The destruction meets the first box and the close box the second, so the results must come in
  // the order Ok, Cancel.
  ws_.KeyDown('A').DestroyedByOthers(kFirstBoxWindow).CloseBox().Then([&] {
    EXPECT_EQ(results, (std::vector{TModalResult::Ok, TModalResult::Cancel}));
    EXPECT_TRUE(app_.OpenBoxes().empty());
    EXPECT_EQ(ws_.Windows().count(kFirstBoxWindow), 0u);
  });
  EXPECT_FALSE(Play());
  EXPECT_TRUE(ws_.ScriptDone());
}

// The form destroyed by another program ends the program as its close box
// does, also while a box is open.
class FormDestroyedTest : public MessageLoopTest, public ::testing::WithParamInterface<bool> {};

// In the case with a box, nothing in the script answers it. "closed" in the log therefore shows
// that the ending program released the box and let the waiting handler finish before `Play`
// returned.
TEST_P(FormDestroyedTest, EndsTheProgram) {
  const bool boxOpen = GetParam();
  if (boxOpen) {
    KeyOpensBox("Hallo");
    ws_.KeyDown('A');
  }
  ws_.DestroyedByOthers(kFormWindow);
  EXPECT_TRUE(Play());
  EXPECT_TRUE(app_.Terminated());
  EXPECT_TRUE(app_.OpenBoxes().empty());
  if (boxOpen) {
    EXPECT_EQ(log_, (std::vector<std::string>{"open", "closed"}));
  }
}

INSTANTIATE_TEST_SUITE_P(BoxOpenOrNot, FormDestroyedTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "UnderABox" : "WithoutABox"; });

TEST_F(MessageLoopTest, MouseCaptureEndsWhenTheButtonComesUpUnderABox) {
  // Held on the form, the button takes the capture; a key opens a box, the
  // button comes up over the form while the box is up. Tab afterwards is
  // used up by the key check again: the capture is gone.
  std::vector<Word> keys;
  form_->SetOnKeyDown([&](TObject*, Word& key, TShiftState) {
    keys.push_back(key);
    // Opens a box for B alone, so that C at the end reaches the handler without leaving another
    // box open.
    if (key == 'B') ShowMessage("Box");
  });
  ws_.Press(150, 100).KeyDown('B').Then([&] { EXPECT_EQ(TopBoxText(), "Box"); });
  ws_.Release(150, 100).Then([&] {
    EXPECT_EQ(TopBoxText(), "Box");
    // The form's own record and the window system's state are checked separately, since one could
    // be cleared without the other.
    EXPECT_FALSE(form_->HasCapture());
    EXPECT_FALSE(ws_.MouseCaptured());
  });
  ws_.KeyDown(vk::Return).KeyDown(vk::Tab).KeyDown('C');
  EXPECT_FALSE(Play());
  // Return went to the box. A capture left over would have let Tab through, giving B, Tab, C; the
  // C shows that keys still reach the form.
  EXPECT_EQ(keys, (std::vector<Word>{'B', 'C'}));
}

// The literals are split after \xdf because the next letter, e, is a hex digit and would be read
// as part of the escape.
TEST_F(MessageLoopTest, CtrlCCopiesTheBoxText) {
  // Texts are code page 1252; the clipboard gets UTF-8.
  KeyOpensBox("Gr\xfc\xdf"
              "e zum Kopieren");
  // The first key opens the box; a C without Ctrl must leave the clipboard empty.
  ws_.KeyDown('A').KeyDown('C').Then([&] { EXPECT_EQ(ws_.Clipboard(), ""); });
  ws_.KeyDown('C', TShiftState::ssCtrl).Then([&] {
    // Each of the two non-ASCII bytes becomes two: 0xFC turns into C3 BC and 0xDF into C3 9F.
    EXPECT_EQ(ws_.Clipboard(), "Gr\xc3\xbc\xc3\x9f"
                               "e zum Kopieren");
    EXPECT_EQ(TopBoxText(), "Gr\xfc\xdf"
                            "e zum Kopieren");
  });
  ws_.KeyDown(vk::Return);
  EXPECT_FALSE(Play());
}

// A program whose title differs from the form's caption.
class TitledMessageLoopTest : public MessageLoopTest {
 protected:
  // The title is derived from the file name: KUNO.EXE loses its extension and all but its first
  // letter is lowered, giving "Kuno".
  TitledMessageLoopTest() : MessageLoopTest("/opt/spiele/KUNO.EXE") {}
};

// While a box is up, the form sees no key-down, click or activation, and the
// box's window, a dialog, carries the application title.
TEST_F(TitledMessageLoopTest, BoxBlocksTheFormAndCarriesTheApplicationTitle) {
  int activations = 0;
  int clicks = 0;
  form_->SetOnActivate([&](TObject*) { ++activations; });
  // Covers (0, 0) to (50, 50) on the form, so the clicks at (10, 10) below land on it.
  AddImage("Picture", 0, 0, 50, 50, SolidBitmap(50, 50, RGB(1, 1, 1)))->SetOnClick([&](TObject*) {
    ++clicks;
  });
  KeyOpensBox("Modal");
  ws_.KeyDown('A').Then([&] {
    const auto& options = ws_.WindowById(kFirstBoxWindow).Options;
    EXPECT_EQ(options.Title, "Kuno");
    EXPECT_EQ(options.ModalFor, kFormWindow);
    EXPECT_TRUE(options.Dialog);
    EXPECT_FALSE(ws_.WindowById(kFormWindow).Options.Dialog);
    EXPECT_EQ(ws_.Focused(), kFirstBoxWindow);
  });
  // Tries a key, a click and an activation on the blocked form. A key that got through would add a
  // second "open" to the log.
  ws_.KeyDown('B').Click(10, 10).Activate(kFormWindow).Then([&] {
    EXPECT_EQ(TopBoxText(), "Modal");
    EXPECT_EQ(log_, (std::vector<std::string>{"open"}));
    EXPECT_EQ(clicks, 0);
    // The one activation is the form's ordinary one; the scripted `Activate` under the box must
    // not add another.
    EXPECT_EQ(activations, 1);
  });
  // The same click counts once the box is closed, which proves that the earlier one was held back
  // by the box and did not simply miss the picture.
  ws_.KeyDown(vk::Return).Click(10, 10).Then([&] { EXPECT_EQ(clicks, 1); });
  EXPECT_FALSE(Play());
}

TEST_F(MessageLoopTest, CloseReturnsAtOnceAndEndsTheLoopOnItsNextTurn) {
  form_->SetOnKeyDown([&](TObject*, Word& key, TShiftState) {
    // Logs the key as a one-letter string, so 65 appears as "A" and a handled B would be seen.
    log_.push_back(std::string(1, static_cast<char>(key)));
    form_->Close();
    // Only the loop that takes the quit request ends the program.
    EXPECT_FALSE(app_.Terminated());
    log_.push_back("after Close");
  });
  // B is queued behind A, yet the quit request made while handling A has to win over it.
  ws_.KeyDown('A').KeyDown('B');
  EXPECT_TRUE(Play());
  EXPECT_TRUE(app_.Terminated());
  EXPECT_EQ(log_, (std::vector<std::string>{"A", "after Close"}));
  EXPECT_FALSE(ws_.ScriptDone());  // B was never taken
}

TEST_F(MessageLoopTest, BoxOpenedAfterCloseClosesByItself) {
  form_->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
    form_->Close();
    // The script holds no answer for this box, so "returned" can be logged only if the pending
    // quit request closes it.
    ShowMessage("Auf Wiedersehen");
    log_.push_back("returned");
  });
  ws_.KeyDown('A');
  EXPECT_TRUE(Play());
  EXPECT_EQ(log_, (std::vector<std::string>{"returned"}));
  EXPECT_TRUE(app_.OpenBoxes().empty());
  EXPECT_EQ(ws_.Windows().count(kFirstBoxWindow), 0u);
}

TEST_F(MessageLoopTest, ClosingTwiceEndsTheProgramOnceAfterTheHandler) {
  form_->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
    ShowMessage("erste");
    log_.push_back("first answered");
    form_->Close();
    ShowMessage("zweite");
    log_.push_back("second box gone");
    form_->Close();
    ShowMessage("dritte");
    log_.push_back("end of handler");
  });
  ws_.KeyDown('A');
  // Only the first box gets an answer. The second and third open after a `Close` and must go by
  // themselves, without using up the B.
  Answer("erste").KeyDown('B');
  EXPECT_TRUE(Play());
  EXPECT_EQ(log_, (std::vector<std::string>{"first answered", "second box gone", "end of handler"}));
  EXPECT_FALSE(ws_.ScriptDone());  // B was never taken
}

struct FullStopCase {
  const char* message;
  // The full stop is byte 0x2E. "!" (0x21), "-" (0x2D) and the space (0x20) lie at or before it
  // and get none; "/" (0x2F), "7" (0x37) and "?" (0x3F) do. The last case needs the unsigned
  // comparison: 0xDF is 223, but as a signed char it would be -33 and lose its stop.
  const char* shown;
};
// The quotes make an empty message or a trailing space visible in the test output.
void PrintTo(const FullStopCase& c, std::ostream* os) {
  *os << '"' << c.message << "\" -> \"" << c.shown << '"';
}

class ErrorBoxTest : public MessageLoopTest, public ::testing::WithParamInterface<FullStopCase> {};

TEST_P(ErrorBoxTest, FailureShowsTheErrorBoxAndTheNextKeyRunsTheHandlerAgain) {
  int calls = 0;
  form_->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
    ++calls;
    throw std::runtime_error(GetParam().message);
  });
  const auto expectErrorBox = [&] {
    // Leaves the lambda unless exactly one box is open, which keeps the `back()` calls below
    // valid.
    ASSERT_EQ(app_.OpenBoxes().size(), 1u);
    EXPECT_EQ(app_.OpenBoxes().back()->Text(), GetParam().shown);
    EXPECT_EQ(app_.OpenBoxes().back()->Icon(), BoxIcon::Error);
    EXPECT_EQ(app_.OpenBoxes().back()->Caption(), app_.Title());
  };
  ws_.KeyDown('A').Then(expectErrorBox).KeyDown(vk::Return);
  ExpectNoBox();
  // The same key again: a handler that has thrown stays attached, so its second failure brings a
  // new box, and `calls` ends at 2.
  ws_.KeyDown('A').Then(expectErrorBox).KeyDown(vk::Return);
  EXPECT_FALSE(Play());
  EXPECT_EQ(calls, 2);
}

// A full stop follows unless the text is empty or ends in a byte at or
// before "." in unsigned order.
INSTANTIATE_TEST_SUITE_P(FullStopRule, ErrorBoxTest,
                         ::testing::Values(FullStopCase{"Fehler", "Fehler."},
                                           FullStopCase{"Fehler.", "Fehler."}, FullStopCase{"Halt!", "Halt!"},
                                           FullStopCase{"Wirklich?", "Wirklich?."},
                                           FullStopCase{"Nummer 7", "Nummer 7."}, FullStopCase{"", ""},
                                           FullStopCase{"Strich-", "Strich-"},
                                           FullStopCase{"Pfad/", "Pfad/."}, FullStopCase{"Ende ", "Ende "},
                                           FullStopCase{"Ma\xdf", "Ma\xdf."}));

TEST_F(MessageLoopTest, AbortIsDroppedSilently) {
  int calls = 0;
  form_->SetOnKeyDown([&](TObject*, Word&, TShiftState) {
    ++calls;
    throw EAbort();
  });
  // The press on the form holds the mouse capture; the abort ends it.
  ws_.Press(150, 100).KeyDown('A').Wait(10ms).Then([&] {
    EXPECT_TRUE(app_.OpenBoxes().empty());
    EXPECT_FALSE(ws_.MouseCaptured());
    EXPECT_FALSE(form_->HasCapture());
  });
  // A second abort, now without a press before it. `calls` reaching 2 shows that the handler did
  // run both times, so the missing box is not due to a lost key.
  ws_.KeyDown('A').Wait(10ms);
  ExpectNoBox();
  EXPECT_FALSE(Play());
  EXPECT_EQ(calls, 2);
}

struct KeyRoutingCase {
  const char* name;
  std::function<void(HeadlessWindowSystem&)> script;
  // The exact calls expected, in order; an empty list means that no key-down may reach the
  // handler.
  std::vector<std::pair<Word, std::uint8_t>> handled;  // key and shift bits
  // What `Play` must return: true only for the case in which Alt+F4 ends the program.
  bool ends;
};
void PrintTo(const KeyRoutingCase& c, std::ostream* os) { *os << c.name; }

class KeyRoutingTest : public MessageLoopTest, public ::testing::WithParamInterface<KeyRoutingCase> {};

TEST_P(KeyRoutingTest, KeyDownsReachOnKeyDown) {
  RecordKeys();
  GetParam().script(ws_);
  EXPECT_EQ(Play(), GetParam().ends);
  std::vector<KeyCall> expected;
  // The pairs are turned into the recorder's own type so that the two lists can be compared whole;
  // a missing, extra or reordered call fails.
  for (const auto& [key, shift] : GetParam().handled) expected.push_back({key, shift});
  EXPECT_EQ(keys_, expected);
}

// Plain bytes serve both as shift states for the script and as the expected bits in the table.
constexpr std::uint8_t kShift = TShiftState::ssShift;
constexpr std::uint8_t kAlt = TShiftState::ssAlt;
constexpr std::uint8_t kCtrl = TShiftState::ssCtrl;

// Tab and Shift+Tab are used up before the handler unless the form holds the mouse capture, while
// Ctrl+Tab passes. Alt+F4 reaches the handler first and then closes the form, so the X behind it
// is not handled.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRoutingTest,
    ::testing::Values(
        KeyRoutingCase{"Tab", [](HeadlessWindowSystem& ws) { ws.KeyDown(vk::Tab); }, {}, false},
        KeyRoutingCase{"ShiftTab", [](HeadlessWindowSystem& ws) { ws.KeyDown(vk::Tab, kShift); }, {}, false},
        KeyRoutingCase{
            "TabWithCapture",
            [](HeadlessWindowSystem& ws) { ws.Press(150, 100).KeyDown(vk::Tab).KeyDown(vk::Tab, kShift); },
            {{vk::Tab, 0}, {vk::Tab, kShift}},
            false},
        KeyRoutingCase{"TabAfterRelease",
                       [](HeadlessWindowSystem& ws) { ws.Click(150, 100).KeyDown(vk::Tab); },
                       {},
                       false},
        KeyRoutingCase{"CtrlTab",
                       [](HeadlessWindowSystem& ws) { ws.KeyDown(vk::Tab, kCtrl); },
                       {{vk::Tab, kCtrl}},
                       false},
        KeyRoutingCase{
            "AltF4",
            [](HeadlessWindowSystem& ws) { ws.KeyDown(vk::Menu, kAlt).KeyDown(vk::F4, kAlt).KeyDown('X'); },
            {{vk::Menu, kAlt}, {vk::F4, kAlt}},
            true},
        KeyRoutingCase{"F4Alone", [](HeadlessWindowSystem& ws) { ws.KeyDown(vk::F4); }, {{vk::F4, 0}}, false},
        KeyRoutingCase{"KeyUps",
                       [](HeadlessWindowSystem& ws) { ws.KeyUp('A').KeyUp(vk::Return).KeyUp(vk::F4, kAlt); },
                       {},
                       false},
        KeyRoutingCase{"RepeatedKeyDowns",
                       [](HeadlessWindowSystem& ws) {
                         // Each repeat is a call of its own, and the key-up adds none: three
                         // entries from four inputs.
                         ws.KeyDown(vk::Right).KeyDown(vk::Right).KeyDown(vk::Right).KeyUp(vk::Right);
                       },
                       {{vk::Right, 0}, {vk::Right, 0}, {vk::Right, 0}},
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageLoopTest, AltF4DoesNotCloseWhenTheHandlerClearsTheKey) {
  // The key is passed by reference and looked at again after the handler, so setting it to 0 takes
  // Alt+F4 away from the closing rule.
  form_->SetOnKeyDown([](TObject*, Word& key, TShiftState) {
    if (key == vk::F4) key = 0;
  });
  ws_.KeyDown(vk::F4, TShiftState::ssAlt);
  EXPECT_FALSE(Play());
  EXPECT_FALSE(app_.Terminated());
}

TEST(ApplicationTitleTest, TitleComesFromTheProgramFileName) {
  // File names are bytes, read as UTF-8; titles are UTF-8.
  const std::string longName = "A" + std::string(299, 'B');
  std::string umlauts;
  // 300 characters but 600 bytes, to show that the limit of 255 counts characters: the expected
  // title is 510 bytes long.
  for (int i = 0; i < 300; ++i) umlauts += "\xc3\x9c";  // Ü
  std::string loweredUmlauts = "\xc3\x9c";
  // Starts at 1 because the capital already in the string is the first of the 255; the first
  // character keeps its case.
  for (int i = 1; i < 255; ++i) loweredUmlauts += "\xc3\xbc";  // ü
  // The title is the last path component up to its first dot, so ".versteckt" gives an empty one
  // and a dot in a directory name cuts nothing. The first character stays as it is and the rest is
  // lowered. Each byte of an invalid sequence becomes its own U+FFFD (EF BF BD): C0 AF gives two,
  // ED A0 80 three.
  const struct {
    std::string path;
    std::string title;
  } kCases[] = {
      {"/x/SPIEL.EXE", "Spiel"},
      {"/x/mein.spiel.exe", "mein"},
      {"/usr/games/Kunoferch", "Kunoferch"},
      {"GAME", "Game"},
      {"/x.y/GAME", "Game"},
      {"/x/GR\xc3\x9cNZEUG.x", "Gr\xc3\xbcnzeug"},
      {"/x/\xc3\x84PFEL", "\xc3\x84pfel"},
      {"/x/\xce\xa3\xce\x9f\xce\xa6\xce\x99\xce\x91", "\xce\xa3\xce\xbf\xcf\x86\xce\xb9\xce\xb1"},
      {"/x/1234.exe", "1234"},
      {"/x/.versteckt", ""},
      {"/x/", ""},
      {"/x/Mein SPIEL.exe", "Mein spiel"},
      // A stray byte, a truncated sequence, an overlong "/", an encoded surrogate.
      {"/x/A\xff"
       "B\xc3",
       "A\xef\xbf\xbd"
       "b\xef\xbf\xbd"},
      {"/x/Z\xc0\xafZ", "Z\xef\xbf\xbd\xef\xbf\xbdz"},
      {"/x/Q\xed\xa0\x80", "Q\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"/x/" + longName, "A" + std::string(254, 'b')},
      {"/x/" + umlauts + ".exe", loweredUmlauts},
  };
  // The path is added to the message because all cases share this one expectation.
  for (const auto& c : kCases) EXPECT_EQ(ApplicationTitleFromPath(c.path), c.title) << c.path;
}

}  // namespace
