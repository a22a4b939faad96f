#pragma once
// The organiser's editor of a salon's theme: the field shows the theme, the submit sends the cleaned text with the
// salon's other values, and the details page hears the new theme once the server took it. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "invitations/ITMyInviteInfo.h"
#include "salons/ITEditInviteTextDelegate.h"

namespace plat {
class Button;
class TextField;
}  // namespace plat

class ITeditSalonDetailsViewController : public ITBaseViewController {
 public:
  // The longest theme, as the publish wizard's.
  static constexpr int kMostThemeLength = 30;

  ITeditSalonDetailsViewController();

  void setModel(ITMyInviteInfo record) { model = std::move(record); }
  void setDelegate(std::weak_ptr<ITEditInviteTextDelegate> d) { delegate = std::move(d); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void submit();

  ITMyInviteInfo model;
  std::weak_ptr<ITEditInviteTextDelegate> delegate;
  std::shared_ptr<plat::TextField> themeText;
  std::shared_ptr<plat::Button> submitBtn;
};
