/*
 * Loads the logged-in user's saved invitation requirements, shows them in a full-page requirement
 * picker, and saves the picker's selection back. viewDidLoad fetches on a background task and only
 * then creates the picker and stores it in requeirView. publishInvitaion is the picker's confirm,
 * coming back through the invitation delegate; it reads the picker's demand string and sends it.
 * Each reply hides the loading view and shows either the server's error toast or the save's
 * success toast.
 */
#include "invitations/ITVarudazConditionViewController.h"

#include "core/ITCommonUtil.h"
#include "core/ITUIToastUtil.h"
#include "invitations/ITIRequirementView.h"
#include "net/ITAsynTaskExcutor.h"
#include "profiles/ITMeService.h"

std::shared_ptr<ITVarudazConditionViewController> ITVarudazConditionViewController::initWithUser(
    std::optional<ITUser> user) {
  auto page = std::make_shared<ITVarudazConditionViewController>();
  page->setTitle("邀约条件");
  page->userInfo = std::move(user);
  return page;
}

void ITVarudazConditionViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // The id is read here and copied into the task, so the request uses the id current when the page
  // loaded.
  const std::string userId = ITCommonUtil::getUserId();
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [userId] { return ITMeService::getVarudaZequirementWithUserId(userId); },
      whileShown<ITVarudazConditionViewController>([](const auto& page, ITRequirementsResp reply) {
        page->dismissLoading();
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
        }
        auto picker = ITIRequirementView::initCustomView();
        picker->setFrame(plat::Rect(0, 0, page->view()->bounds().width(), page->view()->bounds().height()));
        // The page is handed over weakly, so the picker does not keep it alive; the picker's
        // confirm arrives as publishInvitaion.
        picker->invitaionDelegate = std::weak_ptr<ITIInvitationDelegate>(page);
        picker->setBtnTitle(std::nullopt);
        picker->foldViewBool = true;
        picker->requirementArray = reply.result.list;
        page->requeirView = picker;
        page->view()->addSubview(picker);
      }));
}

void ITVarudazConditionViewController::publishInvitaion() {
  // Until the fetch succeeds there is no picker, so a confirm does nothing.
  if (!requeirView) return;
  const std::string userId = ITCommonUtil::getUserId();
  const std::string demand = requeirView->getRequirement();
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [userId, demand] { return ITMeService::saveVarudaZequirementWithUserId(userId, demand); },
      whileShown<ITVarudazConditionViewController>([](const auto& page, ITBaseResponse reply) {
        page->dismissLoading();
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
        }
        ITUIToastUtil::showCompleteToastRes("tips_save_requirement_success", page->view().get());
      }));
}
