/*
 * Opens a short-lived display connection, asks the density sources in turn and rounds the first
 * usable answer; a source with nothing to offer returns 0, which fails the range test.
 */
#include "toolkit/x11/X11Density.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace {
constexpr int kDefaultPixelsPerInch = 96;
constexpr double kMillimetresPerInch = 25.4;

// The Xft.dpi resource, or 0 when the display sets none.
double ResourceDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return 0;
  XrmInitialize();
  const std::unique_ptr<std::remove_pointer_t<XrmDatabase>, decltype(&XrmDestroyDatabase)> database(
      XrmGetStringDatabase(resources), XrmDestroyDatabase);
  if (!database) return 0;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) == 0 || value.addr == nullptr)
    return 0;
  // value.addr points into the database, so the number is parsed before the database is freed on
  // return; text that is no number gives 0.
  return std::strtod(value.addr, nullptr);
}

// The server's resolution: the screen's width in pixels over its width in inches.
double ServerDpi(Display* display) {
  const int screen = DefaultScreen(display);
  const int millimetres = DisplayWidthMM(display, screen);
  if (millimetres <= 0) return 0;
  // 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96.
  return DisplayWidth(display, screen) * kMillimetresPerInch / millimetres;
}
}  // namespace

int X11DesktopPixelsPerInch() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return kDefaultPixelsPerInch;
  double dpi = ResourceDpi(display);
  // Negated so that NaN, which strtod can return, is rejected along with values out of range.
  if (!(dpi > 0 && dpi < 10000)) dpi = ServerDpi(display);
  XCloseDisplay(display);
  if (!(dpi > 0 && dpi < 10000)) return kDefaultPixelsPerInch;
  return static_cast<int>(std::lround(dpi));
}
