#pragma once
// A text control in its window's font and colour. Opaque: it fills its
// rectangle with the window's colour before writing the caption at its
// top-left corner. With AutoSize it takes the size of its text once loaded;
// with WordWrap the caption is broken into lines no wider than the width the
// label has then, and AutoSize sets only the height.
#include <string>
#include <vector>

#include "toolkit/widgets/TControl.h"

class TLabel : public TControl {
 public:
  static const ComponentClass& Class();

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  [[nodiscard]] bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; }
  [[nodiscard]] bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  // With WordWrap: the widest line's width.
  [[nodiscard]] int TextWidth() const { return textWidth_; }

  void Loaded() override;
  void Paint(TCanvas& canvas) override;
  [[nodiscard]] bool IsOpaque() const override { return true; }

 private:
  // Fits the bounds to the caption (with AutoSize) and, with WordWrap,
  // breaks it into lines.
  void AdjustSize();

  std::string caption_;
  std::vector<std::string> lines_;
  int textWidth_ = 0;
  int lineHeight_ = 0;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool loaded_ = false;
};
