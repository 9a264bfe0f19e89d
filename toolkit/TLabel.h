#pragma once
// A one-line text control. Opaque: it fills its rectangle with its colour
// before writing the caption at its top-left corner.
#include <string>

#include "TControl.h"

class TLabel : public TControl {
 public:
  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  [[nodiscard]] TColor Color() const { return color_; }
  void SetColor(TColor c);

  void Paint(TCanvas& canvas) override;
  [[nodiscard]] bool IsOpaque() const override { return true; }

 private:
  std::string caption_;
  TColor color_ = clBtnFace;
};
