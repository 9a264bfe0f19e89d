// Controls on a form: bounds as stored, what a change repaints, the order in
// which controls paint, transparent pictures and the progress bar's numbers.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "tests/support/TestForm.h"

namespace {

constexpr TColor kRed = RGB(200, 0, 0);
constexpr TColor kBlue = RGB(0, 0, 200);

using ControlsTest = TestFormApp;

struct BoundsSetter {
  const char* name;
  void (TControl::*set)(std::int32_t);
  std::int32_t (TControl::*get)() const;
};
constexpr BoundsSetter kBoundsSetters[] = {
    {"Left", &TControl::SetLeft, &TControl::Left},
    {"Top", &TControl::SetTop, &TControl::Top},
    {"Width", &TControl::SetWidth, &TControl::Width},
    {"Height", &TControl::SetHeight, &TControl::Height},
};

TEST_F(ControlsTest, BoundsAreStoredExactlyAndIndependently) {
  TImage* image = AddImage("Image", 10, 20, 30, 40, SolidBitmap(30, 40, kRed));
  constexpr std::int32_t kValues[] = {0,
                                      1,
                                      -1,
                                      -200,
                                      739,
                                      100000,
                                      std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()};
  for (const BoundsSetter& setter : kBoundsSetters) {
    for (std::int32_t value : kValues) {
      SCOPED_TRACE(std::string(setter.name) + " = " + std::to_string(value));
      const std::int32_t before[] = {image->Left(), image->Top(), image->Width(), image->Height()};
      (image->*setter.set)(value);
      EXPECT_EQ((image->*setter.get)(), value);
      const std::int32_t after[] = {image->Left(), image->Top(), image->Width(), image->Height()};
      for (std::size_t i = 0; i < 4; ++i) {
        if (kBoundsSetters[i].set != setter.set) {
          EXPECT_EQ(after[i], before[i]) << kBoundsSetters[i].name;
        }
      }
      // Painting with the control anywhere in the 32-bit range must work.
      form_->PaintInvalid();
    }
  }
}

TEST_F(ControlsTest, WritingTheSameValueRepaintsNothing) {
  TImage* image = AddImage("Image", 10, 20, 30, 40, SolidBitmap(30, 40, kRed));
  TProgressBar* bar = AddControl<TProgressBar>("Bar", 100, 20, 41, 17);
  bar->SetMax(4);
  bar->SetPosition(4);
  const struct {
    const char* name;
    std::function<void()> write;
  } kWrites[] = {
      {"SetLeft", [&] { image->SetLeft(10); }},
      {"SetTop", [&] { image->SetTop(20); }},
      {"SetWidth", [&] { image->SetWidth(30); }},
      {"SetHeight", [&] { image->SetHeight(40); }},
      {"SetBounds", [&] { image->SetBounds(10, 20, 30, 40); }},
      {"SetTransparent", [&] { image->SetTransparent(false); }},
      {"SetVisible", [&] { image->SetVisible(true); }},
      {"SetPosition", [&] { bar->SetPosition(4); }},
      {"SetPosition clamped to the same", [&] { bar->SetPosition(5); }},
  };
  for (const auto& w : kWrites) {
    SCOPED_TRACE(w.name);
    form_->PaintInvalid();
    ASSERT_FALSE(form_->NeedsPaint());
    w.write();
    EXPECT_FALSE(form_->NeedsPaint());
  }
  // A real change does ask for a repaint.
  image->SetLeft(11);
  EXPECT_TRUE(form_->NeedsPaint());
}

// A 10 x 10 red picture at (10, 10), changed once the form is painted: the old
// place must show the form again, the new one the picture.
TEST_F(ControlsTest, AChangeRepaintsTheOldAndTheNewRectangle) {
  const struct {
    const char* name;
    std::function<void(TImage&)> change;
    TPoint uncovered;               // inside the old rectangle only
    std::optional<TPoint> covered;  // inside the new rectangle
  } kCases[] = {
      {"SetLeft", [](TImage& i) { i.SetLeft(50); }, {15, 15}, TPoint{55, 15}},
      {"SetTop", [](TImage& i) { i.SetTop(50); }, {15, 15}, TPoint{15, 55}},
      {"SetBounds", [](TImage& i) { i.SetBounds(40, 60, 10, 10); }, {15, 15}, TPoint{45, 65}},
      {"overlapping move", [](TImage& i) { i.SetLeft(15); }, {12, 15}, TPoint{22, 15}},
      {"SetWidth smaller", [](TImage& i) { i.SetWidth(5); }, {17, 15}, TPoint{12, 15}},
      {"SetVisible false", [](TImage& i) { i.SetVisible(false); }, {15, 15}, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TImage* image = AddImage(c.name, 10, 10, 10, 10, SolidBitmap(10, 10, kRed));
    form_->PaintInvalid();
    ASSERT_EQ(form_->Pixels().At(15, 15), kRed);
    c.change(*image);
    form_->PaintInvalid();
    EXPECT_EQ(form_->Pixels().At(c.uncovered.X, c.uncovered.Y), form_->Color());
    if (c.covered) {
      EXPECT_EQ(form_->Pixels().At(c.covered->X, c.covered->Y), kRed);
    }
    image->SetVisible(false);
  }
}

TEST_F(ControlsTest, TransparentPictureLeavesOutExactlyTheBottomLeftColour) {
  constexpr TColor kKey = RGB(0, 255, 0);
  constexpr TColor kBack = RGB(1, 2, 3);
  // Top row first; the bottom-left pixel gives the key colour. Colours one bit
  // away from the key, and the top-left colour, are drawn.
  const std::vector<TColor> pixels = {
      RGB(9, 9, 9),  kKey,
      kKey ^ 1u,     kBlue,  //
      kKey,          kKey ^ 0x10000u,
      kKey ^ 0x100u, kKey,  //
  };
  AddImage("Back", 0, 0, 20, 20, SolidBitmap(20, 20, kBack));
  AddImage("Front", 5, 5, 4, 2, TBitmap(4, 2, pixels), /*transparent=*/true);
  form_->PaintInvalid();
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const TColor p = pixels[static_cast<std::size_t>(y * 4 + x)];
      EXPECT_EQ(form_->Pixels().At(5 + x, 5 + y), p == kKey ? kBack : p) << "at " << x << "," << y;
    }
  }
}

