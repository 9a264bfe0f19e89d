// The Wayland window system's connection and windows: the compositor's
// globals, toplevels with their buffers, and the events of windows, the
// keyboard and the pointer as raw events. Its waits are in WaylandWait.cpp.
#include "toolkit/wayland/WaylandWindowSystem.h"

#include <linux/input-event-codes.h>
#include <time.h>
#include <unistd.h>
#include <libdecor.h>
#include <wayland-client.h>
#include <fractional-scale-v1-client-protocol.h>
#include <viewporter-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/Scaling.h"
#include "toolkit/freetype/BuiltInFont.h"
#include "toolkit/wayland/WaylandBackend.h"

namespace {

constexpr const char* kCannotOpen = "Cannot open the display: ";
// Units of the wheel's axis per notch, as compositors send them.
constexpr double kAxisPerNotch = 10.0;

std::string DisplayName() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return std::string("WAYLAND_DISPLAY=") + (name != nullptr ? name : "");
}

template <class T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

std::optional<MouseButton> ButtonFromEvdev(std::uint32_t button) {
  switch (button) {
    case BTN_LEFT: return MouseButton::Left;
    case BTN_MIDDLE: return MouseButton::Middle;
    case BTN_RIGHT: return MouseButton::Right;
    default: return std::nullopt;
  }
}

}  // namespace

struct WaylandWindowSystem::Listeners {
  static WaylandWindowSystem& Self(void* data) { return *static_cast<WaylandWindowSystem*>(data); }

