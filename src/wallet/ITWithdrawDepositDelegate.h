#pragma once
// What the withdrawal page tells the wallet. Main thread only.

class ITWithdrawDepositDelegate {
 public:
  virtual ~ITWithdrawDepositDelegate() = default;
  virtual void withdrawDepositSuccess() = 0;
};
