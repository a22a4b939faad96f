#pragma once
// The requirement picker as far as the attendable list's filter screen needs it, a stand-in until the publish
// wizard's picker comes: the four groups' option buttons titled with their labels (sex a single choice, the others
// several), the selection in choice order, and the confirm button, which tells the owner. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "invitations/ITIInvitationDelegate.h"
#include "invitations/ITRequirements.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
}

class ITIRequirementView : public plat::View {
 public:
  using plat::View::View;
  static std::shared_ptr<ITIRequirementView> initCustomView();
  // An empty text gives "确定".
  void setBtnTitle(const std::string& title);
  std::vector<ITRequirements>& getRequirementArray() { return requirementModelArray; }
  void requirementBtnSender();

  std::vector<ITRequirements> requirementModelArray;
  std::weak_ptr<ITIInvitationDelegate> invitaionDelegate;
  bool foldViewBool = false;
  std::shared_ptr<plat::Button> sendRequirementBtn;

 private:
  void build();
  void optionTapped(plat::Button& button, const std::string& type, const std::string& id);
  std::vector<std::shared_ptr<plat::Button>> options_;
};
