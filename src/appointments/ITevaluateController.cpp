/*
 * Specialises the evaluation form for the venue. It names the three dimensions, copies the base
 * class's controls into its own fields once they exist, and saves through the site comment call.
 */
#include "appointments/ITevaluateController.h"

#include "invitations/ITInviteMessageService.h"

ITevaluateController::ITevaluateController()
    : ITevaluateFormController("评价地点", {"sitecompositeLabel", "sitecompositeView", "sitetextView"},
                               {{{"服务", "siteserveLabel", "siteserveView"},
                                 {"环境", "siteenvironmentLabel", "siteenvironmentView"},
                                 {"交通", "sitetrafficLabel", "sitetrafficView"}}}) {}

void ITevaluateController::viewDidLoad() {
  ITevaluateFormController::viewDidLoad();
  // Runs after the base viewDidLoad, because that is where the holders and labels are made;
  // holders[0] is the composite and holders 1 to 3 follow the dimension order.
  sitecompositeRate = formCompositeRate;
  sitecompositeLabel = formCompositeLabel;
  siteserveLabel = dimensionLabels[0];
  siteenvironmentLabel = dimensionLabels[1];
  sitetrafficLabel = dimensionLabels[2];
  sitecompositeView = holders[0];
  siteserveView = holders[1];
  siteenvironmentView = holders[2];
  sitetrafficView = holders[3];
  sitetextView = formTextView;
}

std::function<ITBaseResponse()> ITevaluateController::saveTask(const Text& content, const Scores& scores,
                                                               const std::string& isCryptonym) const {
  // The ids are copied into the task, so it sends the values set before the save began.
  return [content, scores, isCryptonym, inviteId = inviteId, sellerId = sellerId] {
    return ITInviteMessageService::saveCommentSiteWithinviteId(inviteId, "", content, scores.first, scores.second,
                                                               scores.third, scores.composite, sellerId, isCryptonym);
  };
}
