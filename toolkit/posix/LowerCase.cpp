#include "toolkit/base/LowerCase.h"

#include <locale.h>
#include <wctype.h>

// By the Unicode tables of the C library's UTF-8 locale; plain ASCII where
// that locale is missing.
char32_t LowerCase(char32_t c) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8 == locale_t{}) return c < 0x80 ? static_cast<char32_t>(towlower(static_cast<wint_t>(c))) : c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
}
