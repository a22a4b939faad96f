#include "wallet/ITMyWalletViewController.h"

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITViewKit.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "wallet/ITBalanceOperationService.h"
#include "wallet/ITMyWalletTableViewCell.h"
#include "wallet/ITPayUtil.h"
#include "wallet/ITTopUpViewController.h"
#include "wallet/ITWithdrawDepositViewController.h"
#include "wallet/WalletNotifications.h"

using plat::Rect;

namespace {

constexpr double kHeadHeight = 150;
constexpr double kButtonsHeight = 50;

}  // namespace

ITMyWalletViewController::ITMyWalletViewController() { setTitle("我的钱包"); }

ITMyWalletViewController::~ITMyWalletViewController() {
  auto& center = plat::Application::current().notificationCenter();
  center.removeObserver(this, wallet::kTopUpConfirmedNotification);
  center.removeObserver(this, wallet::kWithdrawalTakenNotification);
}

void ITMyWalletViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITMyWalletViewController>();

  userImage_View = plat::makeView<plat::View>("userImage_View", Rect((W - 60) / 2, 15, 60, 60));
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(0, 0, 60, 60));
  userImage_View->addSubview(userImageView);
  root.addSubview(userImage_View);
  balanceLabel = plat::makeView<plat::Label>("balanceLabel", Rect(0, 85, W, 40));
  balanceLabel->setTextAlignment(plat::TextAlignment::Center);
  balanceLabel->setFont(plat::Font::bold(24));
  root.addSubview(balanceLabel);

  const double buttonsTop = kHeadHeight - kButtonsHeight + 40;
  topUpBtn = core::makeButton("topUpBtn", "充值", Rect(0, buttonsTop, W / 2, kButtonsHeight), &root, me,
                              &ITMyWalletViewController::topUpTouchUpInside);
  withdrawDepositBtn = core::makeButton("withdrawDepositBtn", "提现", Rect(W / 2, buttonsTop, W / 2, kButtonsHeight),
                                        &root, me, &ITMyWalletViewController::withdrawDepositTouchUpInside);

  const double listTop = kHeadHeight + 40;
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, listTop, W, H - listTop));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  root.addSubview(tableView);
  pager = core::ListPager<ITWalletListResponse>::make(self(), tableView);
  pager->toast = core::PageToast::None;
  pager->emptyFooter = "无最新账单信息";
  pager->request = [](int page) {
    return [userId = ITCommonUtil::getUserId(), page] {
      return ITBalanceOperationService::getUserBalanceOperationListWithUserId(userId, kPageSize, page);
    };
  };
  // A pull-down reads the balance again with the first page of bills, so that both show as the server has them; a
  // load that asked for the balance itself is not asked twice.
  pager->onPage = [weak = weakSelf<ITMyWalletViewController>()](const ITWalletListResponse&, core::PageLoad load) {
    auto page = weak.lock();
    if (!page || load != core::PageLoad::First) return;
    if (page->balanceAsked_) {
      page->balanceAsked_ = false;
      return;
    }
    page->getBalanceInfo();
  };
  // A top-up or a withdrawal the server took while this page is in the window (the page that made it may be gone by
  // then) moves the balance and bills.
  for (const char* moved : {wallet::kTopUpConfirmedNotification, wallet::kWithdrawalTakenNotification}) {
    plat::Application::current().notificationCenter().addObserver(
        this, moved, whileShown<ITMyWalletViewController>([](const auto& page, const plat::Notification&) {
          page->balanceMoved();
        }));
  }
  setupUI();
}

void ITMyWalletViewController::setupUI() {
  // loadInfo begins the pull-down itself: the first page of bills is asked for once.
  loadInfo();
  userImageViewRadius();
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableView->setTableFooterView(std::make_shared<plat::View>());
}

void ITMyWalletViewController::userImageViewRadius() {
  userImage_View->layer().setCornerRadius(userImageView->frame().height() / 2);
  userImage_View->layer().setMasksToBounds(true);
}

void ITMyWalletViewController::balanceMoved() {
  // A load under way reads the balance and bills after its top-ups are settled, so it shows this move too.
  if (!settling_) markShownStale();
}

void ITMyWalletViewController::refreshShown() { loadInfo(); }

void ITMyWalletViewController::loadInfo() {
  markShownFresh();
  showLoading();
  // A top-up paid while the server could not be told is settled first, so the balance and bills include it.
  settling_ = true;
  ITPayUtil::shareInstance()->confirmPaid(whileShown<ITMyWalletViewController>([](const auto& page) {
    page->settling_ = false;
    page->balanceAsked_ = true;
    page->getBalanceInfo();
    page->pager->reload();
  }));
}

void ITMyWalletViewController::getBalanceInfo() {
  ITAsynTaskExcutor::executeAsynTask(
      [userId = ITCommonUtil::getUserId()] { return ITBalanceOperationService::getMyBalanceWithUserId(userId); },
      whileShown<ITMyWalletViewController>([](const auto& page, const ITWalletResponse& reply) {
        page->dismissLoading();
        if (reply.isSuccessed()) page->setModels(reply.result);
      }));
}

void ITMyWalletViewController::setModels(const ITUser& user) {
  balanceLabel->setText("");
  balanceLabel->setText(ITStringUtil::formattingMoneyWithmoney(user.userBalance, true) + "元");
}

std::shared_ptr<plat::TableViewCell> ITMyWalletViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                     plat::IndexPath path) {
  return ITMyWalletTableViewCell::cellWithTableView(table, path);
}

void ITMyWalletViewController::didSelectRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {}

double ITMyWalletViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITMyWalletTableViewCell::kHeight;
}

void ITMyWalletViewController::topUpTouchUpInside() {
  auto page = std::make_shared<ITTopUpViewController>();
  page->delegate = self<ITMyWalletViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITMyWalletViewController::withdrawDepositTouchUpInside() {
  auto page = std::make_shared<ITWithdrawDepositViewController>();
  page->delegate = self<ITMyWalletViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

// The top-up's confirmation already reloads the balance and bills through kTopUpConfirmedNotification.
void ITMyWalletViewController::topUpSuccess() {}

// Told when the withdrawal's toast has ended, before its page leaves: the load it starts also answers the
// kWithdrawalTakenNotification heard meanwhile.
void ITMyWalletViewController::withdrawDepositSuccess() { loadInfo(); }
