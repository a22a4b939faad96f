#pragma once
// The wizard's theme step: what the invitation is about (one of four theme types), the theme text (at most 30
// characters), how many people may join (a wheel of 1 to 200 and "200+" in a panel that slides up) and up to four
// photos, picked through the photo tools and uploaded at once. The wizard reads the results through the getters when
// it publishes. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/ITLocalFlie.h"
#include "invitations/ITIInvitationDelegate.h"
#include "invitations/ITkeepanappointmentBaseModel.h"
#include "net/ITImage.h"
#include "net/ITImageResp.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "profiles/ITAddPhotoTools.h"

namespace plat {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace plat
class ITTextView;

// Every operation optional.
class ITThemeViewDelegate {
 public:
  virtual ~ITThemeViewDelegate() = default;
  virtual void itIThemeViewDelegateChangeVarudazNumber() {}
  virtual void showLoadingView() {}
  virtual void dismissLoadingView() {}
};

class ITThemeView : public plat::View,
                    public ITAddPhotoToolsDelegate,
                    public plat::PickerViewDataSource,
                    public plat::PickerViewDelegate,
                    public plat::TextViewDelegate,
                    public plat::ActionSheetDelegate {
 public:
  static constexpr int kMaxPhotos = 4;
  using SentPhoto = std::variant<ITImageResp, ITImage>;
  using ShownPhoto = std::variant<ITLocalFlie, ITImage>;

  static std::shared_ptr<ITThemeView> initCustomView();

  // Read by the wizard.
  const std::string& getThemeString() const { return themeString; }
  std::string getThemeTxtViewContent() const;
  // The head count as sent: "1" to "200", "-1" for "200+".
  std::string getinviteCount() const;
  // The photo ids joined by ";".
  std::string inviteViewImageids() const;
  // The theme text is neither blank nor the placeholder; else a remind toast and NO.
  bool examineTheme();
  void inviteViewHide();
  void setEditThemeViewWithModel(const ITkeepanappointmentBaseModel* model);

  // Actions.
  void nextPagerSender();
  void findInBusiness(plat::Button& button);
  void inviteCountOperation();
  void closeCountPanel();
  void showImageMax(int slot);
  // The photo browser's deletion of the photo at the index.
  void removePhotoAtIndex(size_t index);
  void drawPhotos();

  void itAddPhotoToolsDelegateSelectPohotDone(const std::vector<plat::CameraShot>& items) override;
  void itAddPhotoToolsDelegateCustomUpLoaderDidSuccessWithserverArray(
      const std::vector<ITImageResp>& serverArray, const std::vector<ITLocalFlie>& localityArray) override;
  void itAddPhotoToolsDelegateCustomUpLoaderDidFail() override;

  int numberOfComponentsInPickerView(plat::PickerView& picker) override;
  int numberOfRowsInComponent(plat::PickerView& picker, int component) override;
  std::string titleForRow(plat::PickerView& picker, int row, int component) override;
  void didSelectRow(plat::PickerView& picker, int row, int component) override;
  void didBeginEditing(plat::TextView& view) override;
  void clickedButtonAtIndex(plat::ActionSheet& sheet, int index) override;

  std::string themeString = "FindProject";
  std::string placeHolderStr = "输入主题";
  std::vector<std::string> pickerArray;
  std::vector<SentPhoto> photoSelectArray;
  std::vector<ShownPhoto> photoImageURLArray;
  std::vector<ITImage> serviceImageURLArray;
  std::shared_ptr<ITAddPhotoTools> addPhotoView;
  std::weak_ptr<ITIInvitationDelegate> invitaionDelegate;
  std::weak_ptr<ITThemeViewDelegate> delegate;

  std::shared_ptr<plat::ScrollView> themeScrollView;
  std::shared_ptr<ITTextView> themeTxtView;
  std::shared_ptr<plat::Label> inviteCountLabel;
  std::shared_ptr<plat::View> themeInviteView, contentView, countPanel, hidePickerView;
  std::shared_ptr<plat::PickerView> invitePickerView;
  std::shared_ptr<plat::Button> topBtn, nextPagerBtn;
  std::vector<std::shared_ptr<plat::ImageView>> photoSlots;  // addImageViewZero to addImageViewthree

 private:
  void build();
  void selectTheme(int tag);
  void layoutBelowThemeText();
  std::shared_ptr<plat::ViewController> owningPage() const;

  std::vector<std::shared_ptr<plat::Button>> themeButtons_;
  // The edited invitation's photos, fetched once and kept for every redraw of the slots.
  std::map<std::string, std::shared_ptr<plat::ImageView>> servicePictures_;
  bool panelOpen_ = false;
  bool countRowHidden_ = false;
};
