// Scroll bars of the game window: they come and go with the controls'
// extent, and scrolling moves every control.
#include "tests/support/GameFixture.h"

namespace {
struct Bars {
  bool horizontal, vertical;
  bool operator==(const Bars&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bars& b) {
  return os << "{h " << b.horizontal << ", v " << b.vertical << "}";
}
Bars BarsNow() { return {Form1->HorzScrollBar().Visible(), Form1->VertScrollBar().Visible()}; }
auto BarsAre(Bars expected) {
  return [expected] { EXPECT_EQ(BarsNow(), expected); };
}
constexpr Bars kNone{false, false};
constexpr Bars kBoth{true, true};
}  // namespace

TEST_F(GameTest, HeroPastTheBottomBringsUpBothBarsAndBackRemovesThem) {
  ws_.Then(BarsAre(kNone));
  // Top 20 + 17 * 20 = 360: the bottom edge 481 still fits.
  Keys(vk::Down, 17).Then(BarsAre(kNone));
  // 380 + 121 = 501 passes 500; the vertical bar leaves 723 < 739 pixels of
  // width, so the horizontal bar comes too.
  ws_.KeyDown(vk::Down).Then(BarsAre(kBoth)).Then([] {
    EXPECT_EQ(Form1->ClientWidth(), 740 - ScrollBar::kThickness);
    EXPECT_EQ(Form1->ClientHeight(), 500 - ScrollBar::kThickness);
  });
  ws_.KeyDown(vk::Up).Then(BarsAre(kNone));
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, ControlsLeftOfOrAboveTheWindowBringUpNoBar) {
  ws_.Then([] {
    for (TImage* alien : {Form1->Image3, Form1->Image4, Form1->Image5}) alien->SetLeft(-200);
    Form1->Image2->SetTop(-500);
  });
  ws_.Then(BarsAre(kNone));
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, ScrollingMovesEveryControlAndShrinkingRangeScrollsBack) {
  Keys(vk::Down, 20);  // hero top 420, bottom 541: 58 past the 483 client rows
  ws_.Wheel(-10).Then([] {
    EXPECT_EQ(Form1->VertScrollBar().Position(), 58);
    EXPECT_EQ(Form1->Image1->Top(), -58);
    EXPECT_EQ(Form1->Image2->Top(), 420 - 58);
    EXPECT_EQ(Form1->Image5->Top(), 130 - 58);
    EXPECT_EQ(Form1->Image6->Top(), 440 - 58);
  });
  // The rules go on from the moved values: up to 342, and the range shrinks
  // by 20 below the position, so the view scrolls back by 20.
  ws_.KeyDown(vk::Up).Then([] {
    EXPECT_EQ(Form1->VertScrollBar().Position(), 38);
    EXPECT_EQ(Form1->Image2->Top(), 342 + 20);
  });
  // Up until everything fits again: the view scrolls back to the start.
  Keys(vk::Up, 4).Then(BarsAre(kNone)).Then([] {
    EXPECT_EQ(Form1->Image1->Top(), 0);
    EXPECT_EQ(Form1->Image2->Top(), 20 + 15 * 20);
  });
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, ScrollBarArrowsTrackAndThumbScroll) {
  Keys(vk::Right, 10);
  Keys(vk::Down, 20);
  // Clicks need the bar's geometry, so each check queues the next steps
  // once the bar is there; nothing else is queued after it.
  ws_.Then([this] {
    const TRect bar = Form1->VertScrollBar().Bounds();
    const int x = static_cast<int>(bar.Left + 8);
    ws_.Click(x, static_cast<int>(bar.Bottom - 4))  // the down arrow: one line
        .Then([] { EXPECT_EQ(Form1->VertScrollBar().Position(), 8); })
        .Click(x, static_cast<int>(bar.Top + 4))  // the up arrow
        .Then([] { EXPECT_EQ(Form1->VertScrollBar().Position(), 0); })
        .Click(x, static_cast<int>(bar.Bottom - 20))  // the track below the thumb: a page
        .Then([this] {
          EXPECT_EQ(Form1->VertScrollBar().Position(), Form1->VertScrollBar().MaxPosition());
          EXPECT_EQ(Form1->Image1->Top(), -Form1->VertScrollBar().MaxPosition());
          // Drag the thumb from its end back to the top.
          const TRect thumb = Form1->VertScrollBar().ThumbRect();
          const int tx = static_cast<int>(thumb.Left + 8);
          const int ty = static_cast<int>(thumb.Top + 2);
          ws_.Press(tx, ty).MoveMouse(tx, ty - 1000).Release(tx, ty - 1000).Then([] {
            EXPECT_EQ(Form1->VertScrollBar().Position(), 0);
            EXPECT_EQ(Form1->Image1->Top(), 0);
          });
          // Presses on the bars never reach a control, not even the background.
          ExpectNoBox();
        });
  });
  EXPECT_FALSE(Play());
}
