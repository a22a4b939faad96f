#pragma once
// A failure as the platform reports it to completions: where it arose, its code there, and a description for logs.

#include <cstdint>
#include <string>

namespace plat {

struct Error {
  std::string domain;  // "plat.url" for transport failures, "plat.http" for unacceptable replies
  int64_t code = 0;    // the transport's error code, or the HTTP status
  std::string description;
};

}  // namespace plat
