// The greeting on the first activation and the remarks on clicks.
#include <cstring>

#include "tests/support/GameFixture.h"

TEST(GameTexts, GreetingIsOneLineOf213BytesInCodePage1252) {
  const std::string greeting = texts::kGreeting;
  EXPECT_EQ(greeting.size(), 213U);
  EXPECT_EQ(greeting.find('\n'), std::string::npos);
  EXPECT_NE(greeting.find("vernichten.Du spielst"), std::string::npos);
  EXPECT_NE(greeting.find("will.  Steuerung"), std::string::npos);
  EXPECT_NE(greeting.find("Leertaste - Schie\xDF"
                          "en ,"),
            std::string::npos);
}

TEST_F(GameTest, GreetingIsShownOnceOnly) {
  // After a box closes, and on every later activation, nothing is shown.
  ws_.Click(50, 100);
  Answer(texts::kHeroRemark);
  ExpectNoBox();
  ws_.Activate().Activate();
  ExpectNoBox();
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, GreetingBoxIsCaptionedWithTheApplicationTitle) {
  EXPECT_FALSE(Play());
  // Window 1 is the game window, 2 the greeting's box (since destroyed).
  EXPECT_EQ(ws_.WindowById(1).Options.Title, "Kuno Ferch");
  EXPECT_EQ(app_.Title(), "Kunoferch");
}

struct ClickCase {
  const char* name;
  int x, y;
  std::string remark;  // "" for none
  std::int32_t heroX = 40;
};

class Remarks : public GameTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Remarks, ClickShowsTheTopmostPicturesRemark) {
  const ClickCase c = GetParam();
  ws_.Then([&] { Form1->Image2->SetLeft(c.heroX); });
  ws_.Click(c.x, c.y);
  if (!c.remark.empty()) Answer(c.remark);
  ExpectNoBox().Then([] {
    // A remark changes nothing else.
    EXPECT_EQ(Form1->ProgressBar1->Position(), 4);
    EXPECT_FALSE(Form1->Timer1->Enabled());
  });
  EXPECT_FALSE(Play());
}

INSTANTIATE_TEST_SUITE_P(
    GameTest, Remarks,
    ::testing::Values(ClickCase{"Hero", 50, 100, texts::kHeroRemark},
                      ClickCase{"FirstAlien", 620, 260, texts::kFirstAlienRemark},
                      ClickCase{"FirstAlienEmptyLowerHalf", 600, 440, texts::kFirstAlienRemark},
                      ClickCase{"SecondAlien", 600, 50, texts::kSecondAlienRemark},
                      ClickCase{"Animal", 300, 200, texts::kAnimalRemark},
                      ClickCase{"AnimalOverHero", 300, 135, texts::kAnimalRemark, 280},
                      ClickCase{"Background", 720, 490, ""}, ClickCase{"BeamOverHero", 110, 45, ""},
                      ClickCase{"Label", 250, 20, ""}, ClickCase{"LifeMeter", 300, 25, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, OnlyAWholeLeftClickOnOnePictureCounts) {
  ws_.Press(50, 100).Release(720, 490);  // released off the hero
  ws_.Press(720, 490).Release(50, 100);  // pressed off the hero
  ws_.Press(50, 100, MouseButton::Right).Release(50, 100, MouseButton::Right);
  ws_.Press(50, 100, MouseButton::Middle).Release(50, 100, MouseButton::Middle);
  ExpectNoBox();
  // A double click: the first press and release show the remark once.
  ws_.Press(50, 100).Release(50, 100);
  Answer(texts::kHeroRemark);
  ws_.Press(50, 100, MouseButton::Left, 2).Release(50, 100);
  ExpectNoBox();
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, ClicksAndKeysDoNotReachTheGameWhileABoxIsUp) {
  ws_.Click(50, 100);
  ws_.Then([] { EXPECT_EQ(TopBoxText(), texts::kHeroRemark); });
  ws_.Click(600, 50).Activate();  // on the second alien, behind the box
  Answer(texts::kHeroRemark);
  ExpectNoBox().Then([] { EXPECT_EQ(Form1->Image2->Left(), 40); });
  EXPECT_FALSE(Play());
}
