#pragma once
// The map library's manager stand-in: started once with the access key; answers what the MapVendor was told.
// Main thread only.

#include <string>

namespace plat {

class MapManager {
 public:
  bool start(const std::string& accessKey);
};

}  // namespace plat
