// The layout reader, scaling at creation and the start-up failure report.
#include <limits>

#include "app/StartupFailure.h"
#include "game/Form1.h"
#include "tests/support/ScriptedAppTest.h"
#include "toolkit/base/Exceptions.h"
#include "toolkit/layout/FormBinder.h"
#include "toolkit/layout/LayoutReader.h"
#include "toolkit/base/Scaling.h"
#include "toolkit/widgets/TImage.h"
#include "toolkit/widgets/TLabel.h"
#include "toolkit/timers/TTimer.h"
#include "toolkit/base/TextWrap.h"

namespace {

// Reads layout texts into a small form and checks what the reader bound, scaled or refused;
// further tests cover the rounding, text wrapping and failure report used around it. TLayoutForm
// has the members a layout may name and handlers that log their calls, and LayoutTable makes both
// known to ReadLayout by name. Each layout test fills a fresh form from NewForm, since reading
// changes the form. The game window's stored layout is checked through CreateForm instead.
class TLayoutForm : public TForm {
 public:
  using TForm::TForm;
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TTimer* Timer1 = nullptr;
  std::vector<std::string> calls;
  // Shared by the image and the timer, so it logs the sender's name to tell them apart.
  void Clicked(TObject* sender) { calls.push_back(dynamic_cast<TComponent*>(sender)->Name()); }
  void Pressed(TObject* /*sender*/, Word& key, TShiftState /*shift*/) {
    calls.push_back("key " + std::to_string(key));
  }
};

using Table = MethodTable<TLayoutForm>;
// Built once, on the first call, and shared by the tests. Click and key handlers sit in separate
// lists because their signatures differ; a name is looked up only in the list that suits the
// event, which is why OnClick = Pressed is refused although Pressed exists.
const Table& LayoutTable() {
  static const Table table(
      {Table::Member("Image1", &TLayoutForm::Image1), Table::Member("Label1", &TLayoutForm::Label1),
       Table::Member("Timer1", &TLayoutForm::Timer1)},
      {{"Clicked", &TLayoutForm::Clicked}}, {{"Pressed", &TLayoutForm::Pressed}});
  return table;
}

class LayoutTest : public ScriptedAppTest {
 protected:
  // The application takes over the form, and the reference returned stays usable as long as the
  // application keeps it.
  TLayoutForm& NewForm() { return *app_.Add(std::make_unique<TLayoutForm>(app_)); }
};

}  // namespace

TEST_F(LayoutTest, AppliesPropertiesInOrderAndBindsMembersAndHandlers) {
  TLayoutForm& form = NewForm();
  ReadLayout(form,
             "# comment\n"
             "Form9: TLayoutForm\n"
             "  Caption = 'It''s here'\n"
             "  Width = 300\n"
             "  OnKeyDown = Pressed\n"
             "Image1: TImage\n"
             "  Left = -20\n"
             "  Top = 7\n"
             "  Width = 5\n"
             "  Height = 6\n"
             "  OnClick = Clicked\n"
             "Label1: TLabel\n"
             "  Caption = 'Leben'\n"
             "Timer1: TTimer\n"
             "  Enabled = False\n"
             "  Interval = 250\n"
             "  OnTimer = Clicked\n",
             LayoutTable());
  EXPECT_EQ(form.Name(), "Form9");
  EXPECT_EQ(form.Caption(), "It's here");
  EXPECT_EQ(form.Width(), 300);
  ASSERT_NE(form.Image1, nullptr);
  // The layout gives a position and a size, while TRect holds edges: right is -20 + 5 = -15 and
  // bottom is 7 + 6 = 13.
  EXPECT_EQ(form.Image1->BoundsRect(), (TRect{-20, 7, -15, 13}));
  // Stream order is creation order, and controls are placed on the form.
  ASSERT_EQ(form.Controls().size(), 2U);
  EXPECT_EQ(form.Controls()[0], form.Image1);
  // The label sized itself to its text once loaded.
  EXPECT_GT(form.Label1->Width(), 0);
  EXPECT_EQ(form.Label1->Height(), 13);
  // Enabled came off before the handler was bound: the timer never started.
  EXPECT_FALSE(form.Timer1->Deadline().has_value());
  EXPECT_EQ(form.Timer1->Interval(), 250U);
  // Calls the bound handlers directly, without a window or an event. The key goes in as a variable
  // because key handlers take it by reference.
  form.Image1->OnClick()(form.Image1);
  Word key = 65;
  form.OnKeyDown()(&form, key, {});
  EXPECT_EQ(form.calls, (std::vector<std::string>{"Image1", "key 65"}));
}

