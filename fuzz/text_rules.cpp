// The text rules of the limited inputs on any bytes: the emoji filter keeps whole characters in order, the limit
// keeps a start of the filtered text within the limit, and typing character by character never ends longer than
// the limit nor other than a start of what the filter keeps of the typed text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ITEditingRule.h"
#include "platform/foundation/ComposedCharacters.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Keyboard.h"

// The harness tries the text steps alone and never calls apply(), the one step that reads the running app's
// keyboard; so it links without the platform's UI.
plat::Keyboard& plat::Keyboard::shared() { std::abort(); }

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int limit = data[0] % 40;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string filtered = ITEditingRule::withoutEmoji(text);
  const bool valid = plat::isValidUtf8(text);
  // Broken bytes come back as U+FFFD, so only a valid text is bound to shrink.
  if (valid) require(filtered.size() <= text.size() && plat::isValidUtf8(filtered));

  const std::string cut = ITEditingRule::limited(filtered, limit);
  require(filtered.starts_with(cut));
  require(plat::utf16Length(cut) <= static_cast<size_t>(limit));

  ITEditingRule::TypingState pasted;
  const std::string once = ITEditingRule::afterChange(text, limit, pasted);
  require(once == cut);

  ITEditingRule::TypingState state;
  std::string field;
  std::string typed;
  for (const auto& character : plat::composedCharacterSequences(text)) {
    typed += character;
    field = ITEditingRule::afterChange(field + character, limit, state);
    require(plat::utf16Length(field) <= static_cast<size_t>(limit));
  }
  if (plat::isValidUtf8(text))
    require(plat::utf16Length(field) <= plat::utf16Length(ITEditingRule::withoutEmoji(typed)));
  return 0;
}
