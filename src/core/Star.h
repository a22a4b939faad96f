#pragma once
// One drawn star of the five-star rating control: a ten-cornered outline, a body colour, and a filled part that
// grows with the value from the left, from the bottom or diagonally. Main thread only.

#include <memory>

#include "platform/ui/View.h"

class Star : public plat::View {
 public:
  Star() = default;
  explicit Star(const plat::Rect& frame) : plat::View(frame) {}

  static std::shared_ptr<Star> starWithColor(plat::Color color, plat::Color fillColor, plat::Point origin, double size);

  const plat::Color& color() const { return color_; }
  void setColor(plat::Color color);
  const plat::Color& fillColor() const { return fillColor_; }
  void setFillColor(plat::Color color);
  const plat::Color& borderColor() const { return borderColor_; }
  void setBorderColor(plat::Color color);
  // 1 from the left, 2 from the bottom, 3 diagonally from the bottom-left corner; any other value fills nothing.
  int fillMode() const { return fillMode_; }
  void setFillMode(int mode);
  // The filled fraction, 0 to 1.
  double currentValue() const { return currentValue_; }
  void setCurrentValue(double value);
  double size() const { return size_; }
  void setSize(double size);

  void drawRect(plat::GraphicsContext& context, const plat::Rect& rect) override;

 private:
  plat::Color color_;
  plat::Color fillColor_;
  plat::Color borderColor_ = plat::Color::whiteColor();
  int fillMode_ = 1;
  double currentValue_ = 0;
  double size_ = 0;
};
