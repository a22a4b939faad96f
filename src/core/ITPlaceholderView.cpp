/*
 * Implements the placeholder for the two delegate types named at the end of this file.
 * Construction builds the shared layout into this view and keeps the parts. The show methods
 * choose a part by hiding either the error part or the empty picture. Each hide or show recolours
 * the parts, and the retry button ends in retrySender, which asks the weakly held delegate for a
 * retry.
 */
#include "core/ITPlaceholderView.h"

#include "core/ITDetailsEmptyView.h"
#include "core/ITEmptyAndErrorView.h"
#include "core/ITPlaceholderLayout.h"
#include "core/ITStringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

template <class Delegate>
ITPlaceholderView<Delegate>::ITPlaceholderView() {
  build();
}

template <class Delegate>
ITPlaceholderView<Delegate>::ITPlaceholderView(const plat::Rect&) {
  build();
}

template <class Delegate>
void ITPlaceholderView<Delegate>::build() {
  // The view owns its parts and their actions, so they may refer to it directly.
  auto parts = ITPlaceholderLayout::build(*this, [this] { retrySender(); });
  emptyView = parts.emptyView;
  emptyImageView = parts.emptyImageView;
  emptyLabel = parts.emptyLabel;
  errorView = parts.errorView;
  retryBtn = parts.retryBtn;
}

template <class Delegate>
void ITPlaceholderView<Delegate>::setEmptyContent(std::shared_ptr<const plat::Image> image, const std::string& key) {
  emptyImageView->setImage(std::move(image));
  emptyLabel->setText(ITStringUtil::findStringBy(key));
}

template <class Delegate>
void ITPlaceholderView<Delegate>::showEmptyView() {
  setHidden(false);
  errorView->setHidden(true);
  // The empty part itself is never hidden; only its picture and the error part, which was added
  // above it, are switched.
  emptyImageView->setHidden(false);
}

template <class Delegate>
void ITPlaceholderView<Delegate>::showEmptyViewWithImage(std::shared_ptr<const plat::Image> image,
                                                         const std::string& key) {
  setEmptyContent(std::move(image), key);
  showEmptyView();
}

template <class Delegate>
void ITPlaceholderView<Delegate>::showErrorView(plat::WeakRef<Delegate> newDelegate) {
  delegate = std::move(newDelegate);
  setHidden(false);
  errorView->setHidden(false);
  emptyImageView->setHidden(true);
}

template <class Delegate>
void ITPlaceholderView<Delegate>::showErrorView(plat::WeakRef<Delegate> newDelegate, int newTag) {
  tag = newTag;
  showErrorView(std::move(newDelegate));
}

template <class Delegate>
void ITPlaceholderView<Delegate>::hiddenAllView() {
  setHidden(true);
}

template <class Delegate>
void ITPlaceholderView<Delegate>::setHidden(bool hidden) {
  plat::View::setHidden(hidden);
  // This runs on every hide or show, so the parts take the superview's colour at that moment,
  // including after the view has been added to one.
  ITPlaceholderLayout::matchSuperviewBackground(*this, {emptyView, emptyImageView, emptyLabel, errorView, retryBtn});
}

template <class Delegate>
void ITPlaceholderView<Delegate>::retrySender() {
  auto d = delegate.lock();
  if (!d) return;
  // A plain retry wins when the delegate offers both kinds; a delegate that offers neither gets
  // nothing.
  if (d->hasRetry()) {
    d->retry();
  } else if (d->hasRetryWithTag()) {
    d->retryWithTag(tag);
  }
}

// Only these two delegate types can be used, because the member definitions live in this file.
template class ITPlaceholderView<ITDetailsEmptyViewDelegate>;
template class ITPlaceholderView<ITEmptyAndErrorViewDelegate>;
