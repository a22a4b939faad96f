#pragma once
// A page of bills.

#include <vector>

#include "net/ITBaseModel.h"
#include "net/ITPageModel.h"
#include "wallet/ITWalletModel.h"

struct ITWalletListResult : ITBaseModel {
  ITPageModel pageModel;
  std::vector<ITWalletModel> list;

  static constexpr auto fields() {
    using T = ITWalletListResult;
    return std::tuple{field("pageModel", &T::pageModel), field("list", &T::list)};
  }
};
