/*
 * Builds ITCity values and prints them for logging.
 */
#include "store/ITCity.h"

#include <cstdio>

ITCity ITCity::cityWithrowid(int64_t rowid, const std::string& cityName, int64_t code, int64_t parentCode,
                             const std::string& nameSort) {
  ITCity city;
  city.rowid = rowid;
  city.cityName = cityName;
  city.code = code;
  city.parentCode = parentCode;
  city.nameSort = nameSort;
  return city;
}

std::string ITCity::description() const {
  char head[96];
  std::snprintf(head, sizeof head, "<City: %p, ID: %lld, CityName: ", static_cast<const void*>(this),
                static_cast<long long>(rowid));
  char tail[96];
  std::snprintf(tail, sizeof tail, ", Code: %lld, ParentCode: %lld>", static_cast<long long>(code),
                static_cast<long long>(parentCode));
  // The name is joined outside snprintf, so a long name is never cut by the 96-byte buffers.
  // Example: "<City: 0x…, ID: 5, CityName: X, Code: 110000, ParentCode: 0>".
  return head + cityName + tail;
}
