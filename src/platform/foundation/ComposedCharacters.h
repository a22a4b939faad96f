#pragma once
// The text walked by composed character sequences (what a user sees as one character: a letter with its combining
// marks, a surrogate pair, a flag, a joined emoji), as the platform's text enumeration gives them. Any thread.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The sequences in order; together they are the whole text.
std::vector<std::string> composedCharacterSequences(std::string_view utf8);

// The longest start of the text that is at most `maxUnits` UTF-16 units long and ends between two sequences.
std::string prefixOfComposedSequences(std::string_view utf8, size_t maxUnits);

}  // namespace plat
