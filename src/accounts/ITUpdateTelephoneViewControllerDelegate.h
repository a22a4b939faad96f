#pragma once
// What the phone-number page tells its opener once a new number is bound. Main thread only.

#include <string>

class ITUpdateTelephoneViewControllerDelegate {
 public:
  virtual ~ITUpdateTelephoneViewControllerDelegate() = default;
  virtual void bindCellPhone(const std::string& cellphone) = 0;
};
