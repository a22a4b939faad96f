#pragma once
// Which of the viewer's evaluations of an invitation are still open. A plain value; any thread.

#include "net/ITBaseModel.h"

struct ITjudgeIsEvaluateResult : ITBaseModel {
  bool isEvaluateUser = false;    // the person (or persons) still to evaluate
  bool isEvaluateSeller = false;  // the venue still to evaluate

  static const ITModelTable& table();
};
