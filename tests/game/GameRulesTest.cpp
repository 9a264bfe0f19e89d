// The key step: movement, the beam, contacts, hits and the end of the game,
// played through the scripted window system from the start layout.
#include <climits>

#include "game/Rules.h"
#include "tests/support/GameFixture.h"

namespace {

struct Aliens {
  std::int32_t first, second, third;
  // Compares all three positions at once, which is what lets EXPECT_EQ take whole Aliens values.
  bool operator==(const Aliens&) const = default;
};

// Must stay in the namespace of Aliens, where argument-dependent lookup finds it; GoogleTest then
// prints the three positions on a failure instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Aliens& a) {
  return os << "{" << a.first << ", " << a.second << ", " << a.third << "}";
}

// Reads the form at the moment of the call, so a check of a scripted step has to call it inside
// that step's Then.
Aliens AliensNow() { return {Form1->Image3->Left(), Form1->Image4->Left(), Form1->Image5->Left()}; }

// Sets only the x positions. No key step runs here; the new places take effect with the next key.
void PlaceAliens(const Aliens& a) {
  Form1->Image3->SetLeft(a.first);
  Form1->Image4->SetLeft(a.second);
  Form1->Image5->SetLeft(a.third);
}

constexpr Aliens kStartAliens{550, 570, 290};
constexpr std::int32_t kOff = rules::kOffBoardX;

}  // namespace

TEST_F(GameTest, StartStateIsTheStoredLayout) {
  ExpectNoBox().Then([] {
    EXPECT_EQ(Form1->Image2->Left(), 40);
    EXPECT_EQ(Form1->Image2->Top(), 20);
    EXPECT_EQ(Form1->Image6->Left(), 110);
    EXPECT_EQ(Form1->Image6->Top(), 40);
    EXPECT_EQ(Form1->Image6->Width(), 1);
    EXPECT_EQ(AliensNow(), kStartAliens);
    EXPECT_EQ(Form1->ProgressBar1->Position(), rules::kStartLives);
    EXPECT_EQ(Form1->ProgressBar1->Max(), rules::kStartLives);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), rules::kBeamTimerPeriodMs);
  });
  EXPECT_FALSE(Play());
}

// A step is 10 across and 20 down: left, right, right takes x from 40 to 50, and down, down, up
// takes y from 20 to 40. The beam sits 70 right of the hero and 20 below his top, hence 120 and
// 60. The first and the last vertical or leftward keys carry Shift+Ctrl and must count like plain
// ones.
TEST_F(GameTest, ArrowsMoveTheHeroAndTheBeamFollowsWhateverTheModifiers) {
  const TShiftState shiftCtrl = TShiftState::ssShift | TShiftState::ssCtrl;
  ws_.KeyDown(vk::Down, shiftCtrl).KeyDown(vk::Down).KeyDown(vk::Up).KeyDown(vk::Left, shiftCtrl);
  ws_.KeyDown(vk::Right).KeyDown(vk::Right).Then([] {
    EXPECT_EQ(Form1->Image2->Left(), 50);
    EXPECT_EQ(Form1->Image2->Top(), 40);
    EXPECT_EQ(Form1->Image6->Left(), 120);
    EXPECT_EQ(Form1->Image6->Top(), 60);
    EXPECT_EQ(Form1->Image6->Width(), 1);
  });
  EXPECT_FALSE(Play());
}

// Eleven steps bring the hero from 40 to 150 and the beam to 220. Fired, it is 70 wide and ends at
// 290, exactly the third alien's left edge, the nearest place that hits it.
TEST_F(GameTest, ElevenRightsAndASpaceKnockOutTheThirdAlien) {
  Keys(vk::Right, 11).Then([] {
    EXPECT_EQ(Form1->Image2->Left(), 150);
    EXPECT_EQ(AliensNow(), kStartAliens);
  });
  ws_.KeyDown(vk::Space).Then([] {
    EXPECT_EQ(Form1->Image6->Left(), 220);
    EXPECT_EQ(Form1->Image6->Width(), 70);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(AliensNow(), (Aliens{550, 570, kOff}));
  });
  ExpectNoBox();
  EXPECT_FALSE(Play());
}

