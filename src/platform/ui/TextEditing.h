#pragma once
// The editing state the one-line and multi-line text inputs share: their text, the cursor or selection and the
// text an input method is still composing, all in UTF-16 units, and how a user's edit or a new text from code
// changes them. Main thread only.

#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace plat {
class View;
}  // namespace plat

namespace plat::detail {

// Text set from code: nothing is composing and the cursor stands at the end.
void resetEditing(const std::string& text, TextRange& selection, std::optional<TextRange>& marked);
// The range clamped to the text.
TextRange clampedRange(const std::string& text, TextRange range);
// A user's edit: the range replaced, the inserted text still composing when `marking`, the cursor after it.
void applyEdit(std::string& text, TextRange& selection, std::optional<TextRange>& marked, TextRange range,
               const std::string& replacement, bool marking);
// Posts one of the inputs' notifications with the input as its object.
void postTextNotification(const char* name, const View* input);

}  // namespace plat::detail
