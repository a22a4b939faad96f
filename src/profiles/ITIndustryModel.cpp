/*
 * Maps the wire keys professionId and name onto the model's fields; the table is built on the
 * first call.
 */
#include "profiles/ITIndustryModel.h"

#include "net/ITModelTable.h"

const ITModelTable& ITIndustryModel::table() {
  using T = ITIndustryModel;
  static const auto table = ITModelTable::of<T>(field("professionId", &T::ids), field("name", &T::name));
  return table;
}
