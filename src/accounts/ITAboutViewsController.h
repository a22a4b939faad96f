#pragma once
// The page "关于我们": one text about the service and the version of the client. Main thread only.

#include <memory>

#include "core/ITBaseViewController.h"

namespace plat {
class Label;
}

class ITAboutViewsController : public ITBaseViewController {
 public:
  ITAboutViewsController();
  void viewDidLoad() override;

  std::shared_ptr<plat::Label> txtView, versionLbl;
};
