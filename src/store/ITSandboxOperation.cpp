/*
 * Reads and writes plists under Documents through plat::readPlist and plat::writePlist. The add
 * operation starts from getarrayWithContentsOfFile, so a missing file, or one without a list,
 * starts a fresh list that then replaces it.
 */
#include "store/ITSandboxOperation.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Plist.h"

std::string ITSandboxOperation::getdocumentPath() { return plat::Application::current().home().documents().string(); }

void ITSandboxOperation::locationCityOperationWithDictionary(const nlohmann::json& entry, const std::string& filePaht,
                                                             int existCount) {
  auto file = plat::Application::current().home().documents() / filePaht;
  nlohmann::json list = getarrayWithContentsOfFile(filePaht).value_or(nlohmann::json::array());
  // Duplicates go first, so that re-adding an entry of a full list drops nothing else.
  std::erase(list.get_ref<nlohmann::json::array_t&>(), entry);
  while (!list.empty() && static_cast<int>(list.size()) >= existCount) list.erase(list.begin());
  list.push_back(entry);
  plat::writePlist(file, list);
}

std::optional<nlohmann::json> ITSandboxOperation::getarrayWithContentsOfFile(const std::string& fileName) {
  auto list = plat::readPlist(plat::Application::current().home().documents() / fileName);
  // A plist that is not an array counts as missing.
  if (!list || !list->is_array()) return std::nullopt;
  return list;
}
