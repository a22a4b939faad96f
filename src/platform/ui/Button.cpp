/*
 * Buttons keep titles, title colours, images and background images per control state in maps, and
 * lookup resolves the value for the current state with fallbacks. Each setter stores the value and
 * calls refresh, which creates the title label, image view or background view only when there is
 * something to show, pushes the current values into them and marks layout needed. layoutSubviews
 * then places the background over the bounds, and the image and title as one centred group inside
 * the content insets. visibleText and describeDetails give the text the screen shows for the
 * button.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Object.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

namespace {

// Keeps the value as the state's own; none removes the state's own value, so the state falls back again.
template <class V>
void storeForState(std::map<unsigned, V>& values, unsigned state, std::optional<V> value) {
  if (value) {
    values[state] = std::move(*value);
  } else {
    values.erase(state);
  }
}

// For images, a null image is none.
void storeForState(std::map<unsigned, std::shared_ptr<const Image>>& values, unsigned state,
                   std::shared_ptr<const Image> image) {
  storeForState(values, state, image ? std::optional(std::move(image)) : std::nullopt);
}

}  // namespace

Button::Button(ButtonType type) : type_(type) {}

Button::Button(const Rect& frame, ButtonType type) : Control(frame), type_(type) {}

template <class V>
std::optional<V> Button::lookup(const std::map<unsigned, V>& values, unsigned state) {
  // Each map is checked for the state's own entry first; a state equal to one part alone, such as
  // selected, skips straight to the normal entry, while selected|highlighted with no entry of its
  // own gets the selected one.
  if (auto it = values.find(state); it != values.end()) return it->second;
  // A combined state falls back to selected, then highlighted, then disabled, then normal.
  for (unsigned part : {kControlStateSelected, kControlStateHighlighted, kControlStateDisabled}) {
    if ((state & part) && state != part) {
      if (auto it = values.find(part); it != values.end()) return it->second;
    }
  }
  if (auto it = values.find(kControlStateNormal); it != values.end()) return it->second;
  return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, unsigned state) {
  storeForState(titles_, state, std::move(title));
  refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const { return lookup(titles_, state); }

std::string Button::currentTitle() const { return lookup(titles_, state()).value_or(""); }

void Button::setTitleColor(std::optional<Color> color, unsigned state) {
  storeForState(titleColors_, state, std::move(color));
  refresh();
}

std::optional<Color> Button::titleColorForState(unsigned state) const { return lookup(titleColors_, state); }

// Without a stored colour, a custom button's title is white, a disabled one's gray, and otherwise
// the tint colour or a default blue.
Color Button::currentTitleColor() const {
  if (auto c = lookup(titleColors_, state())) return *c;
  if (type_ == ButtonType::Custom) return Color::whiteColor();
  if (!isEnabled()) return Color::gray();
  return tintColor().value_or(Color::rgb(0, 122, 255));
}

void Button::setImage(std::shared_ptr<const Image> image, unsigned state) {
  storeForState(images_, state, std::move(image));
  refresh();
}

std::shared_ptr<const Image> Button::imageForState(unsigned state) const {
  return lookup(images_, state).value_or(nullptr);
}

std::shared_ptr<const Image> Button::currentImage() const { return imageForState(state()); }

void Button::setBackgroundImage(std::shared_ptr<const Image> image, unsigned state) {
  storeForState(backgrounds_, state, std::move(image));
  refresh();
}

std::shared_ptr<const Image> Button::backgroundImageForState(unsigned state) const {
  return lookup(backgrounds_, state).value_or(nullptr);
}

std::shared_ptr<const Image> Button::currentBackgroundImage() const { return backgroundImageForState(state()); }

Label& Button::titleLabel() {
  if (!titleLabel_) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::system(type_ == ButtonType::Custom ? 18 : 15));
    addSubview(titleLabel_);
    refresh();
  }
  return *titleLabel_;
}

ImageView& Button::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    addSubview(imageView_);
    refresh();
  }
  return *imageView_;
}

const Font& Button::font() const {
  // Before the label exists the title is measured with these fonts, the same sizes titleLabel()
  // gives the label it makes, so measuring never creates a label.
  static const Font kCustom = Font::system(18), kSystem = Font::system(15);
  if (titleLabel_) return titleLabel_->font();
  return type_ == ButtonType::Custom ? kCustom : kSystem;
}

void Button::setFont(Font font) {
  // Setting a font creates the title label even when there is no title.
  titleLabel().setFont(font);
  setNeedsLayout();
}

void Button::setContentEdgeInsets(EdgeInsets insets) {
  contentInsets_ = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
  titleInsets_ = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
  imageInsets_ = insets;
  setNeedsLayout();
}

void Button::stateChanged() { refresh(); }

void Button::refresh() {
  std::string title = currentTitle();
  // Creating the label runs refresh again from inside titleLabel(), and that nested pass does the
  // rest of this work, so this pass stops; the image view works the same way below.
  if (!title.empty() && !titleLabel_) {
    titleLabel();
    return;
  }
  if (titleLabel_) {
    titleLabel_->setText(title);
    titleLabel_->setTextColor(currentTitleColor());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    // The label stays a subview while the title is empty but is hidden, which also keeps it out of
    // textLaidOn.
    titleLabel_->setHidden(title.empty());
  }
  auto image = currentImage();
  if (image && !imageView_) {
    imageView();
    return;
  }
  if (imageView_) {
    imageView_->setImage(image);
    imageView_->setHidden(!image);
  }
  auto background = currentBackgroundImage();
  if (background && !backgroundView_) {
    backgroundView_ = std::make_shared<ImageView>();
    // Index 0 puts the background beneath the title and image views.
    insertSubview(backgroundView_, 0);
  }
  if (backgroundView_) {
    backgroundView_->setImage(background);
    backgroundView_->setHidden(!background);
  }
  setNeedsLayout();
}

Rect Button::contentRectForBounds(const Rect& bounds) const { return insetRect(bounds, contentInsets_); }

namespace {
Size imageSizeOf(const std::shared_ptr<const Image>& image) { return image ? image->size() : Size{0, 0}; }
}  // namespace

Rect Button::imageRectForContentRect(const Rect& content) const {
  Size img = imageSizeOf(currentImage());
  Size title = textSize(currentTitle(), font());
  // The image and title are centred as one group: with content x 0 and width 100, an image 20 wide
  // and a title 40 wide give total 60 and x 20, so the image sits at 20 and the title at 40; the
  // group is clamped to the content width.
  double total = std::min(content.width(), img.width + title.width);
  double x = content.x() + (content.width() - total) / 2;
  if (contentHorizontalAlignment() == ContentHorizontalAlignment::Left) x = content.x();
  if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = content.maxX() - total;
  Rect r(x, content.midY() - img.height / 2, img.width, img.height);
  // Inset offsets move the rect without shrinking it: left minus right across, top minus bottom
  // down.
  return r.offsetBy(imageInsets_.left - imageInsets_.right, imageInsets_.top - imageInsets_.bottom);
}

Rect Button::titleRectForContentRect(const Rect& content) const {
  Size img = imageSizeOf(currentImage());
  Size title = textSize(currentTitle(), font());
  double total = std::min(content.width(), img.width + title.width);
  double x = content.x() + (content.width() - total) / 2;
  if (contentHorizontalAlignment() == ContentHorizontalAlignment::Left) x = content.x();
  if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = content.maxX() - total;
  // The title gets the width left after the image, never below 0.
  double w = std::max(0.0, std::min(title.width, content.width() - img.width));
  Rect r(x + img.width, content.midY() - title.height / 2, w, title.height);
  return r.offsetBy(titleInsets_.left - titleInsets_.right, titleInsets_.top - titleInsets_.bottom);
}

// The size asked for is ignored: an image of 20 by 20 and a title of 40 by 18 with no insets give
// 60 by 20, grown to the background image's size where that is larger.
Size Button::sizeThatFits(Size /*size*/) const {
  Size img = imageSizeOf(currentImage());
  Size title = textSize(currentTitle(), font());
  Size content{img.width + title.width + contentInsets_.left + contentInsets_.right,
               std::max(img.height, title.height) + contentInsets_.top + contentInsets_.bottom};
  Size bg = imageSizeOf(currentBackgroundImage());
  return {std::max(content.width, bg.width), std::max(content.height, bg.height)};
}

