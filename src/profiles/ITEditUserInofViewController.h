#pragma once
// "基本信息": the logged-in user edits the basic data of the own profile (portrait, visiting card, name, sex,
// birthday, native place, occupation, the current industry and the interested ones). The fields are checked in a
// fixed order, newly picked pictures go up first, everything is saved with one call, and the saved values go into
// the user record shared with the profile page and into the stored user row; a user without real-name
// certification is then offered it. Name, sex and birthday are locked for a real-name user. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "profiles/ITAddPhotoView.h"
#include "profiles/ITEditUserInofDelegate.h"
#include "profiles/ITIndustryModel.h"
#include "profiles/ITInterestedinIndustryViewDelegate.h"
#include "profiles/ITSelectTheIndustryViewDelegate.h"

namespace plat {
class DatePicker;
class ImageView;
class Label;
class PickerPanel;
class ScrollView;
}  // namespace plat

class ITEditUserInofViewController : public ITBaseViewController,
                                     public ITSelectTheIndustryViewDelegate,
                                     public ITInterestedinIndustryViewDelegate,
                                     public ITAddPhotoViewDelegate,
                                     public plat::TextFieldDelegate,
                                     public plat::PickerViewDataSource,
                                     public plat::PickerViewDelegate,
                                     public plat::AlertViewDelegate,
                                     public plat::ActionSheetDelegate {
 public:
  // What the shared picker shows.
  static constexpr int kPickerSex = 17;
  static constexpr int kPickerNativePlace = 18;

  static std::shared_ptr<ITEditUserInofViewController> initWithUser(std::shared_ptr<ITUser> user);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The save button.
  void confirmationSender();
  void updateEssentialInformationByServiceWithImageName(const std::string& visitingCard, const std::string& portrait);
  void nameTheAuthentication();

  void sexRecognizer();
  void birthdayRecognizer();
  void navitePlaceRecognizer();
  void dateChanged();
  void closePicker();
  void getCityDataByDB();
  void selectTheIndustryRecognizer();
  void interestedinIndustryRecognizer();
  // 0 visiting card, 1 portrait.
  void imageRecognizer(int type);

  void selectTheIndustrySuccess(const std::optional<ITIndustryModel>& industry) override;
  void selectInterestedinSuccess(const std::vector<ITIndustryModel>& industries) override;
  void itAddPhotoViewDelegateSelectPohotDone() override;
  void itAddPhotoViewDelegateCustomUpLoaderDidSuccess() override;
  void itAddPhotoViewDelegateCustomUpLoaderDidFail() override;

  bool shouldBeginEditing(plat::TextField& field) override;
  void didBeginEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;

  int numberOfComponentsInPickerView(plat::PickerView& picker) override;
  int numberOfRowsInComponent(plat::PickerView& picker, int component) override;
  std::shared_ptr<plat::View> viewForRow(plat::PickerView& picker, int row, int component) override;
  double rowHeightForComponent(plat::PickerView& picker, int component) override;
  void didSelectRow(plat::PickerView& picker, int row, int component) override;

  void clickedButtonAtIndex(plat::AlertView& alert, int buttonIndex) override;
  void clickedButtonAtIndex(plat::ActionSheet& sheet, int index) override;

  std::shared_ptr<ITUser> userInfo;
  std::weak_ptr<ITEditUserInofDelegate> delegate;
  std::string userBirthdayString;
  std::optional<ITIndustryModel> selectTheIndustry;
  std::vector<ITIndustryModel> interestedinIndustryArray;
  // Province -> its cities, and the provinces in table order (the order of the province column).
  std::map<std::string, std::vector<std::string>> cityDictionary;
  std::vector<std::string> provinces;
  std::string citySelect;
  int currentUserCityIndex = 0;
  int currentPickerViewIndex = kPickerSex;
  int ImageView_type = 0;
  std::string userImagesFileName, cardphotoImageFileName;
  bool dataChanged = false;
  bool isSelectIndustry = false;
  std::shared_ptr<ITAddPhotoView> addPhotoView;
  std::weak_ptr<plat::TextField> selectTextField;
  std::shared_ptr<plat::AlertView> tips_goto_RealNameAlertView;
  std::shared_ptr<const plat::Image> defaultImage, defaultcardImage;

  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::ImageView> userImage, cardphotoImageView;
  std::shared_ptr<plat::TextField> userNameTxt, userSexTxt, brithdayTxt, nativePlaceTxt, occupationTxt;
  std::shared_ptr<plat::Label> engagedIntheIndustryText, interestedInIndustryLabel;
  std::shared_ptr<plat::View> industryView, interestedView;
  std::shared_ptr<plat::PickerPanel> basePickerView;
  std::shared_ptr<plat::PickerView> sexPickerView;
  std::shared_ptr<plat::DatePicker> brithdayPickerView;

 private:
  void buildForm();
  void layoutInterested();
  void openPicker(plat::View& picker, plat::View& field);
  void scrollToField(plat::View& field);
  void makeAddPhotoView();
  std::string interestedText() const;
  const std::vector<std::string>& citiesOf(const std::string& province) const;
  std::shared_ptr<plat::ActionSheet> photoSheet_;
};
