#pragma once
// A horizontal progress bar drawn in blocks. Position is kept within Min..Max.
#include <cstdint>

#include "toolkit/widgets/TControl.h"

class TProgressBar : public TControl {
 public:
  static const ComponentClass& Class();

  [[nodiscard]] std::int32_t Min() const { return min_; }
  [[nodiscard]] std::int32_t Max() const { return max_; }
  [[nodiscard]] std::int32_t Position() const { return position_; }
  void SetMin(std::int32_t v);
  void SetMax(std::int32_t v);
  void SetPosition(std::int32_t v);
  // Its place among the form's tab stops; it is no tab stop itself.
  [[nodiscard]] int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int v) { tabOrder_ = v; }

  // The filled part of the inner width, in proportion to Position within Min..Max.
  [[nodiscard]] std::int64_t FilledWidth() const;

  void Paint(TCanvas& canvas) override;
  [[nodiscard]] bool IsOpaque() const override { return true; }
  [[nodiscard]] bool IsWindowed() const override { return true; }
  // Takes presses over its area, but raises no click.
  void MouseDown(MouseButton /*button*/, int /*x*/, int /*y*/, int /*clicks*/) override {}

 private:
  void Clamp();

  std::int32_t min_ = 0;
  std::int32_t max_ = 100;
  std::int32_t position_ = 0;
  int tabOrder_ = -1;
};
