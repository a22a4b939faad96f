#pragma once
// What the card list tells the withdrawal page. Main thread only.

#include "wallet/ITBankCard.h"

class ITChooseabankDelegate {
 public:
  virtual ~ITChooseabankDelegate() = default;
  virtual void chooseabankSuccess(const ITBankCard& card) = 0;
  virtual void deletebankSuccess() = 0;
};
