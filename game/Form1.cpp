/*
 * Plays one turn per key press: it moves the hero Image2, sets the beam Image6 beside him, tests
 * the three aliens in turn for contact and hits, and ends on defeat or victory. The fire key
 * widens the beam and starts Timer1, whose handler narrows it again. The remaining handlers show
 * fixed messages.
 */
#include "game/Form1.h"

#include "game/Rules.h"
#include "game/Texts.h"
#include "toolkit/application/ShowMessage.h"

using rules::Sum;

TForm1* Form1 = nullptr;

std::int32_t TForm1::BeamRightEnd() const { return Sum(Image6->Left(), Image6->Width()); }

// Compares x alone, and exactly: a hero at 130 touches an alien at 180 but not one at 181,
// whatever their heights.
bool TForm1::HeroTouches(const TImage* alien) const {
  return Sum(Image2->Left(), rules::kContactDistance) == alien->Left();
}

void TForm1::ContactSteps(const TImage* alien) {
  if (HeroTouches(alien)) ShowMessage(texts::kOuch);
  if (HeroTouches(alien)) ProgressBar1->SetPosition(Sum(ProgressBar1->Position(), -1));
  // Must come last: with the hero at 40 the tests above would fail, unless the alien stands at 90.
  if (HeroTouches(alien)) Image2->SetLeft(rules::kResetX);
}

// The key step. Every test reads the controls afresh when it runs; the order
// of the steps decides the game.
void TForm1::FormKeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
  if (Key == rules::kRightKey) Image2->SetLeft(Sum(Image2->Left(), rules::kSidewaysStep));
  if (Key == rules::kLeftKey) Image2->SetLeft(Sum(Image2->Left(), -rules::kSidewaysStep));
  if (Key == rules::kUpKey) Image2->SetTop(Sum(Image2->Top(), -rules::kUpDownStep));
  if (Key == rules::kDownKey) Image2->SetTop(Sum(Image2->Top(), rules::kUpDownStep));
  if (Key == rules::kFireKey) Timer1->SetEnabled(true);
  if (Key == rules::kFireKey) Image6->SetWidth(rules::kFiredBeamWidth);
  // Runs for every key and after the moves, so the hit tests see the hero's new place. A hero at
  // 60 puts the beam at 130; at fired width its right end is 200.
  Image6->SetLeft(Sum(Image2->Left(), rules::kBeamOffsetX));
  Image6->SetTop(Sum(Image2->Top(), rules::kBeamOffsetY));

  ContactSteps(Image3);
  // Offsets are tried in order against the alien's current x. With the right end at 200 and the
  // alien at 180, offset 20 sends it to 0, and the later offsets test against 0.
  for (const rules::Hit& hit : rules::kFirstAlienHits)
    if (BeamRightEnd() == Sum(Image3->Left(), hit.offset)) Image3->SetLeft(hit.newX);

  if (ProgressBar1->Position() == 0) ShowMessage(texts::kLost);
  if (ProgressBar1->Position() == 0) Close();

  ContactSteps(Image4);
  for (std::int32_t d : rules::kSecondAlienHitOffsets)
    if (BeamRightEnd() == Sum(Image4->Left(), d)) Image4->SetLeft(rules::kOffBoardX);

  ContactSteps(Image5);
  for (std::int32_t d : rules::kThirdAlienHitOffsets)
    if (BeamRightEnd() == Sum(Image5->Left(), d)) Image5->SetLeft(rules::kOffBoardX);

  auto allGone = [this] {
    return Image3->Left() == rules::kOffBoardX && Image4->Left() == rules::kOffBoardX &&
           Image5->Left() == rules::kOffBoardX;
  };
  if (allGone()) ShowMessage(texts::kWon);
  if (allGone()) Close();
}

// NOLINTNEXTLINE(readability-make-member-function-const): handlers are bound as non-const methods
void TForm1::Timer1Timer(TObject* /*Sender*/) { Image6->SetWidth(rules::kIdleBeamWidth); }

void TForm1::FormActivate(TObject* /*Sender*/) { ShowMessage(texts::kGreeting); }

void TForm1::Image2Click(TObject* /*Sender*/) { ShowMessage(texts::kHeroRemark); }
void TForm1::Image3Click(TObject* /*Sender*/) { ShowMessage(texts::kFirstAlienRemark); }
void TForm1::Image4Click(TObject* /*Sender*/) { ShowMessage(texts::kSecondAlienRemark); }
void TForm1::Image5Click(TObject* /*Sender*/) { ShowMessage(texts::kAnimalRemark); }
