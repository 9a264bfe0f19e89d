#pragma once
// A one-line text control in its form's font and colour. Opaque: it fills
// its rectangle with the form's colour before writing the caption at its
// top-left corner. With AutoSize it takes the size of its text once loaded.
#include <string>

#include "TControl.h"

class TLabel : public TControl {
 public:
  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  [[nodiscard]] bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; }

  void Loaded() override;
  void Paint(TCanvas& canvas) override;
  [[nodiscard]] bool IsOpaque() const override { return true; }

 private:
  void AdjustSize();

  std::string caption_;
  bool autoSize_ = true;
  bool loaded_ = false;
};
