#pragma once
// A picture control: draws its picture at its own size at the top-left corner,
// cut to the control's rectangle, optionally leaving out the key colour.
#include <memory>

#include "toolkit/graphics/TBitmap.h"
#include "toolkit/widgets/TControl.h"

class TImage : public TControl {
 public:
  static const ComponentClass& Class();

  [[nodiscard]] const TBitmap& Picture() const { return picture_; }
  // With AutoSize on, the control takes the picture's size.
  void SetPicture(TBitmap picture);
  [[nodiscard]] bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  [[nodiscard]] bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);

  void Paint(TCanvas& canvas) override;
  [[nodiscard]] bool IsOpaque() const override;

 private:
  void AdjustSize();

  TBitmap picture_;
  bool autoSize_ = false;
  bool transparent_ = false;
};
