/*
 * Maps a certifications reply's keys to its four records and its list; the table is built once, on
 * the first call, and then reused.
 */
#include "accounts/ITCertificationResult.h"

#include "net/ITModelTable.h"

const ITModelTable& ITCertificationResult::table() {
  using T = ITCertificationResult;
  static const auto table = ITModelTable::of<T>(field("realNameAuthentication", &T::realNameAuthentication),
                                                field("realCarAuthentication", &T::realCarAuthentication),
                                                field("realEstateAuthentication", &T::realEstateAuthentication),
                                                field("realEducationAuthentication", &T::realEducationAuthentication),
                                                field("list", &T::list));
  return table;
}
