#pragma once
// Names and keys nobody can guess from the ones seen before: random bytes of the system's cryptographic generator,
// written as lowercase hex as the demo writes every key and signature.

#include <cstddef>
#include <string>
#include <string_view>

namespace demo {

// `bytes` random bytes as lowercase hex (twice as many characters); throws std::runtime_error when the generator
// fails, which leaves nothing half-named.
std::string unguessableHex(size_t bytes);
// The bytes as lowercase hex, two characters each.
std::string lowerHex(std::string_view bytes);

}  // namespace demo
