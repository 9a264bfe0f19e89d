#pragma once
// A window as the message loop sees it: the native window input comes from,
// whether it has something to paint, and where the loop hands each kind of
// input, in layout pixels.
#include <optional>

#include "toolkit/base/Events.h"
#include "toolkit/base/Types.h"
#include "toolkit/loop/WindowSystem.h"

class LoopWindow {
 public:
  LoopWindow() = default;
  LoopWindow(const LoopWindow&) = delete;
  LoopWindow& operator=(const LoopWindow&) = delete;
  virtual ~LoopWindow() = default;

  [[nodiscard]] virtual std::optional<WindowId> Handle() const = 0;
  [[nodiscard]] virtual bool NeedsPaint() const = 0;
  // Repaints what is invalid and presents it.
  virtual void PaintInvalid() = 0;

  virtual void KeyDown(Word key, TShiftState shift) = 0;
  virtual void KeyUp(Word key, TShiftState shift) = 0;
  virtual void MouseDown(MouseButton button, int x, int y, int clicks) = 0;
  virtual void MouseUp(MouseButton button, int x, int y) = 0;
  virtual void MouseMove(int x, int y) = 0;
  virtual void MouseWheel(int notches) = 0;
  // The close box, or a quit request to the main window.
  virtual void Close() = 0;
  // Another program destroyed the native window; it takes input again even
  // under a modal level, since it has to go.
  virtual void DestroyedByOthers() = 0;
  // The window received the focus outside a modal level.
  virtual void Activated() = 0;
  virtual void Resized(int clientWidth, int clientHeight) = 0;
  // The window system lost the window's pixels.
  virtual void Exposed() = 0;
  // Device pixels per layout pixel the window is drawn at.
  [[nodiscard]] virtual int Scale() const = 0;
  // The window is shown at another scale from now on: it draws itself anew at it.
  virtual void Rescaled(int scale) = 0;
  // Ends a mouse capture without a release.
  virtual void CancelCapture() = 0;
};
