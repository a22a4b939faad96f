#pragma once
// The confirmed participants of one invitation, as far as its openers need it. Main thread only.

#include <string>

#include "core/ITBaseViewController.h"

class ITConfirmVarudazViewController : public ITBaseViewController {
 public:
  std::string inviteId;
};
