#pragma once
// The one diagnostic form of the client: "\n<function>\n-log:<message>\n" and a line of 48 "-". Nothing secret
// reaches it: the values of secret keys (one list: passwords, SMS and authorisation codes, tokens, ID, card and
// certificate numbers, answers, signatures, keys; names matched without regard to case and separators) are masked in
// JSON text, JSON quoted inside JSON, percent-escaped and HTML-escaped JSON, query and form text and header lines; the
// values the client itself sent in an exchange are masked in that exchange's lines in any escaping; phone numbers are
// shortened to their first three and last four digits. Safe from any thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Values the client sent in one exchange (its parameters under secret keys, its token).
using SentSecrets = std::vector<std::string>;

void log(std::string_view function, std::string_view message);
void log(std::string_view function, std::string_view message, const SentSecrets& sent);

// The text with the value of every secret key, and every sent value in any escaping, replaced by "***".
std::string maskSecrets(std::string_view text, const SentSecrets& sent = {});

// Whether values under this key are secret ("bank_card-Number" is "bankCardNumber").
bool isSecretKey(std::string_view key);

// Adds the values under secret keys anywhere in `params` (texts as they are, other values as JSON text).
void collectSecrets(const nlohmann::json& params, SentSecrets& out);

// A reply as the log keeps it: its code, its size in bytes and at most its first 512 bytes, masked.
std::string replyForLog(long code, std::string_view body, const SentSecrets& sent = {});

// Logs `before`, the reply as replyForLog gives it and `after`, masking the reply's head once (a line logged with
// `log` is masked whole again).
void logReply(std::string_view function, std::string_view before, long code, std::string_view body,
              const SentSecrets& sent = {}, std::string_view after = {});

// Where log lines go; the application context sets it. Null restores the default (standard error).
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

// A sink appending to `file` that, before the file would pass `maxBytes`, renames it to "<file>.1" (older ones to
// ".2" and so on) and keeps `keep` old files.
LogSink rollingFileSink(const std::filesystem::path& file, uintmax_t maxBytes, int keep);

}  // namespace plat

#define IT_LOG(message) ::plat::log(__func__, (message))
