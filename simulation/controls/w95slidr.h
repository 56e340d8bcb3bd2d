// A drawn slider with one tick for each value.
#pragma once

#include "platform/forms/control.h"

namespace halvorn {

class TW95Slider : public forms::PaintBox {
 public:
  TW95Slider();

  int MinValue() const { return minValue_; }
  void SetMinValue(int value);
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value);
  int Progress() const { return progress_; }
  // A value outside the range is refused.
  void SetProgress(int value);

 protected:
  void Paint(gui::Surface& surface) override;
  void MouseDown(const forms::MouseEvent& event) override;
  void MouseMove(const forms::MouseEvent& event) override;
  void MouseUp(const forms::MouseEvent& event) override;

 private:
  int Travel() const;
  int64_t Range() const;
  int ThumbLeft() const;

  int minValue_ = 0;
  int maxValue_ = 100;
  int progress_ = 0;
  bool dragging_ = false;
};

}  // namespace halvorn
