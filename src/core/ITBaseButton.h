#pragma once
// A button that carries a payload for its page (an identifier, a model object, a flag), so one action handler can
// serve many buttons. Main thread only.

#include <any>
#include <string>

#include "platform/ui/Button.h"

class ITBaseButton : public plat::Button {
 public:
  using plat::Button::Button;

  std::string indicate;
  std::string btnID;
  std::any obj;
  bool isContentRect = false;
  std::string type;
};
