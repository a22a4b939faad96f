#pragma once
// One call the application made on a vendor stand-in: the operation's name and its argument as text (JSON for
// dictionaries). Tests and the simulator read the recorded calls.

#include <string>

namespace plat {

struct VendorCall {
  std::string operation;
  std::string argument;
  bool operator==(const VendorCall&) const = default;
};

}  // namespace plat
