/*
 * Draws bytes from OpenSSL's RAND_bytes and spells them as lowercase hex, two characters per byte.
 * It throws instead of returning a partial string when the generator fails.
 */
#include "DemoRandom.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace demo {

std::string unguessableHex(size_t bytes) {
  std::vector<unsigned char> random(bytes);
  if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
    throw std::runtime_error("no random bytes from the system");
  }
  return lowerHex(std::string_view(reinterpret_cast<const char*>(random.data()), random.size()));
}

std::string lowerHex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // High nibble first: byte 0xA7 gives "a" then "7".
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}

}  // namespace demo
