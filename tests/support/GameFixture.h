#pragma once
// The game on the scripted window system: the form built at its stored start
// values, and helpers to script key presses and answer message boxes.
#include <gtest/gtest.h>

#include <string>

#include "game/Form1.h"
#include "game/Texts.h"
#include "support/ScriptedAppTest.h"

using namespace std::chrono_literals;


// Builds Form1's controls in stream order at their stored start values and
// binds its handlers, as the stored layout does.
inline void BuildStartLayout(TForm& form) {
  auto& f = dynamic_cast<TForm1&>(form);
  f.SetCaption("Kuno Ferch");
  f.SetLeft(245);
  f.SetTop(181);
  f.SetWidth(748);
  f.SetHeight(534);
  f.SetOnActivate([&f](TObject* s) { f.FormActivate(s); });
  f.SetOnKeyDown([&f](TObject* s, Word& k, TShiftState sh) { f.FormKeyDown(s, k, sh); });
  auto image = [&f](TImage*& member, const char* name, int l, int t, int w, int h) {
    member = f.Add(std::make_unique<TImage>());
    member->SetName(name);
    f.InsertControl(member);
    member->SetBounds(l, t, w, h);
  };
  image(f.Image1, "Image1", 0, 0, 739, 498);
  image(f.Image2, "Image2", 40, 20, 76, 121);
  image(f.Image3, "Image3", 550, 200, 151, 272);
  image(f.Image4, "Image4", 570, 20, 119, 166);
  image(f.Image5, "Image5", 290, 130, 116, 184);
  image(f.Image6, "Image6", 110, 40, 1, 9);
  for (TImage* img : {f.Image2, f.Image3, f.Image4, f.Image5}) img->SetTransparent(true);
  f.Image2->SetOnClick([&f](TObject* s) { f.Image2Click(s); });
  f.Image3->SetOnClick([&f](TObject* s) { f.Image3Click(s); });
  f.Image4->SetOnClick([&f](TObject* s) { f.Image4Click(s); });
  f.Image5->SetOnClick([&f](TObject* s) { f.Image5Click(s); });
  f.Label1 = f.Add(std::make_unique<TLabel>());
  f.InsertControl(f.Label1);
  f.Label1->SetBounds(240, 16, 30, 13);
  f.Label1->SetCaption("Leben");
  f.ProgressBar1 = f.Add(std::make_unique<TProgressBar>());
  f.InsertControl(f.ProgressBar1);
  f.ProgressBar1->SetBounds(280, 16, 41, 17);
  f.ProgressBar1->SetMin(0);
  f.ProgressBar1->SetMax(4);
  f.ProgressBar1->SetPosition(4);
  f.Timer1 = f.Add(std::make_unique<TTimer>());
  f.Timer1->SetEnabled(false);
  f.Timer1->SetOnTimer([&f](TObject* s) { f.Timer1Timer(s); });
}

class GameTest : public ScriptedAppTest {
 protected:
  GameTest() {
    RegisterFormLayout(TForm1::ClassName, BuildStartLayout);
    app_.Initialize();
    app_.CreateForm(Form1);
    // The greeting comes with the first activation; close it.
    Answer(texts::kGreeting);
  }

  HeadlessWindowSystem& Keys(Word key, int times) {
    for (int i = 0; i < times; ++i) ws_.KeyDown(key);
    return ws_;
  }
};
