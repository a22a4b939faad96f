#pragma once
// The user's bank cards.

#include <vector>

#include "net/ITBaseModel.h"
#include "net/ITPageModel.h"
#include "wallet/ITBankCard.h"

struct ITBankCardResult : ITBaseModel {
  ITPageModel pageModel;
  std::vector<ITBankCard> list;

  static constexpr auto fields() {
    using T = ITBankCardResult;
    return std::tuple{field("pageModel", &T::pageModel), field("list", &T::list)};
  }
};
