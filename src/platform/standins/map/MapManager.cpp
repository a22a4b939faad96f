#include "platform/standins/map/MapManager.h"

#include "platform/standins/map/MapVendor.h"

namespace plat {

// Records the call with its key and returns the vendor's set outcome, true by default.
bool MapManager::start(const std::string& accessKey) {
  auto& vendor = MapVendor::shared();
  vendor.record("start", accessKey);
  return vendor.startSucceeds();
}

}  // namespace plat
