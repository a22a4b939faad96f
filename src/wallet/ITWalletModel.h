#pragma once
// One bill: a movement of the wallet's balance. `type` and `status` are the server's words that the bill list turns
// into text; `money` is a signed amount in yuan; `date` is wire time.

#include <string>

#include "net/ITBaseModel.h"

struct ITWalletModel : ITBaseModel {
  std::string money;
  std::string type;
  std::string status;
  std::string sellerId;
  std::string userId;
  std::string walletId;
  std::string date;

  static const ITModelTable& table();
};
