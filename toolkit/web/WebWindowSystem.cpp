/*
 * Joins the desktop, the input and the page into the toolkit's window system. Drawing goes from
 * Present through TakePixels to Show, which composes the rectangle from the whole window stack
 * before the page copies it out. Events go the other way: WaitEvent drains WebInput and, when that
 * has nothing, hands the thread to the page through WebWait. The desktop is the state shared by
 * both paths, so destroying a window has to clear it from the desktop, the input and the page's
 * announced text.
 */
#include "toolkit/web/WebWindowSystem.h"

#include <emscripten.h>

#include <cmath>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/Scaling.h"
#include "toolkit/freetype/BuiltInFont.h"
#include "toolkit/web/WebClipboard.h"
#include "toolkit/web/WebWait.h"

// The page's side is WebPage.js (Module.kunoPage).
EM_JS(double, PagePixelRatio, (), { return Module.kunoPage.pixelRatio(); });
EM_JS(int, PageGivenWidth, (), { return Module.kunoPage.givenSize()[0]; });
EM_JS(int, PageGivenHeight, (), { return Module.kunoPage.givenSize()[1]; });
EM_JS(int, PageOpen, (int width, int height), { return Module.kunoPage.open(width, height) ? 1 : 0; });
EM_JS(void, PagePresent, (const void* rgba, int width, int height, int x, int y, int w, int h),
      { Module.kunoPage.present(rgba, width, height, x, y, w, h); });
EM_JS(void, PageSetTitle, (const char* title), { Module.kunoPage.setTitle(UTF8ToString(title)); });
EM_JS(void, PageAnnounce, (const char* text), { Module.kunoPage.announce(UTF8ToString(text)); });
EM_JS(void, PageEnd, (), { Module.kunoPage.end(); });

namespace {

// Rounds to the nearest whole density: a ratio of 1.5 gives 144, and 1.25 gives 120.
int DensityOfPage() {
  // devicePixelRatio 1 is 96 pixels per inch, as on a desktop at 100 %.
  return static_cast<int>(std::lround(PagePixelRatio() * kLayoutPixelsPerInch));
}

}  // namespace

// The initialisers follow the order of the members in the class: the desktop needs the density for
// its size and scale, and keeps a reference to the caption renderer, which therefore must be
// created before it and outlive it.
WebWindowSystem::WebWindowSystem()
    : pixelsPerInch_(DensityOfPage()),
      captionText_(CreateBuiltInFontText()),
      desktop_(
          {PageGivenWidth() * DeviceScale(pixelsPerInch_), PageGivenHeight() * DeviceScale(pixelsPerInch_)},
          DeviceScale(pixelsPerInch_), *captionText_) {
  // PageOpen is reached only with a positive size. If this throws, the destructor does not run, so
  // PageEnd is not called.
  if (desktop_.Size().X <= 0 || desktop_.Size().Y <= 0 || PageOpen(desktop_.Size().X, desktop_.Size().Y) == 0)
    throw EWindowSystemError("The page has no canvas to show the game on (Module.canvas)");
}

WebWindowSystem::~WebWindowSystem() { PageEnd(); }

std::unique_ptr<TextRenderer> WebWindowSystem::CreateTextRenderer() { return CreateBuiltInFontText(); }

WindowId WebWindowSystem::CreateWindow(const WindowOptions& options) {
  const WindowId id = desktop_.Add(options);
  if (!options.Dialog) PageSetTitle(options.Title.c_str());
  return id;
}

void WebWindowSystem::DestroyWindow(WindowId id) {
  if (!desktop_.Has(id)) return;
  // Remove runs first, as the argument, so Show composes the uncovered rectangle without the
  // window.
  Show(desktop_.Remove(id));
  // Only the dialog announced last clears the text; closing another one leaves it standing.
  if (shownText_ == id) {
    shownText_.reset();
    PageAnnounce("");
  }
  input_.Forget(id);
}

void WebWindowSystem::ShowWindow(WindowId id) {
  const WindowOptions& options = desktop_.Options(id);
  // A dialog's frame is the window system's (WebDesktop draws it), so no
  // Present of the toolkit's client pixels brings it to the canvas: it comes
  // when the dialog is shown, as a window manager's frame comes when a
  // window is mapped.
  if (options.Dialog) Show(desktop_.Outer(id));
  if (options.Dialog && !options.Text.empty()) {
    shownText_ = id;
    PageAnnounce(options.Text.c_str());
  }
}

void WebWindowSystem::FocusWindow(WindowId id) { input_.Focus(id); }

std::optional<PixelMemory> WebWindowSystem::WindowPixels(WindowId id, TPoint size) {
  return desktop_.ClientMemory(id, size);
}

// Each rectangle is composed from all windows, so presenting a window that lies under a dialog
// does not paint over the dialog.
void WebWindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  for (const TRect& rect : rects) Show(desktop_.TakePixels(id, pixels, rect));
}

void WebWindowSystem::Show(const TRect& canvas) {
  // A dialog may hang over the canvas's edge; clipping keeps the rectangle given to the page
  // inside the buffer.
  const TRect r = canvas.Intersect({0, 0, desktop_.Size().X, desktop_.Size().Y});
  if (r.IsEmpty()) return;
  desktop_.Compose(r);
  PagePresent(desktop_.Rgba().data(), desktop_.Size().X, desktop_.Size().Y, static_cast<int>(r.Left),
              static_cast<int>(r.Top), static_cast<int>(r.Right - r.Left),
              static_cast<int>(r.Bottom - r.Top));
}

void WebWindowSystem::CaptureMouse(WindowId id, bool on) { input_.Capture(id, on); }

void WebWindowSystem::SetClipboardText(const std::string& text) { WebClipboard::SetText(text); }

Millis WebWindowSystem::Now() const { return WebWait::Now(); }

std::optional<RawEvent> WebWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  // Until returns true for input and for an elapsed timer alike, so the queue is looked at again
  // after each wait. Input that yields no event leads back to waiting. As Next comes before the
  // deadline check, an event already queued is delivered even when the deadline has passed.
  while (true) {
    if (auto e = input_.Next()) return e;
    if (!WebWait::Until(deadline)) return std::nullopt;
  }
}
