/*
 * Label's setters store the value and call setNeedsDisplay. Sizing and drawing both measure with
 * textSize, passing width 0 for a one-line label so the text is not wrapped. drawRect centres the
 * text rect vertically before handing it to the overridable drawTextInRect.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/ui/Object.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

// A label ignores touches from the start.
Label::Label() { setUserInteractionEnabled(false); }

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(std::string text) {
  attributed_.text = std::move(text);
  // Setting plain text drops any attribute runs left over from an earlier attributed text.
  attributed_.runs.clear();
  setNeedsDisplay();
}

void Label::setAttributedText(AttributedString text) {
  attributed_ = std::move(text);
  setNeedsDisplay();
}

void Label::setFont(Font font) {
  font_ = font;
  setNeedsDisplay();
}

void Label::setTextColor(Color color) {
  textColor_ = std::move(color);
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  // Negative counts become 0, the setting for as many lines as the text needs.
  numberOfLines_ = std::max(0, lines);
  setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

Size Label::sizeThatFits(Size size) const {
  double maxWidth = numberOfLines_ == 1 ? 0 : size.width;
  return textSize(text(), font_, maxWidth, numberOfLines_);
}

Size Label::intrinsicContentSize() const {
  // Wraps at preferredMaxLayoutWidth instead of at a given size.
  double maxWidth = numberOfLines_ == 1 ? 0 : preferredMaxLayoutWidth_;
  return textSize(text(), font_, maxWidth, numberOfLines_);
}

Rect Label::textRectForBounds(const Rect& bounds, int lines) const {
  Size fit = textSize(text(), font_, lines == 1 ? 0 : bounds.width(), lines);
  // The height is clamped to the bounds and then centred: a 20-high text in 44-high bounds starts
  // 12 below the top.
  double h = std::min(fit.height, bounds.height());
  return Rect(bounds.x(), bounds.y() + (bounds.height() - h) / 2, bounds.width(), h);
}

void Label::drawRect(GraphicsContext& context, const Rect& rect) {
  drawTextInRect(context, textRectForBounds(rect, numberOfLines_));
}

void Label::drawTextInRect(GraphicsContext& context, const Rect& rect) {
  if (text().empty()) return;
  // The highlighted colour is used only while highlighted and only when one is set.
  Color color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
  context.drawText(text(), rect, font_, alignment_, &color);
}

// Empty text gives no details.
std::string Label::describeDetails() const { return text().empty() ? "" : quoteText(text()); }

}  // namespace plat
