/*
 * Binds each wire key of a bill to its member in one table built on the first call; the key "id"
 * fills `walletId`.
 */
#include "wallet/ITWalletModel.h"

#include "net/ITModelTable.h"

const ITModelTable& ITWalletModel::table() {
  using T = ITWalletModel;
  static const auto table = ITModelTable::of<T>(
      field("money", &T::money), field("type", &T::type), field("status", &T::status), field("sellerId", &T::sellerId),
      field("userId", &T::userId), field("id", &T::walletId), field("date", &T::date));
  return table;
}
