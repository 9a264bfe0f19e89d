/*
 * Builds a form from a line-based text layout. Each line is either a header starting in the first
 * column, which selects the form or creates a component, or an indented property, which is parsed
 * into a typed value and applied at once to the component selected last. Names of members and
 * handlers are resolved through the FormBinder. When all lines are read, the scaled font height is
 * checked, the form is scaled, and its controls are told that they are loaded. Bad input throws
 * EReadError with a line number, and what earlier lines have set by then stays set.
 */
#include "LayoutReader.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "FormBinder.h"
#include "Resources.h"
#include "Scaling.h"
#include "TBitmap.h"
#include "TImage.h"
#include "TLabel.h"
#include "TProgressBar.h"
#include "TTimer.h"

namespace {

// The largest pixel size the font face can be set to.
constexpr std::int32_t kLargestFontHeight = 65535;
constexpr std::int32_t kMinInt32 = std::numeric_limits<std::int32_t>::min();

// A parsed value keeps the kind it was written as, so 'True' in quotes is a Text and is refused
// where the name True is wanted. The number counts only for Kind::Number, the text for the other
// two.
struct Value {
  enum class Kind : std::uint8_t { Number, Text, Name } kind = Kind::Name;
  std::int64_t number = 0;
  std::string text;  // the text, or the name
};

// Holds the state of one pass over one layout. The order of lines matters, since a property
// belongs to the nearest header above it.
class Reader {
 public:
  Reader(TForm& form, const FormBinder& binder) : form_(form), binder_(binder) {}

  void Read(std::string_view text) {
    std::size_t start = 0;
    // With <= the part after the last line break is read as a line too, even when it is empty. On
    // the last line end is text.size(), so start becomes one more than that and the loop stops.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      ++line_;
      ReadLine(text.substr(start, end - start));
      start = end + 1;
    }
    // Reached by an empty layout or one of only blank and # lines; properties before a header have
    // already failed in ReadProperty.
    if (!sawForm_) Fail("the layout names no form");
    // Must come before ScaleToScreen, so that a height the face cannot take is reported as a
    // layout error before anything is scaled.
    CheckScaledFont();
    // The toolkit lays out at 96 pixels per inch on every desktop (a denser
    // one magnifies the whole window), so only a layout stored for another
    // density or font is scaled.
    form_.ScaleToScreen(kLayoutPixelsPerInch);
    // Comes last, so controls see their final properties and scaled bounds. Only controls are in
    // this list; a timer is never inserted into it.
    for (TControl* c : form_.Controls()) c->Loaded();
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const { FailAt(line_, why); }
  [[noreturn]] static void FailAt(int line, const std::string& why) {
    throw EReadError("Layout line " + std::to_string(line) + ": " + why);
  }

  // Scaling at creation sets the font to its height at 96 pixels per inch;
  // the face must be able to take that height too.
  void CheckScaledFont() const {
    // Without scaling the stored height is used as it is, and ApplyForm has already held that
    // within the limit.
    if (!form_.Scaled() || form_.PixelsPerInch() == kLayoutPixelsPerInch) return;
    // A height of -683 stored at 1 pixel per inch becomes -683 * 96 = -65568, beyond the limit of
    // 65535, while -682 gives -65472 and passes. The 64-bit result lets the check see the height
    // before it is narrowed.
    const std::int64_t height = MulDivRound(form_.Font().Height, kLayoutPixelsPerInch, form_.PixelsPerInch());
    if (height < -kLargestFontHeight || height > kLargestFontHeight)
      FailAt(pixelsPerInchLine_, "PixelsPerInch " + std::to_string(form_.PixelsPerInch()) +
                                     " makes the font more than " + std::to_string(kLargestFontHeight) +
                                     " pixels high");
  }

  void ReadLine(std::string_view line) {
    // Layouts with CRLF line ends leave a carriage return here, which Trim would not remove from a
    // value.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return;
    // Indentation alone tells the two kinds of line apart: a header with a blank in front of it is
    // read as a property.
    if (first == 0) ReadHeader(line);
    else ReadProperty(line.substr(first));
  }

