// Until the window system backend exists, the program has no window to show.
#include <cstdio>

int main() {
  std::fputs("Kunoferch: only the headless game core exists so far; there is no window yet.\n"
             "Run scripts/test.sh to exercise the game rules.\n",
             stderr);
  return 1;
}
