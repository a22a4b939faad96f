#pragma once
// How the profile's editors and its album end a save: the overlay goes, a refusal says why, and a success shows the
// saved toast and, when that ends on a page still shown, the page's next step (closing, reloading). Main thread only.

#include <memory>

#include "core/ITUIToastUtil.h"
#include "platform/ui/ViewController.h"

namespace profiles {

// `then(page)` runs once the saved toast has ended, only while the page still belongs to a window.
template <class Page, class Reply, class Then>
void endSave(const std::shared_ptr<Page>& page, const Reply& reply, Then then) {
  page->dismissLoading();
  if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
  ITUIToastUtil::showCompleteToastRes("tips_base_user_save_success", page->view().get(),
                                      plat::whileInWindow(page, std::move(then)));
}

}  // namespace profiles
