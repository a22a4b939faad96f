/*
 * Implements the multi-line text input. Code-set text replaces the buffer and resets the editing
 * state. Keyboard edits all funnel through replaceByUser, which asks the delegate, applies the
 * edit, redraws, then calls didChange and posts the change notification. Beginning and ending
 * editing are handed to the shared Keyboard with two callbacks: a delegate check, and the state
 * change run once the step goes ahead. The delegate is held weakly and is also installed as the
 * scroll view's delegate.
 */
#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/foundation/Utf.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Object.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiApplication.h"

namespace plat {

TextView::TextView() { setBackgroundColor(Color::whiteColor()); }

TextView::TextView(const Rect& frame) : ScrollView(frame) { setBackgroundColor(Color::whiteColor()); }

void TextView::setText(std::string text) {
  text_ = std::move(text);
  // The selection and marked range refer to the old text, so they are passed to
  // detail::resetEditing together with the new text.
  detail::resetEditing(text_, selection_, marked_);
  setNeedsDisplay();
}

void TextView::setFont(Font font) {
  font_ = font;
  setNeedsDisplay();
}

void TextView::setTextColor(Color color) {
  textColor_ = std::move(color);
  setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment a) {
  alignment_ = a;
  setNeedsDisplay();
}

void TextView::setEditable(bool on) {
  editable_ = on;
  // Uses the forced resign (force true), not the plain one.
  if (!on && isFirstResponder()) resignFirstResponderForced();
}

void TextView::setTextContainerInset(EdgeInsets insets) {
  textInset_ = insets;
  setNeedsDisplay();
}

void TextView::setDelegate(WeakRef<TextViewDelegate> delegate) {
  textDelegate_ = delegate;
  if (auto d = delegate.lock()) {
    // A locked pointer with no owning count is passed on through WeakRef::self; otherwise the
    // scroll view gets a weak_ptr to the same delegate.
    ScrollView::setDelegate(d.use_count() == 0 ? WeakRef<ScrollViewDelegate>::self(d.get())
                                               : WeakRef<ScrollViewDelegate>(std::weak_ptr<ScrollViewDelegate>(d)));
  } else {
    // No live delegate also clears the scroll view's delegate.
    ScrollView::setDelegate(nullptr);
  }
}

void TextView::setSelectedRange(TextRange range) { selection_ = detail::clampedRange(text_, range); }

bool TextView::replaceByUser(TextRange range, const std::string& replacement, bool marking) {
  // Edits arriving while the view is not first responder are refused with nothing told.
  if (!isFirstResponder()) return false;
  if (auto d = textDelegate_.lock(); d && !d->shouldChangeText(*this, range, replacement)) return false;
  // marking is true only from setMarkedText, so the replaced text stays marked.
  detail::applyEdit(text_, selection_, marked_, range, replacement, marking);
  setNeedsDisplay();
  // The strong reference keeps the view alive while the delegate and notification observers run,
  // even if one of them drops the last other owner.
  auto self = shared_from_this();
  if (auto d = textDelegate_.lock()) d->didChange(*this);
  detail::postTextNotification(kTextViewTextDidChangeNotification, this);
  return true;
}

// While composing, typed text replaces the marked range rather than the selection.
bool TextView::insertText(const std::string& s) { return replaceByUser(marked_ ? *marked_ : selection_, s, false); }

bool TextView::deleteBackward() {
  // At the start of the text there is no range, so this returns false without asking the delegate.
  auto range = backwardDeletionRange(text_, marked_ ? *marked_ : selection_);
  return range && replaceByUser(*range, "", false);
}

bool TextView::setMarkedText(const std::string& s) { return replaceByUser(marked_ ? *marked_ : selection_, s, true); }

bool TextView::commitMarkedText(const std::string& s) {
  // Without a composition there is nothing to commit, so this returns false.
  if (!marked_) return false;
  return replaceByUser(*marked_, s, false);
}

// Covers the whole text in UTF-16 units; on empty text the empty range {0,0} still goes to the
// delegate.
bool TextView::clearByUser() { return replaceByUser({0, utf16Length(text_)}, "", false); }

bool TextView::isFirstResponder() const { return UiApplication::shared().firstResponder() == this; }

bool TextView::becomeFirstResponder() {
  // Already editing counts as success and repeats no callbacks.
  if (isFirstResponder()) return true;
  // A non-editable view, or one outside a window, cannot begin editing.
  if (!canBecomeFirstResponder() || !window()) return false;
  return Keyboard::shared().beginEditing(
      *this,
      [this] {
        auto d = textDelegate_.lock();
        return !d || d->shouldBeginEditing(*this);
      },
      [this] {
        // Set before didBeginEditing so the delegate sees isEditing() as true.
        editing_ = true;
        if (auto d = textDelegate_.lock()) d->didBeginEditing(*this);
        detail::postTextNotification(kTextViewTextDidBeginEditingNotification, this);
      });
}

bool TextView::endEditingSession(bool force) {
  return Keyboard::shared().endEditing(
      *this, force,
      [this] {
        auto d = textDelegate_.lock();
        return !d || d->shouldEndEditing(*this);
      },
      [this] {
        // Editing state and any composition are cleared before didEndEditing, so the delegate sees
        // the ended state.
        editing_ = false;
        marked_.reset();
        if (auto d = textDelegate_.lock()) d->didEndEditing(*this);
        detail::postTextNotification(kTextViewTextDidEndEditingNotification, this);
      });
}

bool TextView::resignFirstResponder() { return endEditingSession(false); }

bool TextView::resignFirstResponderForced() { return endEditingSession(true); }

void TextView::touchesEnded(const Touches& touches) {
  // A tap begins editing only on an editable view that is not already editing.
  if (!touches.empty() && editable_ && !isFirstResponder()) becomeFirstResponder();
}

void TextView::drawRect(GraphicsContext& context, const Rect& rect) {
  // Empty text draws nothing; a text view has no placeholder.
  if (text_.empty()) return;
  Rect r = insetRect(rect, textInset_);
  context.drawText(text_, r, font_, alignment_, &textColor_);
}

Size TextView::sizeThatFits(Size size) const {
  // The wrap width is the offered width minus the left and right insets, floored at 0, which
  // textSize reads as no wrapping. Example: width 100 with 10 on each side wraps at 80.
  Size t = textSize(text_, font_, std::max(0.0, size.width - textInset_.left - textInset_.right));
  // The width is returned as offered; only the height comes from the text plus the top and bottom
  // insets.
  return {size.width, t.height + textInset_.top + textInset_.bottom};
}

std::string TextView::describeDetails() const {
  std::string s = quoteText(text_);
  std::string state;
  // Joins words with ", ", e.g. editing while composing gives " (editing, composing)".
  auto add = [&](const char* word) { state += state.empty() ? word : std::string(", ") + word; };
  if (editing_) add("editing");
  if (marked_) add("composing");
  if (!editable_) add("read-only");
  if (!state.empty()) s += " (" + state + ")";
  return s;
}

}  // namespace plat
