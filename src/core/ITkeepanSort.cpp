/*
 * Builds choice-list records from a JSON array or a bundled property list, mapping each row
 * through ITModelMapper with the field table defined below.
 */
#include "core/ITkeepanSort.h"

#include <nlohmann/json.hpp>

#include "net/ITModelTable.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Plist.h"

std::vector<ITkeepanSort> ITkeepanSort::sortsWithArray(const nlohmann::json& rows) {
  std::vector<ITkeepanSort> sorts;
  if (!rows.is_array()) return sorts;
  for (const auto& row : rows) sorts.push_back(ITModelMapper::map<ITkeepanSort>(row));
  return sorts;
}

std::vector<ITkeepanSort> ITkeepanSort::sortsInBundleList(const std::string& fileName) {
  // The type is passed as an empty string, so the name must carry its own extension, as in
  // sorts.plist.
  auto path = plat::Application::current().bundle().pathForResource(fileName, "");
  if (!path) return {};
  auto rows = plat::readPlist(*path);
  return rows ? sortsWithArray(*rows) : std::vector<ITkeepanSort>{};
}

const ITModelTable& ITkeepanSort::table() {
  using T = ITkeepanSort;
  // Built once on first call and shared afterwards; it pairs each JSON key with the member it
  // fills.
  static const auto table =
      ITModelTable::of<T>(field("label", &T::label), field("value", &T::value), field("brevityName", &T::brevityName));
  return table;
}