// Eight steps put the hero at 120, so the shot spans 190 to 260. No time passes between the keys,
// so no tick narrows the beam and each later step carries it 10 further until its end reaches 290.
TEST_F(GameTest, AMissedShotStillHitsWhileTheBeamIsWide) {
  auto thirdAlienAt = [](std::int32_t x) {
    // Captures x by value because the returned check outlives the call and its parameter.
    return [x] { EXPECT_EQ(Form1->Image5->Left(), x) << "hero at " << Form1->Image2->Left(); };
  };
  Keys(vk::Right, 8).KeyDown(vk::Space).Then(thirdAlienAt(290));  // right end 260
  ws_.KeyDown(vk::Right).Then(thirdAlienAt(290));                 // 270
  ws_.KeyDown(vk::Right).Then(thirdAlienAt(290));                 // 280
  ws_.KeyDown(vk::Right).Then(thirdAlienAt(kOff));                // 290: hit
  EXPECT_FALSE(Play());
}

// Hits with the beam 70 wide: a Space with the hero at `heroX`.
struct HitCase {
  std::int32_t heroX;
  Aliens before;
  Aliens after;
};

void PrintTo(const HitCase& c, std::ostream* os) {
  *os << "hero " << c.heroX << ", aliens " << c.before << " -> " << c.after;
}

class HitPlaces : public GameTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitPlaces, SpaceAtHeroX) {
  const HitCase c = GetParam();
  ws_.Then([&] {
    PlaceAliens(c.before);
    Form1->Image2->SetLeft(c.heroX);
  });
  ws_.KeyDown(vk::Space).Then([&] { EXPECT_EQ(AliensNow(), c.after); });
  ExpectNoBox();
  EXPECT_FALSE(Play());
}

// A wide beam's right end is heroX + 140, and that end decides a hit. The first alien at 550 is
// hit for ends 550 to 590 (heroX 410 to 450) and missed at 600. The end 570, from heroX 430, is
// the odd one: it sends that alien to 0 rather than off the board. Cases just outside each range
// pin its edges where they are known.
std::vector<HitCase> HitCases() {
  std::vector<HitCase> cases;
  // Third alien at 290: hits from 150 to 220; 230 reaches 370 and misses.
  for (std::int32_t x = 150; x <= 220; x += 10) cases.push_back({x, kStartAliens, {550, 570, kOff}});
  cases.push_back({230, kStartAliens, kStartAliens});
  cases.push_back({140, kStartAliens, kStartAliens});
  // First alien at 550 (second moved away): off the board, but 0 from 430.
  for (std::int32_t x : {410, 420, 440, 450}) cases.push_back({x, {550, kOff, 290}, {kOff, kOff, 290}});
  cases.push_back({430, {550, kOff, 290}, {0, kOff, 290}});
  cases.push_back({460, {550, kOff, 290}, {550, kOff, 290}});
  // Second alien at 570 (first moved away): every x from 430 to 510.
  for (std::int32_t x = 430; x <= 510; x += 10) cases.push_back({x, {kOff, 570, 290}, {kOff, kOff, 290}});
  // The beam ends at 560 here, 10 short of the second alien.
  cases.push_back({420, {kOff, 570, 290}, {kOff, 570, 290}});
  // One shot, two aliens.
  cases.push_back({430, kStartAliens, {0, kOff, 290}});
  cases.push_back({440, kStartAliens, {kOff, kOff, 290}});
  cases.push_back({450, kStartAliens, {kOff, kOff, 290}});
  // An alien at 0 is never hit again; one off the board stays there.
  cases.push_back({-120, {0, kOff, 290}, {0, kOff, 290}});
  cases.push_back({-340, {kOff, 570, 290}, {kOff, 570, 290}});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(GameTest, HitPlaces, ::testing::ValuesIn(HitCases()));

// A move that brings the hero to `heroX`, 50 left of an alien.
struct ContactCase {
  // Becomes the suffix of the test's name, so it must be unique within its list and hold only
  // letters, digits or underscores.
  const char* name;
  std::int32_t heroX;
  Word key;
  Aliens aliens;
};

class ContactPlaces : public GameTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactPlaces, CostALifeAndSendTheHeroBack) {
  const ContactCase c = GetParam();
  // Starts one 10-pixel step short, on the side the key comes from, so that the key lands exactly
  // on heroX: 230 for a Right to 240, -40 for a Left to -50.
  const std::int32_t from = c.key == vk::Right ? c.heroX - 10 : c.heroX + 10;
  ws_.Then([&] {
    PlaceAliens(c.aliens);
    Form1->Image2->SetLeft(from);
    Form1->Image2->SetTop(-60);  // y plays no part
  });
  ws_.KeyDown(c.key);
  // While "AU" is up the board shows the contact place and the old life count.
  ws_.Then([&] {
    EXPECT_EQ(Form1->Image2->Left(), c.heroX);
    EXPECT_EQ(Form1->ProgressBar1->Position(), 4);
  });
  Answer(texts::kOuch).Then([&] {
    EXPECT_EQ(Form1->Image2->Left(), 40);
    // Being sent back resets x alone; the height set before the contact stays.
    EXPECT_EQ(Form1->Image2->Top(), -60);
    EXPECT_EQ(Form1->ProgressBar1->Position(), 3);
    // The beam stays where it was placed in front of the contact place.
    EXPECT_EQ(Form1->Image6->Left(), c.heroX + 70);
  });
  ExpectNoBox();
  EXPECT_FALSE(Play());
}

