#pragma once
// A user's profile page ("个人主页"), the own one or another user's: the header with the portrait, the follow counts
// and the invitation and salon records, then the sections (certifications, photos, fixed assets, basic information,
// introduction, education, work). Another user's page offers following, a directed invitation and, when the owner
// restricted the profile, a request to see it or his question; the own page offers the editing entries and shares
// its user record with the editors, redrawing what they flag when it comes back on screen. Main thread only.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounts/ITCertificationResult.h"
#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"
#include "platform/ui/AlertView.h"
#include "profiles/ITEditUserInofDelegate.h"
#include "profiles/ITUserPhotos.h"

namespace plat {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace plat

class ITauthenticationView;

class ITUserInfoViewController : public ITBaseViewController,
                                 public plat::AlertViewDelegate,
                                 public ITEmptyAndErrorViewDelegate,
                                 public ITEditUserInofDelegate {
 public:
  static constexpr int kRowTagBase = 200;
  // The schools, and the jobs, one profile keeps at most (the service's bound).
  static constexpr size_t kMostEntries = 10;

  static std::shared_ptr<ITUserInfoViewController> initWithUserId(const std::string& userId);
  ~ITUserInfoViewController() override;

  void setPermission(const std::string& value) { permission = value; }
  void setIsSkinLastController(bool value) { isSkinLastController = value; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The homepage load, and the retry of its placeholder.
  void loadHomepage();
  void retry() override;
  bool hasRetry() const override { return true; }

  // Actions.
  void focusViewTapGesture();
  void varudazTASender();
  void premisstionSender();
  void photoViewRecognizer();
  void changeUserImageViewRecognizer();
  void cardImageTapGesture();
  void invitViewRecognizer();
  void salonViewRecognizer();
  void back();

  // Sections; each can be built again on its own.
  void setEditAllView();
  void setCertificationBaseView();
  void setAssetsView();
  void baseUserInfoDidUpdate(std::shared_ptr<const plat::Image> image) override;
  void setIntroduceView();
  void setEduListView();
  void setWordListView();
  void setPhotosView();
  void getUserPhotoByService();
  void setupUserInfoshowHide();
  // The visibility gate over the five restricted sections.
  void setPermissionView();

  // Own-page editing.
  void gotoTheCertificationController();
  void baseUserInfoEditSender();
  void introduceEditSender();
  void eduEditTrueSender();
  void eduAddSender();
  void eduEditSender(int tag);
  void deleteEducationsTouchUpInside(int tag);
  void workEditTureSenter();
  void workAddSender();
  void workEditSender(int tag);
  void deleteWorkTouchUpInside(int tag);

  void clickedButtonAtIndex(plat::AlertView& alert, int buttonIndex) override;

  // Public properties.
  std::optional<std::string> permission;
  bool isSkinLastController = false;
  int userType = 1;  // 0: the own page

  // Page state.
  std::string userId;
  std::shared_ptr<ITUser> userServiceInfo;
  bool userISPass = false;
  std::shared_ptr<std::string> anserQuestion;
  std::shared_ptr<ITCertificationResult> certificationResult;
  std::shared_ptr<std::vector<ITUserPhotos>> userOldPhotosArray;
  bool isCalculateView = false;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<plat::AlertView> tips_RealNameAlertView;

  // Views, named as the screen shows them.
  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::View> headView, focusView, invitView, salonView, salonLabelsView, userScoreView, salonScoreView;
  std::shared_ptr<plat::ImageView> userImageView, focusImageView;
  std::shared_ptr<plat::Label> userNameLbl, attentionCountLbl, fansCountLbl, focusLbl, KAACountLbl, inviteCountLbl,
      failsCountLbl;
  std::shared_ptr<plat::View> certificationView, photoView, assetsView, basicInfoView, introduceView, eduView, workView,
      permissionView, bottomView;
  std::shared_ptr<plat::Label> certificationPlaceholderLbl, photoPlaceholderLbl, assetsPlaceholderLbl,
      introducePlaceholderLbl, eduPlaceholderLbl, workPlaceholderLbl, introduceLbl;
  std::shared_ptr<plat::Button> gotoTheCertificationView, realNameMarker, eduCertMarker, assetsCertMarker;
  std::shared_ptr<plat::View> photoActivity, photoStrip, assetsItemsView, eduListView, workListView;
  std::shared_ptr<plat::Label> nameLbl, sexLbl, birthdayLbl, nativePlaceLbl, occupationLbl, professionLbl, industryLbl;
  std::shared_ptr<plat::ImageView> cardImageView;
  std::shared_ptr<plat::Button> basicEditUserBtn, introdEditBtn, eduAddBtn, eduDeleteBtn, workAddBtn, workDeleteBtn;
  std::shared_ptr<plat::Button> premisstionBtn, varudazTABtn;

 private:
  ITUserInfoViewController() = default;
  bool ownPage() const { return userType == 0; }
  bool loaded() const { return userServiceInfo != nullptr; }
  void fillPage();
  void setIdentity();
  void setFocusControl();
  void setFansCount();
  // The page's blocks one under the other; a hidden block takes no room, and with the gate closed the page ends
  // with the gate.
  void layoutBlocks();
  template <class Entry>
  void buildList(std::vector<Entry>& list, plat::View& section, plat::View& rows, plat::Label& placeholder,
                 plat::Button& addBtn, plat::Button& modeBtn, void (ITUserInfoViewController::*tap)(int),
                 void (ITUserInfoViewController::*remove)(int), bool education);
  void toggleEditMode(bool education);
  void openEditor(bool education, int index);
  void deleteEntry(bool education, int tag);
  void showFullScreen(const std::string& image);
  void removeSection(plat::View& section);

  double basicInfoHeight_ = 0;
  bool industryReduced_ = false;
  bool gateOpen_ = false;
  // The owner has this page's request to see the profile.
  bool lookRequested_ = false;
  // Sections a builder removed for good (another user with nothing to show there).
  std::set<const plat::View*> removed_;
};
