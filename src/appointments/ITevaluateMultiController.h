#pragma once
// Whom a publisher of an invitation for several people evaluates: the applicants, searchable and paged, each with
// its own evaluate button, and a choosing mode in which several open ones are chosen and evaluated with one form
// (their ids joined by ";"). After a successful save the list reloads and the choice is emptied, so nobody is
// evaluated twice. Main thread only.

#include <string>

#include "appointments/ITevaluateUserDelegate.h"
#include "appointments/MultiEvaluateController.h"

class ITevaluateMultiController : public appointments::MultiEvaluateController, public ITevaluateUserDelegate {
 public:
  void userEvaluateOperate() override;
  // Opens the evaluation form for the ids (a user evaluation only).
  void evaluateWithIds(const std::string& ids) override;

  std::string evaluatetype;
  int evaluateType = 0;

 protected:
  core::ListPager<ITinviteApplyforResponse>::Task peopleRequest(const std::string& keyword, int page) const override;
};
