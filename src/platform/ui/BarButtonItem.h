#pragma once
// Items of a navigation bar: bar-button items (a title, an image or a custom view, with an action) and the
// navigation item each page carries (title, title view, left and right items, back item). A bar shows them and is
// told when they change. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace plat {

class Image;
class View;
class Button;

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
 public:
  using Action = std::function<void(BarButtonItem&)>;

  BarButtonItem() = default;
  static std::shared_ptr<BarButtonItem> withTitle(std::string title, Action action = {},
                                                  BarButtonItemStyle style = BarButtonItemStyle::Plain);
  static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<const Image> image, Action action = {});
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<const Image>& image() const { return image_; }
  void setImage(std::shared_ptr<const Image> image);
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle style) { style_ = style; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  double width() const { return width_; }
  void setWidth(double width) { width_ = width; }
  // The name tests and the simulator find the item's button by ("" uses the title).
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier);

  void setAction(Action action) { action_ = std::move(action); }
  template <class T>
  void setTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
    std::weak_ptr<T> weak = target;
    action_ = [weak, method](BarButtonItem&) {
      if (auto t = weak.lock()) (t.get()->*method)();
    };
  }
  // Runs the action, as a tap on the item's button does.
  void trigger();

  // The view a bar shows for the item: the custom view, or a button made once from the title or image.
  std::shared_ptr<View> barView();
  // "[title]", "[<image> #identifier]" (the reference that taps it) or the custom view's text, for the screen text.
  std::string screenLabel() const;

  // Called when the item changes, so the bar showing it lays out again.
  void setChangeObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  void changed();
  std::string title_;
  std::shared_ptr<const Image> image_;
  std::shared_ptr<View> customView_;
  std::shared_ptr<Button> button_;
  bool enabled_ = true;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  int tag_ = 0;
  double width_ = 0;
  std::string identifier_;
  Action action_;
  std::function<void()> observer_;
};

// The look of every bar-button item's title, per control state (the platform's appearance proxy).
struct BarButtonItemAppearance {
  std::map<unsigned, Color> titleColors;  // by ControlState
  std::map<unsigned, Font> titleFonts;
  static BarButtonItemAppearance& shared();
};

class NavigationItem {
 public:
  NavigationItem() = default;
  NavigationItem(const NavigationItem&) = delete;
  NavigationItem& operator=(const NavigationItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);
  std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
  const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
  void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
  const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
  void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
  // The item the next page's back button shows for this page (its title is used).
  const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

  void setChangeObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  void changed();
  std::string title_;
  std::shared_ptr<View> titleView_;
  std::vector<std::shared_ptr<BarButtonItem>> left_, right_;
  std::shared_ptr<BarButtonItem> back_;
  bool hidesBackButton_ = false;
  std::function<void()> observer_;
};

}  // namespace plat