void Button::layoutSubviews() {
  Rect b = bounds();
  // Only views already made are laid out; refresh is what creates them.
  if (backgroundView_) backgroundView_->setFrame(backgroundRectForBounds(b));
  Rect content = contentRectForBounds(b);
  if (imageView_) imageView_->setFrame(imageRectForContentRect(content));
  if (titleLabel_) titleLabel_->setFrame(titleRectForContentRect(content));
}

namespace {

// The text a button shows through the views laid on it (a picker's row holds its delegate's label): the first
// visible one, depth first.
std::string textLaidOn(const View& button) {
  for (const auto& child : button.subviews()) {
    // Views hidden or nearly transparent (alpha up to 0.01) are skipped, and a child's own text
    // comes before that of its subviews.
    if (child->isHidden() || child->alpha() <= 0.01) continue;
    if (std::string text = child->visibleText(); !text.empty()) return text;
    if (std::string inner = textLaidOn(*child); !inner.empty()) return inner;
  }
  return "";
}

}  // namespace

std::string Button::visibleText() const {
  std::string title = currentTitle();
  return title.empty() ? textLaidOn(*this) : title;
}

std::string Button::describeDetails() const {
  std::string s;
  std::string title = visibleText();
  if (!title.empty()) {
    s = quoteText(title);
  } else if (auto img = currentImage()) {
    s = imageScreenName(*img);
  } else if (auto bg = currentBackgroundImage()) {
    s = imageScreenName(*bg);
  }
  std::string st = stateText();
  // The state text follows the name after a space, or stands alone when the button shows no title
  // or image.
  if (!st.empty()) s += (s.empty() ? "" : " ") + st;
  return s;
}

}  // namespace plat
