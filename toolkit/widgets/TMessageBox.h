#pragma once
// The modal message box: a small window with a text and one "OK" button that
// is both default and cancel and holds the focus. While it is open, every
// other window of the program is disabled and the message loop runs nested
// inside Execute.
#include <string>

#include "toolkit/widgets/TWindow.h"

class TButton;
class TLabel;

enum class BoxIcon : std::uint8_t { None, Error };

class TMessageBox : public TWindow {
 public:
  TMessageBox(WindowHost& host, std::string caption, std::string text, BoxIcon icon = BoxIcon::None);

  // Shows the box and returns once the player closed it, or at the end of the
  // loop turn in which the loop's terminated flag is (or was) set.
  void Execute();

  // The caption in UTF-8, the text in code page 1252.
  [[nodiscard]] const std::string& Caption() const { return caption_; }
  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] BoxIcon Icon() const { return icon_; }
  [[nodiscard]] TRect ButtonRect() const;

  // Ctrl+C copies the text; other keys go to the button.
  void KeyDown(Word key, TShiftState shift) override;
  // A box another program destroyed counts as answered by its OK button.
  void DestroyedByOthers() override;

 protected:
  [[nodiscard]] WindowOptions CreateOptions() const override;

 private:
  // Wraps the text to at most half the screen's width and places the
  // controls; the box takes its size from them.
  void Layout();

  std::string caption_;
  std::string text_;
  BoxIcon icon_;
  TLabel* label_ = nullptr;
  TButton* ok_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
