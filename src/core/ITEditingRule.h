#pragma once
// The text steps of the editing rule that the search field, the multi-line input and limited text fields share: the
// length limit and the emoji filter. Counts are UTF-16 units. Stateless; the text steps on any thread, apply() on the
// main thread (it reads the keyboard).

#include <optional>
#include <string>

namespace ITEditingRule {

// The whole rule after a change: nothing while an input method other than the English keyboard is still composing
// (the text is left alone), else the text limited and then filtered.
std::optional<std::string> apply(const std::string& text, int limit, bool hasMarkedText);

// The text cut to `limit` units when it has that many or more. The cut never falls inside a character made of
// several units (a surrogate pair, a flag): such a character that does not fit is left out whole.
std::string limited(const std::string& text, int limit);

// The emoji filter: every composed character sequence exactly two units long (a character outside the Basic
// Multilingual Plane, or a base character with one combining character) is removed, with all its occurrences.
std::string withoutEmoji(const std::string& text);

}  // namespace ITEditingRule
