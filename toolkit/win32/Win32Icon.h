#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// Window icons for Windows, made from the toolkit's icon pictures.
#include "toolkit/graphics/TIcon.h"
#include "toolkit/win32/Win32Api.h"

// An icon handle owned by its holder, destroyed with it.
class Win32Icon {
 public:
  Win32Icon() = default;
  // The size of `icon` nearest to `side` pixels (the larger one of two as
  // near), with its transparency; empty when the icon has none or Windows
  // cannot make it.
  Win32Icon(const TIcon& icon, int side);
  Win32Icon(const Win32Icon&) = delete;
  Win32Icon& operator=(const Win32Icon&) = delete;
  Win32Icon(Win32Icon&& other) noexcept;
  Win32Icon& operator=(Win32Icon&& other) noexcept;
  ~Win32Icon();

  [[nodiscard]] HICON Handle() const { return handle_; }

 private:
  HICON handle_ = nullptr;
};