  // "Name: Class"
  void ReadHeader(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) Fail("expected \"Name: Class\"");
    const std::string name = Trim(line.substr(0, colon));
    const std::string cls = Trim(line.substr(colon + 1));
    if (name.empty() || cls.empty()) Fail("expected \"Name: Class\"");
    // The first header stands for the form that the caller passed in, so nothing is created for
    // it. Its class must be written but is not looked up.
    if (!sawForm_) {
      sawForm_ = true;
      form_.SetName(name);
      current_ = &form_;
      return;
    }
    current_ = Create(cls);
    current_->SetName(name);
    // A timer is a component but not a control, so it is added to the form and bound to its member
    // without joining the form's controls.
    if (auto* control = dynamic_cast<TControl*>(current_)) form_.InsertControl(control);
    if (!binder_.BindMember(form_, name, *current_)) Fail("the form has no member " + name);
  }

  // The new component is handed over to the form, and the reader keeps only the plain pointer that
  // Add returns. A class needs an entry here to be usable in a layout, and a branch in Apply if it
  // has properties of its own.
  TComponent* Create(const std::string& cls) {
    static const std::map<std::string, std::function<std::unique_ptr<TComponent>()>> kClasses{
        {"TImage", [] { return std::make_unique<TImage>(); }},
        {"TLabel", [] { return std::make_unique<TLabel>(); }},
        {"TProgressBar", [] { return std::make_unique<TProgressBar>(); }},
        {"TTimer", [] { return std::make_unique<TTimer>(); }},
    };
    const auto it = kClasses.find(cls);
    if (it == kClasses.end()) Fail("unknown class " + cls);
    return form_.Add(it->second());
  }

