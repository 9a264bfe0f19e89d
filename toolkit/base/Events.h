#pragma once
// What input and handlers speak: the mouse's buttons, and the handler types
// a component's events take (the sender first).
#include <cstdint>
#include <functional>

#include "toolkit/base/Types.h"

class TObject;

enum class MouseButton : std::uint8_t { Left, Middle, Right };

using TNotifyEvent = std::function<void(TObject* Sender)>;
// A key press: the handler may change Key (0 stops its default processing).
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
