#pragma once
// The multi-line input of the feedback, introduction, theme and evaluation pages: a drawn placeholder while it has
// no text, and the editing rule (length limit, 30 by default, and the emoji filter) after each user change. Main
// thread only.

#include <memory>
#include <optional>
#include <string>

#include "core/ITEditingRule.h"
#include "platform/ui/TextView.h"

class ITTextView : public plat::TextView {
 public:
  ITTextView();
  explicit ITTextView(const plat::Rect& frame);

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const std::optional<plat::Color>& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(std::optional<plat::Color> color);
  void setText(std::string text) override;
  void setAttributedText(std::string text) override;
  void setFont(plat::Font font) override;

  void maxLength(int length) { maxLength_ = length; }
  int maxLengthValue() const { return maxLength_; }
  void textDidChange();
  // The argument is not read: the view applies the rule to its own text.
  void disable_emoji(const std::string& text);
  void textFieldLimitexpression();

  void drawRect(plat::GraphicsContext& context, const plat::Rect& rect) override;
  std::string describeDetails() const override;

  // Stored for the owner; never read here.
  bool isPublishCondition = false;

 private:
  void initView();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string placeholder_;
  std::optional<plat::Color> placeholderColor_;
  int maxLength_ = 30;
  ITEditingRule::TypingState typing_;
};
