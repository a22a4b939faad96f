#pragma once
// The four-box entry of a salon password: a hidden field takes the typing and the four boxes show only how many
// digits were typed, never the digits themselves. Unlocking a password salon and choosing the password of a new
// one both use it. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace plat {
class TapGestureRecognizer;
}

class ITPasswordView : public plat::View, public plat::TextFieldDelegate {
 public:
  static constexpr size_t kLength = 4;
  // What each box shows for a typed digit.
  static constexpr const char* kMark = "0";

  // Made enabled.
  explicit ITPasswordView(const plat::Rect& frame);

  // The typed text, possibly shorter than four characters.
  std::string password() const { return passwordTxt->text(); }
  // Exactly four ASCII digits; otherwise the remind toast that says why, and false.
  bool verify();
  // Emptied, shown and enabled again.
  void reset();
  bool enable() const { return enable_; }
  // Enabled, a tap anywhere brings up the keyboard; disabled, the keyboard goes and the entry is emptied.
  void setEnable(bool enable);
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  // The typing rule of the hidden field: no line break, at most four characters; the boxes follow the length.
  bool shouldChangeCharacters(plat::TextField& field, plat::TextRange range, const std::string& replacement) override;

  std::shared_ptr<plat::TextField> firstTxt, secondTxt, thirdTxt, fourTxt;
  std::shared_ptr<plat::TextField> passwordTxt;

 private:
  void showLength(size_t length);
  void clearAll();
  bool remind(const char* key);

  bool enable_ = false;
  std::shared_ptr<plat::TapGestureRecognizer> tap_;
};
