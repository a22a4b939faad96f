/*
 * Shows two tap areas, one for the venue and one for the other person, each with a mark that turns
 * to done. Every time the page appears, it asks the server for the record's evaluation state and
 * selects the marks the reply reports. When both marks are set, it writes both-evaluated back into
 * the shared record, and only after that installs the back button. A tap on an area whose mark is
 * unset pushes the matching form, carrying the invite id, seller or people ids and evaluateType.
 */
#include "appointments/ITevaluateEntranceViewController.h"

#include "appointments/ITevaluateController.h"
#include "appointments/ITevaluateMultiController.h"
#include "appointments/ITevaluateUserControllerViewController.h"
#include "core/ITCommonUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITInviteVocabulary.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using plat::Rect;

std::shared_ptr<ITevaluateEntranceViewController> ITevaluateEntranceViewController::initWithInviteInfo(
    ITMyInviteInfoRef info) {
  auto page = std::make_shared<ITevaluateEntranceViewController>();
  page->inviteInfo = std::move(info);
  return page;
}

ITevaluateEntranceViewController::ITevaluateEntranceViewController() { setTitle("评价"); }

void ITevaluateEntranceViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::rgb(241, 241, 241));
  const double W = root.bounds().width();
  auto weak = weakSelf<ITevaluateEntranceViewController>();
  // One area per evaluation: a caption and a done mark that reads "已评价" once selected.
  auto area = [&](const char* areaName, const char* labelName, const char* buttonName, const std::string& caption,
                  double y, void (ITevaluateEntranceViewController::*action)()) {
    auto holder = plat::makeView<plat::View>(areaName, Rect(0, y, W, 50));
    holder->setBackgroundColor(plat::Color::whiteColor());
    auto label = plat::makeView<plat::Label>(labelName, Rect(15, 13, W - 130, 24));
    label->setText(caption);
    auto mark = plat::makeView<plat::Button>(buttonName, Rect(W - 100, 10, 90, 30));
    mark->setTitle(std::string("去评价"), plat::kControlStateNormal);
    mark->setTitle(std::string("已评价"), plat::kControlStateSelected);
    mark->setTitleColor(plat::Color::rgb(253, 121, 75));
    // The mark shows the state; the whole area takes the tap.
    mark->setUserInteractionEnabled(false);
    holder->addSubview(label);
    holder->addSubview(mark);
    // The recognizer holds the page weakly and calls it through the member pointer, so once the
    // page is gone a tap does nothing.
    holder->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak, action](plat::GestureRecognizer&) {
      if (auto page = weak.lock()) ((*page).*action)();
    }));
    root.addSubview(holder);
    return std::make_tuple(holder, label, mark);
  };
  std::tie(signAddressView, addressLbl, addressBtn) = area(
      "signAddressView", "addressLbl", "addressBtn", "评价见面地点", 20, &ITevaluateEntranceViewController::addressTap);
  std::tie(signTAView, TALbl, TABtn) =
      area("signTAView", "TALbl", "TABtn", "评价TA", 80, &ITevaluateEntranceViewController::personTap);
}

void ITevaluateEntranceViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // Without a record there is nothing to ask, and no back button is set here.
  if (!inviteInfo) return;
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteInfo->inviteID, userId = ITCommonUtil::getUserId()] {
        return ITInviteMessageService::getjudgeIsEvaluateWithinviteId(inviteId, userId);
      },
      whileShown<ITevaluateEntranceViewController>([](const auto& me, ITjudgeIsEvaluateResponse reply) {
        me->dismissLoading();
        // A failed reply leaves both marks and the navigation bar as they were.
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastForCode(reply.code, me->view().get());
        // A false flag selects a mark, and a true one clears nothing, so marks set on an earlier
        // appearance stay set.
        if (!reply.result.isEvaluateSeller) me->addressBtn->setSelected(true);
        if (!reply.result.isEvaluateUser) me->TABtn->setSelected(true);
        // The check reads the marks rather than the reply, so it also counts a mark set on an
        // earlier appearance.
        if (me->addressBtn->isSelected() && me->TABtn->isSelected()) {
          applyWriteBack(*me->inviteInfo, ITInviteWriteBack::BothEvaluated);
        }
        me->navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
            me, &ITevaluateEntranceViewController::back, "icon_goback_normal", "icon_goback_highlight"));
      }));
}

void ITevaluateEntranceViewController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void ITevaluateEntranceViewController::addressTap() {
  // A done mark or a missing record makes the tap do nothing.
  if (addressBtn->isSelected() || !inviteInfo) return;
  auto form = std::make_shared<ITevaluateController>();
  form->sellerId = inviteInfo->sellerId;
  form->inviteId = inviteInfo->inviteID;
  form->evaluateType = evaluateType;
  // The form is pushed onto this page's navigation stack; without one, nothing opens.
  if (auto* nav = navigationController()) nav->pushViewController(form, true);
}

void ITevaluateEntranceViewController::personTap() {
  if (TABtn->isSelected() || !inviteInfo) return;
  auto* nav = navigationController();
  if (!nav) return;
  const auto& record = *inviteInfo;
  const bool published = record.userId == ITCommonUtil::getUserId();
  // Only a publisher whose inviteCount is some string other than 1 gets the people list. With 3 it
  // opens the list; with 1 it opens a single form for the applicant.
  if (published && record.inviteCount != "1") {
    auto list = std::make_shared<ITevaluateMultiController>();
    list->inviteId = record.inviteID;
    list->evaluatetype = "user";
    list->evaluateType = evaluateType;
    list->setTitle("评价TA");
    return nav->pushViewController(list, true);
  }
  auto form = std::make_shared<ITevaluateUserControllerViewController>();
  // userId is the publisher's in both cases; only parentId changes with who is viewing.
  form->userId = record.userId;
  // The other side: the applicant for the publisher, the publisher for everybody else; never the viewer himself.
  form->parentId = published ? record.anAppointments.applicant : record.userId;
  form->inviteId = record.inviteID;
  form->evaluateType = evaluateType;
  nav->pushViewController(form, true);
}
