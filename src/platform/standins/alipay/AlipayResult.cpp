// The reading of a result address, apart from the library's state so that it can be fuzzed on its own.
#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Url.h"
#include "platform/standins/alipay/AlipayService.h"

namespace plat {

nlohmann::json AlipayService::resultOf(const std::string& resultUrl) {
  nlohmann::json result = nlohmann::json::object();
  if (auto parts = parseUrl(resultUrl)) {
    nlohmann::json fromQuery;
    if (parseBoundedJson(percentDecode(parts->query), fromQuery) == JsonRefusal::None && fromQuery.is_object()) {
      result = std::move(fromQuery);
    }
  }
  return result;
}

}  // namespace plat
