#include "core/ITBaseLabel.h"

#include <string>

#include "platform/ui/TextMetrics.h"

void ITBaseLabel::setStrikeThroughEnabled(bool enabled) {
  strikeThroughEnabled_ = enabled;
  // Setting the text anew is what makes the label draw again.
  std::string previous = text();
  setText("");
  setText(previous);
}

void ITBaseLabel::drawTextInRect(plat::GraphicsContext& context, const plat::Rect& rect) {
  plat::Label::drawTextInRect(context, rect);
  if (!strikeThroughEnabled_) return;
  double width = plat::textWidth(text(), font());
  // The rectangle is where the text goes; the line runs through its middle.
  double x = rect.x();
  if (textAlignment() == plat::TextAlignment::Right) {
    x += rect.width() - width;
  } else if (textAlignment() == plat::TextAlignment::Center) {
    x += (rect.width() - width) / 2;
  }
  context.fillRect(plat::Rect(x, rect.y() + rect.height() / 2, width, 1));
}
