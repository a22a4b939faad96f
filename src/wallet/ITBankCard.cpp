/*
 * Maps reply keys onto ITBankCard's fields, building the table once on first call; the key id
 * fills cardId, and the others share their field's name.
 */
#include "wallet/ITBankCard.h"

#include "net/ITModelTable.h"

const ITModelTable& ITBankCard::table() {
  using T = ITBankCard;
  static const auto table =
      ITModelTable::of<T>(field("id", &T::cardId), field("userId", &T::userId), field("cardName", &T::cardName),
                          field("bankName", &T::bankName), field("bankCardNumber", &T::bankCardNumber),
                          field("branchName", &T::branchName));
  return table;
}
