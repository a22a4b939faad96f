#pragma once
// What the top-up page tells the wallet. Main thread only.

class ITTopUpDelegate {
 public:
  virtual ~ITTopUpDelegate() = default;
  virtual void topUpSuccess() = 0;
};
