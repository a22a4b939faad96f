/*
 * Keeps the placeholder and the editing rule in step with the text. Each change of text, font or
 * placeholder asks for a redraw, and drawRect paints the placeholder only over an empty text.
 * Every text-change notification runs the rule, and the text is written back only when the rule
 * changes it.
 */
#include "core/ITTextView.h"

#include "core/ITEditingRule.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Object.h"

ITTextView::ITTextView() { initView(); }

ITTextView::ITTextView(const plat::Rect& frame) : plat::TextView(frame) { initView(); }

void ITTextView::initView() {
  // The view is not shared yet while it is made: its registration checks that the view still lives.
  std::weak_ptr<bool> alive = alive_;
  plat::Application::current().notificationCenter().addObserver(
      this, plat::kTextViewTextDidChangeNotification,
      [this, alive](const plat::Notification&) {
        if (alive.lock()) textDidChange();
      },
      static_cast<const void*>(static_cast<const plat::View*>(this)));
  setAlwaysBounceVertical(true);
  setTextColor(plat::Color::black());
  // Set here, so drawRect's gray fallback shows only after a caller clears the colour.
  placeholderColor_ = plat::Color::rgb(199, 199, 199);
}

void ITTextView::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void ITTextView::setPlaceholderColor(std::optional<plat::Color> color) {
  placeholderColor_ = std::move(color);
  setNeedsDisplay();
}

void ITTextView::setText(std::string text) {
  plat::TextView::setText(std::move(text));
  setNeedsDisplay();
}

void ITTextView::setAttributedText(std::string text) {
  plat::TextView::setAttributedText(std::move(text));
  setNeedsDisplay();
}

void ITTextView::setFont(plat::Font font) {
  plat::TextView::setFont(font);
  setNeedsDisplay();
}

void ITTextView::textDidChange() {
  setNeedsDisplay();
  setSelectedRange(selectedRange());
  disable_emoji(text());
}

void ITTextView::disable_emoji(const std::string&) {
  // The rule also gets the marked-text flag and the stored typing state. An empty result, or one
  // equal to the current text, leaves the view untouched.
  auto ruled = ITEditingRule::apply(text(), maxLength_, hasMarkedText(), typing_);
  if (ruled && *ruled != text()) setText(*ruled);
}

void ITTextView::textFieldLimitexpression() { setText(ITEditingRule::withoutEmoji(text())); }

void ITTextView::drawRect(plat::GraphicsContext& context, const plat::Rect& rect) {
  plat::TextView::drawRect(context, rect);
  if (!text().empty()) return;
  plat::Color color = placeholderColor_.value_or(plat::Color::gray());
  // Inset 5 points from the left and 7 from the top, and 10 points narrower than the view.
  context.drawText(placeholder_, plat::Rect(5, 7, rect.width() - 10, rect.height()), font(), textAlignment(), &color);
}

std::string ITTextView::describeDetails() const {
  std::string details = plat::TextView::describeDetails();
  if (text().empty() && !placeholder_.empty()) details += " placeholder=" + plat::quoteText(placeholder_);
  return details;
}
