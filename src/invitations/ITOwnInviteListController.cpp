/*
 * Shows one page of a user's own invitations and lets them act on it. A search strip sits above a
 * paged table. The pager asks the subclass's fetch for each page on a background task and wraps
 * each record in its own shared object. A row lays out the record and shows either an action
 * button or a status word. The button makes the list push the evaluation entrance or the sign-in
 * page, and a tapped row pushes the subclass's page. Those pages share the record, so the row's
 * index is remembered and that row is reloaded on return. Closed invitations can be swiped away
 * once the server accepts the deletion.
 */
#include "invitations/ITOwnInviteListController.h"

#include <algorithm>

#include "accounts/ITauthenticationView.h"
#include "appointments/ITevaluateEntranceViewController.h"
#include "appointments/ITgradedView.h"
#include "core/ITCommonUtil.h"
#include "core/ITServiceCall.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITMySignViewController.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

namespace S = ITInviteStatus;

// Height of the publisher's head strip. The body and the photos sit below it only in rows built
// with a publisher.
constexpr double kHeadHeight = 50;
constexpr double kBodyHeight = 100;
constexpr double kSearchHeight = 44;
// Action words sent from a row's button to ownInviteCellAction, which compares against these same
// constants.
constexpr const char* kEvaluate = "evaluate";
constexpr const char* kAccepted = "accepted";

plat::Color blue() { return plat::Color::rgb(16, 113, 183); }
plat::Color grey() { return plat::Color::rgb(116, 116, 116); }

// Joins city, district and street with no separator, each cleaned by stringCleanBlank. For
// example, "A", "" and "B" give "AB". When all three are empty, the place reads "你来定".
std::string placeText(const ITMyInviteInfo& record) {
  const auto& seller = record.seller;
  std::string text = ITStringUtil::stringCleanBlank(seller.city) + ITStringUtil::stringCleanBlank(seller.district) +
                     ITStringUtil::stringCleanBlank(seller.sellerAddress);
  return text.empty() ? "你来定" : text;
}

}  // namespace

ITOwnInviteCell::ITOwnInviteCell(const char* reuseIdentifier, ITStatusView statusView, bool withPublisher)
    : plat::TableViewCell(plat::TableViewCellStyle::Default, reuseIdentifier),
      statusView_(statusView),
      withPublisher_(withPublisher) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  // Frames come from the screen's width when the row is built. setModels recomputes its widths the
  // same way.
  const double W = plat::Screen::current().bounds().width();
  const double top = withPublisher ? kHeadHeight : 0;
  auto& content = contentView();
  // The head views exist only with a publisher. setModels touches them only under the same flag.
  if (withPublisher) {
    userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(10, 8, 34, 34));
    userNameLbl = plat::makeView<plat::Label>("userNameLbl", Rect(52, 8, 120, 18));
    userSexImageView = plat::makeView<plat::ImageView>("userSexImageView", Rect(176, 9, 16, 16));
    userCertificationView = plat::makeView<plat::View>("userCertificationView", Rect(52, 28, W - 62, 18));
    for (const auto& v : std::initializer_list<std::shared_ptr<plat::View>>{userImageView, userNameLbl,
                                                                            userSexImageView, userCertificationView}) {
      content.addSubview(v);
    }
  }
  varudazThemeLbl = plat::makeView<plat::Label>("varudazThemeLbl", Rect(10, top + 6, W - 120, 20));
  addressLbl = plat::makeView<plat::Label>("addressLbl", Rect(10, top + 28, W - 120, 18));
  addressLbl->setFont(plat::Font::system(13));
  starTimeLbl = plat::makeView<plat::Label>("starTimeLbl", Rect(10, top + 48, W - 120, 18));
  starTimeLbl->setFont(plat::Font::system(13));
  textViewLabel = plat::makeView<plat::Label>("textViewLabel", Rect(10, top + 70, 50, 18));
  textViewLabel->setFont(plat::Font::system(12));
  textViewLabel->setText("距开始");
  surplusTimeLbl = plat::makeView<plat::Label>("surplusTimeLbl", Rect(62, top + 70, 100, 18));
  surplusTimeLbl->setFont(plat::Font::system(12));
  // The button and the label share one spot. setState shows exactly one of them.
  statusBtn = plat::makeView<plat::Button>("statusBtn", Rect(W - 100, top + 20, 86, 30));
  statusBtn->setTitleColor(plat::Color::whiteColor());
  statusLbl = plat::makeView<plat::Label>("statusLbl", Rect(W - 110, top + 20, 100, 24));
  statusLbl->setTextAlignment(plat::TextAlignment::Right);
  showView = plat::makeView<plat::View>("showView", Rect(W - 160, top + 50, 150, 24));
  // The photo strip starts at the bottom of the body. Its real height is set per record in
  // setModels.
  imagesView = plat::makeView<plat::View>("imagesView", Rect(10, top + kBodyHeight, W - 20, kImagesHeight));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{varudazThemeLbl, addressLbl, starTimeLbl, textViewLabel,
                                                          surplusTimeLbl, statusBtn, statusLbl, showView, imagesView}) {
    content.addSubview(v);
  }
}

