/*
 * Maps each work-entry field to its wire key, with the entry id read from "id"; showDeleteBtn is
 * left out of the table.
 */
#include "profiles/ITUserWordExperiences.h"

#include "net/ITModelTable.h"

const ITModelTable& ITUserWordExperiences::table() {
  using T = ITUserWordExperiences;
  static const auto table =
      ITModelTable::of<T>(field("id", &T::wordExperiencesId), field("companyName", &T::companyName),
                          field("occupationName", &T::occupationName), field("workingHours", &T::workingHours));
  return table;
}
