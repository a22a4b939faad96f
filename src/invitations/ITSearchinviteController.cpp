#include "invitations/ITSearchinviteController.h"

#include "appointments/ITkeepanappointmentDetailsController.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITPopupView.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "home/ITHomeSearchService.h"
#include "home/ITHomeinfoCell.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITPasswordView.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

using plat::Rect;

namespace {

constexpr double kSearchHeight = 44;
constexpr const char* kSalon = "salon";

}  // namespace

ITSearchinviteController::ITSearchinviteController() { setTitle("信息"); }

void ITSearchinviteController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITSearchinviteController>();
  auto& root = *view();
  const double W = root.bounds().width();
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 16, kSearchHeight - 8));
  searchBar->setReturnKeyType(plat::ReturnKeyType::Search);
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITSearchinviteController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITSearchinviteController>(me)));
  tableView =
      plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kSearchHeight, W, root.bounds().height() - kSearchHeight));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  root.addSubview(searchBar);
  root.addSubview(tableView);
  // The pop-up: the four digits and its two buttons.
  passWordView = plat::makeView<plat::View>("passWordView", Rect(0, 0, 260, 150));
  passWordView->setBackgroundColor(plat::Color::whiteColor());
  passwordContentView = plat::makeView<plat::View>("passwordContentView", Rect(20, 20, 220, 50));
  auto cancelBtn = plat::makeView<plat::Button>("passwordCancelBtn", Rect(20, 95, 100, 36));
  cancelBtn->setTitle(std::string("取消"));
  cancelBtn->setTitleColor(plat::Color::rgb(50, 50, 50));
  cancelBtn->addTarget(me, &ITSearchinviteController::cancel, plat::kControlEventTouchUpInside);
  auto submitBtn = plat::makeView<plat::Button>("passwordSubmitBtn", Rect(140, 95, 100, 36));
  submitBtn->setTitle(std::string("确定"));
  submitBtn->setTitleColor(plat::Color::whiteColor());
  submitBtn->setBackgroundColor(plat::Color::rgb(253, 121, 75));
  submitBtn->addTarget(me, &ITSearchinviteController::submit, plat::kControlEventTouchUpInside);
  passWordView->addSubview(passwordContentView);
  passWordView->addSubview(cancelBtn);
  passWordView->addSubview(submitBtn);
  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_search_home_emtpy");
  emptyAndErrorView_->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITSalonResponse>::make(self(), tableView, emptyAndErrorView_);
  pager->request = [this](int page) {
    const auto location = ITCommonUtil::getLocation();
    return [keyword = searchstr, page, lat = location ? location->latitude : std::string(),
            lon = location ? location->longitude : std::string()] {
      return ITHomeSearchService::inviteListWithkeyword(keyword, kPageSize, page, lat, lon);
    };
  };
  pager->reload();
}

void ITSearchinviteController::searchButtonClicked(ITSearchBar& bar) {
  // A blank keyword lists everything.
  searchstr = ITStringUtil::stringIsEmpty(bar.text()) ? std::string() : bar.text();
  tableView->beginRefreshingHeader();
}

bool ITSearchinviteController::shouldReturn(plat::TextField&) {
  searchButtonClicked(*searchBar);
  return true;
}

const ITMyInviteInfo* ITSearchinviteController::recordAt(plat::IndexPath path) const {
  return tableView->index<ITMyInviteInfo>(path);
}

std::shared_ptr<plat::TableViewCell> ITSearchinviteController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                     plat::IndexPath path) {
  const auto* record = recordAt(path);
  if (record && record->inviteType == kSalon) {
    auto cell = ITsalonTableViewCell::cellWithsetmodel(table, path);
    cell->delegate = weakSelf<ITSearchinviteController>();
    cell->setModels(*record);
    return cell;
  }
  auto cell = ITHomeinfoCell::cellWithTableView(table);
  if (record) cell->setInvite(*record);
  return cell;
}

double ITSearchinviteController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  return cellForRowAtIndexPath(table, path)->frame().height();
}

void ITSearchinviteController::open(const ITMyInviteInfo& record) {
  auto* nav = navigationController();
  if (!nav) return;
  if (record.inviteType == kSalon && record.allowBidding) {
    auto page = std::make_shared<ITsalonDetailsViewController>();
    page->inviteId = record.inviteID;
    return nav->pushViewController(page, true);
  }
  if (record.inviteType == kSalon) {
    auto page = std::make_shared<ITsalonNospeakerDetailsViewController>();
    page->inviteId = record.inviteID;
    return nav->pushViewController(page, true);
  }
  // The user's own invitations too: the search shows what an attendee sees.
  auto page = ITkeepanappointmentDetailsController::init();
  page->setInviteId(record.inviteID);
  nav->pushViewController(page, true);
}

void ITSearchinviteController::didSelectRowAtIndexPath(ITBaseTableView&, plat::IndexPath path) {
  if (auto record = recordAt(path)) open(*record);
}

void ITSearchinviteController::enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath path) {
  inviteId_ = inviteId;
  indexPath_ = path;
  if (passwordView) {
    passwordView->reset();
  } else {
    passwordView = plat::makeView<ITPasswordView>("passwordView", passwordContentView->bounds());
    passwordContentView->addSubview(passwordView);
  }
  ITPopupView::popupView(passWordView);
  passwordView->becomeFirstResponder();
}

void ITSearchinviteController::cancel() { ITPopupView::dismiss(); }

void ITSearchinviteController::submit() {
  if (!passwordView || !passwordView->verify()) return;
  ITPopupView::dismiss();
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId_, digits = passwordView->text()] {
        return ITkeepanappointmentDetailsService::validateSalonPasswordWithinviteId(inviteId, digits);
      },
      [me = self<ITSearchinviteController>()](ITBaseResultResp reply) {
        me->unlocked(reply.result, reply.msg, reply.isSuccessed());
        me->dismissLoading();
      });
}

void ITSearchinviteController::unlocked(const std::string& result, const std::string& msg, bool success) {
  if (!success || ITStringUtil::stringIsEmpty(result)) return ITUIToastUtil::showCloseToastRes(msg, view().get());
  if (result != "true") return ITUIToastUtil::showCloseToastRes("密码错误!", view().get());
  ITUIToastUtil::showCompleteToastRes("解锁成功！", view().get(), [weak = weakSelf<ITSearchinviteController>()] {
    auto page = weak.lock();
    if (!page) return;
    ITsalonTableViewCell::rememberUnlocked(page->inviteId_, ITCommonUtil::getUserId());
    page->tableView->reloadRows({page->indexPath_}, plat::TableViewRowAnimation::None);
    auto record = page->recordAt(page->indexPath_);
    if (record && record->inviteType == kSalon) page->open(*record);
  });
}
