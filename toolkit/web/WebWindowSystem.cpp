#include "toolkit/web/WebWindowSystem.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/Scaling.h"
#include "toolkit/freetype/BuiltInFont.h"
#include "toolkit/web/KeyMap.h"
#include "toolkit/web/WebBackend.h"

// The page's side is Page.js (Module.kunoPage).
// NOLINTBEGIN: emscripten's glue macros
EM_JS(double, PagePixelRatio, (), { return Module.kunoPage.pixelRatio(); });
EM_JS(int, PageGivenWidth, (), { return Module.kunoPage.givenSize()[0]; });
EM_JS(int, PageGivenHeight, (), { return Module.kunoPage.givenSize()[1]; });
EM_JS(int, PageOpen, (int width, int height), { return Module.kunoPage.open(width, height) ? 1 : 0; });
EM_JS(void, PagePresent, (const void* rgba, int width, int height, int x, int y, int w, int h),
      { Module.kunoPage.present(rgba, width, height, x, y, w, h); });
EM_JS(void, PageSetTitle, (const char* title), { Module.kunoPage.setTitle(UTF8ToString(title)); });
EM_JS(void, PageAnnounce, (const char* text), { Module.kunoPage.announce(UTF8ToString(text)); });
EM_JS(void, PageCopy, (const char* text), { Module.kunoPage.copy(UTF8ToString(text)); });
EM_JS(void, PageEnd, (), { Module.kunoPage.end(); });
EM_JS(char*, PagePathCopy, (), { return allocateUTF8(Module.kunoPage.path()); });
// Takes the page's next input into `fields` (keyCode, shift, button, x, y,
// notches, time) and `key`; returns its kind, 0 when none is queued.
EM_JS(int, PageNext, (int* fields, char* key, int keySize), {
  const e = Module.kunoPage.next();
  if (!e) return 0;
  const values = [
    e.keyCode || 0, e.shift || 0, e.button || 0, e.x || 0, e.y || 0, e.notches || 0, Math.floor(e.time || 0)
  ];
  for (let i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
  stringToUTF8(e.key || "", key, keySize);
  return e.kind;
});
EM_ASYNC_JS(void, PageWait, (int ms), { await Module.kunoPage.wait(ms); });
// NOLINTEND

namespace {

// What Page.js queues.
enum PageInput : int { kNone = 0, kKeyDown, kKeyUp, kPress, kRelease, kMove, kWheel, kFocus };
constexpr int kFieldCount = 7;
constexpr int kKeySize = 32;

int DensityOfPage() {
  // devicePixelRatio 1 is 96 pixels per inch, as on a desktop at 100 %.
  return static_cast<int>(std::lround(PagePixelRatio() * kLayoutPixelsPerInch));
}

std::optional<MouseButton> ButtonOf(int domButton) {
  switch (domButton) {
    case 0: return MouseButton::Left;
    case 1: return MouseButton::Middle;
    case 2: return MouseButton::Right;
    default: return std::nullopt;
  }
}

}  // namespace

WebWindowSystem::WebWindowSystem()
    : pixelsPerInch_(DensityOfPage()),
      captionText_(CreateBuiltInFontText()),
      desktop_(
          {PageGivenWidth() * DeviceScale(pixelsPerInch_), PageGivenHeight() * DeviceScale(pixelsPerInch_)},
          DeviceScale(pixelsPerInch_), *captionText_) {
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
  Show(desktop_.Remove(id));
  if (shownText_ == id) {
    shownText_.reset();
    PageAnnounce("");
  }
  if (focused_ == id) focused_.reset();
  if (captured_ == id) captured_.reset();
}

void WebWindowSystem::ShowWindow(WindowId id) {
  const WindowOptions& options = desktop_.Options(id);
  // A dialog's frame is the window system's (Desktop draws it), so no
  // Present of the toolkit's client pixels brings it to the canvas: it comes
  // when the dialog is shown, as a window manager's frame comes when a
  // window is mapped.
  if (options.Dialog) Show(desktop_.Outer(id));
  if (options.Dialog && !options.Text.empty()) {
    shownText_ = id;
    PageAnnounce(options.Text.c_str());
  }
}

void WebWindowSystem::FocusWindow(WindowId id) {
  if (focused_ == id || !desktop_.Has(id)) return;
  focused_ = id;
  pending_.push_back(RawEvent{.kind = RawEvent::Kind::Activate, .Window = id});
}

std::optional<PixelMemory> WebWindowSystem::WindowPixels(WindowId id, TPoint size) {
  return desktop_.ClientMemory(id, size);
}

void WebWindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  for (const TRect& rect : rects) Show(desktop_.TakePixels(id, pixels, rect));
}

