#pragma once
// What the first-start guide tells its opener when it goes. Main thread only.

class ITGuideDelegate {
 public:
  virtual ~ITGuideDelegate() = default;
  virtual void ITGuidedidDismiss() {}
};