void ITOwnInviteCell::setModels(ITMyInviteInfoRef model) {
  models = std::move(model);
  // A null record returns here, so the row keeps whatever its previous use had set.
  if (!models) return;
  const auto& record = *models;
  const double W = plat::Screen::current().bounds().width();
  const double top = withPublisher_ ? kHeadHeight : 0;
  if (withPublisher_) {
    ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(record.user.portrait, 1),
                                  plat::Image::named("icon_user_man"), userImageView);
    userNameLbl->setText(record.user.userName.empty() ? "未设置" : record.user.userName);
    const std::string sex = record.user.getterNewSex();
    // The sex icon shows only for "男" or "女". An image is still assigned otherwise, but it stays
    // hidden.
    userSexImageView->setHidden(sex != "男" && sex != "女");
    userSexImageView->setImage(plat::Image::named(sex == "女" ? "icon_sex_famale" : "icon_sex_male"));
    // The old badges are removed first so that a reused row does not stack them.
    userCertificationView->removeAllSubviews();
    // The publisher's badges come from his own records, as on every other row that shows a person; the invitation's
    // own list is not his.
    userCertificationView->addSubview(ITauthenticationView::autheenticationWithPerson(record.user));
  }
  varudazThemeLbl->setText(record.inviteTitie);
  addressLbl->setText(placeText(record));
  starTimeLbl->setText(record.startTime.empty() ? "你来定" : ITTimeUtil::strToDate_v4(record.startTime));
  // A reused row drops the photos of its last use.
  imagesView->removeAllSubviews();
  // At most four photos are shown, whatever the record holds.
  const size_t shown = std::min<size_t>(record.inviteImages.size(), 4);
  // Four equal squares span W−20 with three 16-point gaps. At W 375 that gives (375−20−48)/4 =
  // 76.75.
  const double side = (W - 20 - 3 * 16) / 4;
  for (size_t k = 0; k < shown; ++k) {
    // Photo k starts at k·(side+16). The fourth photo at W 375 begins at 278.25 and ends at 355,
    // the strip's width.
    auto photo = plat::makeView<plat::ImageView>("inviteImage", Rect(k * (side + 16), 0, side, side));
    ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(record.inviteImages[k].imageName, 1),
                                  plat::Image::named("icon_default_down"), photo);
    imagesView->addSubview(photo);
  }
  const double photos = shown ? side : 0;
  imagesView->setHidden(shown == 0);
  imagesView->setFrame(Rect(10, top + kBodyHeight, W - 20, photos));
  // Row height is the head, plus the body, plus the photo side and a 10-point margin when any
  // photo shows. With a publisher and photos at W 375: 50+100+76.75+10 = 236.75. Without photos:
  // 150.
  height_ = top + kBodyHeight + (shown ? photos + 10 : 0);
  setFrame(Rect(0, 0, W, height_));
  setState();
}

