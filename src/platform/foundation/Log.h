#pragma once
// The one diagnostic form of the client: "\n<function>\n-log:<message>\n" and a line of 48 "-". Values of secret keys
// (passwords, codes, tokens, id and card numbers, answers, signatures) are masked wherever they appear: in JSON text,
// in percent-escaped JSON, in query and form text. Safe from any thread.

#include <functional>
#include <string>
#include <string_view>

namespace plat {

void log(std::string_view function, std::string_view message);

// The text with the value of every secret key replaced by "***".
std::string maskSecrets(std::string_view text);

// Where log lines go; the application context sets it. Null restores the default (standard error).
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

}  // namespace plat

#define IT_LOG(message) ::plat::log(__func__, (message))
