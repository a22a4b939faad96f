#pragma once
// The one way the program stops on a broken invariant: PLAT_CHECK(cond, msg) writes the message, the condition and
// where it failed to stderr and aborts when `cond` is false. The message (anything a std::string_view takes) is
// built only on failure. Any thread.

#include <string_view>

#define PLAT_CHECK(cond, msg)                                                   \
  do {                                                                          \
    if (!(cond)) ::plat::detail::checkFailed(#cond, (msg), __FILE__, __LINE__); \
  } while (false)

namespace plat::detail {

[[noreturn]] void checkFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace plat::detail
