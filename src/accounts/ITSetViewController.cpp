/*
 * Builds the settings rows (change password, bound phone, cache size with clearing, and logout)
 * stacked from the top, and wires each to its handler. The logged-in user is read from the user
 * store once at load into userInfo, and that same shared object is handed to the pages the rows
 * push. The cache size is measured on a background queue and written to the label back on the main
 * queue; clearing runs the same way and then measures again. Logout clears the stored login first
 * and opens the login page only after that succeeds.
 */
#include "accounts/ITSetViewController.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "accounts/ITAccountFormView.h"
#include "accounts/ITChangePasswordViewController.h"
#include "accounts/ITSetTelephoneViewController.h"
#include "accounts/ITTelephoneViewController.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/Shell.h"
#include "platform/foundation/Dispatch.h"
#include "platform/standins/imageloader/ImageCache.h"
#include "platform/standins/imageloader/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace {

using plat::Rect;
constexpr double kRowHeight = 44;

// Sums the sizes of regular files under folder, recursively, without throwing. A failure to open
// or advance the walk ends it with the total so far, and a file whose size cannot be read is
// skipped, so a missing folder gives 0.
uintmax_t folderSize(const std::filesystem::path& folder) {
  std::error_code ec;
  uintmax_t total = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code sizeError;
    if (it->is_regular_file(sizeError)) {
      const uintmax_t size = it->file_size(sizeError);
      if (!sizeError) total += size;
    }
  }
  return total;
}

}  // namespace

ITSetViewController::ITSetViewController() { setTitle("权限设置"); }

void ITSetViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  userInfo = std::make_shared<ITUser>(
      ITBaseDBManager::shareInstance()->getUserDBManager()->getCurrentLogged().value_or(ITUser{}));
  auto page = self<ITSetViewController>();
  const double w = view()->bounds().width();
  // Each row is a full-width button of kRowHeight at the given y; it is given this view and this
  // page as target, with the row's action.
  auto row = [&](const char* identifier, const char* title, double y, void (ITSetViewController::*action)()) {
    return core::makeButton(identifier, title, Rect(0, y, w, kRowHeight), view().get(), page, action);
  };
  changPasswordView = row("changPasswordView", "修改密码", 15, &ITSetViewController::changPasswordViewRecognizer);
  // An outside-account user has no password here: the phone row takes the change-password row's place.
  const bool outside = !ITStringUtil::stringIsEmpty(userInfo->thirdPartyType);
  changPasswordView->setHidden(outside);
  // For example, the password row spans 15 to 59, so the phone row starts at 74 when that row
  // shows, or at 15 in its place.
  layoutConstraintTelephoneViewTopConstraint = outside ? 15 : changPasswordView->frame().maxY() + 15;
  telephoneView = row("telephoneView", "绑定手机号", layoutConstraintTelephoneViewTopConstraint,
                      &ITSetViewController::telephoneViewRecognizer);
  // The clear-cache row and the size label share this y. The label is 85 wide and right-aligned,
  // 100 points in from the right edge, so it sits over the row's right end.
  const double below = telephoneView->frame().maxY() + 15;
  clearCacheView = row("clearCacheView", "清除缓存", below, &ITSetViewController::clearCacheViewRecognizer);
  cacheLabel = plat::makeView<plat::Label>("cacheLabel", Rect(w - 100, below, 85, kRowHeight));
  cacheLabel->setTextAlignment(plat::TextAlignment::Right);
  view()->addSubview(cacheLabel);
  // Logout sits one row plus a 15-point gap below the clear-cache row.
  loginOutView = row("loginOutView", "退出登录", below + kRowHeight + 15, &ITSetViewController::loginOutViewRecognizer);
  calculateCacheSize();
}

