// Any text as a form's stored layout, created the way the game creates its
// window: read, scaled, given its window, on the scripted window system.
// A layout may be refused only with the reader's own errors; anything else
// escaping, a crash or undefined behaviour is a finding.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/layout/FormBinder.h"
#include "toolkit/layout/FormLayouts.h"
#include "toolkit/layout/LayoutReader.h"
#include "toolkit/application/TApplication.h"
#include "toolkit/widgets/TImage.h"
#include "toolkit/widgets/TLabel.h"
#include "toolkit/widgets/TProgressBar.h"
#include "toolkit/timers/TTimer.h"
#include "toolkit/headless/HeadlessBackend.h"

namespace {

// The members and handler names of the game's window, so that its real
// layout reads through to the end.
class TFuzzForm : public TForm {
 public:
  static constexpr const char* ClassName = "TFuzzForm";
  using TForm::TForm;
  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TImage* Image3 = nullptr;
  TImage* Image4 = nullptr;
  TImage* Image5 = nullptr;
  TImage* Image6 = nullptr;
  TLabel* Label1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TTimer* Timer1 = nullptr;
  void Notified(TObject* /*sender*/) {}
  void KeyPressed(TObject* /*sender*/, Word& /*key*/, TShiftState /*shift*/) {}
};

using Table = MethodTable<TFuzzForm>;
const Table& FuzzTable() {
  static const Table table(
      {Table::Member("Image1", &TFuzzForm::Image1), Table::Member("Image2", &TFuzzForm::Image2),
       Table::Member("Image3", &TFuzzForm::Image3), Table::Member("Image4", &TFuzzForm::Image4),
       Table::Member("Image5", &TFuzzForm::Image5), Table::Member("Image6", &TFuzzForm::Image6),
       Table::Member("Label1", &TFuzzForm::Label1), Table::Member("ProgressBar1", &TFuzzForm::ProgressBar1),
       Table::Member("Timer1", &TFuzzForm::Timer1)},
      {{"Image2Click", &TFuzzForm::Notified},
       {"Image3Click", &TFuzzForm::Notified},
       {"Image4Click", &TFuzzForm::Notified},
       {"Image5Click", &TFuzzForm::Notified},
       {"Timer1Timer", &TFuzzForm::Notified},
       {"FormActivate", &TFuzzForm::Notified}},
      {{"FormKeyDown", &TFuzzForm::KeyPressed}});
  return table;
}

// A window's pixels are allocated at the stored size; beyond a screen's size
// that only measures the machine's memory, so such forms get no window here.
constexpr std::int32_t kLargestWindow = 2048;
struct TooLargeForAWindow {};

std::string_view currentLayout;

const FormLayoutRegistration kRegistration(TFuzzForm::ClassName, [](TForm& form) {
  ReadLayout(form, currentLayout, FuzzTable());
  if (form.Width() > kLargestWindow || form.Height() > kLargestWindow) throw TooLargeForAWindow{};
});

// Numbers at the edges of 8, 16 and 32 bits. Mutating digits one at a time
// seldom writes such a number whole, nor even a plain 0.
constexpr std::array<std::string_view, 19> kEdgeNumbers{
    "0",           "1",          "-1",          "2",           "-2",        "255",    "256",
    "32767",       "32768",      "-32768",      "65535",       "65536",     "-65536", "1073741824",
    "-1073741824", "2147483647", "-2147483648", "-2147483647", "2147483648"};

// Where the numbers of a layout text are: a run of digits with its sign.
std::vector<std::pair<std::size_t, std::size_t>> Numbers(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t i = 0; i < text.size();) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
      ++i;
      continue;
    }
    const std::size_t start = i > 0 && text[i - 1] == '-' ? i - 1 : i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
    found.emplace_back(start, i - start);
  }
  return found;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Half of the mutations put an edge number in place of one of the layout's
// numbers; the others are libFuzzer's own.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  std::minstd_rand random(seed);
  std::string text(reinterpret_cast<const char*>(data), size);
  const auto numbers = Numbers(text);
  if (random() % 2 == 0 || numbers.empty()) return LLVMFuzzerMutate(data, size, maxSize);
  const auto [at, length] = numbers[random() % numbers.size()];
  text.replace(at, length, kEdgeNumbers[random() % kEdgeNumbers.size()]);
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::copy(text.begin(), text.end(), data);
  return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  currentLayout = {reinterpret_cast<const char*>(data), size};
  HeadlessWindowSystem windows;
  TApplication app(windows, "/usr/games/Kunoferch");
  TFuzzForm* form = nullptr;
  try {
    app.CreateForm(form);
  } catch (const EReadError&) {
  } catch (const EResNotFound&) {
  } catch (const TooLargeForAWindow&) {
  }
  return 0;
}
