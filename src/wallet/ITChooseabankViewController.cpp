/*
 * Loads the user's cards with one service call and shows each card whose bank name is found in the
 * bundle's bank list, with that bank's icon and part of the number. The add row sits under the
 * list as the table's footer, set only once a load succeeds. A swipe-delete sends the card id to
 * the service and drops the row only on success; deleting defaultBankCard sets isdefault, and
 * viewWillDisappear passes that on to the delegate. Choosing a row hands the card to the delegate
 * and pops the page. A success on the add form reloads the list.
 */
#include "wallet/ITChooseabankViewController.h"

#include <algorithm>

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "wallet/ITAddthebankViewController.h"
#include "wallet/ITBalanceOperationService.h"
#include "wallet/WalletNotifications.h"

using plat::Rect;

namespace {

constexpr double kBankRowHeight = 50;

}  // namespace

ITChooseabankViewController::ITChooseabankViewController() { setTitle("选择银行卡"); }

// The bundle list is read on first use only and kept for the page's life; every cell looks it up
// again.
const std::vector<ITkeepanSort>& ITChooseabankViewController::dataPlist() {
  if (!dataPlist_) dataPlist_ = ITkeepanSort::sortsInBundleList("addBank.plist");
  return *dataPlist_;
}

void ITChooseabankViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::white(0.94));
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITChooseabankViewController>();

  tableView = plat::makeView<plat::TableView>("tableView", Rect(0, 0, W, H));
  tableView->setDataSource(plat::WeakRef<plat::TableViewDataSource>(me));
  tableView->setDelegate(plat::WeakRef<plat::TableViewDelegate>(me));
  root.addSubview(tableView);

  // Built here but shown only after a successful load, through setupTableFooterView.
  bottomView = plat::makeView<UIViewLinkmanTouch>("bottomView", Rect(0, 0, W, kBankRowHeight));
  auto addLabel = plat::makeView<plat::Label>("addBankLabel", Rect(15, 0, W - 30, kBankRowHeight));
  addLabel->setText("+ 添加银行卡");
  bottomView->addSubview(addLabel);
  std::weak_ptr<ITChooseabankViewController> weak = me;
  // The gesture holds the page weakly, so the view does not keep its controller alive; a tap after
  // the page is gone does nothing.
  bottomView->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto page = weak.lock()) page->addtheBankOperate();
  }));
  getUserBankCardList();
}

void ITChooseabankViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  // This runs on every disappearance, including when the add form is pushed over this page, so the
  // delegate can hear of a deletion before the page is really left.
  if (!isdefault) return;
  if (auto listener = delegate.lock()) listener->deletebankSuccess();
}

void ITChooseabankViewController::getUserBankCardList() {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [userId = ITCommonUtil::getUserId()] { return ITBalanceOperationService::getUserBankCardListWithuserId(userId); },
      whileShown<ITChooseabankViewController>([](const auto& shown, ITBankCardResponse reply) {
        // On failure the old rows and footer stay, and only the loading indicator goes.
        if (reply.isSuccessed()) {
          // The list is replaced whole, so a reload after adding a card shows the server's order.
          shown->data_ = reply.result.list;
          shown->tableView->reloadData();
          shown->setupTableFooterView();
        }
        shown->dismissLoading();
      }));
}

void ITChooseabankViewController::setupTableFooterView() {
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableView->setTableFooterView(bottomView);
}