// One faulty layout: name becomes the test's suffix, so it may hold only letters and digits, and
// error is the complete message expected.
struct BadLayout {
  const char* name;
  const char* text;
  const char* error;
};

class BadLayouts : public LayoutTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayouts, FailNamingTheCulprit) {
  const BadLayout c = GetParam();
  try {
    // A new form for each case, so nothing left by a layout that failed halfway can reach another
    // case.
    ReadLayout(NewForm(), c.text, LayoutTable());
    FAIL() << "no failure";
  } catch (const EReadError& e) {
    // The whole text is compared, including the line number, which counts from 1 and includes
    // comment lines.
    EXPECT_EQ(std::string(e.what()), c.error);
  } catch (const EResNotFound& e) {
    // A missing picture fails in the resource lookup, not in the reader, so it arrives as another
    // exception type and without a line number.
    EXPECT_EQ(std::string(e.what()), c.error);
  }
}

// Several cases sit one step past a limit. 2147483648 is one more than a 32-bit integer holds. A
// font height of -683 stored for 1 pixel per inch would become -683 * 96 = -65568 at 96, beyond
// 65535. The smallest Width and Height lie 8 and 34 above the lowest 32-bit value, which leaves
// room to subtract the window frame without overflow.
INSTANTIATE_TEST_SUITE_P(
    Layout, BadLayouts,
    ::testing::Values(BadLayout{"UnknownClass", "F: TLayoutForm\nImage1: TCheckBox\n",
                                "Layout line 2: unknown class TCheckBox"},
                      BadLayout{"UnknownMember", "F: TLayoutForm\nImage7: TImage\n",
                                "Layout line 2: the form has no member Image7"},
                      BadLayout{"MemberOfAnotherClass", "F: TLayoutForm\nImage1: TLabel\n",
                                "Member Image1 has another class"},
                      BadLayout{"UnknownProperty", "F: TLayoutForm\nImage1: TImage\n  Colour = 3\n",
                                "Layout line 3: unknown property Image1.Colour"},
                      BadLayout{"UnknownHandler", "F: TLayoutForm\nImage1: TImage\n  OnClick = Gone\n",
                                "Layout line 3: the form has no handler Gone"},
                      BadLayout{"KeyHandlerAsClick", "F: TLayoutForm\nImage1: TImage\n  OnClick = Pressed\n",
                                "Layout line 3: the form has no handler Pressed"},
                      BadLayout{"NotANumber", "F: TLayoutForm\nImage1: TImage\n  Left = ten\n",
                                "Layout line 3: expected a 32-bit number"},
                      BadLayout{"NumberTooBig", "F: TLayoutForm\nImage1: TImage\n  Left = 2147483648\n",
                                "Layout line 3: expected a 32-bit number"},
                      BadLayout{"OpenText", "F: TLayoutForm\n  Caption = 'open\n",
                                "Layout line 2: text without a closing quote"},
                      BadLayout{"MissingPicture", "F: TLayoutForm\nImage1: TImage\n  Picture = NOWHERE\n",
                                "Ressource NOWHERE nicht gefunden"},
                      BadLayout{"PropertyFirst", "  Left = 1\n",
                                "Layout line 1: a property before any \"Name: Class\" line"},
                      BadLayout{"NoHeader", "F TLayoutForm\n", "Layout line 1: expected \"Name: Class\""},
                      BadLayout{"Empty", "# nothing\n", "Layout line 2: the layout names no form"},
                      BadLayout{"NoDensity", "F: TLayoutForm\n  PixelsPerInch = 0\n",
                                "Layout line 2: PixelsPerInch must be at least 1"},
                      BadLayout{"NegativeDensity", "F: TLayoutForm\n  PixelsPerInch = -96\n",
                                "Layout line 2: PixelsPerInch must be at least 1"},
                      BadLayout{"NoTextHeight", "F: TLayoutForm\n  TextHeight = 0\nImage1: TImage\n",
                                "Layout line 2: TextHeight must be at least 1"},
                      BadLayout{"FontHeightWithoutNegation", "F: TLayoutForm\n  Font.Height = -2147483648\n",
                                "Layout line 2: Font.Height must be between -65535 and 65535"},
                      BadLayout{"FontBeyondTheFace", "F: TLayoutForm\n  Font.Height = -65536\n",
                                "Layout line 2: Font.Height must be between -65535 and 65535"},
                      BadLayout{"FontCellBeyondTheFace", "F: TLayoutForm\n  Font.Height = 2147483647\n",
                                "Layout line 2: Font.Height must be between -65535 and 65535"},
                      BadLayout{"DensityScalingTheFontBeyondTheFace",
                                "F: TLayoutForm\n  PixelsPerInch = 1\n  Font.Height = -683\n",
                                "Layout line 2: PixelsPerInch 1 makes the font more than 65535 pixels high"},
                      BadLayout{"WidthWithoutRoomForTheFrame", "F: TLayoutForm\n  Width = -2147483648\n",
                                "Layout line 2: Width must be at least -2147483640"},
                      BadLayout{"HeightWithoutRoomForTheFrame", "F: TLayoutForm\n  Height = -2147483615\n",
                                "Layout line 2: Height must be at least -2147483614"}),
    [](const auto& info) { return std::string(info.param.name); });

