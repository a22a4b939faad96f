#include "salons/ITSalonModeCodeUtils.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cstdio>

#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "salons/ITSelectAppTypeUtils.h"

namespace ITSalonModeCodeUtils {

namespace {

std::optional<std::string> sha256Hex(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

// The keyword is the configured code: same length digests compared in constant time.
bool matches(const std::string& keyword, const std::string& entry) {
  const auto colon = entry.find(':');
  if (keyword.empty() || colon == std::string::npos || colon == 0) return false;
  const std::string expected = entry.substr(colon + 1);
  const auto typed = sha256Hex(entry.substr(0, colon) + keyword);
  return typed && typed->size() == expected.size() &&
         CRYPTO_memcmp(typed->data(), expected.data(), expected.size()) == 0;
}

}  // namespace

std::optional<int32_t> modeForKeyword(const std::string& keyword) {
  const auto& settings = plat::Application::current().settings();
  if (matches(keyword, settings.string(kMeetingModeSetting))) return ITSelectAppTypeUtils::kMeetingModel;
  if (matches(keyword, settings.string(kNormalModeSetting))) return ITSelectAppTypeUtils::kNormalModel;
  return std::nullopt;
}

std::string digestEntry(const std::string& salt, const std::string& code) {
  return salt + ":" + sha256Hex(salt + code).value_or("");
}

}  // namespace ITSalonModeCodeUtils
