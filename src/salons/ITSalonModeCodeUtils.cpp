/*
 * modeForKeyword hashes the typed keyword with each configured entry's salt and compares the
 * result with that entry's digest, trying the meeting entry before the normal one. digestEntry
 * builds an entry in the same form.
 */
#include "salons/ITSalonModeCodeUtils.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Settings.h"
#include "salons/ITSelectAppTypeUtils.h"

namespace ITSalonModeCodeUtils {

namespace {

// The keyword is the configured code: same length digests compared in constant time.
bool matches(const std::string& keyword, const std::string& entry) {
  const auto colon = entry.find(':');
  // An empty keyword never matches. An entry with no colon never matches either, and that includes
  // an empty setting. An entry that starts with a colon has no salt and never matches.
  if (keyword.empty() || colon == std::string::npos || colon == 0) return false;
  const std::string expected = entry.substr(colon + 1);
  const auto typed = plat::sha256Hex(entry.substr(0, colon) + keyword);
  const plat::CryptoLibrary* crypto = plat::cryptoLibrary();
  // A failed hash or a missing crypto library counts as no match. The size check comes first
  // because CRYPTO_memcmp compares only the byte count it is given.
  return typed && crypto && typed->size() == expected.size() &&
         crypto->CRYPTO_memcmp(typed->data(), expected.data(), expected.size()) == 0;
}

}  // namespace

std::optional<int32_t> modeForKeyword(const std::string& keyword) {
  const auto& settings = plat::Application::current().settings();
  // The meeting entry is tried first, so a keyword that matches both entries selects the meeting
  // mode.
  if (matches(keyword, settings.string(kMeetingModeSetting))) return ITSelectAppTypeUtils::kMeetingModel;
  if (matches(keyword, settings.string(kNormalModeSetting))) return ITSelectAppTypeUtils::kNormalModel;
  return std::nullopt;
}

std::string digestEntry(const std::string& salt, const std::string& code) {
  // A failed hash leaves only "salt:", whose empty digest differs in size from any real hash and
  // so matches no keyword.
  return salt + ":" + plat::sha256Hex(salt + code).value_or("");
}

}  // namespace ITSalonModeCodeUtils
