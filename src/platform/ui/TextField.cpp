/*
 * Implements a one-line text input: setters store a property and ask for redraw or layout, while
 * user edits pass the delegate's veto, then the shared editing helpers, then an EditingChanged
 * action and a text-did-change notification. Editing sessions start and end through the shared
 * Keyboard, given the delegate's should-check and a closure that updates editing_ and announces
 * the change. Only the first responder accepts typing, deletion, composing text and return. Layout
 * places the side views by their modes; drawing centres one line of text, masked when secure, or
 * the placeholder.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/foundation/Utf.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Object.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiApplication.h"

namespace plat {

TextField::TextField() = default;

TextField::TextField(const Rect& frame) : Control(frame) {}

void TextField::setText(std::string text) {
  text_ = std::move(text);
  // Text from code drops composing text and moves the cursor to the end, sending no actions or
  // notifications.
  detail::resetEditing(text_, selection_, marked_);
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void TextField::setPlaceholderColor(std::optional<Color> color) {
  placeholderColor_ = std::move(color);
  setNeedsDisplay();
}

void TextField::setFont(Font font) {
  font_ = font;
  setNeedsDisplay();
}

void TextField::setTextColor(Color color) {
  textColor_ = std::move(color);
  setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment a) {
  alignment_ = a;
  setNeedsDisplay();
}

void TextField::setBackground(std::shared_ptr<const Image> image) {
  background_ = std::move(image);
  setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  if (leftView_ && leftView_->superview() == this) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  // The new view is only added by layoutSubviews, once its mode shows it.
  setNeedsLayout();
}

void TextField::setLeftViewMode(TextFieldViewMode m) {
  leftViewMode_ = m;
  setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
  if (rightView_ && rightView_->superview() == this) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  setNeedsLayout();
}

void TextField::setRightViewMode(TextFieldViewMode m) {
  rightViewMode_ = m;
  setNeedsLayout();
}

void TextField::setSelectedRange(TextRange range) { selection_ = detail::clampedRange(text_, range); }

bool TextField::replaceByUser(TextRange range, const std::string& replacement, bool marking) {
  // The delegate sees the range and replacement before anything changes; a refusal leaves the text
  // as it was and returns false.
  if (auto d = delegate_.lock(); d && !d->shouldChangeCharacters(*this, range, replacement)) return false;
  detail::applyEdit(text_, selection_, marked_, range, replacement, marking);
  setNeedsDisplay();
  // Keeps the field alive while actions and observers run, as they may release it.
  auto self = shared_from_this();
  sendActionsForControlEvents(kControlEventEditingChanged);
  detail::postTextNotification(kTextFieldTextDidChangeNotification, this);
  return true;
}

bool TextField::insertText(const std::string& s) {
  if (!isFirstResponder()) return false;
  // Typing replaces the composing text when there is one, otherwise the selection.
  TextRange range = marked_ ? *marked_ : selection_;
  return replaceByUser(range, s, false);
}

bool TextField::deleteBackward() {
  if (!isFirstResponder()) return false;
  auto range = backwardDeletionRange(text_, marked_ ? *marked_ : selection_);
  // No deletion range means nothing to delete, and the call returns false.
  return range && replaceByUser(*range, "", false);
}

bool TextField::setMarkedText(const std::string& s) {
  if (!isFirstResponder()) return false;
  TextRange range = marked_ ? *marked_ : selection_;
  return replaceByUser(range, s, true);
}

bool TextField::commitMarkedText(const std::string& s) {
  if (!isFirstResponder() || !marked_) return false;
  return replaceByUser(*marked_, s, false);
}

bool TextField::pressReturn() {
  if (!isFirstResponder()) return false;
  // With enablesReturnAutomatically, return is refused while the text is empty; otherwise it
  // returns true even when the delegate says no, and resigns only if an EditingDidEndOnExit action
  // is attached.
  if (enablesReturnAutomatically_ && text_.empty()) return false;
  bool proceed = true;
  if (auto d = delegate_.lock()) proceed = d->shouldReturn(*this);
  if (proceed && actionCount(kControlEventEditingDidEndOnExit) > 0) {
    auto self = shared_from_this();
    sendActionsForControlEvents(kControlEventEditingDidEndOnExit);
    resignFirstResponder();
  }
  return true;
}

bool TextField::clearByUser() {
  if (auto d = delegate_.lock(); d && !d->shouldClear(*this)) return false;
  // Clearing empty text counts as done but sends no action or notification.
  if (text_.empty()) return true;
  text_.clear();
  marked_.reset();
  selection_ = {0, 0};
  setNeedsDisplay();
  auto self = shared_from_this();
  sendActionsForControlEvents(kControlEventEditingChanged);
  detail::postTextNotification(kTextFieldTextDidChangeNotification, this);
  return true;
}

bool TextField::isFirstResponder() const { return UiApplication::shared().firstResponder() == this; }

bool TextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !window()) return false;
  // The first closure asks the delegate's permission; the second starts the session: it may clear
  // the text, puts the cursor at the end, then tells the delegate, action targets and observers in
  // that order.
  return Keyboard::shared().beginEditing(
      *this,
      [this] {
        auto d = delegate_.lock();
        return !d || d->shouldBeginEditing(*this);
      },
      [this] {
        editing_ = true;
        if (clearsOnBeginEditing_) setText("");
        setSelectedRange({utf16Length(text_), 0});
        if (auto d = delegate_.lock()) d->didBeginEditing(*this);
        sendActionsForControlEvents(kControlEventEditingDidBegin);
        detail::postTextNotification(kTextFieldTextDidBeginEditingNotification, this);
        setNeedsLayout();
      });
}

bool TextField::endEditingSession(bool force) {
  return Keyboard::shared().endEditing(
      *this, force,
      [this] {
        auto d = delegate_.lock();
        return !d || d->shouldEndEditing(*this);
      },
      [this] {
        editing_ = false;
        // Composing text is discarded when editing ends; the text itself is kept.
        marked_.reset();
        if (auto d = delegate_.lock()) d->didEndEditing(*this);
        sendActionsForControlEvents(kControlEventEditingDidEnd);
        detail::postTextNotification(kTextFieldTextDidEndEditingNotification, this);
        setNeedsLayout();
      });
}

bool TextField::resignFirstResponder() { return endEditingSession(false); }

bool TextField::resignFirstResponderForced() { return endEditingSession(true); }

void TextField::touchesEnded(const Touches& touches) {
  // Whether the touch ended inside is taken before Control::touchesEnded does its own handling.
  bool inside = !touches.empty() && bounds().contains(touches.front().locationInView(this));
  Control::touchesEnded(touches);
  if (inside && !isFirstResponder()) becomeFirstResponder();
}

bool TextField::viewShown(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::Always:
      return true;
    case TextFieldViewMode::WhileEditing:
      return editing_;
    case TextFieldViewMode::UnlessEditing:
      return !editing_;
  }
  return false;
}

void TextField::layoutSubviews() {
  Rect b = bounds();
  // Each side view keeps its size, hugs its edge, is centred vertically and is detached while its
  // mode hides it.
  auto placeSide = [&](const std::shared_ptr<View>& v, TextFieldViewMode mode, bool left) {
    if (!v) return;
    if (!viewShown(mode)) {
      if (v->superview() == this) v->removeFromSuperview();
      return;
    }
    Rect f = v->frame();
    double x = left ? 0 : b.width() - f.width();
    v->setFrame(Rect(x, (b.height() - f.height()) / 2, f.width(), f.height()));
    if (v->superview() != this) addSubview(v);
  };
  placeSide(leftView_, leftViewMode_, true);
  placeSide(rightView_, rightViewMode_, false);
}

Rect TextField::textRectForBounds(const Rect& bounds) const {
  double left = leftView_ && viewShown(leftViewMode_) ? leftView_->frame().width() : 0;
  double right = rightView_ && viewShown(rightViewMode_) ? rightView_->frame().width() : 0;
  // Example: width 200 with a shown 30-wide left view and a hidden right view gives a text rect
  // from x 30, 170 wide.
  return Rect(bounds.x() + left, bounds.y(), std::max(0.0, bounds.width() - left - right), bounds.height());
}

void TextField::drawRect(GraphicsContext& context, const Rect& rect) {
  if (background_) context.drawImage(background_, rect);
  Rect r = textRectForBounds(rect);
  double h = lineHeight(font_);
  // One line of the font's height is centred vertically inside the text rect.
  Rect line(r.x(), r.y() + (r.height() - h) / 2, r.width(), h);
  if (!text_.empty()) {
    context.drawText(secure_ ? maskedText(text_) : text_, line, font_, alignment_, &textColor_);
  } else if (!placeholder_.empty()) {
    // The placeholder shows only while the text is empty, in Color::white(0.7) unless a colour was
    // set.
    Color c = placeholderColor_.value_or(Color::white(0.7));
    context.drawText(placeholder_, line, font_, alignment_, &c);
  }
}

std::string TextField::describeDetails() const {
  std::string s = quoteText(secure_ ? maskedText(text_) : text_);
  if (text_.empty() && !placeholder_.empty()) s += " placeholder=" + quoteText(placeholder_);
  std::string state;
  // A secure field being edited reads as its masked text followed by "(secure, editing)".
  auto add = [&](const char* word) { state += state.empty() ? word : std::string(", ") + word; };
  if (secure_) add("secure");
  if (editing_) add("editing");
  if (marked_) add("composing");
  if (!isEnabled()) add("disabled");
  if (!state.empty()) s += " (" + state + ")";
  return s;
}

}  // namespace plat