void WebWindowSystem::Show(const TRect& canvas) {
  const TRect r = canvas.Intersect({0, 0, desktop_.Size().X, desktop_.Size().Y});
  if (r.IsEmpty()) return;
  desktop_.Compose(r);
  PagePresent(desktop_.Rgba().data(), desktop_.Size().X, desktop_.Size().Y, static_cast<int>(r.Left),
              static_cast<int>(r.Top), static_cast<int>(r.Right - r.Left),
              static_cast<int>(r.Bottom - r.Top));
}

void WebWindowSystem::CaptureMouse(WindowId id, bool on) {
  if (on) captured_ = id;
  else if (captured_ == id) captured_.reset();
}

void WebWindowSystem::SetClipboardText(const std::string& text) { PageCopy(text.c_str()); }

Millis WebWindowSystem::Now() const { return Millis{static_cast<std::int64_t>(emscripten_get_now())}; }

std::optional<RawEvent> WebWindowSystem::NextQueued() {
  std::array<int, kFieldCount> f{};
  std::array<char, kKeySize> key{};
  while (const int kind = PageNext(f.data(), key.data(), kKeySize)) {
    const auto [keyCode, shift, button, x, y, notches, time] = f;
    RawEvent e;
    e.Shift = TShiftState(static_cast<std::uint8_t>(shift));
    if (kind == kKeyDown || kind == kKeyUp) {
      const auto code = VirtualKeyFromDom(keyCode, key.data());
      if (!code || !focused_) continue;
      e.kind = kind == kKeyDown ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp;
      e.Window = *focused_;
      e.Key = *code;
      return e;
    }
    if (kind == kFocus) {
      if (!focused_) continue;
      e.kind = RawEvent::Kind::Activate;
      e.Window = *focused_;
      return e;
    }
    // Mouse input goes to the window holding the capture, else to the one
    // under the pointer.
    const TPoint canvas{x, y};
    const std::optional<WindowId> window = captured_ ? captured_ : desktop_.WindowAt(canvas);
    if (!window) continue;
    const TPoint client = desktop_.ToClient(*window, canvas);
    e.Window = *window;
    e.X = client.X;
    e.Y = client.Y;
    switch (kind) {
      case kPress:
      case kRelease: {
        const auto mouseButton = ButtonOf(button);
        if (!mouseButton) continue;
        e.kind = kind == kPress ? RawEvent::Kind::MouseDown : RawEvent::Kind::MouseUp;
        e.Button = *mouseButton;
        e.Time = Millis{time};
        return e;
      }
      case kMove: e.kind = RawEvent::Kind::MouseMove; return e;
      case kWheel:
        e.kind = RawEvent::Kind::MouseWheel;
        e.Y = notches;
        return e;
      default: continue;
    }
  }
  return std::nullopt;
}

std::optional<RawEvent> WebWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  while (true) {
    if (!pending_.empty()) {
      const RawEvent e = pending_.front();
      pending_.pop_front();
      return e;
    }
    if (auto e = NextQueued()) return e;
    const Millis now = Now();
    if (deadline && now >= *deadline) return std::nullopt;
    // Back to the page until input comes or the deadline: one timer or none.
    PageWait(deadline ? static_cast<int>((*deadline - now).count()) + 1 : -1);
  }
}

std::unique_ptr<WindowSystem> CreateWebWindowSystem() { return std::make_unique<WebWindowSystem>(); }

std::string PagePath() {
  char* path = PagePathCopy();
  std::string result(path);
  std::free(path);
  return result;
}
