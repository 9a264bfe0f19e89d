// A form of buttons read from a stored layout and shown modally: the button
// control, its layout properties, and how ShowModal ends and gives the focus
// back.
#include <string>
#include <vector>

#include "tests/support/TestForm.h"
#include "toolkit/layout/FormBinder.h"
#include "toolkit/layout/LayoutReader.h"
#include "toolkit/widgets/TButton.h"

namespace {

// The form under test. Yes and No stay null until the layout is read and its two button headers
// are bound to them through AskTable. The form keeps its own record of clicks, so a test can tell
// an answer given through a button from one that ended the question without any click.
class TAskForm : public TForm {
 public:
  static constexpr const char* ClassName = "TAskForm";
  using TForm::TForm;
  TButton* Yes = nullptr;
  TButton* No = nullptr;
  std::vector<std::string> clicked;
  // Both buttons share this handler, so the sender's name is what tells them apart in the record.
  void Clicked(TObject* sender) { clicked.push_back(NameOf(sender)); }
};

// In the question's own coordinates Yes covers x 10 to 85 and No x 100 to 175, both y 20 to 43;
// the mouse points used further down depend on these numbers. Yes answers Enter through Default,
// and No answers Escape through Cancel.
constexpr const char* kAskLayout = "Ask: TAskForm\n"
                                   "  Caption = 'Frage'\n"
                                   "  Width = 208\n"
                                   "  Height = 106\n"
                                   "Yes: TButton\n"
                                   "  Left = 10\n"
                                   "  Top = 20\n"
                                   "  Width = 75\n"
                                   "  Height = 23\n"
                                   "  Caption = 'Ja'\n"
                                   "  Default = True\n"
                                   "  ModalResult = mrOk\n"
                                   "  OnClick = Clicked\n"
                                   "No: TButton\n"
                                   "  Left = 100\n"
                                   "  Top = 20\n"
                                   "  Width = 75\n"
                                   "  Height = 23\n"
                                   "  Caption = 'Nein'\n"
                                   "  Cancel = True\n"
                                   "  ModalResult = mrCancel\n"
                                   "  OnClick = Clicked\n";

// Ties the names written in kAskLayout to members of TAskForm. A button or handler added to the
// layout needs its entry here too, spelled the same. The table is a local static, so it is built
// on the first call and the returned reference stays valid afterwards.
const MethodTable<TAskForm>& AskTable() {
  using Table = MethodTable<TAskForm>;
  static const Table table({Table::Member("Yes", &TAskForm::Yes), Table::Member("No", &TAskForm::No)},
                           {{"Clicked", &TAskForm::Clicked}}, {});
  return table;
}

// The main form shows the question on any key; the answer is recorded.
class ModalFormTest : public TestFormApp {
 protected:
  // The question gets its window only when it is shown, after the main form has its own, and the
  // tests count on it having this id.
  static constexpr WindowId kAskWindow = 2;

  // The layout is registered before CreateForm because the form is built from it there: the
  // buttons already exist before any script is played.
  ModalFormTest() {
    RegisterFormLayout(TAskForm::ClassName, [](TForm& form) { ReadLayout(form, kAskLayout, AskTable()); });
    app_.CreateForm(ask_);
    // ShowModal returns only once the question has ended, so results_ stays empty while it is up,
    // and gets nothing if an exception leaves the call.
    form_->SetOnKeyDown([this](TObject*, Word&, TShiftState) { results_.push_back(ask_->ShowModal()); });
  }

