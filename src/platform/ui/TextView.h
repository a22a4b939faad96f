#pragma once
// A multi-line text input (a scroll view of text). User edits go through the delegate's shouldChangeText with
// UTF-16 ranges, then the delegate's didChange, then the did-change notification; text set in code does neither.
// Return inserts a line break as an edit. Becoming first responder shows the keyboard. Main thread only.

#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Object.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

namespace plat {

class TextView;

// The object of these notifications is the text view (as a View*).
inline constexpr const char* kTextViewTextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
inline constexpr const char* kTextViewTextDidChangeNotification = "TextViewTextDidChangeNotification";
inline constexpr const char* kTextViewTextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";

class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool shouldBeginEditing(TextView& /*view*/) { return true; }
  virtual void didBeginEditing(TextView& /*view*/) {}
  virtual bool shouldEndEditing(TextView& /*view*/) { return true; }
  virtual void didEndEditing(TextView& /*view*/) {}
  virtual bool shouldChangeText(TextView& /*view*/, TextRange /*range*/, const std::string& /*replacement*/) {
    return true;
  }
  virtual void didChange(TextView& /*view*/) {}
  virtual void didChangeSelection(TextView& /*view*/) {}
};

class TextView : public ScrollView {
 public:
  TextView();
  explicit TextView(const Rect& frame);

  const std::string& text() const { return text_; }
  virtual void setText(std::string text);
  virtual void setAttributedText(std::string text) { setText(std::move(text)); }
  const Font& font() const { return font_; }
  virtual void setFont(Font font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a);
  bool isEditable() const { return editable_; }
  void setEditable(bool on);
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType t) { keyboardType_ = t; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType t) { returnKeyType_ = t; }
  EdgeInsets textContainerInset() const { return textInset_; }
  void setTextContainerInset(EdgeInsets insets);

  const WeakRef<TextViewDelegate>& textDelegate() const { return textDelegate_; }
  // Also the scroll view's delegate.
  void setDelegate(WeakRef<TextViewDelegate> delegate);
  bool isEditing() const { return editing_; }

  TextRange selectedRange() const { return selection_; }
  virtual void setSelectedRange(TextRange range);
  std::optional<TextRange> markedTextRange() const { return marked_; }
  bool hasMarkedText() const { return marked_.has_value(); }

  // --- what the keyboard does (the driver calls these)
  bool insertText(const std::string& s);
  bool deleteBackward();
  bool setMarkedText(const std::string& s);
  bool commitMarkedText(const std::string& s);
  // Return: a line break, as an edit.
  bool pressReturn() { return insertText("\n"); }
  // Empties the text as a user edit.
  bool clearByUser();

  bool canBecomeFirstResponder() const override { return editable_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool resignFirstResponderForced() override;
  bool isFirstResponder() const override;

  void touchesEnded(const Touches& touches) override;
  void drawRect(GraphicsContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;
  std::string describeDetails() const override;
  bool describesSubviews() const override { return false; }
  std::string visibleText() const override { return text_; }

 private:
  bool replaceByUser(TextRange range, const std::string& replacement, bool marking);
  bool endEditingSession(bool force);

  std::string text_;
  Font font_ = Font::system(12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  bool editable_ = true;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  EdgeInsets textInset_{8, 0, 8, 0};
  WeakRef<TextViewDelegate> textDelegate_;
  bool editing_ = false;
  TextRange selection_;
  std::optional<TextRange> marked_;
};

}  // namespace plat
