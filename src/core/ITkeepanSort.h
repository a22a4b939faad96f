#pragma once
// One row of a choice list {label, value, brevityName}: the sort and theme menus, the banks, the city picker's
// quick choices. A plain value; any thread.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "net/ITBaseModel.h"

struct ITkeepanSort : ITBaseModel {
  std::string label;        // the text shown
  std::string value;        // what goes to the server or is compared with the choice in force
  std::string brevityName;  // a short form of the label

  static const ITModelTable& table();

  // One record per dictionary of the array, in order; nothing for anything but an array.
  static std::vector<ITkeepanSort> sortsWithArray(const nlohmann::json& rows);
  // The records of a bundle list ("sorts.plist"); nothing when it is missing or unreadable.
  static std::vector<ITkeepanSort> sortsInBundleList(const std::string& fileName);
};