void ITChooseabankViewController::addtheBankOperate() {
  // A full list is said at the tap: the service keeps no more cards, and the form would only be refused.
  if (data_.size() >= kMostCards) return ITUIToastUtil::showRemindToastRes("tips_bankcard_most", view().get());
  // The form reports back through addthebankSuccess, which loads the list again.
  auto page = std::make_shared<ITAddthebankViewController>();
  page->delegate = self<ITChooseabankViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITChooseabankViewController::addthebankSuccess() { getUserBankCardList(); }

// This stays zero until the first successful load fills data_.
int ITChooseabankViewController::numberOfRows(plat::TableView&, int) { return static_cast<int>(data_.size()); }

double ITChooseabankViewController::heightForRow(plat::TableView&, plat::IndexPath) { return kBankRowHeight; }

bool ITChooseabankViewController::canEditRow(plat::TableView&, plat::IndexPath) { return true; }

std::shared_ptr<plat::TableViewCell> ITChooseabankViewController::cellForRow(plat::TableView& table,
                                                                             plat::IndexPath path) {
  auto cell = table.dequeueReusableCell(kReuseIdentifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Subtitle, kReuseIdentifier);
    cell->textLabel().setTextAlignment(plat::TextAlignment::Center);
    cell->setAccessoryView(std::make_shared<plat::ImageView>(plat::Image::named("icon_right_highlight")));
  }
  // A reused cell is blanked first, so a card with no id or an unknown bank shows empty instead of
  // an earlier row's texts.
  cell->textLabel().setText("");
  cell->detailTextLabel().setText("");
  cell->imageView().setImage(nullptr);
  // This relies on the table asking only for rows below numberOfRows.
  const ITBankCard& card = data_[static_cast<size_t>(path.row)];
  if (card.cardId.empty()) return cell;
  // The bank is matched by its label against the card's bankName; the first match sets name, icon
  // and number tail, and a card with no match keeps the blank row.
  for (const auto& bank : dataPlist()) {
    if (bank.label != card.bankName) continue;
    cell->textLabel().setText(card.bankName);
    cell->textLabel().setFont(plat::Font::system(15));
    cell->imageView().setImage(plat::Image::named(bank.brevityName + "_image"));
    cell->detailTextLabel().setText(
        "尾号" + ITStringUtil::substringWithRangeWithString(card.bankCardNumber, 4).value_or("") + "储蓄卡");
    cell->detailTextLabel().setTextColor(plat::Color::rgb(121, 121, 121));
    break;
  }
  return cell;
}

void ITChooseabankViewController::commitEditingStyle(plat::TableView&, plat::TableViewCellEditingStyle style,
                                                     plat::IndexPath path) {
  if (style != plat::TableViewCellEditingStyle::Delete) return;
  // An out-of-range row is ignored instead of indexing past data_.
  if (path.row < 0 || static_cast<size_t>(path.row) >= data_.size()) return;
  deleteMessageWithModel(data_[static_cast<size_t>(path.row)]);
}

void ITChooseabankViewController::deleteMessageWithModel(const ITBankCard& card) {
  showLoading();
  // The card is copied into the closure, so what is removed later does not depend on data_ staying
  // as it was.
  auto shown = whileShown<ITChooseabankViewController>([card](const auto& page, const ITBaseResponse& reply) {
    page->dismissLoading();
    // The row goes only when the card is gone on the server too.
    if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
    auto& cards = page->data_;
    // The row is found again by id after the reply, since the list may have been reloaded
    // meanwhile; if the card is no longer there, nothing is removed.
    auto it = std::find_if(cards.begin(), cards.end(), [&](const ITBankCard& c) { return c.cardId == card.cardId; });
    if (it == cards.end()) return;
    // The index is taken before erase, so data_ and the table drop the same row of section 0.
    const int row = static_cast<int>(it - cards.begin());
    cards.erase(it);
    page->tableView->deleteRows({plat::IndexPath{0, row}}, plat::TableViewRowAnimation::Automatic);
    // viewWillDisappear reports this flag to the delegate.
    if (page->defaultBankCard && card.cardId == page->defaultBankCard->cardId) page->isdefault = true;
  });
  ITAsynTaskExcutor::executeAsynTask(
      [cardId = card.cardId, userId = ITCommonUtil::getUserId()] {
        return ITBalanceOperationService::deleteUserBankCard(cardId, userId);
      },
      core::settleThen(
          // The card is gone whatever the screen: a page that shows it hears so even when this one was left first.
          [cardId = card.cardId](const ITBaseResponse& reply) {
            if (reply.isSuccessed()) wallet::postBankCardDeleted(cardId);
          },
          std::move(shown)));
}

void ITChooseabankViewController::didSelectRow(plat::TableView& table, plat::IndexPath path) {
  table.deselectRow(path, true);
  auto listener = delegate.lock();
  // Without a delegate the tap only deselects; nothing is chosen and the page stays.
  if (!listener || static_cast<size_t>(path.row) >= data_.size()) return;
  // The flag is cleared before the pop triggers viewWillDisappear, so leaving by a choice does not
  // also report an earlier deletion of the default card.
  isdefault = false;
  listener->chooseabankSuccess(data_[static_cast<size_t>(path.row)]);
  if (auto* nav = navigationController()) nav->popViewController(true);
}