// Refused is only what scaling and the window cannot take: values just
// within those limits, and controls anywhere, are kept as stored.
TEST_F(LayoutTest, ValuesJustWithinTheLimitsAreKept) {
  TLayoutForm& form = NewForm();
  // Scaled = False is essential here: otherwise PixelsPerInch = 1 would multiply the font height
  // of 65535 by 96 and the layout would be refused. Image1 may hold the lowest 32-bit value
  // because the frame limits apply to the form alone.
  ReadLayout(form,
             "F: TLayoutForm\n"
             "  Width = -2147483640\n"
             "  Height = -2147483614\n"
             "  Font.Height = 65535\n"
             "  PixelsPerInch = 1\n"
             "  TextHeight = 1\n"
             "  Scaled = False\n"
             "Image1: TImage\n"
             "  Left = -2147483648\n"
             "  Width = -2147483648\n",
             LayoutTable());
  EXPECT_EQ(form.Font().Height, 65535);
  EXPECT_EQ(form.Image1->Left(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(form.Image1->Width(), std::numeric_limits<std::int32_t>::min());
  // The window must exist before Handle() is dereferenced below. The form's size is hugely
  // negative, and the window's client area has to come out as 0 rather than wrap round to a large
  // number.
  form.CreateHandle();
  EXPECT_EQ(ws_.WindowById(*form.Handle()).Options.ClientWidth, 0);
  EXPECT_EQ(ws_.WindowById(*form.Handle()).Options.ClientHeight, 0);

  TLayoutForm& dense = NewForm();
  // Without Scaled = False the font is scaled: -682 * 96 = -65472, the last whole step within
  // 65535.
  ReadLayout(dense, "F: TLayoutForm\n  PixelsPerInch = 1\n  Font.Height = -682\n", LayoutTable());
  EXPECT_EQ(dense.Font().Height, -682 * 96);
}

// Its ClassName, in upper case, is the resource name looked up for the layout; no such resource
// exists, which is the point of the type.
struct TNoLayoutForm : TForm {
  static constexpr const char* ClassName = "TNoLayoutForm";
  using TForm::TForm;
};

TEST_F(LayoutTest, CreatingAFormWithoutStoredLayoutFailsAndLeavesNoForm) {
  TNoLayoutForm* form = nullptr;
  try {
    app_.CreateForm(form);
    FAIL() << "no failure";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Ressource TNOLAYOUTFORM nicht gefunden");
  }
  // A failed creation must leave nothing behind: the caller's pointer stays null, and the
  // application keeps neither a main form nor a half-built component.
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(app_.MainForm(), nullptr);
  EXPECT_TRUE(app_.Components().empty());
}

TEST(Scaling, RoundsHalvesAwayFromZero) {
  struct Row {
    std::int64_t a, num, den, expected;
  };
  // The font rows show the sign at work: -11 * 120 / 96 = -13.75 gives -14, and -11 * 108 / 96 =
  // -12.375 gives -12. Exact halves go outwards on both sides, so 3 / 2 gives 2 and -3 / 2 gives
  // -2.
  for (const Row& r :
       {Row{1, 1, 2, 1}, Row{-1, 1, 2, -1}, Row{3, 1, 2, 2}, Row{-3, 1, 2, -2}, Row{-11, 120, 96, -14},
        Row{-11, 108, 96, -12}, Row{-11, 96, 96, -11}, Row{7, 13, 13, 7}})
    EXPECT_EQ(MulDivRound(r.a, r.num, r.den), r.expected) << r.a << " * " << r.num << " / " << r.den;
}

TEST(Scaling, BoundsScaleByTheMeasuredTextHeight) {
  // Each number is scaled by 16/13 and rounded: 550 gives 676.9, so 677; 200 gives 246.2, so 246;
  // 151 gives 185.8, so 186; 272 gives 334.8, so 335.
  EXPECT_EQ(ScaleBounds({550, 200, 151, 272}, 16, 13), (TBounds{677, 246, 186, 335}));
  EXPECT_EQ(ScaleBounds({550, 200, 151, 272}, 13, 13), (TBounds{550, 200, 151, 272}));
  EXPECT_EQ(ScaleBounds({-200, 0, 1, 9}, 16, 13), (TBounds{-246, 0, 1, 11}));
}

TEST(TextWrap, BreaksAtBlanksWithinTheWidth) {
  // Counts every character as one unit wide, so the widths below are simply numbers of characters.
  const MeasureWidth oneEach = [](const std::string& s) { return static_cast<int>(s.size()); };
  struct Row {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // A line may fill the width exactly: "eins zwei" is 9 long. A break uses up one blank only, so
  // of the two after "will." one stays at the line's end. A word longer than the width is cut,
  // "Argfertzuhghfgf" after every 6 characters. "\r\n" counts as one line break, so "ab\n\r\n\ncd"
  // has three breaks and gives two empty lines in between.
  for (const Row& r :
       {Row{"AU", 10, {"AU"}}, Row{"eins zwei drei", 9, {"eins zwei", "drei"}},
        Row{"will.  Steuerung", 40, {"will.  Steuerung"}},
        Row{"will.  Steuerung", 9, {"will. ", "Steuerung"}},
        Row{"Argfertzuhghfgf", 6, {"Argfer", "tzuhgh", "fgf"}}, Row{"", 5, {""}},
        // Line breaks end a paragraph; each is wrapped on its own.
        Row{"bei 33EFC95F.\nRessource NOSUCH nicht gefunden.",
            80,
            {"bei 33EFC95F.", "Ressource NOSUCH nicht gefunden."}},
        Row{"eins\r\nzwei\rdrei", 10, {"eins", "zwei", "drei"}},
        Row{"ab\ncd ef gh", 5, {"ab", "cd ef", "gh"}}, Row{"ab\n\r\n\ncd", 5, {"ab", "", "", "cd"}},
        Row{"\nAU\n", 5, {"", "AU", ""}}, Row{"Argfertz\nuhg", 6, {"Argfer", "tz", "uhg"}}})
    EXPECT_EQ(WrapText(r.text, r.width, oneEach), r.lines) << "'" << r.text << "' in " << r.width;
}

TEST(StartupFailure, ReportTextFollowsItsPatternAndNeverFormats) {
  struct Row {
    // An exception_ptr keeps the thrown type, so exceptions of different classes fit in one list
    // and the report can still name each one.
    std::exception_ptr failure;
    std::string expected;
  };
  // A full stop is added only where the message lacks one, as "bad." shows. Percent signs must
  // come out unchanged, since the message is text and not a format.
  const std::vector<Row> rows{
      {std::make_exception_ptr(EResNotFound("TFORM1")),
       "Exception EResNotFound im Modul Kunoferch bei 0000BEEF.\nRessource TFORM1 nicht gefunden."},
      {std::make_exception_ptr(EReadError("Layout line 3: bad.")),
       "Exception EReadError im Modul Kunoferch bei 0000BEEF.\nLayout line 3: bad."},
      {std::make_exception_ptr(std::runtime_error("100%s %n %p")),
       "Exception std::runtime_error im Modul Kunoferch bei 0000BEEF.\n100%s %n %p."},
      {std::make_exception_ptr(std::bad_alloc()),
       "Exception EOutOfMemory im Modul Kunoferch bei 0000BEEF.\nstd::bad_alloc."},
  };
  for (const Row& r : rows) {
    try {
      std::rethrow_exception(r.failure);
    } catch (const std::exception& e) {
      // Only the last part of the path appears as the module name, and the address is padded to
      // eight hex digits: 0xBEEF becomes 0000BEEF.
      EXPECT_EQ(StartupFailureText(e, "/opt/spiel/Kunoferch", 0xBEEF), r.expected);
    }
  }
}

// The game window's own layout.
class GameWindowLayout : public ScriptedAppTest {};

TEST_F(GameWindowLayout, At96PixelsPerInchEveryBoundIsAsStored) {
  // CreateForm sets the global Form1, which the lines below dereference.
  app_.CreateForm(Form1);
  EXPECT_EQ(Form1->Caption(), "Kuno Ferch");
  EXPECT_EQ(ws_.WindowById(*Form1->Handle()).Options.ClientWidth, 740);
  EXPECT_EQ(ws_.WindowById(*Form1->Handle()).Options.ClientHeight, 500);
  // The same numbers as in the scaling test, unscaled: 550 + 151 = 701 and 200 + 272 = 472.
  EXPECT_EQ(Form1->Image3->BoundsRect(), (TRect{550, 200, 701, 472}));
  EXPECT_EQ(Form1->Image6->BoundsRect(), (TRect{110, 40, 111, 49}));
  EXPECT_EQ(Form1->ProgressBar1->BoundsRect(), (TRect{280, 16, 321, 33}));
  // The label took the size of "Leben" in the built-in face, 13 high.
  EXPECT_EQ(Form1->Label1->Left(), 240);
  EXPECT_EQ(Form1->Label1->Height(), 13);
}

// A layout stored for another screen is fitted at creation. Stored with a font
// whose "0" measures 16 where 13 was expected, every control scales by 16/13.
TEST_F(LayoutTest, ALayoutStoredForAnotherFontScalesItsControlsButNotTheWindow) {
  TLayoutForm& form = NewForm();
  ReadLayout(form,
             "F: TLayoutForm\n"
             "  Width = 748\n"
             "  Font.Height = -13\n"
             "  PixelsPerInch = 96\n"
             "  TextHeight = 13\n"
             "Image1: TImage\n"
             "  Left = 550\n"
             "  Top = 200\n"
             "  Width = 151\n"
             "  Height = 272\n",
             LayoutTable());
  // Left and width are scaled separately and then added, so the right edge is 677 + 186 = 863. The
  // form's own 748 stays as it was.
  EXPECT_EQ(form.Image1->BoundsRect(), (TRect{677, 246, 677 + 186, 246 + 335}));
  EXPECT_EQ(form.Width(), 748);
}

TEST_F(LayoutTest, ALayoutStoredForADenserScreenGetsTheSmallerFont) {
  // -11 at 144 pixels per inch is -7 at 96; its "0" is shorter than 13.
  TLayoutForm& form = NewForm();
  ReadLayout(form,
             "F: TLayoutForm\n"
             "  Font.Height = -11\n"
             "  PixelsPerInch = 144\n"
             "  TextHeight = 13\n"
             "Image1: TImage\n"
             "  Left = 130\n"
             "  Width = 13\n",
             LayoutTable());
  // -11 * 96 / 144 = -7.33, rounded to -7.
  EXPECT_EQ(form.Font().Height, -7);
  // Only the direction is checked: a "0" lower than the stored 13 must pull Left below 130.
  EXPECT_LT(form.Image1->Left(), 130);
}
