#pragma once
// What the new-card page tells its opener. Main thread only.

class ITAddthebankDelegate {
 public:
  virtual ~ITAddthebankDelegate() = default;
  virtual void addthebankSuccess() = 0;
};
