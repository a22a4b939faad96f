#include "core/ITServiceCall.h"

#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "net/ITHttpConnector.h"
#include "net/ITUrlManager.h"

namespace ITServiceCall {

ITJsonDocument exchange(std::string_view service, std::string_view method, const nlohmann::json& params) {
  return ITHttpConnector::getDocument(ITUrlManager::serverURL(), service, method, params, ITCommonUtil::getTokenId());
}

void put(nlohmann::json& params, const char* key, const std::optional<std::string>& value) {
  if (value) params[key] = *value;
}

}  // namespace ITServiceCall
