/*
 * Loads libcrypto by its soname on first demand and binds a fixed list of its functions into one
 * table. The table is kept for the whole process and offered only when every function bound. The
 * digest helpers use that table and turn the result into lower-case hex, giving nullopt when the
 * library is unavailable or a call fails.
 */
#include "platform/foundation/Crypto.h"

#include <memory>

#include "platform/foundation/Log.h"
#include "platform/foundation/SharedLibrary.h"

namespace plat {

namespace {

constexpr const char* kCryptoLibrary = "libcrypto.so.3";

std::unique_ptr<CryptoLibrary> loadCryptoLibrary() {
  SharedLibrary library(kCryptoLibrary);
  if (!library.isOpen()) {
    IT_LOG(std::string(kCryptoLibrary) + " could not be loaded: " + library.error());
    return nullptr;
  }
  auto api = std::make_unique<CryptoLibrary>();
  // `bind` is evaluated before `&& complete`, so every function is still bound after one fails and
  // all missing functions can show in the log.
  bool complete = true;
#define PLAT_CRYPTO_LOAD(name) complete = library.bind(api->name, #name) && complete;
  PLAT_CRYPTO_FUNCTIONS(PLAT_CRYPTO_LOAD)
#undef PLAT_CRYPTO_LOAD
  if (!complete) {
    IT_LOG(std::string(kCryptoLibrary) + " lacks a function the client calls");
    return nullptr;
  }
  return api;
}

}  // namespace

const CryptoLibrary* cryptoLibrary() {
  // Never unloaded: OpenSSL keeps its state to the end of the process.
  static const std::unique_ptr<CryptoLibrary> loaded = loadCryptoLibrary();
  return loaded.get();
}

namespace {

// Each byte becomes two characters, high nibble first: 0x3c gives "3c".
std::string hexOf(const unsigned char* digest, unsigned int size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace

std::optional<std::string> sha256Hex(std::string_view bytes) {
  const CryptoLibrary* crypto = cryptoLibrary();
  if (!crypto) return std::nullopt;
  // EVP_MAX_MD_SIZE fits any digest; `size` receives the real length, 32 bytes for SHA-256, which
  // becomes 64 hex characters.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // EVP_Digest reports success with 1; any other value is treated as failure.
  if (crypto->EVP_Digest(bytes.data(), bytes.size(), digest, &size, crypto->EVP_sha256(), nullptr) != 1) {
    return std::nullopt;
  }
  return hexOf(digest, size);
}

std::optional<std::string> hmacSha256Hex(std::string_view key, std::string_view bytes) {
  const CryptoLibrary* crypto = cryptoLibrary();
  if (!crypto) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // HMAC returns null on failure; the key length is narrowed to int as its signature requires.
  if (!crypto->HMAC(crypto->EVP_sha256(), key.data(), static_cast<int>(key.size()),
                    reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &size)) {
    return std::nullopt;
  }
  return hexOf(digest, size);
}

}  // namespace plat