// Each case leaves an alien somewhere other than kOff, so no win message follows the contact. An
// alien at 0 is enough for that, as FirstAt0 shows.
INSTANTIATE_TEST_SUITE_P(GameTest, ContactPlaces,
                         ::testing::Values(ContactCase{"ThirdAt290", 240, vk::Right, kStartAliens},
                                           ContactCase{"FirstAt550", 500, vk::Right, {550, 570, kOff}},
                                           ContactCase{"SecondAt570", 520, vk::Right, {kOff, 570, kOff}},
                                           ContactCase{"FirstAt0", -50, vk::Left, {0, kOff, kOff}},
                                           ContactCase{"AnyAtOffBoard", -250, vk::Left, {kOff, 570, 290}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Space at 230 ends at 370 and misses. The Right then moves the hero to 240, 50 left of the
// third alien, and the beam to 310. The hit is tested only after "AU" is answered, with the beam
// still at the contact place and its end at 380, although the hero is already back at 40.
TEST_F(GameTest, ContactShotKnocksOutTheThirdAlienAfterTheHeroIsSentBack) {
  ws_.Then([] { Form1->Image2->SetLeft(230); });
  ws_.KeyDown(vk::Space).KeyDown(vk::Right);
  Answer(texts::kOuch).Then([] {
    EXPECT_EQ(Form1->Image2->Left(), 40);
    EXPECT_EQ(Form1->Image5->Left(), kOff);  // right end 380 = 290 + 90
  });
  EXPECT_FALSE(Play());
}

// The same contact shot, but the second spent waiting lets the timer narrow the beam to 1 before
// "AU" is answered, so the hit test that follows finds no wide beam.
TEST_F(GameTest, ATickWhileAuIsUpSavesTheThirdAlien) {
  ws_.Then([] { Form1->Image2->SetLeft(230); });
  ws_.KeyDown(vk::Space).KeyDown(vk::Right);
  ws_.Wait(1000ms).Then([] { EXPECT_EQ(Form1->Image6->Width(), 1); });
  Answer(texts::kOuch).Then([] { EXPECT_EQ(Form1->Image5->Left(), 290); });
  EXPECT_FALSE(Play());
}

// The step goes from 490 to 500, 50 left of the first alien. Both boxes come from this single key:
// contact with this alien is settled before the step looks for lost lives.
TEST_F(GameTest, LastLifeLostAtTheFirstAlienEndsTheGameInThatStep) {
  ws_.Then([] {
    Form1->ProgressBar1->SetPosition(1);
    Form1->Image2->SetLeft(490);
  });
  ws_.KeyDown(vk::Right);
  Answer(texts::kOuch);
  Answer(texts::kLost);
  EXPECT_TRUE(Play());
  EXPECT_TRUE(ws_.ScriptDone());
  EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
}

// Contact with the second or third alien leaves the game running at zero lives, unlike contact
// with the first; the loss is reported by the following key, even one that moves nothing.
class LastLifeLostLater : public GameTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(LastLifeLostLater, TheNextKeyOfAnyKindReportsTheLoss) {
  const ContactCase c = GetParam();
  ws_.Then([&] {
    PlaceAliens(c.aliens);
    Form1->ProgressBar1->SetPosition(1);
    Form1->Image2->SetLeft(c.heroX - 10);
  });
  ws_.KeyDown(vk::Right);
  Answer(texts::kOuch);
  ExpectNoBox().Then([this] {
    EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
    EXPECT_FALSE(app_.Terminated());
  });
  ws_.KeyDown('Q');
  Answer(texts::kLost);
  EXPECT_TRUE(Play());
  EXPECT_TRUE(ws_.ScriptDone());
  EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
}

INSTANTIATE_TEST_SUITE_P(GameTest, LastLifeLostLater,
                         ::testing::Values(ContactCase{"Second", 520, vk::Right, {kOff, 570, 290}},
                                           ContactCase{"Third", 240, vk::Right, kStartAliens}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the other two already at kOff, knocking out the third wins. The contact in the same step
// still costs its life, so the count ends at 3.
TEST_F(GameTest, WinningStepShowsItsMessageAfterItsOtherTestsAndCloses) {
  // The contact shot: "AU" first, then the hit that clears the board.
  ws_.Then([] {
    PlaceAliens({kOff, kOff, 290});
    Form1->Image2->SetLeft(230);
  });
  ws_.KeyDown(vk::Space).KeyDown(vk::Right);
  Answer(texts::kOuch).Then([this] { EXPECT_FALSE(app_.Terminated()); });
  Answer(texts::kWon);
  EXPECT_TRUE(Play());
  EXPECT_TRUE(ws_.ScriptDone());
  EXPECT_EQ(Form1->ProgressBar1->Position(), 3);
}

// At 160 the beam is placed at 230 and ends at 300, within the third alien's range from 290 to
// 360. No time is scripted between the keys, so it is still wide from the first shot.
TEST_F(GameTest, AnUnusedKeyRunsTheRestOfTheStep) {
  // Beam fired at 150 knocks out the third alien; put it back and move the
  // hero: an unused key places the beam and the wide beam hits again.
  ws_.Then([] { Form1->Image2->SetLeft(150); }).KeyDown(vk::Space);
  ws_.Then([] {
    Form1->Image5->SetLeft(290);
    Form1->Image2->SetLeft(160);
    Form1->Image2->SetTop(0);
  });
  ws_.KeyDown('A').Then([] {
    EXPECT_EQ(Form1->Image6->Left(), 230);
    EXPECT_EQ(Form1->Image6->Top(), 20);
    EXPECT_EQ(Form1->Image5->Left(), kOff);
  });
  ExpectNoBox();
  EXPECT_FALSE(Play());
}

// Sums wrap modulo 2^32. INT32_MAX - 7 plus 10 gives INT32_MIN + 2, and the beam 70 further is at
// INT32_MIN + 72. Stepping back restores the hero, while his beam, at INT32_MAX - 7 + 70, remains
// wrapped at INT32_MIN + 62. Upwards, INT32_MIN + 5 minus 20 gives INT32_MAX - 14.
TEST_F(GameTest, PositionsWrapAroundThe32BitBoundary) {
  ws_.Then([] { Form1->Image2->SetLeft(INT32_MAX - 7); });  // 2147483640
  ws_.KeyDown(vk::Right).Then([] {
    EXPECT_EQ(Form1->Image2->Left(), INT32_MIN + 2);
    EXPECT_EQ(Form1->Image6->Left(), INT32_MIN + 72);
  });
  ws_.KeyDown(vk::Left).Then([] {
    EXPECT_EQ(Form1->Image2->Left(), INT32_MAX - 7);
    EXPECT_EQ(Form1->Image6->Left(), INT32_MIN + 62);
  });
  ws_.Then([] { Form1->Image2->SetTop(INT32_MIN + 5); });
  ws_.KeyDown(vk::Up).Then([] { EXPECT_EQ(Form1->Image2->Top(), INT32_MAX - 14); });
  ExpectNoBox();
  EXPECT_FALSE(Play());
}
