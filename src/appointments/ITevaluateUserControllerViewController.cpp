/*
 * Configures the shared evaluation form for a person, names its views for outside use, sends the
 * save through the invite message service and tells the opener afterwards.
 */
#include "appointments/ITevaluateUserControllerViewController.h"

#include "invitations/ITInviteMessageService.h"

ITevaluateUserControllerViewController::ITevaluateUserControllerViewController()
    : ITevaluateFormController("评价TA", {"compositeLabel", "compositeView", "textView"},
                               {{{"态度", "attitudeLabel", "attitudeView"},
                                 {"守时", "punctualityLabel", "punctualityView"},
                                 {"内容", "contentLabel", "contentView"}}}) {}

void ITevaluateUserControllerViewController::viewDidLoad() {
  // The aliases below are copied after the base's viewDidLoad, so they share whatever views it
  // left in the common fields; holders[0] is the composite.
  ITevaluateFormController::viewDidLoad();
  compositeRate = formCompositeRate;
  compositeLabel = formCompositeLabel;
  attitudeLabel = dimensionLabels[0];
  punctualityLabel = dimensionLabels[1];
  contentLabel = dimensionLabels[2];
  compositeView = holders[0];
  attitudeView = holders[1];
  punctualityView = holders[2];
  contentView = holders[3];
  textView = formTextView;
}

std::function<ITBaseResponse()> ITevaluateUserControllerViewController::saveTask(const Text& content,
                                                                                 const Scores& scores,
                                                                                 const std::string& isCryptonym) const {
  // Copies the invitation and parent ids, so the background task holds no reference to the
  // controller.
  return [content, scores, isCryptonym, inviteId = inviteId, parentId = parentId] {
    return ITInviteMessageService::saveCommentUserWithinviteId(inviteId, "", content, scores.first, scores.second,
                                                               scores.third, scores.composite, isCryptonym, parentId);
  };
}

void ITevaluateUserControllerViewController::saved() {
  // Nothing is told if the opener has already gone.
  if (auto opener = evaluateUserDelegate.lock()) opener->userEvaluateOperate();
}
