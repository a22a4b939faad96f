#pragma once
// The editing rule for any plain text field with a length the page chooses: after each user change the text is
// cut to the limit (never inside a character of several UTF-16 units) and its emoji are filtered out, unless an
// input method is still composing. Main thread only.

#include "platform/ui/TextField.h"

namespace UITextFieldLimitLength {

// Stores the limit and registers the rule for the field's editing-changed event (each call registers once more;
// every registration reads the latest limit).
void limitTextLength(plat::TextField& field, int length);
// The rule, when the sender is the field itself.
void textFieldTextLengthLimit(plat::TextField& field, const plat::Control& sender);
// The emoji filter alone.
void textFieldLimitexpression(plat::TextField& field);

}  // namespace UITextFieldLimitLength
