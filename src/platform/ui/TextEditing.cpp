/*
 * Helpers that keep the text, selection and composing range consistent after edits, all counted in
 * UTF-16 units.
 */
#include "platform/ui/TextEditing.h"

#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/TextInput.h"

namespace plat::detail {

void resetEditing(const std::string& text, TextRange& selection, std::optional<TextRange>& marked) {
  marked.reset();
  selection = {utf16Length(text), 0};
}

TextRange clampedRange(const std::string& text, TextRange range) {
  const size_t len = utf16Length(text);
  range.location = std::min(range.location, len);
  // Location is clamped first so len - location cannot underflow: in a 5-unit text {7,3} becomes
  // {5,0} and {2,10} becomes {2,3}.
  range.length = std::min(range.length, len - range.location);
  return range;
}

void applyEdit(std::string& text, TextRange& selection, std::optional<TextRange>& marked, TextRange range,
               const std::string& replacement, bool marking) {
  text = replaceUtf16Range(text, range, replacement);
  const size_t inserted = utf16Length(replacement);
  const size_t len = utf16Length(text);
  // Example: replacing {2,3} of a 5-unit text with 2 units leaves length 4; the cursor lands at 4
  // and, when marking, {2,2} is composing.
  const size_t start = std::min(range.location, len);
  if (marking && inserted > 0) {
    marked = TextRange{start, inserted};
  } else {
    marked.reset();
  }
  selection = {std::min(start + inserted, len), 0};
}

void postTextNotification(const char* name, const View* input) {
  Application::current().notificationCenter().post(name, static_cast<const void*>(input));
}

}  // namespace plat::detail
