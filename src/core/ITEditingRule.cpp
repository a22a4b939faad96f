#include "core/ITEditingRule.h"

#include "platform/foundation/ComposedCharacters.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Keyboard.h"

namespace ITEditingRule {

std::optional<std::string> apply(const std::string& text, int limit, bool hasMarkedText) {
  auto modes = plat::Keyboard::shared().activeInputModes();
  std::string language = modes.empty() ? std::string() : modes.front();
  if (language != "en-US" && hasMarkedText) return std::nullopt;
  return withoutEmoji(limited(text, limit));
}

std::string limited(const std::string& text, int limit) {
  if (limit <= 0) return std::string();
  if (plat::utf16Length(text) < static_cast<size_t>(limit)) return text;
  return plat::prefixOfComposedSequences(text, static_cast<size_t>(limit));
}

std::string withoutEmoji(const std::string& text) {
  std::string current = text;
  for (const auto& sequence : plat::composedCharacterSequences(text)) {
    if (plat::utf16Length(sequence) != 2) continue;
    for (size_t at = current.find(sequence); at != std::string::npos; at = current.find(sequence, at)) {
      current.erase(at, sequence.size());
    }
  }
  return current;
}

}  // namespace ITEditingRule
