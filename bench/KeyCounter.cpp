// A window that counts the key-downs it receives, for the key storm
// benchmark. Escape ends it and prints the count of the other keys.
#include <cstdio>
#include <memory>

#include "app/Program.h"
#include "toolkit/layout/FormLayouts.h"
#include "toolkit/widgets/TForm.h"
#include "toolkit/application/TApplication.h"
#include "toolkit/base/VirtualKeys.h"

namespace {
class TCounterForm : public TForm {
 public:
  static constexpr const char* ClassName = "TCounterForm";
  using TForm::TForm;
};
}  // namespace

int main() {
  long keyDowns = 0;
  RegisterFormLayout(TCounterForm::ClassName, [&](TForm& form) {
    form.SetCaption("Tastenzaehler");
    form.SetWidth(300);
    form.SetHeight(200);
    form.SetOnKeyDown([&](TObject*, Word& key, TShiftState) {
      if (key == vk::Escape) form.Close();
      else ++keyDowns;
    });
  });
  const int code = RunProgram([] {
    TCounterForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
  });
  std::printf("key-downs: %ld\n", keyDowns);
  return code;
}
