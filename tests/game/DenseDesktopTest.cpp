// A denser desktop: the game keeps its layout and its rules, and the whole
// window is magnified by a whole factor, input mapped back.
#include <climits>
#include <utility>

#include "tests/support/GameFixture.h"
#include "toolkit/layout/FormLayouts.h"
#include "toolkit/base/Scaling.h"

namespace {

TEST(DeviceScaleTest, RatioTo96RoundedHalvesUpAtLeastOne) {
  const std::pair<int, int> kCases[] = {{96, 1},  {109, 1}, {120, 1}, {143, 1}, {144, 2}, {192, 2},
                                        {239, 2}, {240, 3}, {48, 1},  {0, 1},   {-96, 1}};
  for (const auto& [dpi, k] : kCases) EXPECT_EQ(DeviceScale(dpi), k) << dpi;
}

// On a denser desktop the game keeps its layout, in layout pixels, and the
// whole window is magnified by a whole factor.
class DenseDesktop : public ScriptedAppTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  DenseDesktop() : ScriptedAppTest("/usr/games/Kunoferch", GetParam().first) {}
};

TEST_P(DenseDesktop, GameLayoutIsKeptAndTheWindowMagnified) {
  const int k = GetParam().second;
  app_.CreateForm(Form1);
  EXPECT_EQ(app_.Loop().Scale(), k);
  EXPECT_EQ(Form1->Font().Height, -11);
  EXPECT_EQ(Form1->Image3->BoundsRect(), (TRect{550, 200, 701, 472}));
  EXPECT_EQ(Form1->Label1->Height(), 13);
  const auto& options = ws_.WindowById(*Form1->Handle()).Options;
  EXPECT_EQ(options.ClientWidth, 740 * k);
  EXPECT_EQ(options.ClientHeight, 500 * k);
  EXPECT_EQ(options.Left, 245 * k);
  EXPECT_EQ(Form1->ClientWidth(), 740);
  EXPECT_EQ(Form1->Pixels().DeviceWidth(), 740 * k);
}

INSTANTIATE_TEST_SUITE_P(Densities, DenseDesktop,
                         ::testing::Values(std::pair{96, 1}, std::pair{109, 1}, std::pair{120, 1},
                                           std::pair{144, 2}, std::pair{192, 2}, std::pair{240, 3}),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.first); });

// Where the window system frames windows itself (Windows), the game window is
// the layout's outer size, magnified, and the form takes the client area left
// inside the frame before its first paint; a message box keeps the client
// size it asked for.
struct FramedCase {
  int Dpi;
  TPoint Frame;  // device pixels across and down
  int ClientWidth;
  int ClientHeight;
  bool ScrollBars;  // the background (739 x 498) does not fit
};

class FramedWindow : public ScriptedAppTest, public ::testing::WithParamInterface<FramedCase> {
 protected:
  FramedWindow() : ScriptedAppTest("/usr/games/Kunoferch", GetParam().Dpi) {}
};

TEST_P(FramedWindow, IsTheOuterSizeAndTheFormTakesTheClientAreaLeft) {
  const FramedCase& c = GetParam();
  ws_.FrameWindows(c.Frame);
  app_.CreateForm(Form1);
  const int k = app_.Loop().Scale();
  const auto& options = ws_.WindowById(*Form1->Handle()).Options;
  EXPECT_EQ(options.OuterWidth, 748 * k);
  EXPECT_EQ(options.OuterHeight, 534 * k);
  EXPECT_EQ(Form1->Pixels().Width(), c.ClientWidth);
  EXPECT_EQ(Form1->Pixels().Height(), c.ClientHeight);
  EXPECT_EQ(Form1->VertScrollBar().Visible(), c.ScrollBars);
  EXPECT_EQ(Form1->HorzScrollBar().Visible(), c.ScrollBars);
  ws_.Then([&] {
    EXPECT_EQ(ws_.WindowById(*Form1->Handle()).Pixels.DeviceWidth(), c.ClientWidth * k);
    ASSERT_EQ(app_.OpenBoxes().size(), 1U);
    const TMessageBox& box = *app_.OpenBoxes().back();
    const auto& boxOptions = ws_.WindowById(*box.Handle()).Options;
    EXPECT_EQ(boxOptions.OuterWidth, 0);
    EXPECT_EQ(box.Pixels().DeviceWidth(), boxOptions.ClientWidth);
    EXPECT_EQ(box.Pixels().DeviceHeight(), boxOptions.ClientHeight);
  });
  Answer(texts::kGreeting);
  EXPECT_FALSE(Play());
}

INSTANTIATE_TEST_SUITE_P(Frames, FramedWindow,
                         ::testing::Values(FramedCase{96, {8, 34}, 740, 500, false},
                                           FramedCase{96, {16, 39}, 732, 495, true},
                                           FramedCase{192, {17, 39}, 740, 515, false}),
                         [](const auto& info) {
                           return "Dpi" + std::to_string(info.param.Dpi) + "Frame" +
                                  std::to_string(info.param.Frame.X) + "x" +
                                  std::to_string(info.param.Frame.Y);
                         });

// A form placed and sized far beyond any screen: magnified, its window's
// values stay in range and its framebuffer stays drawable.
class FarForm : public TForm {
 public:
  static constexpr const char* ClassName = "TFarForm";
  using TForm::TForm;
};

