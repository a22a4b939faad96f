#pragma once
// A one-line text input. User edits (typing, deleting, composing, clearing) go through the delegate's
// shouldChangeCharacters with UTF-16 ranges, then send the editing-changed event and post the did-change
// notification; text set in code does neither. Becoming first responder shows the keyboard. Main thread only.
//
// Delegate order: shouldBeginEditing, didBeginEditing (then the editing-did-begin event and notification, then the
// keyboard's will-show); on an edit shouldChangeCharacters; on Return shouldReturn (then the did-end-on-exit event,
// which resigns when someone listens to it); on leaving shouldEndEditing, didEndEditing (event, notification,
// keyboard will-hide unless another input takes over).

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Object.h"
#include "platform/ui/TextInput.h"

namespace plat {

class Image;
class TextField;

// The object of these notifications is the field (as a View*).
inline constexpr const char* kTextFieldTextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
inline constexpr const char* kTextFieldTextDidChangeNotification = "TextFieldTextDidChangeNotification";
inline constexpr const char* kTextFieldTextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool shouldBeginEditing(TextField& /*field*/) { return true; }
  virtual void didBeginEditing(TextField& /*field*/) {}
  virtual bool shouldEndEditing(TextField& /*field*/) { return true; }
  virtual void didEndEditing(TextField& /*field*/) {}
  virtual bool shouldChangeCharacters(TextField& /*field*/, TextRange /*range*/, const std::string& /*replacement*/) {
    return true;
  }
  virtual bool shouldClear(TextField& /*field*/) { return true; }
  virtual bool shouldReturn(TextField& /*field*/) { return true; }
};

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

class TextField : public Control {
 public:
  TextField();
  explicit TextField(const Rect& frame);

  const std::string& text() const { return text_; }
  virtual void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  virtual void setPlaceholder(std::string placeholder);
  std::optional<Color> placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(std::optional<Color> color);
  const Font& font() const { return font_; }
  virtual void setFont(Font font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle s) { borderStyle_ = s; }
  const std::shared_ptr<const Image>& background() const { return background_; }
  void setBackground(std::shared_ptr<const Image> image);

  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure) { secure_ = secure; }
  // A value shown on screen but never echoed or written down elsewhere (a card or identity number).
  bool isSensitive() const { return sensitive_; }
  void setSensitive(bool sensitive) { sensitive_ = sensitive; }
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType t) { keyboardType_ = t; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType t) { returnKeyType_ = t; }
  // The Return key is disabled while the text is empty.
  bool enablesReturnKeyAutomatically() const { return enablesReturnAutomatically_; }
  void setEnablesReturnKeyAutomatically(bool on) { enablesReturnAutomatically_ = on; }
  bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
  void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }
  const std::shared_ptr<View>& leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  TextFieldViewMode leftViewMode() const { return leftViewMode_; }
  void setLeftViewMode(TextFieldViewMode m);
  const std::shared_ptr<View>& rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<View> view);
  TextFieldViewMode rightViewMode() const { return rightViewMode_; }
  void setRightViewMode(TextFieldViewMode m);

  const WeakRef<TextFieldDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isEditing() const { return editing_; }

  // The cursor or selection, in UTF-16 units.
  TextRange selectedRange() const { return selection_; }
  void setSelectedRange(TextRange range);
  // The text an input method is still composing, if any.
  std::optional<TextRange> markedTextRange() const { return marked_; }
  bool hasMarkedText() const { return marked_.has_value(); }

  // --- what the keyboard does (the driver calls these)
  // Replaces the selection, or the marked text, with `s`; false when the delegate refused.
  bool insertText(const std::string& s);
  // Deletes the selection or the character before the cursor.
  bool deleteBackward();
  // Composes: the marked text (or the selection) becomes `s`, still marked.
  bool setMarkedText(const std::string& s);
  // Commits the composed text: replaces it with `s` (the chosen characters) and ends composing.
  bool commitMarkedText(const std::string& s);
  // The Return key; false when it is disabled or the field is not editing.
  bool pressReturn();
  // The clear button: asks shouldClear, then empties the field as a user edit.
  bool clearByUser();

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool resignFirstResponderForced() override;
  bool isFirstResponder() const override;

  void touchesEnded(const Touches& touches) override;
  void layoutSubviews() override;
  void drawRect(GraphicsContext& context, const Rect& rect) override;
  virtual Rect textRectForBounds(const Rect& bounds) const;

  std::string describeDetails() const override;
  bool describesSubviews() const override { return false; }
  std::string visibleText() const override { return secure_ ? maskedText(text_) : text_; }

 private:
  bool replaceByUser(TextRange range, const std::string& replacement, bool marking);
  bool endEditingSession(bool force);
  bool viewShown(TextFieldViewMode mode) const;

  std::string text_;
  std::string placeholder_;
  std::optional<Color> placeholderColor_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  std::shared_ptr<const Image> background_;
  bool secure_ = false;
  bool sensitive_ = false;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  bool enablesReturnAutomatically_ = false;
  bool clearsOnBeginEditing_ = false;
  std::shared_ptr<View> leftView_, rightView_;
  TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
  TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
  WeakRef<TextFieldDelegate> delegate_;
  bool editing_ = false;
  TextRange selection_;
  std::optional<TextRange> marked_;
};

}  // namespace plat
