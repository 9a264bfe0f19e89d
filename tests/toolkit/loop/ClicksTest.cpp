// Mouse clicks on the form: which control a press goes to and when its
// release raises OnClick.
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TestForm.h"
#include "toolkit/loop/ClickCounter.h"

namespace {

// One mouse event of a gesture.
struct Mouse {
  bool press;
  int x;
  int y;
  MouseButton button = MouseButton::Left;
  int clicks = 1;
};

Mouse Press(int x, int y, MouseButton b = MouseButton::Left, int clicks = 1) {
  return {true, x, y, b, clicks};
}
Mouse Release(int x, int y, MouseButton b = MouseButton::Left) { return {false, x, y, b}; }

struct ClickCase {
  const char* name;
  std::vector<Mouse> gesture;
  std::vector<std::string> clicked;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// The form, front to back:
//   Under    (200, 10) 80 x 60   picture, created after the bar
//   Bar      (210, 20) 40 x 20   progress bar, no OnClick
//   Disabled ( 70, 20) 20 x 20   picture over Back, disabled
//   Hidden   ( 20, 20) 20 x 20   picture over Back, invisible
//   Front    ( 60, 60) 100 x 100 transparent picture, solid only in its
//                                top-left 10 x 10 corner
//   Back     ( 10, 10) 100 x 100 opaque picture
class ClicksTest : public TestFormApp, public ::testing::WithParamInterface<ClickCase> {
 protected:
  ClicksTest() {
    constexpr TColor kKey = RGB(0, 255, 0);
    std::vector<TColor> front(100 * 100, kKey);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) front[static_cast<std::size_t>(y * 100 + x)] = RGB(0, 0, 200);
    Clickable(AddImage("Back", 10, 10, 100, 100, SolidBitmap(100, 100, RGB(200, 0, 0))));
    Clickable(AddImage("Front", 60, 60, 100, 100, TBitmap(100, 100, front), /*transparent=*/true));
    Clickable(AddImage("Hidden", 20, 20, 20, 20, SolidBitmap(20, 20, 1)))->SetVisible(false);
    Clickable(AddImage("Disabled", 70, 20, 20, 20, SolidBitmap(20, 20, 2)))->SetEnabled(false);
    AddControl<TProgressBar>("Bar", 210, 20, 40, 20);
    Clickable(AddImage("Under", 200, 10, 80, 60, SolidBitmap(80, 60, 3)));
  }

  TControl* Clickable(TControl* control) {
    control->SetOnClick([this](TObject* sender) { clicked_.push_back(NameOf(sender)); });
    return control;
  }

