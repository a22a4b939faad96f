#pragma once
// The reply of the version query: the newest published client. A plain value; any thread.

#include <cstdint>
#include <string>
#include <tuple>

#include "net/ITBaseModel.h"

struct ITVersionResult : ITBaseModel {
  std::string appName;
  std::string appType;
  bool updateType = false;
  int32_t version = 0;
  std::string remark;
  std::string versionId;

  static constexpr auto fields() {
    using T = ITVersionResult;
    return std::tuple{field("appName", &T::appName), field("appType", &T::appType), field("updateType", &T::updateType),
                      field("version", &T::version), field("remark", &T::remark),   field("id", &T::versionId)};
  }
};
