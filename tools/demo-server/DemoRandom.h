#pragma once
// Names and keys nobody can guess from the ones seen before: random bytes of the system's cryptographic generator.

#include <cstddef>
#include <string>

namespace demo {

// `bytes` random bytes as lowercase hex (twice as many characters); throws std::runtime_error when the generator
// fails, which leaves nothing half-named.
std::string unguessableHex(size_t bytes);

}  // namespace demo
