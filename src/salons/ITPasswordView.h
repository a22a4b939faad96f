#pragma once
// The four-digit salon password entry, as far as the invitation search needs it until the salon pages build it:
// reset, the typed digits, and the form check with its remind toast. Main thread only.

#include <memory>
#include <string>

#include "core/ITUIToastUtil.h"
#include "platform/ui/TextField.h"

class ITPasswordView : public plat::TextField {
 public:
  explicit ITPasswordView(const plat::Rect& frame) : plat::TextField(frame) {
    setKeyboardType(plat::KeyboardType::NumberPad);
    setSecureTextEntry(true);
  }
  // Emptied, shown and enabled again.
  void reset() {
    setText("");
    setHidden(false);
    setEnabled(true);
  }
  // Exactly four digits; otherwise the remind toast that says why.
  bool verify() {
    const std::string& digits = text();
    if (digits.empty()) return remind("tips_salon_password_empty");
    if (digits.size() != 4) return remind("tips_salon_password_notfour");
    for (char c : digits) {
      if (c < '0' || c > '9') return remind("tips_salon_password_wrong");
    }
    return true;
  }

 private:
  bool remind(const char* key) {
    plat::View* host = this;
    while (host->superview()) host = host->superview();
    ITUIToastUtil::showRemindToastRes(key, host);
    return false;
  }
};
