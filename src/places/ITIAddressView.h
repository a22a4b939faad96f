#pragma once
// The publish wizard's place and payer page: the first two of the nearby merchants the wizard hands in, each a
// shop-info row whose select button chooses it (again: undoes it), a button to the full meeting-place picker, a
// merchant's details by a tap on its row, and who pays. The chosen merchant is marked in the merchant records
// ("1" in selectBools), also in the list the wizard handed in, so the wizard and the picker see it. Two sets of
// controls: one for an invitation to one person (payer "AA制", "我请客", "TA请客"), one for several people and salons
// ("AA制", "我请客"). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "invitations/ITIInvitationDelegate.h"
#include "invitations/ITMyInviteInfo.h"
#include "places/ITNearbyShops.h"
#include "places/ITShopsInfoView.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class Label;
}  // namespace plat

// Every operation optional.
class ITIAddressViewDelegate {
 public:
  virtual ~ITIAddressViewDelegate() = default;
  virtual void itIAddressViewDelegateOtherShopInfo() {}
  virtual void itIAddressViewDelegateReloadShopInfoWhereFail() {}
  virtual void itIAddressViewDelegatecheckShop(const ITNearbyShops& /*merchant*/) {}
};

class ITIAddressView : public plat::View, public ITShopsInfoViewDelegate {
 public:
  static constexpr int kSelectTagBase = 8000;

  static std::shared_ptr<ITIAddressView> initCustomView();
  static std::shared_ptr<ITIAddressView> init() { return initCustomView(); }

  void startLoadShops();
  void stopLoadShops();
  void reloadFai(bool failed);
  // Rows for the first two merchants of the list; an empty list shows the reload button.
  void setModels(const ITNearbyShopsList& merchants);
  void hideconsumptionType();
  void showNextBtnView(bool several);
  void setAboutTA(bool aboutTA);
  void setEditAddressViewWithModel(ITMyInviteInfo* invitation);
  std::shared_ptr<plat::Button> getSelectBtn() const { return aurentSelectBtn; }
  // Takes the marked merchant as the chosen one; without any, a remind toast and NO.
  bool examineShopInfo();

  bool getterSelectShops() const { return selectShops; }
  const std::optional<ITNearbyShops>& getterShopsInfo() const { return shopsInfo; }
  const std::string& getterConsumptioType() const { return consumptioType; }

  // Actions.
  void otherShopInfoBtnSender();
  void reloadBtnSender();
  void addressNextBtnSender();
  void addressByTABtnSender();
  void consumTypeTouchUpInside(plat::Button& button);

  void itshopsInfoViewDelegateSelectShop(plat::Button& button) override;
  void itshopsInfoViewDelegateShopsInfoViewRecognizer(const ITNearbyShops& merchant) override;

  std::vector<ITNearbyShops> models;
  std::optional<ITNearbyShops> shopsInfo;
  bool selectShops = false;
  std::string consumptioType;
  bool aboutTA = false;
  ITMyInviteInfo* inviteModel = nullptr;  // the edited invitation, owned by the wizard
  std::shared_ptr<plat::Button> aurentSelectBtn;
  std::weak_ptr<ITIAddressViewDelegate> delegate;
  std::weak_ptr<ITIInvitationDelegate> invitaionDelegate;

  std::shared_ptr<plat::View> merchantsListView, consumptionTypeView, btnView, btn2View, typeBtnView, typeBtnView2;
  std::shared_ptr<plat::Button> otherShopInfoBtn, reloadBtn, nextBtn, nextBtn2;
  std::shared_ptr<plat::Label> loadingLbl;

 private:
  void build();
  void goOn();
  // Writes a merchant's mark into the list the owner handed in, so that the owner and the picker see it.
  void markInSource(const std::string& sellerId, const std::string& mark);
  std::optional<size_t> indexOfButton(const plat::Button& button) const;
  void tapPayer(plat::View& set, const std::string& title);
  void layoutSets();

  ITNearbyShopsList source_;
  std::vector<std::shared_ptr<ITShopsInfoView>> rows_;
  bool payerHidden_ = false;
};
