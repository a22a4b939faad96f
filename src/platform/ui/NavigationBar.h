#pragma once
// The bar at the top of a navigation stack: shows the top page's navigation item (left items or a back button,
// the title or title view, right items). Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace plat {

class Button;
class Label;
class Image;

// The look every navigation bar starts with (the platform's appearance proxy).
struct NavigationBarAppearance {
  std::shared_ptr<const Image> backgroundImage;
  std::optional<Color> barTintColor;
  std::optional<Color> tintColor;
  std::optional<Color> titleColor;
  std::optional<Font> titleFont;
  static NavigationBarAppearance& shared();
};

// The bar's look as a page chooses it: the default light bar, or the black one.
enum class BarStyle { Default, Black };

class NavigationBar : public View {
 public:
  NavigationBar();

  // Shows the item; a back button with `backTitle` when it is given and the item neither hides it nor has left
  // items.
  void showItem(NavigationItem* item, std::optional<std::string> backTitle, std::function<void()> backAction);
  NavigationItem* topItem() const { return item_; }
  // The back button while it is shown, else null.
  Button* backButton() const;

  const std::shared_ptr<const Image>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::shared_ptr<const Image> image) { backgroundImage_ = std::move(image); }
  std::optional<Color> barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<Color> c) { barTintColor_ = std::move(c); }
  std::optional<Color> titleColor() const { return titleColor_; }
  void setTitleColor(std::optional<Color> c);
  std::optional<Font> titleFont() const { return titleFont_; }
  void setTitleFont(std::optional<Font> f);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool t) { translucent_ = t; }
  // Kept as set, so that a page that changes it while it is shown can put back what it found.
  BarStyle barStyle() const { return barStyle_; }
  void setBarStyle(BarStyle style) { barStyle_ = style; }

  void layoutSubviews() override;
  ScreenRole screenRole() const override { return ScreenRole::NavigationBar; }
  // "bar: <left> | <title> | <right>" for the screen text.
  std::string screenLine();

  static constexpr double kHeight = 44;

 private:
  void place(const std::shared_ptr<View>& v, double x, bool fromRight);
  NavigationItem* item_ = nullptr;
  std::optional<std::string> backTitle_;
  std::function<void()> backAction_;
  std::shared_ptr<Button> backButton_;
  std::shared_ptr<Label> titleLabel_;
  std::vector<std::shared_ptr<View>> shown_;
  std::shared_ptr<const Image> backgroundImage_;
  std::optional<Color> barTintColor_;
  std::optional<Color> titleColor_;
  std::optional<Font> titleFont_;
  bool translucent_ = true;
  BarStyle barStyle_ = BarStyle::Default;
};

}  // namespace plat