TEST(DenseDesktopLimits, AFarAndHugeFormStaysInRange) {
  HeadlessWindowSystem ws(192);
  TApplication app(ws, "/usr/games/Kunoferch");
  RegisterFormLayout(FarForm::ClassName, [](TForm& form) {
    form.SetLeft(1 << 30);
    form.SetTop(-(1 << 30) - 5);
    form.SetWidth(2'000'000'000);
    form.SetHeight(2'000'000'000);
  });
  FarForm* form = nullptr;
  app.CreateForm(form);
  const auto& options = ws.WindowById(*form->Handle()).Options;
  EXPECT_EQ(options.Left, INT_MAX);
  EXPECT_EQ(options.Top, INT_MIN);
  EXPECT_EQ(options.ClientWidth, INT_MAX);
  EXPECT_EQ(form->Pixels().DeviceWidth(), TForm::kMaxDeviceSide);
}

class DoubleDensityGame : public GameTest {
 protected:
  DoubleDensityGame() : GameTest(144) {}

  [[nodiscard]] const Framebuffer& Screen() const { return ws_.WindowById(1).Pixels; }
  // True when the 2 x 2 device pixels of layout pixel (x, y) share one colour.
  [[nodiscard]] bool Blocky(int x, int y) const {
    const TColor c = Screen().At(2 * x, 2 * y);
    return Screen().At(2 * x + 1, 2 * y) == c && Screen().At(2 * x, 2 * y + 1) == c &&
           Screen().At(2 * x + 1, 2 * y + 1) == c;
  }
};

TEST_F(DoubleDensityGame, TheLosingRunStillLoses) {
  for (int life = 0; life < 4; ++life) {
    Keys(vk::Right, 20);
    Answer(texts::kOuch);
  }
  ws_.KeyDown('A');
  Answer(texts::kLost);
  EXPECT_TRUE(Play());
}

TEST_F(DoubleDensityGame, PicturesAreMagnifiedByWholePixelsAndTextDrawnLarger) {
  ws_.Then([this] {
    ASSERT_EQ(Screen().DeviceWidth(), 1480);
    const TRect label = Form1->Label1->BoundsRect();
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 740; ++x) {
        if (label.Contains(x, y)) continue;
        ASSERT_TRUE(Blocky(x, y)) << "layout pixel " << x << "," << y;
      }
    }
    // The idle beam's one column, as at 96 pixels per inch.
    const TBitmap& beam = Form1->Image6->Picture();
    for (int row = 0; row < 9; ++row) EXPECT_EQ(Screen().At(220, 80 + 2 * row), beam.Pixel(0, row)) << row;
    // "Leben" is drawn at twice the size, not as blown-up pixels.
    bool finer = false;
    for (auto y = label.Top; y < label.Bottom; ++y)
      for (auto x = label.Left; x < label.Right; ++x)
        finer = finer || !Blocky(static_cast<int>(x), static_cast<int>(y));
    EXPECT_TRUE(finer);
  });
  EXPECT_FALSE(Play());
}

TEST_F(DoubleDensityGame, ClicksMapBackToLayoutPixels) {
  // Device (100, 200) is layout (50, 100), on the hero; device (1099, 399)
  // is layout (549, 199), just outside the first alien.
  ws_.Click(100, 200);
  Answer(texts::kHeroRemark);
  ws_.Click(1099, 399);
  ExpectNoBox();
  ws_.Click(1100, 400);
  Answer(texts::kFirstAlienRemark);
  EXPECT_FALSE(Play());
}

// A game window that goes to a screen of another density (a Rescale from
// the window system) is drawn anew at that screen's factor, and clicks map
// back at it; back on the first screen it shows what it showed there.
TEST_F(GameTest, AWindowMovedToADenserScreenIsDrawnAtItsFactor) {
  const auto screen = [this]() -> const Framebuffer& { return ws_.WindowById(1).Pixels; };
  Framebuffer before;
  ws_.Then([&] { before = screen(); });
  ws_.Rescale(2);
  ws_.Then([&] {
    ASSERT_EQ(screen().Scale(), 2);
    ASSERT_EQ(screen().DeviceWidth(), 1480);
    ASSERT_EQ(screen().DeviceHeight(), 1000);
    EXPECT_EQ(Form1->ClientWidth(), 740);
    // The pictures, whole pixels magnified: the hero's and an alien's corners.
    for (const auto& [x, y] :
         {std::pair{40, 70}, std::pair{60, 120}, std::pair{560, 210}, std::pair{700, 470}})
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          EXPECT_EQ(screen().At(2 * x + dx, 2 * y + dy), before.At(x, y)) << x << "," << y;
  });
  // Device (100, 200) is layout (50, 100), on the hero; (1099, 399) just
  // outside the first alien.
  ws_.Click(1099, 399);
  ExpectNoBox();
  ws_.Click(100, 200);
  Answer(texts::kHeroRemark);
  ws_.Rescale(1);
  ws_.Then([&] {
    ASSERT_EQ(screen().DeviceWidth(), 740);
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 740; ++x) ASSERT_EQ(screen().At(x, y), before.At(x, y)) << x << "," << y;
  });
  ws_.Click(50, 100);
  Answer(texts::kHeroRemark);
  EXPECT_FALSE(Play());
}

}  // namespace
