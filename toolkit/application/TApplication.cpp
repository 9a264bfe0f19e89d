#include "toolkit/application/TApplication.h"

#include "toolkit/application/ApplicationTitle.h"
#include "toolkit/widgets/TForm.h"
#include "toolkit/widgets/TMessageBox.h"

TApplication* Application = nullptr;

TApplication::TApplication(WindowSystem& backend, const std::string& programFile)
    : text_(backend.CreateTextRenderer()),
      loop_(backend, [this](const std::exception& e) { ShowException(e); }),
      title_(ApplicationTitleFromPath(programFile)) {
  Application = this;
  // Converted when the program was built: MAINICON from the .ico file, with
  // further sizes for desktops from PNG pictures as MAINICON_<size>.
  icon_ = TIcon::FromResources("MAINICON");
}

TApplication::~TApplication() {
  // Forms and timers still need the loop while they go.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::AdoptForm(TForm* form) {
  if (mainForm_ != nullptr) return;
  form->CreateHandle();
  mainForm_ = form;
  loop_.SetMainWindow(form);
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  // Shown as the main window, it takes the focus.
  mainForm_->Show();
  loop_.Run();
}

void TApplication::ShowException(const std::exception& e) {
  std::string text = e.what();
  // A full stop is added unless the text ends in a character that sorts at or
  // before "." in byte order, such as "." or "!".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  TMessageBox(*this, title_, text, BoxIcon::Error).Execute();
}

std::vector<TMessageBox*> TApplication::OpenBoxes() const {
  std::vector<TMessageBox*> boxes;
  for (LoopWindow* window : loop_.ModalWindows())
    if (auto* box = dynamic_cast<TMessageBox*>(window)) boxes.push_back(box);
  return boxes;
}