void ITOwnInviteCell::setState() {
  // Called only from setModels after its null check, so models is set here.
  const auto& record = *models;
  // Drops the target of the row's previous use. Without this, a reused row would fire the old
  // action along with the new one.
  statusBtn->removeTarget(this, plat::kControlEventTouchUpInside);
  showView->removeAllSubviews();
  // The word comes from the list's status look, the record and the current user. When no word
  // applies, it is empty.
  const std::string text = statusText(statusView_, record, ITCommonUtil::getUserId()).value_or("");
  std::string_view status = record.status;
  std::string action;
  if (text == "评价") action = kEvaluate;
  // An accepted invitation always offers sign-in, even when the word would have been "评价".
  if (status == S::kAccepted) action = kAccepted;
  // Only these statuses show time left before the start.
  const bool counting =
      status == S::kAccepted || status == S::kAudit || status == S::kReleased || status == S::kSpecial;
  statusBtn->setHidden(action.empty());
  statusLbl->setHidden(!action.empty());
  if (!action.empty()) {
    statusBtn->setTitle(action == kEvaluate ? std::string("评价") : std::string("签到"));
    statusBtn->setBackgroundImage(
        plat::Image::named(action == kEvaluate ? "me_btn_invite_comment" : "me_btn_invite_sign"));
    // The button holds the row only weakly. The list is looked up at tap time, so a tap after
    // either is gone does nothing.
    auto weak = weakSelf<ITOwnInviteCell>();
    statusBtn->addTarget(
        [weak, action](plat::Control&) {
          auto cell = weak.lock();
          if (!cell) return;
          if (auto owner = cell->delegate.lock()) owner->ownInviteCellAction(*cell, action);
        },
        plat::kControlEventTouchUpInside, this);
  } else {
    // A word this client does not know must not claim a state: it reads as passed.
    statusLbl->setText(text.empty() ? "已过期" : text);
    // Statuses still waiting for the meeting read in blue; every other word reads in grey.
    const bool waiting = status == S::kAudit || status == S::kReleased || status == S::kSpecial;
    statusLbl->setTextColor(waiting ? blue() : grey());
    if (text == "已完成") {
      // Finished rows show the grade from the record's user score, right-aligned in showView.
      if (auto grade = ITgradedView::gradeView(record.user.userScore, true)) {
        const auto frame = grade->frame();
        grade->setFrame(Rect(showView->bounds().width() - frame.width(), 0, frame.width(), frame.height()));
        showView->addSubview(grade);
      }
    }
  }
  // strToDate_v5 of the start time gives the remaining time. The label and its "距开始" caption hide
  // when that text is empty or "0分钟".
  const std::string left = counting ? ITTimeUtil::strToDate_v5(record.startTime) : std::string();
  const bool leftShown = !left.empty() && left != "0分钟";
  surplusTimeLbl->setText(left);
  surplusTimeLbl->setHidden(!leftShown);
  textViewLabel->setHidden(!leftShown);
}

// The user id is read once here, and every later fetch uses it as the list's owner.
ITOwnInviteListController::ITOwnInviteListController(Look look) : look_(look) { userId = ITCommonUtil::getUserId(); }

void ITOwnInviteListController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITOwnInviteListController>();
  auto& root = *view();
  const double W = root.bounds().width();
  searchView = plat::makeView<plat::View>("searchView", Rect(0, 0, W, kSearchHeight));
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 16, kSearchHeight - 8));
  // Both delegate links are weak, so the bar does not keep the page alive.
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITOwnInviteListController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITOwnInviteListController>(me)));
  // Both own lists match their keyword against the invitations' themes only, never a person's name or number.
  searchBar->setPlaceholder(plat::localized("view_search_invite_theme"));
  searchView->addSubview(searchBar);
  // The table fills the page below the search strip.
  tableView =
      plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kSearchHeight, W, root.bounds().height() - kSearchHeight));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  // The list follows the page's area whenever it changes, so that its last row (the newest invitation) never stays
  // beneath the screen's edge with its time cut off.
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root.addSubview(searchView);
  root.addSubview(tableView);
  // The empty/error view covers the table and resizes with it; the pager decides when it shows.
  emptyAndErrorView = ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named(look_.emptyImage), look_.emptyKey);
  emptyAndErrorView->setFrame(tableView->bounds());
  emptyAndErrorView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  tableView->addSubview(emptyAndErrorView);
  pager = core::ListPager<ITMyInviteInfoResp, ITMyInviteInfoRef>::make(self(), tableView, emptyAndErrorView);
  // Only values go to the background: the page itself is read on the main thread alone.
  pager->request = [this](int page) {
    return [list = self<ITOwnInviteListController>(), owner = userId, keyword = searchBar->text(), page] {
      return list->fetch(owner, keyword, page);
    };
  };
  // Rows share their records with the pages they open, which may change them.
  pager->shape = [](const std::vector<ITMyInviteInfo>& records) {
    std::vector<ITMyInviteInfoRef> rows;
    // Each record is copied into a separate shared object, so rows never share one record with
    // each other.
    for (const auto& record : records) rows.push_back(std::make_shared<ITMyInviteInfo>(record));
    return rows;
  };
  pager->emptyLook = [look = look_](core::PageLoad load) {
    // A search with no results gets its own image and wording; every other load uses the list's
    // look.
    if (load == core::PageLoad::Search) return core::EmptyLook{"pro_icon_info_tooltip", "tips_search_emtpy", 0};
    return core::EmptyLook{look.emptyImage, look.emptyKey, 0};
  };
  // After a failed search, the retry repeats it with the retry flag set.
  pager->onSearchRetry = [this] { searchLoadData(true); };
  pager->reload();
}

void ITOwnInviteListController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // A row index is remembered only by push, so a plain appearance reloads nothing.
  if (!cellIndexPath_) return;
  // The page that was open may have changed the shared record.
  if (recordAt(*cellIndexPath_)) tableView->reloadRows({*cellIndexPath_}, plat::TableViewRowAnimation::None);
  cellIndexPath_.reset();
}

