/*
 * Reports a failed PLAT_CHECK on stderr and ends the process.
 */
#include "platform/foundation/Check.h"

#include <cstdio>
#include <cstdlib>

namespace plat::detail {

void checkFailed(const char* condition, std::string_view message, const char* file, int line) {
  // The %.*s conversion with an explicit length is used because a string_view need not end in a
  // NUL.
  std::fprintf(stderr, "%.*s (check failed: %s at %s:%d)\n", static_cast<int>(message.size()), message.data(),
               condition, file, line);
  std::abort();
}

}  // namespace plat::detail
