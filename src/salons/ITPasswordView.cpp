/*
 * Lays out four display boxes over a hidden secure number field. Taps and becomeFirstResponder
 * send the keyboard to the hidden field. Its delegate check counts the typed length and fills that
 * many boxes with the mark, and verify judges the final text. Disabling removes the tap and
 * empties everything; reset brings it all back.
 */
#include "salons/ITPasswordView.h"

#include <algorithm>

#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/GestureRecognizer.h"

using plat::Rect;

namespace {

constexpr double kPasswordGap = 10;

// Characters as the platform counts a text's length (UTF-16 units).
size_t lengthOf(const std::string& text) { return plat::utf16Length(text); }

}  // namespace

ITPasswordView::ITPasswordView(const Rect& frame) : plat::View(frame) {
  // The boxes are square, as large as both the height and a quarter of the width less three gaps
  // allow. A 220 by 50 frame gives min(50, (220 - 30) / 4) = 47.5.
  const double box = std::min(frame.height(), (frame.width() - 3 * kPasswordGap) / 4);
  const char* names[] = {"firstTxt", "secondTxt", "thirdTxt", "fourTxt"};
  std::shared_ptr<plat::TextField>* boxes[] = {&firstTxt, &secondTxt, &thirdTxt, &fourTxt};
  for (int i = 0; i < 4; ++i) {
    auto field = plat::makeView<plat::TextField>(names[i], Rect(i * (box + kPasswordGap), 0, box, box));
    // The boxes only display; typing reaches passwordTxt alone.
    field->setUserInteractionEnabled(false);
    field->setTextAlignment(plat::TextAlignment::Center);
    addSubview(field);
    *boxes[i] = field;
  }
  passwordTxt = plat::makeView<plat::TextField>("passwordTxt", Rect(0, 0, 1, 1));
  passwordTxt->setHidden(true);
  passwordTxt->setKeyboardType(plat::KeyboardType::NumberPad);
  passwordTxt->setSecureTextEntry(true);
  passwordTxt->setDelegate(plat::WeakRef<plat::TextFieldDelegate>::self(this));
  addSubview(passwordTxt);
  setEnable(true);
}

bool ITPasswordView::verify() {
  const std::string typed = password();
  if (ITStringUtil::stringIsEmpty(typed)) return remind("tips_salon_password_empty");
  // The length is counted in UTF-16 units, so four non-digit characters pass this step and are
  // then caught by the digit loop.
  if (lengthOf(typed) != kLength) return remind("tips_salon_password_notfour");
  for (char c : typed) {
    if (c < '0' || c > '9') return remind("tips_salon_password_wrong");
  }
  return true;
}

void ITPasswordView::reset() {
  clearAll();
  setHidden(false);
  setEnable(true);
}

void ITPasswordView::setEnable(bool enable) {
  enable_ = enable;
  if (enable) {
    // The guard means repeated enabling adds only one tap recognizer.
    if (!tap_) {
      tap_ = std::make_shared<plat::TapGestureRecognizer>();
      tap_->addTarget([this](plat::GestureRecognizer&) { passwordTxt->becomeFirstResponder(); }, this);
      addGestureRecognizer(tap_);
    }
    return;
  }
  passwordTxt->resignFirstResponder();
  clearAll();
  if (tap_) {
    removeGestureRecognizer(tap_.get());
    tap_.reset();
  }
}

bool ITPasswordView::becomeFirstResponder() {
  passwordTxt->becomeFirstResponder();
  return plat::View::becomeFirstResponder();
}

bool ITPasswordView::resignFirstResponder() {
  passwordTxt->resignFirstResponder();
  return plat::View::resignFirstResponder();
}

bool ITPasswordView::shouldChangeCharacters(plat::TextField& field, plat::TextRange range,
                                            const std::string& replacement) {
  if (replacement == "\n") return false;
  const size_t before = lengthOf(field.text());
  // The replaced span is clamped to the current text. On a 3-unit text, a range starting at 5
  // removes 0, and one of length 10 starting at 1 removes 2.
  const size_t removed = std::min(range.length, before - std::min(range.location, before));
  const size_t after = before - removed + lengthOf(replacement);
  // A refused edit leaves both the field and the boxes as they were.
  if (after > kLength) return false;
  showLength(after);
  return true;
}

void ITPasswordView::showLength(size_t length) {
  size_t k = 0;
  // k counts boxes from 1, so a length of 2 marks the first two boxes and blanks the other two.
  for (auto* box : {&firstTxt, &secondTxt, &thirdTxt, &fourTxt}) (*box)->setText(++k <= length ? kMark : "");
}

void ITPasswordView::clearAll() {
  passwordTxt->setText("");
  showLength(0);
}

bool ITPasswordView::remind(const char* key) {
  plat::View* host = this;
  while (host->superview()) host = host->superview();
  ITUIToastUtil::showRemindToastRes(key, host);
  return false;
}