  // The globals.
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    WaylandWindowSystem& self = Self(data);
    const auto is = [&](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    if (is(wl_compositor_interface) && self.compositor_ == nullptr) {
      self.compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (is(wl_shm_interface) && self.shm_ == nullptr) {
      self.shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is(xdg_wm_base_interface) && self.wmBase_ == nullptr) {
      self.wmBase_ = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
      xdg_wm_base_add_listener(self.wmBase_, &kWmBase, data);
    } else if (is(wl_seat_interface) && self.seat_ == nullptr) {
      self.seat_ = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
      wl_seat_add_listener(self.seat_, &kSeat, data);
    } else if (is(wl_output_interface)) {
      auto* output = Bind<wl_output>(registry, name, wl_output_interface, version, 2);
      self.outputs_.push_back(Output{.Proxy = output, .Name = name, .Scale = 1, .Mode = {}});
      wl_output_add_listener(output, &kOutput, data);
    } else if (is(wl_data_device_manager_interface) && self.dataDevices_ == nullptr) {
      self.dataDevices_ =
          Bind<wl_data_device_manager>(registry, name, wl_data_device_manager_interface, version, 1);
      self.clipboard_.Attach(self.dataDevices_, self.seat_);
    } else if (is(zxdg_decoration_manager_v1_interface) && self.decorations_ == nullptr) {
      self.decorations_ =
          Bind<zxdg_decoration_manager_v1>(registry, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (is(wp_fractional_scale_manager_v1_interface) && self.fractionalScales_ == nullptr) {
      self.fractionalScales_ = Bind<wp_fractional_scale_manager_v1>(
          registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is(wp_viewporter_interface) && self.viewporter_ == nullptr) {
      self.viewporter_ = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    }
    // The seat may come before or after the data device manager.
    if (self.seat_ != nullptr && self.dataDevices_ != nullptr)
      self.clipboard_.Attach(self.dataDevices_, self.seat_);
  }
  static void GlobalRemove(void* data, wl_registry* /*registry*/, std::uint32_t name) {
    WaylandWindowSystem& self = Self(data);
    const auto gone = std::find_if(self.outputs_.begin(), self.outputs_.end(),
                                   [&](const Output& o) { return o.Name == name; });
    if (gone == self.outputs_.end()) return;
    wl_output* proxy = gone->Proxy;
    self.outputs_.erase(gone);
    // The windows on it follow the outputs left.
    self.OutputGone(proxy);
    wl_output_destroy(proxy);
  }
  static constexpr wl_registry_listener kRegistry{.global = Global, .global_remove = GlobalRemove};

  static void Ping(void* /*data*/, xdg_wm_base* base, std::uint32_t serial) {
    xdg_wm_base_pong(base, serial);
  }
  static constexpr xdg_wm_base_listener kWmBase{.ping = Ping};

  // Outputs: their scale and size.
  static Output* OutputOf(void* data, wl_output* proxy) {
    for (Output& o : Self(data).outputs_)
      if (o.Proxy == proxy) return &o;
    return nullptr;
  }
  static void Geometry(void* /*data*/, wl_output* /*output*/, std::int32_t /*x*/, std::int32_t /*y*/,
                       std::int32_t /*mmWidth*/, std::int32_t /*mmHeight*/, std::int32_t /*subpixel*/,
                       const char* /*make*/, const char* /*model*/, std::int32_t /*transform*/) {}
  static void Mode(void* data, wl_output* proxy, std::uint32_t flags, std::int32_t width, std::int32_t height,
                   std::int32_t /*refresh*/) {
    if (Output* o = OutputOf(data, proxy); o != nullptr && (flags & WL_OUTPUT_MODE_CURRENT) != 0)
      o->Mode = {width, height};
  }
  // What changed of an output is done: windows on it follow its scale.
  static void OutputDone(void* data, wl_output* output) { Self(data).OutputChanged(output); }
  static void OutputScale(void* data, wl_output* proxy, std::int32_t factor) {
    if (Output* o = OutputOf(data, proxy)) o->Scale = std::max(1, factor);
  }
  static constexpr wl_output_listener kOutput{
      .geometry = Geometry,
      .mode = Mode,
      .done = OutputDone,
      .scale = OutputScale,
      .name = nullptr,
      .description = nullptr};  // (those two come from version 4 on; 2 is bound)

  // Windows.
  static void SurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    WaylandWindowSystem& self = Self(data);
    xdg_surface_ack_configure(surface, serial);
    for (auto& [id, window] : self.windows_)
      if (window->XdgSurface == surface) self.Configured(*window);
  }
  static constexpr xdg_surface_listener kXdgSurface{.configure = SurfaceConfigure};

  static Window* WindowOf(void* data, const xdg_toplevel* toplevel) {
    for (auto& [id, window] : Self(data).windows_)
      if (window->Toplevel == toplevel) return window.get();
    return nullptr;
  }
  static void ToplevelConfigure(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height,
                                wl_array* /*states*/) {
    if (Window* window = WindowOf(data, toplevel)) window->Asked = {width, height};
  }
  static void Close(void* data, xdg_toplevel* toplevel) {
    if (Window* window = WindowOf(data, toplevel))
      Self(data).Queue({.kind = RawEvent::Kind::CloseRequest, .Window = window->Id});
  }
  // Version 1 is bound: the later events never come.
  // Frames drawn by libdecor.
  static void DecorError(libdecor* /*context*/, libdecor_error /*error*/, const char* message) {
    std::fprintf(stderr, "Kunoferch: the window frames fail: %s\n", message);
  }
  static constexpr libdecor_interface kDecor{.error = DecorError,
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
  static Window* WindowOfFrame(void* data, const libdecor_frame* frame) {
    for (auto& [id, window] : Self(data).windows_)
      if (window->Frame == frame) return window.get();
    return nullptr;
  }
  static void FrameConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    WaylandWindowSystem& self = Self(data);
    Window* window = WindowOfFrame(data, frame);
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
    self.Configured(*window);
  }
  // Without resizing libdecor holds a frame at its content's size, which
  // must be at least the smallest size the plugin sets on the first commit,
  // room for its title bar (128 x 72 for the cairo one): below it, a short
  // box's, it reports an error and never shows the window. Such a window
  // keeps the capability, and its size all the same (FrameConfigure).
  static void FixFrameSize(const Window& window) {
    int width = 0;
    int height = 0;
    libdecor_frame_get_min_content_size(window.Frame, &width, &height);
    if (window.Size.X >= width && window.Size.Y >= height)
      libdecor_frame_unset_capabilities(window.Frame, LIBDECOR_ACTION_RESIZE);
  }
  static void FrameClose(libdecor_frame* frame, void* data) {
    if (Window* window = WindowOfFrame(data, frame))
      Self(data).Queue({.kind = RawEvent::Kind::CloseRequest, .Window = window->Id});
  }
  static void FrameCommit(libdecor_frame* frame, void* data) {
    if (Window* window = WindowOfFrame(data, frame)) wl_surface_commit(window->Surface);
  }
  static void DismissPopup(libdecor_frame* /*frame*/, const char* /*seat*/, void* /*data*/) {}
  static constexpr libdecor_frame_interface kFrame{.configure = FrameConfigure,
                                                   .close = FrameClose,
                                                   .commit = FrameCommit,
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

  static constexpr xdg_toplevel_listener kToplevel{.configure = ToplevelConfigure,
                                                   .close = Close,
                                                   .configure_bounds = nullptr,
                                                   .wm_capabilities = nullptr};

  // The seat and its devices.
  static void Capabilities(void* data, wl_seat* seat, std::uint32_t caps) {
    WaylandWindowSystem& self = Self(data);
    const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (keyboard && self.keyboard_ == nullptr) {
      self.keyboard_ = wl_seat_get_keyboard(seat);
      wl_keyboard_add_listener(self.keyboard_, &kKeyboard, data);
    } else if (!keyboard && self.keyboard_ != nullptr) {
      wl_keyboard_destroy(self.keyboard_);
      self.keyboard_ = nullptr;
      self.keys_.StopRepeat();
    }
    if (pointer && self.pointer_ == nullptr) {
      self.pointer_ = wl_seat_get_pointer(seat);
      wl_pointer_add_listener(self.pointer_, &kPointer, data);
    } else if (!pointer && self.pointer_ != nullptr) {
      wl_pointer_destroy(self.pointer_);
      self.pointer_ = nullptr;
    }
  }
  static void SeatName(void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {}
  static constexpr wl_seat_listener kSeat{.capabilities = Capabilities, .name = SeatName};

  static void Keymap(void* data, wl_keyboard* /*keyboard*/, std::uint32_t format, std::int32_t fd,
                     std::uint32_t size) {
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
      close(fd);
      return;
    }
    Self(data).keys_.SetKeymap(fd, size);
  }
  static void KeyboardEnter(void* data, wl_keyboard* /*keyboard*/, std::uint32_t serial, wl_surface* surface,
                            wl_array* /*keys*/) {
    WaylandWindowSystem& self = Self(data);
    Window* window = self.FindSurface(surface);
    // A surface of the game's that is none of its windows is part of a frame
    // libdecor draws: a compositor may give the keyboard to it (weston 10
    // does, for a click on a title bar). Keys then go to the newest window,
    // the one that takes input while a box is open over the others.
    if (window == nullptr && surface != nullptr && self.decor_ != nullptr && !self.windows_.empty())
      window = self.windows_.rbegin()->second.get();
    self.keyboardWindow_ = window != nullptr ? window->Id : 0;
    self.inputSerial_ = serial;
    if (window != nullptr) self.Queue({.kind = RawEvent::Kind::Activate, .Window = window->Id});
  }
  static void KeyboardLeave(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                            wl_surface* /*surface*/) {
    Self(data).keyboardWindow_ = 0;
    Self(data).keys_.StopRepeat();
  }
  static void Key(void* data, wl_keyboard* /*keyboard*/, std::uint32_t serial, std::uint32_t /*time*/,
                  std::uint32_t key, std::uint32_t state) {
    WaylandWindowSystem& self = Self(data);
    const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    if (down) self.inputSerial_ = serial;
    const auto translated = down ? self.keys_.Press(key, self.Now()) : self.keys_.Release(key);
    if (!translated || self.keyboardWindow_ == 0) return;
    self.Queue({.kind = down ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp,
                .Window = self.keyboardWindow_,
                .Key = translated->Code,
                .Shift = translated->Shift});
  }
  static void Modifiers(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                        std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                        std::uint32_t group) {
    Self(data).keys_.SetModifiers(depressed, latched, locked, group);
  }
  static void RepeatInfo(void* data, wl_keyboard* /*keyboard*/, std::int32_t rate, std::int32_t delay) {
    Self(data).keys_.SetRepeat(rate, delay);
  }
  static constexpr wl_keyboard_listener kKeyboard{.keymap = Keymap,
                                                  .enter = KeyboardEnter,
                                                  .leave = KeyboardLeave,
                                                  .key = Key,
                                                  .modifiers = Modifiers,
                                                  .repeat_info = RepeatInfo};

  static void PointerAt(WaylandWindowSystem& self, wl_fixed_t x, wl_fixed_t y) {
    const int factor = self.FactorOf(self.pointerWindow_);
    self.pointerAt_ = {static_cast<int>(std::floor(wl_fixed_to_double(x) * factor)),
                       static_cast<int>(std::floor(wl_fixed_to_double(y) * factor))};
  }
  static void PointerEnter(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/, wl_surface* surface,
                           wl_fixed_t x, wl_fixed_t y) {
    WaylandWindowSystem& self = Self(data);
    const Window* window = self.FindSurface(surface);
    self.pointerWindow_ = window != nullptr ? window->Id : 0;
    PointerAt(self, x, y);
  }
  static void PointerLeave(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/,
                           wl_surface* /*surface*/) {
    Self(data).pointerWindow_ = 0;
  }
  static void Motion(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/, wl_fixed_t x,
                     wl_fixed_t y) {
    WaylandWindowSystem& self = Self(data);
    PointerAt(self, x, y);
    // Moves matter only while the left button is held (dragging a scroll
    // bar's thumb); others would only wake the loop.
    if (self.leftHeld_ && self.pointerWindow_ != 0)
      self.Queue({.kind = RawEvent::Kind::MouseMove,
                  .Window = self.pointerWindow_,
                  .X = self.pointerAt_.X,
                  .Y = self.pointerAt_.Y});
  }
  static void Button(void* data, wl_pointer* /*pointer*/, std::uint32_t serial, std::uint32_t /*time*/,
                     std::uint32_t button, std::uint32_t state) {
    WaylandWindowSystem& self = Self(data);
    const auto which = ButtonFromEvdev(button);
    const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    if (down) self.inputSerial_ = serial;
    if (which == MouseButton::Left) self.leftHeld_ = down;
    if (!which || self.pointerWindow_ == 0) return;
    // The compositor keeps the pointer's events for the window pressed until
    // every button is up: the toolkit's capture holds without asking.
    self.Queue({.kind = down ? RawEvent::Kind::MouseDown : RawEvent::Kind::MouseUp,
                .Window = self.pointerWindow_,
                .Button = *which,
                .X = self.pointerAt_.X,
                .Y = self.pointerAt_.Y,
                .Time = self.Now()});
  }
  static void Axis(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/, std::uint32_t axis,
                   wl_fixed_t value) {
    WaylandWindowSystem& self = Self(data);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL || self.pointerWindow_ == 0) return;
    // Positive values turn towards the user; the toolkit counts notches away.
    self.wheel_ -= wl_fixed_to_double(value) / kAxisPerNotch;
    const auto notches = static_cast<int>(std::trunc(self.wheel_));
    if (notches == 0) return;
    self.wheel_ -= notches;
    self.Queue({.kind = RawEvent::Kind::MouseWheel, .Window = self.pointerWindow_, .Y = notches});
  }
  static void Frame(void* /*data*/, wl_pointer* /*pointer*/) {}
  static void AxisSource(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*source*/) {}
  static void AxisStop(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/, std::uint32_t /*axis*/) {
    Self(data).wheel_ = 0;
  }
  static void AxisDiscrete(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*axis*/,
                           std::int32_t /*discrete*/) {}
  static constexpr wl_pointer_listener kPointer{.enter = PointerEnter,
                                                .leave = PointerLeave,
                                                .motion = Motion,
                                                .button = Button,
                                                .axis = Axis,
                                                .frame = Frame,
                                                .axis_source = AxisSource,
                                                .axis_stop = AxisStop,
                                                .axis_discrete = AxisDiscrete,
                                                .axis_value120 = nullptr};
};

WaylandWindowSystem::WaylandWindowSystem(std::string appId)
    : signals_(EndSignals()), appId_(std::move(appId)) {
  signals_.Check();
  errno = 0;
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    const int error = errno;
    if (error == EMFILE || error == ENFILE)
      throw EWindowSystemError(kCannotOpen + std::string("no file descriptor left to connect to ") +
                               DisplayName() + ": " + std::strerror(error));
    throw EWindowSystemError(kCannotOpen + std::string("nothing answers at ") + DisplayName());
  }
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &Listeners::kRegistry, this);
  // The globals, then what the seat and the outputs say about themselves.
  Roundtrip();
  const auto lacks = [&](const char* what) {
    return EWindowSystemError(kCannotOpen + std::string("the compositor at ") + DisplayName() +
                              " offers no " + what + ", which the game's windows need");
  };
  if (compositor_ == nullptr) throw lacks("wl_compositor");
  if (shm_ == nullptr) throw lacks("wl_shm");
  if (wmBase_ == nullptr) throw lacks("xdg_wm_base");
  Roundtrip();
  // Windows are drawn at the largest output scale, as the desktop's density.
  for (const Output& o : outputs_) scale_ = std::max(scale_, o.Scale);
  // Where the compositor draws no frames, libdecor does (with a plugin it
  // loads now); without it the windows go unframed.
  if (decorations_ == nullptr)
    decor_ = libdecor_new(display_, const_cast<libdecor_interface*>(&Listeners::kDecor));
}

WaylandWindowSystem::~WaylandWindowSystem() {
  while (!windows_.empty()) WaylandWindowSystem::DestroyWindow(windows_.begin()->first);
  clipboard_.Detach();
  if (decor_ != nullptr) libdecor_unref(decor_);
  if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
  if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
  for (const Output& o : outputs_) wl_output_destroy(o.Proxy);
  if (decorations_ != nullptr) zxdg_decoration_manager_v1_destroy(decorations_);
  if (fractionalScales_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScales_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (dataDevices_ != nullptr) wl_data_device_manager_destroy(dataDevices_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (wmBase_ != nullptr) xdg_wm_base_destroy(wmBase_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  wl_registry_destroy(registry_);
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

EWindowSystemError WaylandWindowSystem::ConnectionLost() const {
  const int error = wl_display_get_error(display_);
  std::string why = std::strerror(error != 0 ? error : EPIPE);
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
    why = std::string("protocol error ") + std::to_string(code) + " on " +
          (interface != nullptr ? interface->name : "an unknown object");
  }
  return EWindowSystemError{"The connection to the Wayland compositor at " + DisplayName() +
                            " was lost: " + why};
}

void WaylandWindowSystem::Roundtrip() {
  if (wl_display_roundtrip(display_) < 0) throw ConnectionLost();
}

WaylandWindowSystem::Window* WaylandWindowSystem::Find(WindowId id) {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

WaylandWindowSystem::Window* WaylandWindowSystem::FindSurface(const wl_surface* surface) {
  for (auto& [id, window] : windows_)
    if (window->Surface == surface && surface != nullptr) return window.get();
  return nullptr;
}

std::unique_ptr<TextRenderer> WaylandWindowSystem::CreateTextRenderer() { return CreateBuiltInFontText(); }

WindowId WaylandWindowSystem::CreateWindow(const WindowOptions& options) {
  auto window = std::make_unique<Window>();
  window->Id = nextId_++;
  window->Resizable = options.Resizable;
  // Whole units of the compositor's, made at the desktop's scale.
  window->Size = {Logical(std::max(1, options.ClientWidth)), Logical(std::max(1, options.ClientHeight))};
  // A window nothing can be drawn into is an error, never an invisible program.
  window->Buffers =
      std::make_unique<SurfaceBuffers>(shm_, TPoint{window->Size.X * scale_, window->Size.Y * scale_});
  window->Surface = wl_compositor_create_surface(compositor_);
  const Window* owner = options.ModalFor ? Find(*options.ModalFor) : nullptr;
  WatchScale(*window, owner);
  MakeToplevel(*window, options, owner);
  const WindowId id = window->Id;
  windows_[id] = std::move(window);
  return id;
}

void WaylandWindowSystem::MakeToplevel(Window& window, const WindowOptions& options, const Window* owner) {
  const int width = window.Size.X;
  const int height = window.Size.Y;
  if (decor_ != nullptr) {
    window.Frame = libdecor_decorate(decor_, window.Surface,
                                     const_cast<libdecor_frame_interface*>(&Listeners::kFrame), this);
    libdecor_frame_set_title(window.Frame, options.Title.c_str());
    libdecor_frame_set_app_id(window.Frame, appId_.c_str());
    if (owner != nullptr && owner->Frame != nullptr) libdecor_frame_set_parent(window.Frame, owner->Frame);
    // A fixed size is kept by answering every configure with the window's
    // own size (FrameConfigure), which also takes the resizing away where
    // it can.
    if (!options.Resizable) libdecor_frame_unset_capabilities(window.Frame, LIBDECOR_ACTION_FULLSCREEN);
    return;
  }
  window.XdgSurface = xdg_wm_base_get_xdg_surface(wmBase_, window.Surface);
  xdg_surface_add_listener(window.XdgSurface, &Listeners::kXdgSurface, this);
  window.Toplevel = xdg_surface_get_toplevel(window.XdgSurface);
  xdg_toplevel_add_listener(window.Toplevel, &Listeners::kToplevel, this);
  xdg_toplevel_set_title(window.Toplevel, options.Title.c_str());
  xdg_toplevel_set_app_id(window.Toplevel, appId_.c_str());
  // A box stays with the window it belongs to; the compositor places it.
  if (owner != nullptr && owner->Toplevel != nullptr)
    xdg_toplevel_set_parent(window.Toplevel, owner->Toplevel);
  if (!options.Resizable) {
    xdg_toplevel_set_min_size(window.Toplevel, width, height);
    xdg_toplevel_set_max_size(window.Toplevel, width, height);
  }
  if (decorations_ != nullptr) {
    window.Decoration = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations_, window.Toplevel);
    zxdg_toplevel_decoration_v1_set_mode(window.Decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
}

void WaylandWindowSystem::DestroyWindow(WindowId id) {
  const auto it = windows_.find(id);
  if (it == windows_.end()) return;
  Window& window = *it->second;
  if (window.Frame != nullptr) libdecor_frame_unref(window.Frame);
  if (window.Decoration != nullptr) zxdg_toplevel_decoration_v1_destroy(window.Decoration);
  ForgetScale(window);
  if (window.Toplevel != nullptr) xdg_toplevel_destroy(window.Toplevel);
  if (window.XdgSurface != nullptr) xdg_surface_destroy(window.XdgSurface);
  wl_surface_destroy(window.Surface);
  if (keyboardWindow_ == id) {
    keyboardWindow_ = 0;
    keys_.StopRepeat();
  }
  if (pointerWindow_ == id) pointerWindow_ = 0;
  windows_.erase(it);
  // Its events still waiting have nowhere to go.
  std::erase_if(events_, [&](const RawEvent& e) { return e.Window == id; });
  wl_display_flush(display_);
}

void WaylandWindowSystem::ShowWindow(WindowId id) {
  Window* window = Find(id);
  if (window == nullptr || window->Shown) return;
  window->Shown = true;
  // A commit without a buffer asks the compositor for the first configure;
  // the window appears with the first buffer after it.
  if (window->Frame != nullptr) libdecor_frame_map(window->Frame);
  else wl_surface_commit(window->Surface);
  wl_display_flush(display_);
}

// Wayland leaves the focus to the compositor: it gives the new box the focus
// and gives it back to the game window when the box goes.
void WaylandWindowSystem::FocusWindow(WindowId /*id*/) {}

void WaylandWindowSystem::Configured(Window& window) {
  const bool first = !window.Configured;
  window.Configured = true;
  // The focus comes with the keyboard: where the compositor has none to give
  // (a seat without one, or no seat, as on a headless one) a window counts
  // as activated once it is shown, as it would be on a desktop.
  if (first && keyboard_ == nullptr) Queue({.kind = RawEvent::Kind::Activate, .Window = window.Id});
  if (window.Resizable && window.Asked.X > 0 && window.Asked.Y > 0) {
    if (window.Asked.X != window.Size.X || window.Asked.Y != window.Size.Y) {
      window.Size = window.Asked;
      Queue({.kind = RawEvent::Kind::Resize,
             .Window = window.Id,
             .Width = window.Size.X * window.Factor,
             .Height = window.Size.Y * window.Factor});
    }
  }
  if (first && window.Waiting != nullptr) {
    const TRect all{0, 0, window.WaitingSize.X, window.WaitingSize.Y};
    Show(window, std::exchange(window.Waiting, nullptr), std::span(&all, 1));
  } else if (!first) {
    // The answer takes effect with the next commit.
    wl_surface_commit(window.Surface);
  }
}

void WaylandWindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  Window* window = Find(id);
  if (window == nullptr) return;
  wl_buffer* buffer = window->Buffers->Prepare(pixels, rects);
  if (buffer == nullptr) return;
  ShowAtScale(*window, pixels);
  // Before the first configure nothing may be attached: the buffer waits.
  if (!window->Configured) {
    window->Waiting = buffer;
    window->WaitingSize = {pixels.DeviceWidth(), pixels.DeviceHeight()};
    return;
  }
  Show(*window, buffer, rects);
}

void WaylandWindowSystem::Show(Window& window, wl_buffer* buffer, std::span<const TRect> rects) {
  wl_surface_attach(window.Surface, buffer, 0, 0);
  for (const TRect& r : rects)
    wl_surface_damage_buffer(window.Surface, static_cast<std::int32_t>(r.Left),
                             static_cast<std::int32_t>(r.Top), static_cast<std::int32_t>(r.Right - r.Left),
                             static_cast<std::int32_t>(r.Bottom - r.Top));
  wl_surface_commit(window.Surface);
  window.Buffers->Attached(buffer);
  // Sent at once: the loop may sleep next.
  wl_display_flush(display_);
}

void WaylandWindowSystem::SetClipboardText(const std::string& text) {
  clipboard_.Offer(text, inputSerial_);
  wl_display_flush(display_);
}

TPoint WaylandWindowSystem::ScreenSize() const {
  // The first output's size in the compositor's units, in device pixels.
  if (outputs_.empty()) return {};
  const Output& o = outputs_.front();
  return {o.Mode.X / o.Scale * scale_, o.Mode.Y / o.Scale * scale_};
}

int WaylandWindowSystem::PixelsPerInch() const { return kLayoutPixelsPerInch * scale_; }

Millis WaylandWindowSystem::Now() const {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return Millis{static_cast<Millis::rep>(now.tv_sec) * 1000 + now.tv_nsec / 1000000};
}

std::unique_ptr<WindowSystem> CreateWaylandWindowSystem(const std::string& appId) {
  return std::make_unique<WaylandWindowSystem>(appId);
}
