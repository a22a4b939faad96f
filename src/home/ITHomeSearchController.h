#pragma once
// A stand-in for the home search page until it is built: the hub's search field opens it with the typed keyword,
// which it keeps and shows nothing more. Main thread only.

#include <string>

#include "core/ITBaseViewController.h"

class ITHomeSearchController : public ITBaseViewController {
 public:
  ITHomeSearchController() { setTitle("搜索"); }
  std::string keyword;
};
