#pragma once
// A container of pages shown one at a time, chosen by the tabs of a bar at the bottom (each tab shows its page's
// tab item: title, images, badge). Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Object.h"
#include "platform/ui/ViewController.h"

namespace plat {

class Image;
class Label;
class ImageView;
class TabBarController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool shouldSelectViewController(TabBarController& /*tabs*/, ViewController& /*vc*/) { return true; }
  virtual void didSelectViewController(TabBarController& /*tabs*/, ViewController& /*vc*/) {}
};

// One tab of the bar.
class TabBarButton : public Control {
 public:
  TabBarButton();
  void show(TabBarItem* item, bool selected);
  TabBarItem* item() const { return item_; }
  const Label& titleLabel() const { return *title_; }
  const ImageView& imageView() const { return *image_; }
  // The badge text shown, or "" when none.
  std::string badgeText() const;
  void layoutSubviews() override;
  std::string describeDetails() const override;
  bool describesSubviews() const override { return false; }
  std::string visibleText() const override;

 private:
  TabBarItem* item_ = nullptr;
  std::shared_ptr<ImageView> image_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<Label> badge_;
};

class TabBar : public View {
 public:
  TabBar();
  void setItems(std::vector<TabBarItem*> items, int selected);
  const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return buttons_; }
  const std::shared_ptr<const Image>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::shared_ptr<const Image> image) { backgroundImage_ = std::move(image); }
  std::optional<Color> barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<Color> c) { barTintColor_ = std::move(c); }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool t) { translucent_ = t; }
  // Told when the user taps a tab.
  void setSelectionHandler(std::function<void(int)> handler) { onSelect_ = std::move(handler); }

  void layoutSubviews() override;
  ScreenRole screenRole() const override { return ScreenRole::TabBar; }
  // "tabs: [首页]* [消息 (3)] ..." for the screen text.
  std::string screenLine() const;

  static constexpr double kHeight = 49;

 private:
  std::vector<std::shared_ptr<TabBarButton>> buttons_;
  std::shared_ptr<const Image> backgroundImage_;
  std::optional<Color> barTintColor_;
  bool translucent_ = true;
  std::function<void(int)> onSelect_;
};

class TabBarController : public ViewController {
 public:
  TabBarController();

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  ViewController* selectedViewController() const;
  void setSelectedViewController(const ViewController* vc);
  TabBar& tabBar();
  const WeakRef<TabBarControllerDelegate>& delegate() const { return delegate_; }
  void setDelegate(WeakRef<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // What a tap on a tab does: ask the delegate, select (or, on the selected stack, pop to its root), tell it.
  void userSelected(int index);

  ViewController* visibleChild() const override { return selectedViewController(); }
  void loadView() override;

 protected:
  void layoutContainer() override;
  std::vector<ViewController*> appearanceChildren() const override;
  // The area above the tab bar (all of it while a pushed page hides the bar).
  Size childViewSize(const ViewController& child) const override;

 private:
  // Whether the selected stack holds a page pushed with hidesBottomBarWhenPushed.
  bool hidesBar() const;
  void refreshBar();
  void showSelected(ViewController* old);
  std::shared_ptr<TabBar> bar_;
  std::shared_ptr<View> content_;
  int selected_ = -1;
  WeakRef<TabBarControllerDelegate> delegate_;
};

}  // namespace plat
