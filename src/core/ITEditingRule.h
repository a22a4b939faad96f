#pragma once
// The text steps of the editing rule that the search field, the multi-line input and limited text fields share: the
// emoji filter and the length limit. Counts are UTF-16 units. Stateless but for the typing state each input keeps;
// the text steps on any thread, apply() on the main thread (it reads the keyboard).

#include <optional>
#include <string>

namespace ITEditingRule {

// What one input remembers between changes: the text the rule last left, and the limit at which it last refused a
// character (none since), so that a later, shorter character is not taken after the refused one.
struct TypingState {
  std::string kept;
  std::optional<int> refusedAt;
};

// The whole rule after a change: nothing while an input method other than the English keyboard is still composing
// (the text is left alone), else the text without its emoji, limited. After a refusal, under the same limit, a change
// that only adds to the kept text is refused too: the text stays a start of what was typed.
std::optional<std::string> apply(const std::string& text, int limit, bool hasMarkedText, TypingState& state);

// The text steps of apply() once nothing is composing: the emoji filter, the limit and the refusal that lasts.
std::string afterChange(const std::string& text, int limit, TypingState& state);

// The text cut to `limit` units when it has more. The cut never falls inside a composed character (a surrogate pair,
// a letter with its marks, a flag): such a character that does not fit is left out whole.
std::string limited(const std::string& text, int limit);

// The emoji filter: every composed character that is an emoji by its Unicode properties is removed; letters with
// their marks and ideographs outside the Basic Multilingual Plane stay.
std::string withoutEmoji(const std::string& text);

}  // namespace ITEditingRule
