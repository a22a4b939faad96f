#pragma once
// The publish wizard: a strip of tabs over the step pages (theme, time, place, requirements) side by side in a
// paged area that only the wizard scrolls. It decides when the user may move on, loads the nearby merchants for the
// place page, and on publishing gathers the pages' values, sends one operation of the invitation service and opens
// the result's page. Four modes by initialiser: a new invitation (made plainly, or `init`), a direct invitation of
// one user (no requirement step; the place step publishes), an edit of a published one, a salon (no theme step).
// Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ITBaseViewController.h"
#include "invitations/ITIInvitationDelegate.h"
#include "invitations/ITThemeView.h"
#include "invitations/ITkeepanappointmentDetailsResult.h"
#include "places/ITIAddressView.h"
#include "platform/ui/ScrollView.h"

namespace plat {
class Button;
}
class ITITimeView;
class ITIRequirementView;

class ITIInvitationViewController : public ITBaseViewController,
                                    public ITIInvitationDelegate,
                                    public ITThemeViewDelegate,
                                    public ITIAddressViewDelegate,
                                    public plat::ScrollViewDelegate {
 public:
  ITIInvitationViewController();

  static std::shared_ptr<ITIInvitationViewController> init() { return std::make_shared<ITIInvitationViewController>(); }
  static std::shared_ptr<ITIInvitationViewController> initWithUserId(const std::string& userId) {
    auto page = std::make_shared<ITIInvitationViewController>();
    page->inviteType = 4;
    page->TAuserId = userId;
    page->setTitle("约TA");
    return page;
  }
  static std::shared_ptr<ITIInvitationViewController> initWithEditInviteModel(
      std::shared_ptr<ITkeepanappointmentDetailsResult> model) {
    auto page = std::make_shared<ITIInvitationViewController>();
    page->inviteType = 3;
    page->inviteEditModel = std::move(model);
    page->setTitle("编辑邀约");
    return page;
  }
  static std::shared_ptr<ITIInvitationViewController> initSaLonWithauctionTime(bool auctionTime) {
    auto page = std::make_shared<ITIInvitationViewController>();
    page->inviteType = 0;
    page->auctionTime = auctionTime;
    page->setTitle("发布活动");
    return page;
  }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // The steps.
  void nextPager() override;
  void prePager() override;
  void setCurrentPager(int index) override;
  void publishInvitaion() override;
  bool hasNextPager() const override { return true; }
  void leftBtnSender();
  void rightBtnSender();
  void itemBtnEventTouchUpInside(plat::Button& tab);
  void editSave();
  void scrollViewDidEndScrollingAnimation(plat::ScrollView& sv) override;

  // The theme page's and the place page's calls.
  void itIThemeViewDelegateChangeVarudazNumber() override;
  void showLoadingView() override;
  void dismissLoadingView() override;
  void itIAddressViewDelegateOtherShopInfo() override;
  void itIAddressViewDelegateReloadShopInfoWhereFail() override;
  void itIAddressViewDelegatecheckShop(const ITNearbyShops& merchant) override;

  // Every mode but the direct one.
  bool judgeAboutTA() const;
  bool examineTheme();
  void addToastToView(const std::string& key);
  void loadAddress();
  void saveInvite();
  void inviteEditassignment();
  bool isSalon() const { return inviteType == 0; }
  int stepCount() const { return static_cast<int>(menuArray.size()); }

  int inviteType = 2;  // 2 new, 4 direct, 3 edit, 0 salon
  std::string TAuserId;
  std::shared_ptr<ITkeepanappointmentDetailsResult> inviteEditModel;
  bool auctionTime = false;

  std::string inviteTypeStatus;
  // The tabs: "ITEMNAME" (title) and "ITEMTAGEVALUE" (tag), in step order.
  std::vector<std::pair<std::string, std::string>> menuArray;
  int currentIndex = 0, oldIndex = 0;
  bool isScrolling = false;
  double itemWidths = 0;
  bool selectLoadShopsInfo = false;
  bool isNooperation = false;
  ITNearbyShopsList currentShopsArray, currentSelectShopsArray;

  std::shared_ptr<ITThemeView> themeView;
  std::shared_ptr<ITITimeView> timeView;
  std::shared_ptr<ITIAddressView> addressView;
  std::shared_ptr<ITIRequirementView> requeirView;
  std::shared_ptr<plat::ScrollView> menuScrollView, infoScrollView;
  std::shared_ptr<plat::Button> leftBtn, rightBtn;

 private:
  void initData();
  void initMenuView();
  void initInfoView();
  int firstTag() const;
  plat::Button* tabForStep(int step) const;
  void showArrows(int step);

  std::vector<std::shared_ptr<plat::Button>> tabs_;
  bool built_ = false;
  uint64_t pendingLoad_ = 0;  // the delayed merchant load that a newer one cancels
};
