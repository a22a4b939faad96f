#pragma once
// A partner merchant's page as far as its openers need it: which merchant, and which kind of venue evaluations it
// lists (invitation venues by default, "EvaluateType_Salon" for a salon's venue). Main thread only.

#include <string>

#include "core/ITBaseViewController.h"

class ITMerchantDetailsViewController : public ITBaseViewController {
 public:
  std::string sellerId;
  std::string evaluateType;
};
