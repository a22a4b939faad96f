#pragma once
// Drop-down panels: a transparent view over the whole last window holding a container that hangs below an anchor
// view and frames any view or page. A touch outside the content closes the panel. ITDropdownMenu is the plain
// panel (ITMoreDropdownMenu the one in a speech bubble). Main thread only.

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

class ITDropdownMenu;

class ITDropdownMenuDelegate {
 public:
  virtual ~ITDropdownMenuDelegate() = default;
  virtual void dropdownMenuDidShow(ITDropdownMenu& /*menu*/) {}
  virtual void dropdownMenuDidDismiss(ITDropdownMenu& /*menu*/) {}
};

// What both panels share; the differences are the container's look and placement and the delegate.
class ITDropdownPanel : public plat::View {
 public:
  const std::shared_ptr<plat::View>& content() const { return content_; }
  // Moves the view into the container at the content origin and sizes the container from the view's frame now.
  void setContent(std::shared_ptr<plat::View> content);
  const std::shared_ptr<plat::ViewController>& contentController() const { return contentController_; }
  // Keeps the page alive while the panel lives and shows its view as the content.
  void setContentController(std::shared_ptr<plat::ViewController> controller);
  // Made on first use; the panel's subviews own it.
  plat::ImageView& containerView();

  // Covers the last window and hangs the container below the anchor.
  void showFrom(plat::View& from);
  void dismiss();

  void touchesBegan(const plat::Touches& touches) override;

 protected:
  ITDropdownPanel();
  virtual std::shared_ptr<const plat::Image> containerImage() const = 0;
  virtual plat::Point contentOrigin() const = 0;
  virtual double containerWidthBeyondContent() const = 0;
  // The container's frame for an anchor at `anchor` (window coordinates).
  virtual plat::Rect containerFrame(const plat::Rect& container, const plat::Rect& anchor) const = 0;
  virtual void notifyShown() = 0;
  virtual void notifyDismissed() = 0;

 private:
  std::shared_ptr<plat::View> content_;
  std::shared_ptr<plat::ViewController> contentController_;
  std::weak_ptr<plat::ImageView> container_;
};

class ITDropdownMenu : public ITDropdownPanel {
 public:
  static std::shared_ptr<ITDropdownMenu> menu();
  std::weak_ptr<ITDropdownMenuDelegate> delegate;

 protected:
  std::shared_ptr<const plat::Image> containerImage() const override { return nullptr; }
  plat::Point contentOrigin() const override { return {0, 0}; }
  double containerWidthBeyondContent() const override { return 10; }
  plat::Rect containerFrame(const plat::Rect& container, const plat::Rect& anchor) const override;
  void notifyShown() override;
  void notifyDismissed() override;
};