  std::vector<std::string> clicked_;
};

TEST_P(ClicksTest, ReleaseInsideThePressedControlClicksIt) {
  for (const Mouse& m : GetParam().gesture) {
    if (m.press) ws_.Press(m.x, m.y, m.button, m.clicks);
    else ws_.Release(m.x, m.y, m.button);
  }
  EXPECT_FALSE(Play());
  EXPECT_EQ(clicked_, GetParam().clicked);
  EXPECT_FALSE(ws_.MouseCaptured());
}

using Names = std::vector<std::string>;
constexpr auto kRight = MouseButton::Right;
constexpr auto kMiddle = MouseButton::Middle;

INSTANTIATE_TEST_SUITE_P(
    Gestures, ClicksTest,
    ::testing::Values(
        ClickCase{"Back", {Press(30, 80), Release(30, 80)}, Names{"Back"}},
        ClickCase{"FrontOverBack", {Press(65, 65), Release(65, 65)}, Names{"Front"}},
        ClickCase{"TransparentPartOfFront", {Press(90, 90), Release(90, 90)}, Names{"Front"}},
        ClickCase{"FrontAlone", {Press(150, 150), Release(150, 150)}, Names{"Front"}},
        ClickCase{"EmptyForm", {Press(200, 150), Release(200, 150)}, Names{}},
        // The release needs only the pressed control's rectangle, whatever lies on top.
        ClickCase{"ReleaseUnderFront", {Press(30, 80), Release(90, 90)}, Names{"Back"}},
        ClickCase{"ReleaseAtLastPixel", {Press(30, 80), Release(109, 109)}, Names{"Back"}},
        ClickCase{"ReleaseJustOutside", {Press(30, 80), Release(110, 80)}, Names{}},
        ClickCase{"ReleaseOnOtherControl", {Press(90, 90), Release(30, 80)}, Names{}},
        ClickCase{"ReleaseOnEmptyForm", {Press(30, 80), Release(200, 150)}, Names{}},
        ClickCase{"PressOnEmptyForm", {Press(200, 150), Release(30, 80)}, Names{}},
        ClickCase{
            "SecondPressOfDoubleClick", {Press(30, 80, MouseButton::Left, 2), Release(30, 80)}, Names{}},
        ClickCase{"DoubleClick",
                  {Press(30, 80), Release(30, 80), Press(30, 80, MouseButton::Left, 2), Release(30, 80)},
                  Names{"Back"}},
        ClickCase{"RightButton", {Press(30, 80, kRight), Release(30, 80, kRight)}, Names{}},
        ClickCase{"MiddleButton", {Press(30, 80, kMiddle), Release(30, 80, kMiddle)}, Names{}},
        ClickCase{"RightReleaseEndsNothing",
                  {Press(30, 80), Release(30, 80, kRight), Release(30, 80)},
                  Names{"Back"}},
        ClickCase{"BarOverPicture", {Press(220, 30), Release(220, 30)}, Names{}},
        ClickCase{"PressOnBarReleaseOnPicture", {Press(220, 30), Release(205, 65)}, Names{}},
        ClickCase{"PictureBesideBar", {Press(205, 65), Release(205, 65)}, Names{"Under"}},
        ClickCase{"HiddenControlSkipped", {Press(25, 25), Release(25, 25)}, Names{"Back"}},
        ClickCase{"DisabledControlSkipped", {Press(75, 25), Release(75, 25)}, Names{"Back"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Presses the window system leaves uncounted (Clicks 0) are counted by the
// toolkit: a quick second press on the same spot is a double click.
using UncountedPressTest = TestFormApp;

TEST_F(UncountedPressTest, UncountedPressesAreCountedByTheToolkit) {
  int clicks = 0;
  AddImage("Picture", 10, 10, 50, 50, SolidBitmap(50, 50, RGB(200, 0, 0)))->SetOnClick([&](TObject*) {
    ++clicks;
  });
  ws_.Press(20, 20, MouseButton::Left, 0).Release(20, 20).Then([&] { EXPECT_EQ(clicks, 1); });
  // Too late for a double click: a click of its own.
  ws_.Wait(ClickCounter::kDoubleClickTime + 1ms).Press(20, 20, MouseButton::Left, 0).Release(20, 20);
  ws_.Then([&] { EXPECT_EQ(clicks, 2); });
  // Soon enough and close enough: the second press of a double click.
  ws_.Wait(100ms).Press(21, 20, MouseButton::Left, 0).Release(21, 20).Then([&] { EXPECT_EQ(clicks, 2); });
  EXPECT_FALSE(Play());
}

struct PressCase {
  const char* name;
  RawEvent second;  // after a left press in window 1 at (100, 100) at 1000 ms
  int clicks;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

RawEvent PressAt(WindowId window, MouseButton button, int x, int y, Millis time) {
  return {
      .kind = RawEvent::Kind::MouseDown, .Window = window, .Button = button, .X = x, .Y = y, .Time = time};
}

class ClickCounterTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(ClickCounterTest, SecondPressContinuesTheSeriesOnlyWhenItRepeatsTheFirst) {
  ClickCounter counter;
  EXPECT_EQ(counter.Press(PressAt(1, MouseButton::Left, 100, 100, 1000ms)), 1);
  EXPECT_EQ(counter.Press(GetParam().second), GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ClickCounterTest,
    ::testing::Values(PressCase{"SameSpotSoon", PressAt(1, MouseButton::Left, 100, 100, 1300ms), 2},
                      PressCase{"AtTheTimeLimit", PressAt(1, MouseButton::Left, 100, 100, 1500ms), 2},
                      PressCase{"TooLate", PressAt(1, MouseButton::Left, 100, 100, 1501ms), 1},
                      PressCase{"WithinTheSlop", PressAt(1, MouseButton::Left, 104, 96, 1100ms), 2},
                      PressCase{"TooFar", PressAt(1, MouseButton::Left, 105, 100, 1100ms), 1},
                      PressCase{"OtherWindow", PressAt(2, MouseButton::Left, 100, 100, 1100ms), 1},
                      PressCase{"OtherButton", PressAt(1, MouseButton::Right, 100, 100, 1100ms), 1},
                      PressCase{"ClockWentBack", PressAt(1, MouseButton::Left, 100, 100, 900ms), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClickCounter, ATripleClickCountsThree) {
  ClickCounter counter;
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(counter.Press(PressAt(1, MouseButton::Left, 5, 5, Millis{100 * i})), i);
}