// Picks the largest unit the size reaches, in steps of 1024, and prints up to two decimals,
// dropping trailing zero decimals. Example: 1536 bytes gives 1.5 in K; hundredths is 150, 150 %
// 100 is 50 and 150 % 10 is 0, so "%.1f" prints "1.5K". 2048 gives hundredths 200 and "%.f" prints
// "2K".
std::string ITSetViewController::cacheSizeText(uintmax_t bytes) {
  float value = static_cast<float>(bytes);
  const char* unit = "B";
  if (bytes >= (uintmax_t{1} << 30)) {
    value = static_cast<float>(bytes) / static_cast<float>(1 << 30);
    unit = "G";
  } else if (bytes >= (uintmax_t{1} << 20)) {
    value = static_cast<float>(bytes) / static_cast<float>(1 << 20);
    unit = "M";
  } else if (bytes >= 1024) {
    value = static_cast<float>(bytes) / 1024.0f;
    unit = "K";
  }
  // The hundredths are truncated; their last two digits choose how many decimals print.
  const auto hundredths = static_cast<long long>(value * 100);
  const char* format = hundredths % 100 == 0 ? "%.f%s" : hundredths % 10 == 0 ? "%.1f%s" : "%.2f%s";
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<double>(value), unit);
  return text;
}

void ITSetViewController::calculateCacheSize() {
  auto weak = weakSelf<ITSetViewController>();
  const std::filesystem::path folder = plat::ImageLoader::shared().cache().folder();
  // The folder is walked on a background queue, and the label is touched only back on the main
  // queue. The weak pointer lets the page go away meanwhile, in which case the result is dropped.
  plat::dispatch::global([weak, folder] {
    const uintmax_t bytes = folderSize(folder);
    plat::dispatch::main([weak, bytes] {
      if (auto page = weak.lock()) page->calculateCacheSizeComplete(bytes);
    });
  });
}

void ITSetViewController::calculateCacheSizeComplete(uintmax_t bytes) { cacheLabel->setText(cacheSizeText(bytes)); }

void ITSetViewController::clearCacheViewRecognizer() {
  // The loading indicator stays up until the disk clear ends on a background queue. The size is
  // then measured again, so the label shows what is left.
  showLoading(std::string("tips_set_clear_loading"));
  auto weak = weakSelf<ITSetViewController>();
  plat::ImageCache* cache = &plat::ImageLoader::shared().cache();
  plat::dispatch::global([weak, cache] {
    cache->clearDisk();
    plat::dispatch::main([weak] {
      if (auto page = weak.lock()) {
        page->dismissLoading();
        page->calculateCacheSize();
      }
    });
  });
}

void ITSetViewController::changPasswordViewRecognizer() {
  if (auto* nav = navigationController()) {
    nav->pushViewController(ITChangePasswordViewController::initWithUser(userInfo), true);
  }
}

void ITSetViewController::telephoneViewRecognizer() {
  auto* nav = navigationController();
  if (!nav) return;
  // A user with no number gets the bind form; one with a number gets the page that shows it and
  // offers a change.
  if (ITStringUtil::stringIsEmpty(userInfo->cellphone)) {
    nav->pushViewController(ITTelephoneViewController::initWithUser(userInfo), true);
  } else {
    nav->pushViewController(ITSetTelephoneViewController::initWithUser(userInfo), true);
  }
}

void ITSetViewController::loginOutViewRecognizer() {
  showLoading();
  // The party type is read before the stored login is cleared, because it is needed afterwards to
  // remove that party's saved defaults.
  const std::string partyType = ITCommonUtil::getUser().value_or(ITUser{}).thirdPartyType;
  const bool cleared = ITBaseDBManager::shareInstance()->getUserDBManager()->cancellationLogged();
  dismissLoading();
  // On failure the user stays logged in and the page stays as it was.
  if (!cleared) {
    ITUIToastUtil::showCloseToastRes("tips_login_out_fail", view().get());
    return;
  }
  ITCommonUtil::removeNSUserDefaultsWithPartyType(partyType);
  // Nobody is logged in any more: until the login page shows, the toast covers all the window's root shows, the
  // bar's back button and the pages below included, so no page of the user who left takes a tap.
  plat::View* cover = view().get();
  // Falls back to this page's own view when there is no window or the window has no root
  // controller.
  if (plat::Window* window = view()->window(); window && window->rootViewController()) {
    cover = window->rootViewController()->view().get();
  }
  // The login page opens only when the toast completes.
  ITUIToastUtil::showCompleteToastRes("tips_login_out_ok", cover, [] { core::Shell::current()->showLogin(true); });
}
