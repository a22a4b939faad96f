#pragma once
// What the scanner tells the page that opened it. Main thread only.

class ITScanCodedelegate {
 public:
  virtual ~ITScanCodedelegate() = default;
  // A code was read with goBack set and a scan type other than 1.
  virtual void scanCodeOperateSucceed() = 0;
  // A code was read with goBack set and scan type 1; sent only when the delegate answers it.
  virtual void scanCodeEndSignOperateSucceed() {}
  virtual bool hasScanCodeEndSignOperateSucceed() const { return false; }
  // Never sent.
  virtual void scanCodeOperateFail() {}
};
