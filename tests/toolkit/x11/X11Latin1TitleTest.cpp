// The Latin-1 text of a window title, as WM_NAME holds it as STRING.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/x11/X11Latin1Title.h"

namespace {

TEST(Latin1Title, KeepsLatin1AndMarksWhatItCannotHold) {
  struct Row {
    std::string utf8;
    std::string latin1;
    bool exact;
  };
  const Row rows[] = {
      {"Kuno Ferch", "Kuno Ferch", true},
      {"", "", true},
      {"Gr\xC3\xBCnzeug", "Gr\xFCnzeug", true},
      {"\xC2\xA0\xC3\xBF", "\xA0\xFF", true},
      {"\xE2\x82\xACuro", "?uro", false},
      {"a\xF0\x9F\x98\x80z", "a?z", false},
      // A byte that starts no sequence is no character Latin-1 has.
      {"x\xFCy", "x?y", false},
  };
  for (const Row& r : rows) {
    const Latin1Title title = ToLatin1Title(r.utf8);
    EXPECT_EQ(title.Text, r.latin1) << r.utf8;
    EXPECT_EQ(title.Exact, r.exact) << r.utf8;
  }
}

}  // namespace
