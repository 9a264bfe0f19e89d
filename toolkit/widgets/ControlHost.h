#pragma once
// What a control needs of the window it lies on: repainting, word of its
// bounds, the font and colour it shows in, measuring text, and the modal
// result a button ends a modal window with.
#include <cstdint>
#include <string_view>

#include "toolkit/base/Types.h"
#include "toolkit/graphics/TFont.h"

class TControl;

// What ended a modal window: nothing yet, or the button or key that closed it.
enum class TModalResult : std::uint8_t { None, Ok, Cancel };

class ControlHost {
 public:
  ControlHost() = default;
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;
  virtual ~ControlHost() = default;

  // Marks the rectangle, in the host's client coordinates, for repainting.
  virtual void InvalidateRect(const TRect& r) = 0;
  // `control` moved, changed size, was shown or hidden, came or went.
  virtual void ControlBoundsChanged(const TControl& control) = 0;
  // Takes a control off the host; a destroyed control takes itself off.
  virtual void RemoveControl(TControl* control) = 0;
  [[nodiscard]] virtual const TFont& Font() const = 0;
  [[nodiscard]] virtual TColor Color() const = 0;
  // The size `text` takes in `font`; an empty text is as high as a line.
  [[nodiscard]] virtual TPoint TextExtent(const TFont& font, std::string_view text) const = 0;
  virtual void SetModalResult(TModalResult result) = 0;
};
