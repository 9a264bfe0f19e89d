#include "ApplicationTitle.h"

#include <locale.h>
#include <wctype.h>

#include "Utf8.h"

namespace {
constexpr std::size_t kMaxTitleLength = 255;

// Lower case by the Unicode tables of the C library's UTF-8 locale, whatever
// the program's own locale is; plain ASCII where that locale is missing.
char32_t LowerCase(char32_t c) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8 == locale_t{}) return c < 0x80 ? static_cast<char32_t>(towlower(static_cast<wint_t>(c))) : c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
}
}  // namespace

std::string ApplicationTitleFromPath(const std::string& programFile) {
  std::string name = programFile.substr(programFile.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  std::u32string title = DecodeUtf8(name);
  if (title.size() > kMaxTitleLength) title.resize(kMaxTitleLength);
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = LowerCase(title[i]);
  return EncodeUtf8(title);
}
