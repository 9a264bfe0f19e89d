#pragma once
// The game window. All of the game's state lives in its controls.
#include "toolkit/widgets/TForm.h"
#include "toolkit/widgets/TImage.h"
#include "toolkit/widgets/TLabel.h"
#include "toolkit/widgets/TProgressBar.h"
#include "toolkit/timers/TTimer.h"

class TForm1 : public TForm {
 public:
  static constexpr const char* ClassName = "TForm1";
  using TForm::TForm;

  // Controls, bound by name when the window is built; the form owns them.
  TImage* Image2 = nullptr;  // the hero
  TImage* Image3 = nullptr;  // first alien
  TImage* Image4 = nullptr;  // second alien
  TImage* Image5 = nullptr;  // third alien, the aliens' animal
  TImage* Image6 = nullptr;  // the beam
  TTimer* Timer1 = nullptr;  // the beam timer
  TLabel* Label1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;  // the life meter
  TImage* Image1 = nullptr;              // the background

  void Image2Click(TObject* Sender);
  void Image3Click(TObject* Sender);
  void Image4Click(TObject* Sender);
  void Image5Click(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void Timer1Timer(TObject* Sender);
  void FormActivate(TObject* Sender);

 private:
  [[nodiscard]] std::int32_t BeamRightEnd() const;
  [[nodiscard]] bool HeroTouches(const TImage* alien) const;
  // One contact test of the key step: three steps that each test afresh.
  void ContactSteps(const TImage* alien);
};

extern TForm1* Form1;
