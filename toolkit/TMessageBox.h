#pragma once
// The modal message box: a top-level window with a text and one "OK" button
// that is both default and cancel. While it is open, every other window of the
// program is disabled and the application's loop runs nested inside Execute.
#include <optional>
#include <string>
#include <vector>

#include "Framebuffer.h"
#include "TFont.h"
#include "WindowSystem.h"

enum class BoxIcon : std::uint8_t { None, Error };

class TMessageBox {
 public:
  TMessageBox(std::string caption, std::string text, BoxIcon icon = BoxIcon::None);
  TMessageBox(const TMessageBox&) = delete;
  TMessageBox& operator=(const TMessageBox&) = delete;
  ~TMessageBox() = default;

  // Shows the box and returns once the player closed it, or at the end of the
  // loop turn in which the application's terminated flag is (or was) set.
  void Execute();

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] BoxIcon Icon() const { return icon_; }
  [[nodiscard]] std::optional<WindowId> Handle() const { return handle_; }
  [[nodiscard]] const TRect& ButtonRect() const { return buttonRect_; }

  // From the application's loop.
  void HandleEvent(const RawEvent& event);
  [[nodiscard]] bool NeedsPaint() const { return needsPaint_; }
  void Paint();
  void InvalidateAll() { needsPaint_ = true; }
  void SetSavedRecord(const void* record) { savedRecord_ = record; }
  [[nodiscard]] const void* SavedRecord() const { return savedRecord_; }

 private:
  // Wraps the text to at most half the screen's width and sizes the box.
  void Layout(TPoint screen);
  void PaintIcon(class TCanvas& canvas) const;
  void PaintButton(class TCanvas& canvas) const;

  // What holds the OK button down: the left mouse button, or Space, which
  // clicks it when it comes up.
  enum class Press : std::uint8_t { None, Mouse, Space };
  void SetPressed(Press how);

  std::string caption_;
  std::string text_;
  BoxIcon icon_;
  TFont font_;
  std::vector<std::string> lines_;
  std::optional<WindowId> handle_;
  Framebuffer pixels_;
  TRect iconRect_;
  TRect textRect_;
  TRect buttonRect_;
  Press pressed_ = Press::None;
  bool open_ = false;
  bool needsPaint_ = false;
  const void* savedRecord_ = nullptr;
};

// Shows `text` in a message box captioned with the application title and
// waits until it is closed.
void ShowMessage(const std::string& text);
