#include "core/ITEditingRule.h"

#include "platform/foundation/ComposedCharacters.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Keyboard.h"

namespace ITEditingRule {

std::optional<std::string> apply(const std::string& text, int limit, bool hasMarkedText, TypingState& state) {
  auto modes = plat::Keyboard::shared().activeInputModes();
  std::string language = modes.empty() ? std::string() : modes.front();
  if (language != "en-US" && hasMarkedText) return std::nullopt;
  return afterChange(text, limit, state);
}

std::string afterChange(const std::string& text, int limit, TypingState& state) {
  std::string filtered = withoutEmoji(text);
  // Nothing new (the rule run again for the same change) leaves the state as it was.
  if (filtered == state.kept) return state.kept;
  if (state.refusedAt == limit && filtered.size() > state.kept.size() && filtered.starts_with(state.kept)) {
    return state.kept;
  }
  // The limit runs after the filter so that emoji never take the room of the characters that stay.
  state.kept = limited(filtered, limit);
  state.refusedAt = state.kept.size() < filtered.size() ? std::optional<int>(limit) : std::nullopt;
  return state.kept;
}

std::string limited(const std::string& text, int limit) {
  if (limit <= 0) return std::string();
  if (plat::utf16Length(text) <= static_cast<size_t>(limit)) return text;
  return plat::prefixOfComposedSequences(text, static_cast<size_t>(limit));
}

std::string withoutEmoji(const std::string& text) { return plat::withoutEmojiSequences(text); }

}  // namespace ITEditingRule
