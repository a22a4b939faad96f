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

// The text without its emoji, by their Unicode properties: every composed sequence whose base is a pictograph
// (with or without modifiers, variation selector or joined parts), a regional indicator or an emoji modifier, or
// that carries a keycap or asks for emoji presentation, goes whole; a skin-tone modifier that the text enumeration
// joins to a letter goes alone. Letters with their marks, ideographs of every plane, plain digits and symbols stay.
std::string withoutEmojiSequences(std::string_view utf8);

}  // namespace plat
