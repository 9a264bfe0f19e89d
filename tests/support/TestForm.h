#pragma once
// A bare form for the toolkit's own tests, with helpers to place controls on
// it and to record what its handlers saw.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ScriptedAppTest.h"
#include "toolkit/graphics/TBitmap.h"
#include "toolkit/widgets/TForm.h"
#include "toolkit/widgets/TImage.h"
#include "toolkit/widgets/TProgressBar.h"
#include "toolkit/timers/TTimer.h"

class TTestForm : public TForm {
 public:
  static constexpr const char* ClassName = "TTestForm";
  using TForm::TForm;
};

// A picture of one colour.
inline TBitmap SolidBitmap(int width, int height, TColor color) {
  return {width, height,
          std::vector<TColor>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color)};
}

// The name of the component that raised an event.
inline std::string NameOf(TObject* sender) {
  const auto* component = dynamic_cast<TComponent*>(sender);
  return component != nullptr ? component->Name() : std::string("?");
}

// An application whose main form is an empty TTestForm with a 300 x 200
// client area, created but not yet run. The form is window 1; the first
// message box opened gets window 2.
class TestFormApp : public ScriptedAppTest {
 protected:
  static constexpr int kClientWidth = 300;
  static constexpr int kClientHeight = 200;
  static constexpr WindowId kFormWindow = 1;
  static constexpr WindowId kFirstBoxWindow = 2;

  explicit TestFormApp(const std::string& programFile = "/usr/games/Kunoferch")
      : ScriptedAppTest(programFile) {
    RegisterFormLayout(TTestForm::ClassName, [](TForm& form) {
      form.SetCaption("Testform");
      // Outer sizes: the frame and the title bar come off the client area.
      form.SetWidth(kClientWidth + 2 * TForm::kFrameWidth);
      form.SetHeight(kClientHeight + TForm::kTitleBarHeight + 2 * TForm::kFrameWidth);
    });
    app_.CreateForm(form_);
  }

  // Places a new control of type T in front of those placed before it.
  template <class T>
  T* AddControl(const std::string& name, int left, int top, int width, int height) {
    T* control = form_->Add(std::make_unique<T>());
    control->SetName(name);
    form_->InsertControl(control);
    control->SetBounds(left, top, width, height);
    return control;
  }

  // A picture control showing `picture` at its top-left corner.
  TImage* AddImage(const std::string& name, int left, int top, int width, int height, TBitmap picture,
                   bool transparent = false) {
    TImage* image = AddControl<TImage>(name, left, top, width, height);
    image->SetPicture(std::move(picture));
    image->SetTransparent(transparent);
    return image;
  }

  // Script: virtual time runs on by `ms` with no input, timers ticking.
  HeadlessInput& Idle(Millis ms) {
    return ws_.Wait(ms).Then([] {});
  }

  // A timer owned by the form.
  TTimer* AddTimer() { return form_->Add(std::make_unique<TTimer>(app_.Loop())); }

  // The key-downs the form's handler saw, in order.
  struct KeyCall {
    Word key;
    std::uint8_t shift;
    bool operator==(const KeyCall&) const = default;
    friend void PrintTo(const KeyCall& k, std::ostream* os) {
      *os << "{key " << k.key << ", shift " << int{k.shift} << "}";
    }
  };
  void RecordKeys() {
    form_->SetOnKeyDown([this](TObject*, Word& key, TShiftState shift) {
      keys_.push_back({key, shift.Bits()});
    });
  }

  TTestForm* form_ = nullptr;
  std::vector<KeyCall> keys_;
};
