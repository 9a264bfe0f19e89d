#pragma once
// The application object, the program's face: its title and icon, its text
// rasteriser, the forms it owns with the main one among them, and the error
// box for failures escaping a handler. The message loop it runs does the rest.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/base/TComponent.h"
#include "toolkit/graphics/TIcon.h"
#include "toolkit/graphics/TextRenderer.h"
#include "toolkit/layout/FormLayouts.h"
#include "toolkit/loop/MessageLoop.h"
#include "toolkit/loop/WindowSystem.h"
#include "toolkit/widgets/WindowHost.h"

class TForm;
class TMessageBox;

class TApplication : public TComponent, public WindowHost {
 public:
  // `programFile` is the full path of the program; the title derives from it.
  TApplication(WindowSystem& backend, const std::string& programFile);
  ~TApplication() override;

  void Initialize() {}
  // Creates a form owned by the application from the layout stored for its
  // class; the first becomes the main form and gets its native window at once.
  // On failure `ref` is left empty and the half-built form is destroyed.
  template <class T>
  void CreateForm(T*& ref) {
    ref = Add(std::make_unique<T>(*this));
    try {
      LoadFormLayout(*ref, T::ClassName);
      AdoptForm(ref);
    } catch (...) {
      DestroyComponent(ref);
      ref = nullptr;
      throw;
    }
  }
  // Shows the main form and runs the message loop until the terminated flag is set.
  void Run();
  // Posts the quit request; the loop turn that takes it sets the terminated flag.
  void Terminate() { loop_.Terminate(); }
  [[nodiscard]] bool Terminated() const { return loop_.Terminated(); }

  [[nodiscard]] const std::string& Title() const { return title_; }
  // The program icon, built in as "MAINICON" (with further sizes as
  // "MAINICON_<size>"); empty when there is none.
  [[nodiscard]] const TIcon& Icon() const override { return icon_; }
  [[nodiscard]] TForm* MainForm() const { return mainForm_; }
  [[nodiscard]] MessageLoop& Loop() override { return loop_; }
  [[nodiscard]] TextRenderer& Text() const override { return *text_; }

  // Shows a failure that escaped a handler in the error box.
  void ShowException(const std::exception& e);
  // The message boxes now open, the topmost last.
  [[nodiscard]] std::vector<TMessageBox*> OpenBoxes() const;

 private:
  void AdoptForm(TForm* form);

  std::unique_ptr<TextRenderer> text_;
  MessageLoop loop_;
  std::string title_;
  TIcon icon_;
  TForm* mainForm_ = nullptr;
};

// The one application object of the program; set while one exists.
extern TApplication* Application;
