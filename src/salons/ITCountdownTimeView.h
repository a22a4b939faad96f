#pragma once
// The countdown to the close of a speaker auction: days, hours, minutes and seconds as eight one-digit boxes. Main
// thread only.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ITCountdownTimeView : public plat::View {
 public:
  explicit ITCountdownTimeView(const plat::Rect& frame);
  static std::shared_ptr<ITCountdownTimeView> countdownTime();

  // Each text's first character goes to its first box and its second to the second; more are not shown, and a
  // missing one leaves its box empty.
  void showTimeDateWithdayfirst(const std::string& days, const std::string& hours, const std::string& minutes,
                                const std::string& seconds);

  std::shared_ptr<plat::Label> dayfirstLabel, daysecondLabel, hoursfirstLabel, hourssecondLabel, minutesfirstLabel,
      minutessecondLabel, secondsfirstLabel, secondssecondLabel;
};
