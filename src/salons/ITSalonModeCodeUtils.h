#pragma once
// The two codes that, typed into the venue search of salon publishing, switch the app into the meeting mode or back
// into the normal mode. No code is kept in the program: the settings hold each one as "salt:digest", the digest
// being the lowercase hex SHA-256 of the salt followed by the code, and a typed keyword is hashed the same way and
// compared. A code that is not configured (or not readable) switches nothing, so with none configured the keyword is
// only a search. Whether the server accepts a demonstration salon stays the server's decision. Any thread.

#include <cstdint>
#include <optional>
#include <string>

namespace ITSalonModeCodeUtils {

// The settings that hold the digests.
inline constexpr const char* kMeetingModeSetting = "salon.meetingModeCode";
inline constexpr const char* kNormalModeSetting = "salon.normalModeCode";

// ITSelectAppTypeUtils::kMeetingModel or kNormalModel when the keyword is that mode's configured code.
std::optional<int32_t> modeForKeyword(const std::string& keyword);

// "salt:digest" for a code, as the settings hold it.
std::string digestEntry(const std::string& salt, const std::string& code);

}  // namespace ITSalonModeCodeUtils
