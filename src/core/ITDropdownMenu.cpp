/*
 * Shows a transparent panel over the last window. showFrom attaches the panel, spans the window
 * and moves the lazily made container below the anchor; a touch outside the content dismisses it.
 * setContent sizes the container from the content at the subclass's origin, so content set after
 * showing keeps the container's position. Subclass hooks give the look, the placement and the
 * delegate calls.
 */
#include "core/ITDropdownMenu.h"

#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"

using plat::Rect;

ITDropdownPanel::ITDropdownPanel() : View(Rect()) { setBackgroundColor(plat::Color::clear()); }

plat::ImageView& ITDropdownPanel::containerView() {
  // The weak pointer finds the container only while the panel's subviews still hold it; otherwise
  // a new one is made and added.
  if (auto container = container_.lock()) return *container;
  auto container = std::make_shared<plat::ImageView>(Rect());
  container->setImage(containerImage());
  container->setUserInteractionEnabled(true);
  addSubview(container);
  container_ = container;
  return *container;
}

void ITDropdownPanel::setContent(std::shared_ptr<plat::View> content) {
  content_ = std::move(content);
  if (!content_) return;
  const plat::Point origin = contentOrigin();
  Rect f = content_->frame();
  content_->setFrame(Rect(origin.x, origin.y, f.width(), f.height()));
  f = content_->frame();
  plat::ImageView& container = containerView();
  const Rect c = container.frame();
  // The container reaches the content's right edge plus the subclass's extra width, and its bottom
  // edge. For example, 200x100 content at (0,0) in the plain menu gives a 210x100 container.
  container.setFrame(Rect(c.x(), c.y(), f.maxX() + containerWidthBeyondContent(), f.maxY()));
  container.addSubview(content_);
}

void ITDropdownPanel::setContentController(std::shared_ptr<plat::ViewController> controller) {
  contentController_ = std::move(controller);
  setContent(contentController_ ? contentController_->view() : nullptr);
}

void ITDropdownPanel::showFrom(plat::View& from) {
  auto windows = plat::UiApplication::shared().windows();
  // With no window there is nothing to cover, so there is no shown notice either.
  if (windows.empty()) return;
  plat::Window& window = *windows.back();
  window.addSubview(shared_from_this());
  setFrame(window.bounds());
  plat::ImageView& container = containerView();
  container.setFrame(containerFrame(container.frame(), from.convertRect(from.bounds(), nullptr)));
  notifyShown();
}

void ITDropdownPanel::dismiss() {
  auto self = shared_from_this();  // the window may hold the last reference
  removeFromSuperview();
  notifyDismissed();
}

void ITDropdownPanel::touchesBegan(const plat::Touches& touches) {
  if (touches.empty()) return;
  // A touch inside attached content belongs to the content; any other touch lands on the
  // transparent cover and closes the panel.
  if (content_ && content_->superview() && content_->pointInside(touches.front().locationInView(content_.get()))) {
    return;
  }
  dismiss();
}

std::shared_ptr<ITDropdownMenu> ITDropdownMenu::menu() { return std::make_shared<ITDropdownMenu>(); }

Rect ITDropdownMenu::containerFrame(const Rect& container, const Rect& anchor) const {
  // Keeps the container's x and size, and puts its top one point below the anchor's bottom in
  // window coordinates.
  return Rect(container.x(), anchor.maxY() + 1, container.width(), container.height());
}

void ITDropdownMenu::notifyShown() {
  if (auto d = delegate.lock()) d->dropdownMenuDidShow(*this);
}

void ITDropdownMenu::notifyDismissed() {
  if (auto d = delegate.lock()) d->dropdownMenuDidDismiss(*this);
}