void ITOwnInviteListController::searchLoadData(bool retry) {
  // When userText finds no usable keyword, only a reminder toast shows and nothing is searched.
  if (!ITServiceCall::userText(searchBar->text())) {
    return ITUIToastUtil::showRemindToastRes("tips_please_input_keywords", view().get());
  }
  view()->endEditing(true);
  // Every search starts again at page 1.
  pager->search(1, retry);
}

void ITOwnInviteListController::searchButtonClicked(ITSearchBar&) { searchLoadData(false); }

bool ITOwnInviteListController::shouldReturn(plat::TextField&) {
  searchLoadData(false);
  return true;
}

void ITOwnInviteListController::searchBarTextChangeAction(ITSearchBar& bar) {
  // Typing changes nothing until a search. Only an emptied bar brings back the full list.
  if (!bar.text().empty()) return;
  view()->endEditing(true);
  pager->reload();
  emptyAndErrorView->hiddenAllView();
}

ITMyInviteInfoRef ITOwnInviteListController::recordAt(plat::IndexPath path) const {
  // Null when the index holds no record, for example after the list shrank.
  const auto* record = tableView->index<ITMyInviteInfoRef>(path);
  return record ? *record : nullptr;
}

std::shared_ptr<plat::TableViewCell> ITOwnInviteListController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                      plat::IndexPath path) {
  auto cell = dequeueCell(table);
  // The row keeps its index and a weak link to the list, so its button reports back to the right
  // place.
  cell->indexPath = path;
  cell->delegate = weakSelf<ITOwnInviteListController>();
  cell->setModels(recordAt(path));
  return cell;
}

double ITOwnInviteListController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // The height comes from filling a spare row with the record, so it follows the same layout rules
  // as the shown row.
  auto cell = dequeueCell(table);
  cell->setModels(recordAt(path));
  return cell->height();
}

void ITOwnInviteListController::push(std::shared_ptr<plat::ViewController> page, plat::IndexPath path) {
  // Remembered so that viewWillAppear can reload this row when the pushed page closes.
  cellIndexPath_ = path;
  if (auto* nav = navigationController()) nav->pushViewController(std::move(page), true);
}

void ITOwnInviteListController::didSelectRowAtIndexPath(ITBaseTableView&, plat::IndexPath path) {
  if (auto record = recordAt(path)) push(pageForRecord(record), path);
}

void ITOwnInviteListController::ownInviteCellAction(ITOwnInviteCell& cell, const std::string& status) {
  auto record = cell.models;
  // A row without a record does nothing when its button is tapped.
  if (!record) return;
  if (status == kEvaluate) {
    auto entrance = ITevaluateEntranceViewController::initWithInviteInfo(record);
    entrance->setEvaluateType(1);
    return push(entrance, cell.indexPath);
  }
  if (status == kAccepted) push(ITMySignViewController::initWithInviteInfo(record), cell.indexPath);
}

bool ITOwnInviteListController::canEditRowAtIndexPath(ITBaseTableView&, plat::IndexPath path) {
  auto record = recordAt(path);
  // Only invitations that S::isClosed reports as closed can be swiped away.
  return record && S::isClosed(record->status);
}

plat::TableViewCellEditingStyle ITOwnInviteListController::editingStyleForRowAtIndexPath(ITBaseTableView& table,
                                                                                         plat::IndexPath path) {
  return canEditRowAtIndexPath(table, path) ? plat::TableViewCellEditingStyle::Delete
                                            : plat::TableViewCellEditingStyle::None;
}

void ITOwnInviteListController::commitEditingStyle(ITBaseTableView&, plat::TableViewCellEditingStyle style,
                                                   plat::IndexPath path) {
  auto record = recordAt(path);
  if (style != plat::TableViewCellEditingStyle::Delete || !record) return;
  showLoading();
  // The row goes only once the server accepted; the list may have changed meanwhile, so the record finds it.
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = record->inviteID] { return ITInvitationService::deleteInviteWithinviteId(inviteId); },
      whileShown<ITOwnInviteListController>([record](const auto& me, ITBaseResponse reply) {
        me->dismissLoading();
        // On failure the server's message shows and the row stays.
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.msg, me->view().get());
        const auto* rows = me->tableView->template rows<ITMyInviteInfoRef>();
        if (!rows) return;
        // The row is found by identity of the shared record. If it is already gone, nothing is
        // removed.
        const auto at = std::find(rows->begin(), rows->end(), record);
        if (at != rows->end()) me->tableView->remove(static_cast<size_t>(at - rows->begin()));
      }));
}
