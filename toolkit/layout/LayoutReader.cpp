/*
 * Reads a layout line by line and builds the form as it goes. A header line selects the current
 * component and its class, and the property lines below it are parsed and applied through that
 * class's setters. Setters get the Reader itself to look up handler names, which it passes to the
 * binder. Errors leave as EReadError with a line number, and what was applied before them stays
 * applied.
 */
#include "toolkit/layout/LayoutReader.h"

#include <charconv>
#include <cstdint>
#include <map>

#include "toolkit/layout/ComponentClasses.h"
#include "toolkit/properties/ComponentClass.h"
#include "toolkit/base/Exceptions.h"
#include "toolkit/layout/FormBinder.h"
#include "toolkit/properties/LayoutValue.h"
#include "toolkit/widgets/TControl.h"
#include "toolkit/widgets/TForm.h"

namespace {

struct Value {
  LayoutValue::Kind kind = LayoutValue::Kind::Name;
  std::int64_t number = 0;
  std::string text;  // the text, or the name
};

class Reader : public HandlerNames {
 public:
  Reader(TForm& form, const FormBinder& binder) : form_(form), binder_(binder) {}

  [[nodiscard]] std::optional<TNotifyEvent> NotifyHandler(const std::string& name) const override {
    return binder_.NotifyHandler(form_, name);
  }
  [[nodiscard]] std::optional<TKeyEvent> KeyHandler(const std::string& name) const override {
    return binder_.KeyHandler(form_, name);
  }

  void Read(std::string_view text) {
    std::size_t start = 0;
    // The comparison includes the size so that text after the last newline is read too; a text
    // ending in a newline just gives one more empty line.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      ++line_;
      ReadLine(text.substr(start, end - start));
      start = end + 1;
    }
    if (!sawForm_) Fail("the layout names no form");
    // Loaded can reject a property long after its line was read, so the error is reported at the
    // line that set it, or at the last line if the layout never did.
    try {
      form_.Loaded();
    } catch (const EPropertyValue& e) {
      const auto it = formLines_.find(e.Property());
      FailAt(it != formLines_.end() ? it->second : line_, e.what());
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const { FailAt(line_, why); }
  [[noreturn]] static void FailAt(int line, const std::string& why) {
    throw EReadError("Layout line " + std::to_string(line) + ": " + why);
  }

  void ReadLine(std::string_view line) {
    // Lines may end in CR LF; the CR would otherwise become part of the value.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return;
    // Indentation alone decides: text in the first column is a header, anything indented is a
    // property.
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
    // The first header stands for the form that already exists, so nothing is created. Its class
    // name must be present but is not compared with the form's class.
    if (!sawForm_) {
      sawForm_ = true;
      form_.SetName(name);
      current_ = &form_;
      class_ = &TForm::Class();
      return;
    }
    class_ = FindComponentClass(cls);
    if (class_ == nullptr || !class_->CanCreate()) Fail("unknown class " + cls);
    // The component is added to the form before it is named and bound, and before its properties
    // are read.
    current_ = form_.Add(class_->Create(form_.Loop()));
    current_->SetName(name);
    // Components that are not controls are added to the form but not inserted as controls.
    if (auto* control = dynamic_cast<TControl*>(current_)) form_.InsertControl(control);
    if (!binder_.BindMember(form_, name, *current_)) Fail("the form has no member " + name);
  }

  // "Property = value"
  void ReadProperty(std::string_view line) {
    if (current_ == nullptr) Fail("a property before any \"Name: Class\" line");
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) Fail("expected \"Property = value\"");
    const std::string property = Trim(line.substr(0, eq));
    const Value value = ParseValue(Trim(line.substr(eq + 1)));
    const ComponentClass::Setter* set = class_->FindProperty(property);
    if (set == nullptr) Fail("unknown property " + current_->Name() + "." + property);
    // Noted before the setter runs; if a property is set twice, the later line is kept.
    if (current_ == &form_) formLines_[property] = line_;
    try {
      (*set)(*current_, LayoutValue(value.kind, value.number, value.text, property, *this));
    } catch (const EPropertyValue& e) {
      // The setter knows only the property, so the line number is added here.
      Fail(e.what());
    }
  }

  Value ParseValue(const std::string& s) const {
    Value v;
    if (s.empty()) Fail("missing value");
    if (s.front() == '\'') {
      v.kind = LayoutValue::Kind::Text;
      for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] != '\'') {
          // Inside quotes a doubled quote gives one: 'It''s' becomes It's. A single quote must be
          // the last character, so 'a'b fails.
          v.text += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '\'') {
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
      v.kind = LayoutValue::Kind::Number;
      // Both checks are needed: 12x parses as 12 but stops early, and a number too large for 64
      // bits sets the error.
      const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v.number);
      if (error != std::errc() || end != s.data() + s.size()) Fail("bad number " + s);
      return v;
    }
    // Anything else is a name, left for the property's setter to interpret.
    v.text = s;
    return v;
  }

  static std::string Trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
  }

  TForm& form_;
  const FormBinder& binder_;
  TComponent* current_ = nullptr;
  const ComponentClass* class_ = nullptr;
  std::map<std::string, int> formLines_;  // where each of the form's properties was set
  bool sawForm_ = false;
  int line_ = 0;
};

}  // namespace

void ReadLayout(TForm& form, std::string_view text, const FormBinder& binder) {
  Reader(form, binder).Read(text);
}
