/*
 * Maps each shared merchant field to a wire key of the same name in a table built once on first
 * use, which the derived merchant shapes extend. sellerScore and score are separate keys, and
 * distance arrives as text like the other fields.
 */
#include "places/ITmerchantBaseModel.h"

#include "net/ITModelTable.h"

const ITModelTable& ITmerchantBaseModel::table() {
  using T = ITmerchantBaseModel;
  static const auto table = ITModelTable::of<T>(
      field("sellerId", &T::sellerId), field("sellerName", &T::sellerName), field("province", &T::province),
      field("city", &T::city), field("district", &T::district), field("street", &T::street),
      field("sellerAddress", &T::sellerAddress), field("sellerScore", &T::sellerScore), field("score", &T::score),
      field("commentCount", &T::commentCount), field("longitude", &T::longitude), field("latitude", &T::latitude),
      field("minConsume", &T::minConsume), field("logoImages", &T::logoImages), field("majorImages", &T::majorImages),
      field("landlineNumber", &T::landlineNumber), field("cellphone", &T::cellphone),
      field("freeService", &T::freeService), field("businessHours", &T::businessHours),
      field("distance", &T::distance));
  return table;
}
