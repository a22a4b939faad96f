#pragma once
// The details page of a salon without a speaker, as far as its openers need it. Main thread only.

#include <string>

#include "core/ITBaseViewController.h"

class ITsalonNospeakerDetailsViewController : public ITBaseViewController {
 public:
  std::string inviteId;
  // "kpushHome": back returns to the root page of the stack.
  std::string pushType;
};
