// The beam timer: the beam stays wide until the running period ends.
#include "tests/support/GameFixture.h"

namespace {
auto BeamWidthIs(std::int32_t width) {
  return [width] { EXPECT_EQ(Form1->Image6->Width(), width); };
}
}  // namespace

TEST_F(GameTest, NoTicksBeforeTheFirstShot) {
  Keys(vk::Right, 3).Wait(5000ms).Then([] {
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_FALSE(Form1->Timer1->Deadline().has_value());
  });
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, FirstShotStaysWideForOneFullPeriod) {
  ws_.KeyDown(vk::Space).Then(BeamWidthIs(70));
  ws_.Wait(999ms).Then(BeamWidthIs(70));
  ws_.Wait(1ms).Then(BeamWidthIs(1));
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, ASecondShotDoesNotPutOffTheTick) {
  ws_.KeyDown(vk::Space);
  ws_.Wait(600ms).KeyDown(vk::Space).Then(BeamWidthIs(70));
  ws_.Wait(399ms).Then(BeamWidthIs(70));
  ws_.Wait(1ms).Then(BeamWidthIs(1));
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, TheTimerKeepsTickingOnceASecond) {
  ws_.KeyDown(vk::Space);
  // A shot just after a tick stays wide nearly a full period, one just
  // before a tick only briefly.
  ws_.Wait(1001ms).KeyDown(vk::Space).Wait(998ms).Then(BeamWidthIs(70));
  ws_.Wait(1ms).Then(BeamWidthIs(1));
  ws_.Wait(999ms).KeyDown(vk::Space).Then(BeamWidthIs(70));
  ws_.Wait(1ms).Then(BeamWidthIs(1));
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, ATickWhileARemarkIsUpShrinksTheBeamBehindIt) {
  ws_.KeyDown(vk::Space).Click(50, 100);
  ws_.Wait(1000ms).Then(BeamWidthIs(1));
  Answer(texts::kHeroRemark);
  EXPECT_FALSE(Play());
}
