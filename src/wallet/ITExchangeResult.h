#pragma once
// The withdrawal terms: withdrawals made this month, and the fee rate as a whole number of percent.

#include <cstdint>
#include <string>

#include "net/ITBaseModel.h"

struct ITExchangeResult : ITBaseModel {
  int32_t withdrawCount = 0;
  std::string exchangeRate;

  static const ITModelTable& table();
};
