/*
 * Narrows key codes without translating them and gathers the held modifiers into one set of bits.
 */
#include "toolkit/win32/Win32Keys.h"

#include <cstdint>

Word Win32Keys::VirtualKey(WPARAM wParam) { return static_cast<Word>(wParam); }

TShiftState Win32Keys::ShiftNow() {
  std::uint8_t bits = 0;
  // The top bit means held, which makes the result negative.
  if (GetKeyState(VK_SHIFT) < 0) bits |= TShiftState::ssShift;
  if (GetKeyState(VK_CONTROL) < 0) bits |= TShiftState::ssCtrl;
  if (GetKeyState(VK_MENU) < 0) bits |= TShiftState::ssAlt;
  return bits;
}
