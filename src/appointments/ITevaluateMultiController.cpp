/*
 * Supplies the paged applicant request and opens the person evaluation form for chosen ids, then
 * hears back through the user-evaluation delegate once a save succeeds.
 */
#include "appointments/ITevaluateMultiController.h"

#include "appointments/ITevaluateUserControllerViewController.h"
#include "core/ITUIToastUtil.h"
#include "invitations/ITInviteMessageService.h"
#include "platform/ui/NavigationController.h"

core::ListPager<ITinviteApplyforResponse>::Task ITevaluateMultiController::peopleRequest(const std::string& keyword,
                                                                                         int page) const {
  // Captures the invitation id by value, so the running task never touches the controller.
  return [inviteId = inviteId, keyword, page] {
    return ITInviteMessageService::getKeepAnAppointmentWithinviteId(inviteId, keyword, kPageSize, page);
  };
}

void ITevaluateMultiController::evaluateWithIds(const std::string& ids) {
  if (evaluatetype != "user") return;
  // Nothing chosen: a reminder toast instead of a form.
  if (ids.empty()) return ITUIToastUtil::showRemindToastRes("tips_empty_selected_data", view().get());
  auto form = std::make_shared<ITevaluateUserControllerViewController>();
  // The same joined ids fill userId and parentId; the form sends only parentId.
  form->userId = ids;
  form->parentId = ids;
  form->inviteId = inviteId;
  form->evaluateType = evaluateType;
  form->evaluateUserDelegate = weakSelf<ITevaluateMultiController>();
  if (auto* nav = navigationController()) nav->pushViewController(form, true);
}

void ITevaluateMultiController::userEvaluateOperate() { evaluated(); }
