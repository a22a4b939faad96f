#pragma once
// A view that shows a text (plain or attributed) in one font, with an alignment and a number of lines. It draws the
// text through drawTextInRect, so subclasses can draw more around it. Main thread only.

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace plat {

class Label : public View {
 public:
  Label();
  explicit Label(const Rect& frame);

  const std::string& text() const { return attributed_.text; }
  virtual void setText(std::string text);
  const AttributedString& attributedText() const { return attributed_; }
  virtual void setAttributedText(AttributedString text);
  const Font& font() const { return font_; }
  virtual void setFont(Font font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color color);
  std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(std::optional<Color> color) { highlightedTextColor_ = std::move(color); }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // 0: as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode) { lineBreakMode_ = mode; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
  void setPreferredMaxLayoutWidth(double w) { preferredMaxLayoutWidth_ = w; }

  // One line: the text's width; several: wrapped within size.width (TextMetrics.h), at most numberOfLines.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  // Where the text is drawn: full width, vertically centred.
  virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;
  void drawRect(GraphicsContext& context, const Rect& rect) override;
  virtual void drawTextInRect(GraphicsContext& context, const Rect& rect);

  std::string describeDetails() const override;
  std::string visibleText() const override { return text(); }

 private:
  AttributedString attributed_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  std::optional<Color> highlightedTextColor_;
  TextAlignment alignment_ = TextAlignment::Left;
  int numberOfLines_ = 1;
  LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
  bool highlighted_ = false;
  bool enabled_ = true;
  double preferredMaxLayoutWidth_ = 0;
};

}  // namespace plat
