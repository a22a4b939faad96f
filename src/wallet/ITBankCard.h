#pragma once
// One bank card of the user: the holder's name, the bank, the number without spaces and the opening branch.

#include <string>

#include "net/ITBaseModel.h"

struct ITBankCard : ITBaseModel {
  std::string cardId;
  std::string userId;
  std::string cardName;
  std::string bankName;
  std::string bankCardNumber;
  std::string branchName;

  static const ITModelTable& table();
};
