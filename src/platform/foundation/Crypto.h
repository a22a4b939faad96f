#pragma once
// libcrypto, loaded on its first use (a random id, a digest, a signature) instead of before main: a first screen
// needs none of it, and mapping it is a good part of a cold start. The functions the client calls, under their own
// names, from the one library loaded once for the process.

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <optional>
#include <string>
#include <string_view>

namespace plat {

#define PLAT_CRYPTO_FUNCTIONS(X)  \
  X(RAND_bytes)                   \
  X(CRYPTO_memcmp)                \
  X(EVP_Digest)                   \
  X(EVP_sha1)                     \
  X(EVP_sha256)                   \
  X(HMAC)                         \
  X(EVP_EncodeBlock)              \
  X(BIO_new_fd)                   \
  X(BIO_free)                     \
  X(PEM_read_bio_PrivateKey)      \
  X(EVP_PKEY_get_base_id)         \
  X(EVP_PKEY_free)                \
  X(EVP_PKEY_CTX_new)             \
  X(EVP_PKEY_CTX_free)            \
  X(EVP_PKEY_check)               \
  X(EVP_PKEY_CTX_set_rsa_padding) \
  X(EVP_MD_CTX_new)               \
  X(EVP_MD_CTX_free)              \
  X(EVP_DigestSignInit)           \
  X(EVP_DigestSign)

struct CryptoLibrary {
#define PLAT_CRYPTO_MEMBER(name) decltype(&::name) name = nullptr;
  PLAT_CRYPTO_FUNCTIONS(PLAT_CRYPTO_MEMBER)
#undef PLAT_CRYPTO_MEMBER
};

// The library, loaded on the first call from any thread; null when it cannot be loaded or lacks a function.
const CryptoLibrary* cryptoLibrary();

// The SHA-256 digest of the bytes in lower-case hex; nothing when libcrypto cannot be had.
std::optional<std::string> sha256Hex(std::string_view bytes);
// The HMAC-SHA256 of the bytes with the key in lower-case hex; nothing when libcrypto cannot be had.
std::optional<std::string> hmacSha256Hex(std::string_view key, std::string_view bytes);

}  // namespace plat