TEST_F(ControlsTest, ControlsPaintBackToFrontInCreationOrder) {
  TImage* first = AddImage("First", 0, 0, 20, 20, SolidBitmap(20, 20, kRed));
  AddImage("Second", 10, 10, 20, 20, SolidBitmap(20, 20, kBlue));
  form_->PaintInvalid();
  EXPECT_EQ(form_->Pixels().At(5, 5), kRed);
  EXPECT_EQ(form_->Pixels().At(15, 15), kBlue);
  EXPECT_EQ(form_->Pixels().At(25, 25), kBlue);

  // Repainting only where the first one changed still keeps the second in front.
  first->SetLeft(2);
  form_->PaintInvalid();
  EXPECT_EQ(form_->Pixels().At(1, 5), form_->Color());
  EXPECT_EQ(form_->Pixels().At(5, 5), kRed);
  EXPECT_EQ(form_->Pixels().At(15, 15), kBlue);
  form_->InvalidateRect({12, 12, 18, 18});
  form_->PaintInvalid();
  EXPECT_EQ(form_->Pixels().At(15, 15), kBlue);
}

TEST_F(ControlsTest, ADestroyedControlLeavesItsFormAndItsPlaceIsRepainted) {
  AddImage("Back", 0, 0, 40, 40, SolidBitmap(40, 40, kRed));
  TImage* front = AddImage("Front", 10, 10, 20, 20, SolidBitmap(20, 20, kBlue));
  form_->PaintInvalid();
  ASSERT_EQ(form_->Pixels().At(15, 15), kBlue);

  form_->DestroyComponent(front);
  EXPECT_EQ(form_->Controls().size(), 1u);
  // The next paint must not reach the destroyed control; what it covered
  // shows what lies beneath.
  form_->PaintInvalid();
  EXPECT_EQ(form_->Pixels().At(15, 15), kRed);
}

TEST_F(ControlsTest, WindowedControlPaintsInFrontOfPicturesCreatedLater) {
  TProgressBar* bar = AddControl<TProgressBar>("Bar", 20, 20, 41, 17);
  AddImage("Picture", 0, 0, 100, 100, SolidBitmap(100, 100, kRed));
  const auto expectBarShows = [&] {
    EXPECT_EQ(form_->Pixels().At(5, 5), kRed);
    EXPECT_NE(form_->Pixels().At(20, 20), kRed);  // the bar's frame
    EXPECT_NE(form_->Pixels().At(60, 36), kRed);
    EXPECT_EQ(form_->Pixels().At(50, 28), clBtnFace);  // empty inside at Position 0
  };
  form_->PaintInvalid();
  expectBarShows();
  // A repaint of the bar's area alone, which the opaque picture covers.
  form_->InvalidateRect(bar->BoundsRect());
  form_->PaintInvalid();
  expectBarShows();
}

TEST_F(ControlsTest, ProgressBarPositionStaysWithinMinAndMax) {
  TProgressBar* bar = AddControl<TProgressBar>("Bar", 0, 0, 41, 17);
  bar->SetMax(4);
  const struct {
    std::int32_t set;
    std::int32_t expected;
  } kCases[] = {
      {2, 2},
      {4, 4},
      {5, 4},
      {0, 0},
      {-1, 0},
      {std::numeric_limits<std::int32_t>::max(), 4},
      {std::numeric_limits<std::int32_t>::min(), 0},
  };
  for (const auto& c : kCases) {
    bar->SetPosition(c.set);
    EXPECT_EQ(bar->Position(), c.expected) << "set " << c.set;
  }

  // Moving the limits pulls the position along.
  bar->SetPosition(4);
  bar->SetMax(2);
  EXPECT_EQ(bar->Position(), 2);
  bar->SetMin(3);
  EXPECT_EQ(bar->Position(), 3);
}

TEST_F(ControlsTest, ProgressBarFillsInProportionToPosition) {
  const struct {
    std::int32_t min, max, width, position;
    std::int64_t filled;
  } kCases[] = {
      // The life meter: 41 wide, 39 inside its frame.
      {0, 4, 41, 0, 0},  {0, 4, 41, 1, 9},    {0, 4, 41, 2, 19}, {0, 4, 41, 3, 29},
      {0, 4, 41, 4, 39}, {10, 20, 12, 15, 5}, {0, 0, 41, 0, 0},  {0, 4, 1, 4, 0},
  };
  for (const auto& c : kCases) {
    TProgressBar* bar = AddControl<TProgressBar>("Bar", 0, 0, c.width, 17);
    bar->SetMin(c.min);
    bar->SetMax(c.max);
    bar->SetPosition(c.position);
    EXPECT_EQ(bar->FilledWidth(), c.filled)
        << c.min << ".." << c.max << " width " << c.width << " at " << c.position;
  }
}

}  // namespace