  // "Property = value"
  void ReadProperty(std::string_view line) {
    if (current_ == nullptr) Fail("a property before any \"Name: Class\" line");
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) Fail("expected \"Property = value\"");
    const std::string property = Trim(line.substr(0, eq));
    const Value value = ParseValue(Trim(line.substr(eq + 1)));
    // Apply returns false only for a property name it does not know; a bad value has already
    // thrown with its own message.
    if (!Apply(property, value)) Fail("unknown property " + current_->Name() + "." + property);
  }

  // The first character decides the kind: a quote starts a text, a minus or digit a number, and
  // anything else is a name. So +5 is a name, and fails later where a number is expected.
  Value ParseValue(const std::string& s) const {
    Value v;
    if (s.empty()) Fail("missing value");
    if (s.front() == '\'') {
      v.kind = Value::Kind::Text;
      for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] != '\'') {
          v.text += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '\'') {
          // Two quotes in a row stand for one. In 'It''s' the quote at index 3 is followed by
          // another, so one quote is added and index 4 skipped; the quote at index 6 is the last
          // character and ends the text as It's.
          v.text += '\'';
          ++i;
        } else if (i + 1 == s.size()) {
          return v;
        } else {
          Fail("text continues after its closing quote");
        }
      }
      Fail("text without a closing quote");
    }
    if (s.front() == '-' || (s.front() >= '0' && s.front() <= '9')) {
      v.kind = Value::Kind::Number;
      const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v.number);
      // The whole value must be used up, so 8pt is an error and not 8. Numbers too large for 64
      // bits fail here, those too large for 32 bits in Int.
      if (error != std::errc() || end != s.data() + s.size()) Fail("bad number " + s);
      return v;
    }
    v.text = s;
    return v;
  }

  std::int32_t Int(const Value& v) const {
    if (v.kind != Value::Kind::Number || v.number < std::numeric_limits<std::int32_t>::min() ||
        v.number > std::numeric_limits<std::int32_t>::max())
      Fail("expected a 32-bit number");
    return static_cast<std::int32_t>(v.number);
  }
  std::int32_t IntAtLeast(const Value& v, std::int32_t least, const std::string& property) const {
    const std::int32_t n = Int(v);
    if (n < least) Fail(property + " must be at least " + std::to_string(least));
    return n;
  }
  std::int32_t IntWithin(const Value& v, std::int32_t least, std::int32_t most, const std::string& property) const {
    const std::int32_t n = Int(v);
    if (n < least || n > most)
      Fail(property + " must be between " + std::to_string(least) + " and " + std::to_string(most));
    return n;
  }
  bool Bool(const Value& v) const {
    if (v.kind == Value::Kind::Name && v.text == "True") return true;
    if (v.kind == Value::Kind::Name && v.text == "False") return false;
    Fail("expected True or False");
  }
  std::string Text(const Value& v) const {
    if (v.kind != Value::Kind::Text) Fail("expected a 'text'");
    return v.text;
  }
  std::string Name(const Value& v) const {
    if (v.kind != Value::Kind::Name) Fail("expected a name");
    return v.text;
  }
  TColor Color(const Value& v) const {
    // Numbers pass through Int, so a colour written as a number is held to the signed 32-bit
    // range.
    if (v.kind == Value::Kind::Number) return static_cast<TColor>(Int(v));
    const std::string name = Name(v);
    if (name == "clBtnFace") return clBtnFace;
    if (name == "clWindowText") return clWindowText;
    Fail("unknown colour " + name);
  }
  // The handler must already be known to the binder under this name; an unknown one fails at the
  // line that names it.
  TNotifyEvent Notify(const Value& v) const {
    auto handler = binder_.NotifyHandler(form_, Name(v));
    if (!handler) Fail("the form has no handler " + v.text);
    return *handler;
  }

  // The order of the cases matters. The form is compared by address first, and timers are taken
  // out before the cast to TControl&, which would throw std::bad_cast for them. A control's own
  // properties are tried before the common ones: Left on an image is refused by ApplyImage and
  // then set by ApplyControl.
  bool Apply(const std::string& p, const Value& v) {
    if (current_ == &form_) return ApplyForm(p, v);
    if (auto* timer = dynamic_cast<TTimer*>(current_)) return ApplyTimer(*timer, p, v);
    auto& control = dynamic_cast<TControl&>(*current_);
    if (auto* image = dynamic_cast<TImage*>(current_); image != nullptr && ApplyImage(*image, p, v))
      return true;
    if (auto* label = dynamic_cast<TLabel*>(current_); label != nullptr && ApplyLabel(*label, p, v))
      return true;
    if (auto* bar = dynamic_cast<TProgressBar*>(current_); bar != nullptr && ApplyProgressBar(*bar, p, v))
      return true;
    return ApplyControl(control, p, v);
  }

  bool ApplyForm(const std::string& p, const Value& v) {
    // The font is changed as a copy and set back whole at the end, so a Font.Height line keeps the
    // name and colour set by earlier lines.
    TFont font = form_.Font();
    if (p == "Left") form_.SetLeft(Int(v));
    else if (p == "Top") form_.SetTop(Int(v));
    // The window's inside is its outer size less the frame, in 32 bits.
    else if (p == "Width") form_.SetWidth(IntAtLeast(v, kMinInt32 + 2 * TForm::kFrameWidth, p));
    else if (p == "Height")
      form_.SetHeight(IntAtLeast(v, kMinInt32 + TForm::kTitleBarHeight + 2 * TForm::kFrameWidth, p));
    else if (p == "Caption") form_.SetCaption(Text(v));
    else if (p == "Color") form_.SetColor(Color(v));
    else if (p == "Font.Name") font.Name = Text(v);
    else if (p == "Font.Height") font.Height = IntWithin(v, -kLargestFontHeight, kLargestFontHeight, p);
    else if (p == "Font.Color") font.Color = Color(v);
    else if (p == "PixelsPerInch") {
      // At least 1, because CheckScaledFont later divides by this value.
      form_.SetPixelsPerInch(IntAtLeast(v, 1, p));
      // The font check runs after the last line, when line_ no longer points here, so the line to
      // blame is kept.
      pixelsPerInchLine_ = line_;
    } else if (p == "TextHeight") form_.SetTextHeight(IntAtLeast(v, 1, p));
    else if (p == "Scaled") form_.SetScaled(Bool(v));
    else if (p == "OnActivate") form_.SetOnActivate(Notify(v));
    else if (p == "OnKeyDown") {
      // Key handlers take other arguments than notify handlers, so they have a lookup of their
      // own.
      auto handler = binder_.KeyHandler(form_, Name(v));
      if (!handler) Fail("the form has no handler " + v.text);
      form_.SetOnKeyDown(*handler);
    } else {
      return false;
    }
    form_.SetFont(font);
    return true;
  }

  bool ApplyControl(TControl& c, const std::string& p, const Value& v) {
    if (p == "Left") c.SetLeft(Int(v));
    else if (p == "Top") c.SetTop(Int(v));
    else if (p == "Width") c.SetWidth(Int(v));
    else if (p == "Height") c.SetHeight(Int(v));
    else if (p == "Visible") c.SetVisible(Bool(v));
    else if (p == "Enabled") c.SetEnabled(Bool(v));
    else if (p == "OnClick") c.SetOnClick(Notify(v));
    else return false;
    return true;
  }

  bool ApplyImage(TImage& image, const std::string& p, const Value& v) {
    if (p == "AutoSize") image.SetAutoSize(Bool(v));
    else if (p == "Transparent") image.SetTransparent(Bool(v));
    else if (p == "Picture") {
      // The picture is given as a bare resource name, without quotes, and is decoded while its
      // line is read.
      const std::string name = Name(v);
      image.SetPicture(TBitmap::FromBmp(FindResource(name), name));
    } else return false;
    return true;
  }

  bool ApplyLabel(TLabel& label, const std::string& p, const Value& v) {
    if (p == "Caption") label.SetCaption(Text(v));
    else if (p == "AutoSize") label.SetAutoSize(Bool(v));
    else return false;
    return true;
  }

  // Values reach the bar one at a time, in the order the layout gives them.
  bool ApplyProgressBar(TProgressBar& bar, const std::string& p, const Value& v) {
    if (p == "Min") bar.SetMin(Int(v));
    else if (p == "Max") bar.SetMax(Int(v));
    else if (p == "Position") bar.SetPosition(Int(v));
    else if (p == "TabOrder") bar.SetTabOrder(Int(v));
    else return false;
    return true;
  }

  // A timer has only these three properties. It never gets to ApplyControl, so Left or Visible on
  // a timer is an unknown property.
  bool ApplyTimer(TTimer& timer, const std::string& p, const Value& v) {
    if (p == "Enabled") timer.SetEnabled(Bool(v));
    else if (p == "Interval") {
      // The sign is checked before the cast, which would turn -1 into 4294967295. Zero is
      // accepted.
      if (Int(v) < 0) Fail("Interval cannot be negative");
      timer.SetInterval(static_cast<std::uint32_t>(Int(v)));
    } else if (p == "OnTimer") timer.SetOnTimer(Notify(v));
    else return false;
    return true;
  }

  // Strips blanks and tabs from both ends. Text of nothing else gives an empty string, which is
  // how the callers notice a missing name, class or value.
  static std::string Trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
  }

  TForm& form_;
  const FormBinder& binder_;
  // The component that property lines apply to, not owned here. It is null until the first header,
  // then the form itself, then each component created.
  TComponent* current_ = nullptr;
  bool sawForm_ = false;
  // Counted from 1 and raised before a line is read, blank and # lines included, so messages match
  // the line numbers of the text.
  int line_ = 0;
  int pixelsPerInchLine_ = 0;
};

}  // namespace

// Each call uses a fresh Reader, which holds references to the form and the binder only until the
// call ends.
void ReadLayout(TForm& form, std::string_view text, const FormBinder& binder) {
  Reader(form, binder).Read(text);
}
