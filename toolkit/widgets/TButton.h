#pragma once
// A push button: pressed by the left mouse button or by Space while it is the
// active control, clicked when that comes up again over it. A default button
// is clicked by Enter, a cancel button by Escape, wherever the focus is. A
// click sets the window's modal result when the button has one.
#include <cstdint>
#include <string>

#include "toolkit/widgets/ControlHost.h"
#include "toolkit/widgets/TControl.h"

class TButton : public TControl {
 public:
  static const ComponentClass& Class();

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  [[nodiscard]] bool Default() const { return default_; }
  void SetDefault(bool v);
  [[nodiscard]] bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  [[nodiscard]] TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult v) { modalResult_ = v; }
  [[nodiscard]] bool Down() const { return pressed_ != Press::None; }

  void MouseDown(MouseButton button, int x, int y, int clicks) override;
  void MouseUp(MouseButton button, int x, int y) override;
  void CancelMode() override;
  bool KeyDown(Word key, TShiftState shift) override;
  bool KeyUp(Word key, TShiftState shift) override;
  bool DialogKey(Word key, TShiftState shift) override;
  void Click() override;

  void Paint(TCanvas& canvas) override;
  [[nodiscard]] bool IsOpaque() const override { return true; }
  [[nodiscard]] bool IsWindowed() const override { return true; }

 private:
  // What holds the button down.
  enum class Press : std::uint8_t { None, Mouse, Space };
  void SetPressed(Press how);

  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = TModalResult::None;
  Press pressed_ = Press::None;
};
