/*
 * Filters requirement records by type and turns one type's records into display text. The four
 * named helpers each pass a fixed type string to the same joining routine, so they share its
 * separator and its fallback.
 */
#include "invitations/ITRequireAuthentication.h"

// Keeps the records whose type equals the given one exactly, case included, in input order; an
// empty input or no match gives an empty vector.
std::vector<ITRequirements> ITRequireAuthentication::arrayTomodel(const std::vector<ITRequirements>& array,
                                                                  std::string_view requirementType) {
  std::vector<ITRequirements> matching;
  for (const auto& r : array) {
    if (r.requirementType == requirementType) matching.push_back(r);
  }
  return matching;
}

std::string ITRequireAuthentication::requireAuthentication(const std::vector<ITRequirements>& array,
                                                           std::string_view requirementType) {
  std::string text;
  bool any = false;
  for (const auto& r : array) {
    if (r.requirementType != requirementType) continue;
    // The first match starts the text and each later one is appended after the separator: names A,
    // B, C give "A | B | C".
    text = any ? text + " | " + r.requirementName : r.requirementName;
    any = true;
  }
  // A matching record with an empty name still counts as found, so the result is then empty text
  // rather than the fallback.
  return any ? text : "不限";
}

std::string ITRequireAuthentication::sexRequireAuthenticationWithArray(const std::vector<ITRequirements>& array) {
  return requireAuthentication(array, "SEX");
}

std::string ITRequireAuthentication::ageRequireAuthenticationWithArray(const std::vector<ITRequirements>& array) {
  return requireAuthentication(array, "AGE");
}

std::string ITRequireAuthentication::educationRequireAuthenticationWithArray(const std::vector<ITRequirements>& array) {
  return requireAuthentication(array, "EDUCATION");
}

std::string ITRequireAuthentication::propertyRequireAuthenticationWithArray(const std::vector<ITRequirements>& array) {
  return requireAuthentication(array, "FIXEDASSETS");
}
