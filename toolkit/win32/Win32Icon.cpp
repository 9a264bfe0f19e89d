/*
 * Turns one picture of an icon into a Windows icon handle: the nearest width is chosen, its pixels
 * are copied into a bitmap, and Windows builds the icon from that. Each handle has one owner; a
 * move leaves the source null, so it is destroyed once.
 */
#include "toolkit/win32/Win32Icon.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "toolkit/win32/Win32TopDownDib.h"

namespace {

// Compares widths only. For side 24 with widths 16 and 32 both are 8 away, so 32 wins; null when
// there are no pictures.
const IconSize* Nearest(const TIcon& icon, int side) {
  const IconSize* best = nullptr;
  for (const IconSize& size : icon.Sizes()) {
    if (best == nullptr) {
      best = &size;
      continue;
    }
    const int distance = std::abs(size.Width - side);
    const int bestDistance = std::abs(best->Width - side);
    if (distance < bestDistance || (distance == bestDistance && size.Width > best->Width)) best = &size;
  }
  return best;
}

// A 32-bit top-down colour bitmap holding the pixels with their alpha (0xAARRGGBB
// lies in memory as Windows' blue, green, red, alpha) and an all-clear mask:
// Windows then draws by the alpha.
HICON MakeIcon(const IconSize& size) {
  void* bits = nullptr;
  HBITMAP color = CreateTopDownDib(size.Width, size.Height, &bits);
  if (color == nullptr) return nullptr;
  std::memcpy(bits, size.Pixels.data(), size.Pixels.size_bytes());
  HBITMAP mask = CreateBitmap(size.Width, size.Height, 1, 1, nullptr);
  HICON handle = nullptr;
  if (mask != nullptr) {
    ICONINFO parts{};
    parts.fIcon = TRUE;
    parts.hbmColor = color;
    parts.hbmMask = mask;
    handle = CreateIconIndirect(&parts);  // copies both bitmaps
    DeleteObject(mask);
  }
  DeleteObject(color);
  return handle;
}

}  // namespace

Win32Icon::Win32Icon(const TIcon& icon, int side) {
  const IconSize* size = Nearest(icon, side);
  // MakeIcon copies as many bytes as the pixels hold, so their count must fit the bitmap exactly:
  // 32 x 32 needs 1024.
  if (size != nullptr && size->Pixels.size() == static_cast<std::size_t>(size->Width) * size->Height)
    handle_ = MakeIcon(*size);
}

Win32Icon::Win32Icon(Win32Icon&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Win32Icon& Win32Icon::operator=(Win32Icon&& other) noexcept {
  // Moving onto itself would otherwise destroy the icon and keep its dead handle.
  if (this != &other) {
    if (handle_ != nullptr) DestroyIcon(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Win32Icon::~Win32Icon() {
  if (handle_ != nullptr) DestroyIcon(handle_);
}
