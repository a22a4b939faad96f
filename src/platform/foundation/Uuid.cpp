/*
 * Makes a version 4 UUID from 16 random bytes, taken from the crypto library when it is loaded and
 * its RAND_bytes succeeds, else from std::random_device, and prints them in upper-case hex in
 * 8-4-4-4-12 groups.
 */
#include "platform/foundation/Uuid.h"

#include <cstdio>
#include <random>

#include "platform/foundation/Crypto.h"

namespace plat {

std::string makeUuid() {
  unsigned char b[16];
  const CryptoLibrary* crypto = cryptoLibrary();
  if (!crypto || crypto->RAND_bytes(b, sizeof b) != 1) {
    std::random_device rd;
    for (auto& c : b) c = static_cast<unsigned char>(rd());
  }
  // Sets the version nibble to 4 and the top bits of byte 8 to the variant bits 10.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 hyphens and the terminator.
  char out[37];
  std::snprintf(out, sizeof out, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return out;
}

}  // namespace plat
