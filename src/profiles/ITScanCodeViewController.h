#pragma once
// The QR-code scanner, a stand-in until the profile pages come: "拍照识别" reads the code in the camera's next
// picture (zxing-cpp), and a text typed into its field stands for a code held before the camera, so tests and the
// simulator can script a scan. A read code's text replaces the caller's string; with goBack the page then tells its
// delegate and pops, otherwise it opens the profile of the read user id. Leaving without a read changes nothing.
// Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"

namespace plat {
class Button;
class TextField;
}  // namespace plat

class ITScanCodedelegate {
 public:
  virtual ~ITScanCodedelegate() = default;
  virtual void scanCodeDidRead(const std::string& /*text*/) {}
};

class ITScanCodeViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITScanCodeViewController> initWithResult(std::shared_ptr<std::string> result);
  void setGoBack(bool value) { goBack = value; }

  void viewDidLoad() override;
  void shootClick();
  void scanTextClick();

  std::shared_ptr<std::string> result;
  bool goBack = false;
  std::weak_ptr<ITScanCodedelegate> delegate;

  std::shared_ptr<plat::Button> shootBtn;
  std::shared_ptr<plat::TextField> scanText;
  std::shared_ptr<plat::Button> scanTextBtn;

 private:
  void didRead(const std::string& text);
};
