#include "core/ITDetailsEmptyView.h"

#include "core/ITPlaceholderLayout.h"
#include "core/ITStringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ITDetailsEmptyView::ITDetailsEmptyView() { build(); }

ITDetailsEmptyView::ITDetailsEmptyView(const plat::Rect&) { build(); }

void ITDetailsEmptyView::build() {
  auto parts = ITPlaceholderLayout::build(*this, [this] { retrySender(); });
  emptyView = parts.emptyView;
  emptyImageView = parts.emptyImageView;
  emptyLabel = parts.emptyLabel;
  errorView = parts.errorView;
  retryBtn = parts.retryBtn;
}

std::shared_ptr<ITDetailsEmptyView> ITDetailsEmptyView::initWithEmptyImage(std::shared_ptr<const plat::Image> image,
                                                                           const std::string& key) {
  auto view = std::make_shared<ITDetailsEmptyView>();
  view->emptyImageView->setImage(std::move(image));
  view->emptyLabel->setText(ITStringUtil::findStringBy(key));
  view->setHidden(true);
  return view;
}

void ITDetailsEmptyView::showEmptyView() {
  setHidden(false);
  errorView->setHidden(true);
  emptyImageView->setHidden(false);
}

void ITDetailsEmptyView::showEmptyViewWithImage(std::shared_ptr<const plat::Image> image, const std::string& key) {
  emptyImageView->setImage(std::move(image));
  emptyLabel->setText(ITStringUtil::findStringBy(key));
  showEmptyView();
}

void ITDetailsEmptyView::showErrorView(plat::WeakRef<ITDetailsEmptyViewDelegate> newDelegate) {
  delegate = std::move(newDelegate);
  setHidden(false);
  errorView->setHidden(false);
  emptyImageView->setHidden(true);
}

void ITDetailsEmptyView::showErrorView(plat::WeakRef<ITDetailsEmptyViewDelegate> newDelegate, int newTag) {
  tag = newTag;
  showErrorView(std::move(newDelegate));
}

void ITDetailsEmptyView::hiddenAllView() { setHidden(true); }

void ITDetailsEmptyView::setHidden(bool hidden) {
  plat::View::setHidden(hidden);
  ITPlaceholderLayout::matchSuperviewBackground(*this, {emptyView, emptyImageView, emptyLabel, errorView, retryBtn});
}

void ITDetailsEmptyView::retrySender() {
  auto d = delegate.lock();
  if (!d) return;
  if (d->hasRetry()) {
    d->retry();
  } else if (d->hasRetryWithTag()) {
    d->retryWithTag(tag);
  }
}
