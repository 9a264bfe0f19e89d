#include "toolkit/wayland/WaylandFrames.h"

#include <libdecor.h>
#include <wayland-client.h>

#include <cstdio>
#include <utility>

namespace {

void DecorError(libdecor* /*context*/, libdecor_error /*error*/, const char* message) {
  std::fprintf(stderr, "Kunoferch: the window frames fail: %s\n", message);
}
constexpr libdecor_interface kDecor{.error = DecorError,
                                    .reserved0 = nullptr,
                                    .reserved1 = nullptr,
                                    .reserved2 = nullptr,
                                    .reserved3 = nullptr,
                                    .reserved4 = nullptr,
                                    .reserved5 = nullptr,
                                    .reserved6 = nullptr,
                                    .reserved7 = nullptr,
                                    .reserved8 = nullptr,
                                    .reserved9 = nullptr};

void DismissPopup(libdecor_frame* /*frame*/, const char* /*seat*/, void* /*data*/) {}

// Without resizing libdecor holds a frame at its content's size, which must
// be at least the smallest size the plugin sets on the first commit, room
// for its title bar (128 x 72 for the cairo one): below it, a short box's,
// it reports an error and never shows the window. Such a window keeps the
// capability, and its size all the same (the frame's configure).
void FixFrameSize(const WaylandWindow& window) {
  int width = 0;
  int height = 0;
  libdecor_frame_get_min_content_size(window.Frame, &width, &height);
  if (window.Size.X >= width && window.Size.Y >= height)
    libdecor_frame_unset_capabilities(window.Frame, LIBDECOR_ACTION_RESIZE);
}

}  // namespace

struct WaylandFrames::Listeners {
  static WaylandFrames& Self(void* data) { return *static_cast<WaylandFrames*>(data); }
  static WaylandWindow* WindowOf(void* data, const libdecor_frame* frame) {
    return Self(data).windows_.FindIf([&](const WaylandWindow& w) { return w.Frame == frame; });
  }

  static void Configure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    WaylandWindow* window = WindowOf(data, frame);
    if (window == nullptr) return;
    int width = 0;
    int height = 0;
    const bool asked =
        window->Resizable && libdecor_configuration_get_content_size(configuration, frame, &width, &height);
    window->Asked = asked ? TPoint{width, height} : TPoint{};
    // The content keeps its size unless the compositor asks for another.
    libdecor_state* state =
        libdecor_state_new(asked ? width : window->Size.X, asked ? height : window->Size.Y);
    libdecor_frame_commit(frame, state, configuration);
    libdecor_state_free(state);
    if (!window->Resizable && !window->Configured) FixFrameSize(*window);
    Self(data).configured_(*window);
  }
  static void Close(libdecor_frame* frame, void* data) {
    if (WaylandWindow* window = WindowOf(data, frame))
      Self(data).events_.Push({.kind = RawEvent::Kind::CloseRequest, .Window = window->Id});
  }
  static void Commit(libdecor_frame* frame, void* data) {
    if (WaylandWindow* window = WindowOf(data, frame)) wl_surface_commit(window->Surface);
  }
  static constexpr libdecor_frame_interface kFrame{.configure = Configure,
                                                   .close = Close,
                                                   .commit = Commit,
                                                   .dismiss_popup = DismissPopup,
                                                   .reserved0 = nullptr,
                                                   .reserved1 = nullptr,
                                                   .reserved2 = nullptr,
                                                   .reserved3 = nullptr,
                                                   .reserved4 = nullptr,
                                                   .reserved5 = nullptr,
                                                   .reserved6 = nullptr,
                                                   .reserved7 = nullptr,
                                                   .reserved8 = nullptr,
                                                   .reserved9 = nullptr};
};

WaylandFrames::WaylandFrames(WaylandWindows& windows, WaylandEventQueue& events, Handler configured)
    : windows_(windows), events_(events), configured_(std::move(configured)) {}

WaylandFrames::~WaylandFrames() {
  if (decor_ != nullptr) libdecor_unref(decor_);
}

void WaylandFrames::Start(wl_display* display) {
  decor_ = libdecor_new(display, const_cast<libdecor_interface*>(&kDecor));
}

void WaylandFrames::Make(WaylandWindow& window, const WindowOptions& options, const WaylandWindow* owner,
                         const std::string& appId) {
  window.Frame = libdecor_decorate(decor_, window.Surface,
                                   const_cast<libdecor_frame_interface*>(&Listeners::kFrame), this);
  libdecor_frame_set_title(window.Frame, options.Title.c_str());
  libdecor_frame_set_app_id(window.Frame, appId.c_str());
  if (owner != nullptr && owner->Frame != nullptr) libdecor_frame_set_parent(window.Frame, owner->Frame);
  // A fixed size is kept by answering every configure with the window's own
  // size (the frame's configure), which also takes the resizing away where
  // it can.
  if (!options.Resizable) libdecor_frame_unset_capabilities(window.Frame, LIBDECOR_ACTION_FULLSCREEN);
}
