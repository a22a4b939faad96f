/*
 * Maps the reply keys withdrawCount and exchangeRate onto the fields of the same name, once.
 */
#include "wallet/ITExchangeResult.h"

#include "net/ITModelTable.h"

const ITModelTable& ITExchangeResult::table() {
  using T = ITExchangeResult;
  static const auto table =
      ITModelTable::of<T>(field("withdrawCount", &T::withdrawCount), field("exchangeRate", &T::exchangeRate));
  return table;
}
