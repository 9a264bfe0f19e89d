#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The compositor's outputs, each with its scale and the size of its current
// mode, kept as the compositor tells of them.
#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/base/Types.h"

struct wl_output;

class WaylandOutputs {
 public:
  using Handler = std::function<void(const wl_output* output)>;
  // `changed` hears when what changed of an output is done, `gone` when an
  // output went (out of the list already, its proxy not yet destroyed).
  WaylandOutputs(Handler changed, Handler gone);
  ~WaylandOutputs();
  WaylandOutputs(const WaylandOutputs&) = delete;
  WaylandOutputs& operator=(const WaylandOutputs&) = delete;

  // An output bound from the registry global `name`, listened to from now on.
  void Add(wl_output* proxy, std::uint32_t name);
  // The registry global `name` went: the output it was, if any, goes.
  void Remove(std::uint32_t name);
  // The largest scale of all outputs, or of those among `among`; 1 where none counts.
  [[nodiscard]] int LargestScale() const;
  [[nodiscard]] int LargestScale(const std::vector<wl_output*>& among) const;
  // The first output's size in the compositor's units; nothing without outputs.
  [[nodiscard]] TPoint FirstSize() const;

 private:
  struct Listeners;
  struct Output {
    wl_output* Proxy = nullptr;
    std::uint32_t Name = 0;
    int Scale = 1;
    TPoint Mode;  // pixels of its current mode
  };
  Output* Find(const wl_output* proxy);

  Handler changed_;
  Handler gone_;
  std::vector<Output> outputs_;
};
