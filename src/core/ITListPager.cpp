/*
 * Holds the half of list paging that does not depend on the reply. Retries and empty taps arrive
 * through the placeholder delegate. showOutcome turns each reply into a placeholder, footer or
 * toast, and finish stops the matching refresh indicator.
 */
#include "core/ITListPager.h"

#include "core/ITToolView.h"
#include "core/ITUIToastUtil.h"
#include "platform/graphics/Image.h"

namespace core::detail {

PagerBase::PagerBase(const std::shared_ptr<ITBaseViewController>& owner, std::shared_ptr<ITBaseMJTableView> list,
                     std::shared_ptr<ITEmptyAndErrorView> placeholder)
    : owner_(owner), list_(std::move(list)), placeholder_(std::move(placeholder)) {}

void PagerBase::reload() { list_->beginRefreshingHeader(); }

void PagerBase::retryWithTag(int tag) {
  // A failed search retries through the page's own search when one is set. Every other retry
  // reloads the list, hiding the error first when asked.
  if (tag == kSearchTag && onSearchRetry) return onSearchRetry();
  if (hideOnRetry && placeholder_) placeholder_->hiddenAllView();
  reload();
}

void PagerBase::emtpyRetryWithTag(int tag) {
  if (onEmptyTap) onEmptyTap(tag);
}

void PagerBase::showOutcome(PageLoad load, bool ok, bool rows, const std::string& code, const std::string& msg) {
  auto owner = owner_.lock();
  if (load == PageLoad::Next) {
    // A failed later page keeps the rows already shown; only a toast reports it, and only while
    // the owner lives.
    if (ok || toast == PageToast::None || !owner) return;
    // A page that reports by code still shows no bare code: one without a text reads as the general failure.
    ITUIToastUtil::showCloseToastForReply(code, toast == PageToast::Code ? std::string() : msg, owner->view().get());
    return;
  }
  // The pager hands itself to the placeholder as its delegate through a weak reference, so the
  // placeholder does not keep the pager alive.
  plat::WeakRef<ITEmptyAndErrorViewDelegate> me(weak_from_this());
  if (!placeholder_) {
    // A list without placeholder says only that it is empty, under its rows.
    if (!ok) return;
    if (rows || emptyFooter.empty()) return list_->setTableFooterView(std::make_shared<plat::View>());
    return list_->setTableFooterView(ITToolView::toolTableViewemptymoreWithTargets(nullptr, emptyFooter));
  }
  if (!ok) return placeholder_->showErrorView(me, load == PageLoad::Search ? kSearchTag : kListTag);
  if (rows) return placeholder_->hiddenAllView();
  const auto look = emptyLook ? emptyLook(load) : std::nullopt;
  if (!look) return placeholder_->showEmptyView();
  placeholder_->showEmptyViewWithImage(plat::Image::named(look->image), look->key, look->tag, me);
}

void PagerBase::finish(PageLoad load, ITBaseViewController& owner) {
  if (load == PageLoad::Next) {
    list_->endRefreshingFooter();
  } else {
    list_->endRefreshingHeader();
  }
  // Next pages and searches close the loading indicator; search() shows one only when asked.
  if (load != PageLoad::First) owner.dismissLoading();
}

}  // namespace core::detail
