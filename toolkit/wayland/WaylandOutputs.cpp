/*
 * Keeps a list of outputs that the listener's events fill in: each event finds its entry by proxy
 * and stores the scale or mode there. The owner is told through changed_ once a batch of events is
 * done, and through gone_ when an output is removed. The size and scale queries read only this
 * list.
 */
#include "toolkit/wayland/WaylandOutputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <utility>

struct WaylandOutputs::Listeners {
  static void Geometry(void* /*data*/, wl_output* /*output*/, std::int32_t /*x*/, std::int32_t /*y*/,
                       std::int32_t /*mmWidth*/, std::int32_t /*mmHeight*/, std::int32_t /*subpixel*/,
                       const char* /*make*/, const char* /*model*/, std::int32_t /*transform*/) {}
  static void Mode(void* data, wl_output* proxy, std::uint32_t flags, std::int32_t width, std::int32_t height,
                   std::int32_t /*refresh*/) {
    Output* o = static_cast<WaylandOutputs*>(data)->Find(proxy);
    // An output may tell of modes it is not using; those are passed over.
    if (o != nullptr && (flags & WL_OUTPUT_MODE_CURRENT) != 0) o->Mode = {width, height};
  }
  static void Done(void* data, wl_output* output) { static_cast<WaylandOutputs*>(data)->changed_(output); }
  static void Scale(void* data, wl_output* proxy, std::int32_t factor) {
    // Never below 1, since FirstSize divides by it.
    if (Output* o = static_cast<WaylandOutputs*>(data)->Find(proxy)) o->Scale = std::max(1, factor);
  }
  static constexpr wl_output_listener kOutput{
      .geometry = Geometry,
      .mode = Mode,
      .done = Done,
      .scale = Scale,
      .name = nullptr,
      .description = nullptr};  // (those two come from version 4 on; 2 is bound)
};

WaylandOutputs::WaylandOutputs(Handler changed, Handler gone)
    : changed_(std::move(changed)), gone_(std::move(gone)) {}

WaylandOutputs::~WaylandOutputs() {
  for (const Output& o : outputs_) wl_output_destroy(o.Proxy);
}

void WaylandOutputs::Add(wl_output* proxy, std::uint32_t name) {
  outputs_.push_back(Output{.Proxy = proxy, .Name = name, .Scale = 1, .Mode = {}});
  // The listener keeps this object's address, so it must stay in place while the proxy lives.
  wl_output_add_listener(proxy, &Listeners::kOutput, this);
}

void WaylandOutputs::Remove(std::uint32_t name) {
  const auto gone =
      std::find_if(outputs_.begin(), outputs_.end(), [&](const Output& o) { return o.Name == name; });
  if (gone == outputs_.end()) return;
  // Copied first, as erasing the entry invalidates the iterator. The proxy is destroyed last
  // because gone_ still gets it.
  wl_output* proxy = gone->Proxy;
  outputs_.erase(gone);
  // The windows on it follow the outputs left.
  gone_(proxy);
  wl_output_destroy(proxy);
}

// The pointer holds only until outputs_ next grows or shrinks.
WaylandOutputs::Output* WaylandOutputs::Find(const wl_output* proxy) {
  for (Output& o : outputs_)
    if (o.Proxy == proxy) return &o;
  return nullptr;
}

int WaylandOutputs::LargestScale() const {
  int scale = 1;
  for (const Output& o : outputs_) scale = std::max(scale, o.Scale);
  return scale;
}

int WaylandOutputs::LargestScale(const std::vector<wl_output*>& among) const {
  int scale = 1;
  for (const Output& o : outputs_)
    if (std::find(among.begin(), among.end(), o.Proxy) != among.end()) scale = std::max(scale, o.Scale);
  return scale;
}

TPoint WaylandOutputs::FirstSize() const {
  if (outputs_.empty()) return {};
  const Output& o = outputs_.front();
  // A mode of 3840 by 2160 at scale 2 gives 1920 by 1080. Until a current mode has come, this is 0
  // by 0.
  return {o.Mode.X / o.Scale, o.Mode.Y / o.Scale};
}
