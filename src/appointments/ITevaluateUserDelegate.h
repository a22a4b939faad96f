#pragma once
// What the evaluation of one person tells its opener. Main thread only.

// Told after a successful save, so the opener can reload whom is left to evaluate.
class ITevaluateUserDelegate {
 public:
  virtual ~ITevaluateUserDelegate() = default;
  virtual void userEvaluateOperate() {}
};
