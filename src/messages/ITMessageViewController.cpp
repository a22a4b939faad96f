#include "messages/ITMessageViewController.h"

void ITMessageViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  refreshFlag = false;
}