  TAskForm* ask_ = nullptr;
  std::vector<TModalResult> results_;
};

TEST_F(ModalFormTest, TheLayoutBuildsTheButtons) {
  ASSERT_NE(ask_->Yes, nullptr);
  ASSERT_NE(ask_->No, nullptr);
  EXPECT_EQ(ask_->Yes->Caption(), "Ja");
  EXPECT_TRUE(ask_->Yes->Default());
  EXPECT_FALSE(ask_->Yes->Cancel());
  EXPECT_EQ(ask_->Yes->ModalResult(), TModalResult::Ok);
  EXPECT_TRUE(ask_->No->Cancel());
  EXPECT_EQ(ask_->No->ModalResult(), TModalResult::Cancel);
  // The sides are left, top, right and bottom: 100 + 75 = 175 and 20 + 23 = 43.
  EXPECT_EQ(ask_->No->BoundsRect(), (TRect{100, 20, 175, 43}));
  // Only the main form has a window before it is shown.
  EXPECT_FALSE(ask_->Handle());
}

// One way to end the question and what must come of it. The input function only queues script
// steps; they run later, in Play. An empty clicked list means that the question ended without a
// button's OnClick.
struct Answer {
  const char* name;
  std::function<void(HeadlessWindowSystem&)> input;  // to the open question
  TModalResult result;
  std::vector<std::string> clicked;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class AnswerTest : public ModalFormTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(AnswerTest, EndsTheModalLoopAndGivesTheFocusBack) {
  // This check runs inside the key handler's ShowModal call, while the main form is still waiting
  // for its result.
  ws_.KeyDown('A').Then([&] {
    EXPECT_TRUE(ws_.WindowById(kAskWindow).Shown);
    EXPECT_EQ(ws_.Focused(), kAskWindow);
    EXPECT_EQ(app_.Loop().FocusedRecord(), ask_);
    EXPECT_TRUE(results_.empty());
  });
  GetParam().input(ws_);
  ws_.Then([&] {
    EXPECT_EQ(results_, std::vector<TModalResult>{GetParam().result});
    EXPECT_EQ(ask_->clicked, GetParam().clicked);
    EXPECT_EQ(ws_.Windows().count(kAskWindow), 0u);
    EXPECT_EQ(ws_.Focused(), kFormWindow);
    EXPECT_EQ(app_.Loop().FocusedRecord(), form_);
  });
  EXPECT_FALSE(Play());
  // The expectations above sit in queued steps, so the test also asks that the script was played
  // to its end.
  EXPECT_TRUE(ws_.ScriptDone());
}

// The parameter table stands outside the fixture and cannot reach its protected kAskWindow, so the
// id is repeated here; the two must stay equal.
constexpr WindowId kAsk = 2;
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    ::testing::Values(
        Answer{"EnterClicksTheDefault",
               [](HeadlessWindowSystem& ws) { ws.KeyDown(vk::Return); },
               TModalResult::Ok,
               {"Yes"}},
        Answer{"EscapeClicksTheCancel",
               [](HeadlessWindowSystem& ws) { ws.KeyDown(vk::Escape); },
               TModalResult::Cancel,
               {"No"}},
        Answer{"ClickOnYes",
               [](HeadlessWindowSystem& ws) {
                 ws.Press(30, 30, MouseButton::Left, 1, kAsk).Release(30, 30, MouseButton::Left, kAsk);
               },
               TModalResult::Ok,
               {"Yes"}},
        Answer{"ClickOnNo",
               [](HeadlessWindowSystem& ws) {
                 ws.Press(120, 30, MouseButton::Left, 1, kAsk).Release(120, 30, MouseButton::Left, kAsk);
               },
               TModalResult::Cancel,
               {"No"}},
        // Pressed on Yes, released on No: neither is clicked; then Enter.
        Answer{"PressOnYesReleaseOnNo",
               [](HeadlessWindowSystem& ws) {
                 // The question must still be open after this, or the Enter that follows could not
                 // give Ok with a single click on Yes.
                 ws.Press(30, 30, MouseButton::Left, 1, kAsk).Release(120, 30, MouseButton::Left, kAsk);
                 ws.KeyDown(vk::Return);
               },
               TModalResult::Ok,
               {"Yes"}},
        Answer{"CloseBox", [](HeadlessWindowSystem& ws) { ws.CloseBox(); }, TModalResult::Cancel, {}},
        Answer{"AltF4",
               [](HeadlessWindowSystem& ws) { ws.KeyDown(vk::F4, TShiftState::ssAlt); },
               TModalResult::Cancel,
               {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalFormTest, TheMainFormTakesNoInputWhileTheQuestionIsUp) {
  ws_.KeyDown('A').Then([&] { EXPECT_EQ(ws_.Focused(), kAskWindow); });
  // Keys go to the focused question; a click on the main form goes nowhere.
  ws_.Click(150, 100).Activate(kFormWindow).Then([&] {
    EXPECT_EQ(ws_.Focused(), kAskWindow);
    EXPECT_TRUE(results_.empty());
  });
  ws_.KeyDown(vk::Return).Then([&] { EXPECT_EQ(results_.size(), 1u); });
  EXPECT_FALSE(Play());
}

// With no result to push, results_ stays empty, yet the window must be gone and the focus back, so
// ShowModal has to tidy up while the exception passes through it as well.
TEST_F(ModalFormTest, LeavingTheLoopByAnExceptionStillGivesTheFocusBack) {
  // The script ends while the question is up: its end is thrown out of the loop.
  ws_.KeyDown('A');
  EXPECT_FALSE(Play());
  EXPECT_TRUE(results_.empty());
  EXPECT_EQ(ws_.Windows().count(kAskWindow), 0u);
  EXPECT_EQ(app_.Loop().FocusedRecord(), form_);
  EXPECT_EQ(ws_.Focused(), kFormWindow);
}

}  // namespace
