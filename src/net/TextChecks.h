#pragma once
// The small text checks of the lowest tier: the server access, the stores and the records use them, and the text
// utilities above forward to them under their own names. Stateless; any thread.

#include <string>
#include <string_view>

namespace net {

// True for "TOKEN_INVALID" exactly: the code of a reply whose login has expired.
bool isTokenInvalid(std::string_view code);

// The blanks of a server or input value: exactly "\n", "\r" and " ".
bool isBlankCharacter(char c);
// True when the text holds nothing but blanks (the empty text included).
bool isBlankText(std::string_view text);
// The text without the platform's white space (spaces and tabs) at either end; line breaks stay.
std::string trimmedText(std::string_view text);

}  // namespace net
