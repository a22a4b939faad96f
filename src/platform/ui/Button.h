#pragma once
// A button: title, title colour, image and background image per control state (falling back to the normal
// state's), an action on touch up inside. Its title label and image views are its own subviews. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace plat {

class Image;
class Label;
class ImageView;

enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::Custom);
  explicit Button(const Rect& frame, ButtonType type = ButtonType::Custom);
  static std::shared_ptr<Button> withType(ButtonType type) { return std::make_shared<Button>(type); }

  ButtonType buttonType() const { return type_; }

  void setTitle(std::optional<std::string> title, unsigned state = kControlStateNormal);
  std::optional<std::string> titleForState(unsigned state) const;
  std::string currentTitle() const;
  void setTitleColor(std::optional<Color> color, unsigned state = kControlStateNormal);
  std::optional<Color> titleColorForState(unsigned state) const;
  Color currentTitleColor() const;
  void setImage(std::shared_ptr<const Image> image, unsigned state = kControlStateNormal);
  std::shared_ptr<const Image> imageForState(unsigned state) const;
  std::shared_ptr<const Image> currentImage() const;
  void setBackgroundImage(std::shared_ptr<const Image> image, unsigned state = kControlStateNormal);
  std::shared_ptr<const Image> backgroundImageForState(unsigned state) const;
  std::shared_ptr<const Image> currentBackgroundImage() const;

  // The label that shows the current title (its font is the button's title font).
  Label& titleLabel();
  ImageView& imageView();
  const Font& font() const;
  void setFont(Font font);

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(EdgeInsets insets);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(EdgeInsets insets);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(EdgeInsets insets);
  bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool on) { adjustsImageWhenHighlighted_ = on; }

  // Where the parts go; subclasses move them (an image above its title, for instance).
  virtual Rect backgroundRectForBounds(const Rect& bounds) const { return bounds; }
  virtual Rect contentRectForBounds(const Rect& bounds) const;
  virtual Rect imageRectForContentRect(const Rect& contentRect) const;
  virtual Rect titleRectForContentRect(const Rect& contentRect) const;

  // The larger of the background image and the image beside the title, plus the content insets.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override { return sizeThatFits({0, 0}); }
  void layoutSubviews() override;

  std::string describeDetails() const override;
  bool describesSubviews() const override { return false; }
  // The title, or without one the text of the views laid on the button.
  std::string visibleText() const override;

 protected:
  void stateChanged() override;

 private:
  template <class V>
  static std::optional<V> lookup(const std::map<unsigned, V>& values, unsigned state);
  void refresh();

  ButtonType type_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, std::shared_ptr<const Image>> images_;
  std::map<unsigned, std::shared_ptr<const Image>> backgrounds_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<ImageView> backgroundView_;
  EdgeInsets contentInsets_, titleInsets_, imageInsets_;
  bool adjustsImageWhenHighlighted_ = true;
};

}  // namespace plat
