#pragma once
// The one certification form of the car, house, education and real-name (form) pages: two text fields with the
// kind's length limits, for the real-name kind the sex and birth-date rows with their pickers, up to three photo
// slots filled from the camera or the library, the sample pictures, the kind's checks in their order, the upload of
// the slots' new pictures and the record built for the page to save. Its page is its delegate. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounts/ITCertification.h"
#include "core/ITLocalFlie.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "profiles/ITAddPhotoView.h"

namespace plat {
class Button;
class ImageView;
class Label;
class ScrollView;
class ViewController;
}  // namespace plat

class ITBirthSexPicker;

// All required.
class ITBaseCertificationViewDelegate {
 public:
  virtual ~ITBaseCertificationViewDelegate() = default;
  // The checks passed; setting the text to "stat" lets the submission go on.
  virtual void itBaseCertificationViewDelegateConfirmSender(std::string& text) = 0;
  // The record is built and its pictures are on the server.
  virtual void itBaseCertificationViewDelegateUpdownDone(const ITCertification& certification) = 0;
  virtual void itBaseCertificationViewDelegateUpdownFail() = 0;
};

class ITBaseCertificationView : public plat::View, public plat::TextFieldDelegate, public ITAddPhotoViewDelegate {
 public:
  static std::shared_ptr<ITBaseCertificationView> initCustomView();
  void setFrame(const plat::Rect& frame) override;

  void setCertificationType(int32_t type);
  void setDescribelbl(const std::optional<std::string>& text);
  void setUITextFildViewPlaceholderItem1(const std::string& item1, const std::string& item2);
  void setPromptLbl(const std::optional<std::string>& prompt, const std::optional<std::string>& item1Lbl,
                    const std::optional<std::string>& item2Lbl, const std::optional<std::string>& item3Lbl);
  // The real-name rows: the sex field's placeholder, then the birth-date field's.
  void setUITextFildViewAgeText(const std::string& sexPlaceholder, const std::string& agePlaceholder);
  // A stored record: the two field texts, sex, birth date (wire time), three image names, the upload kind.
  void setItem1Lbl(const std::string& item1, const std::string& item2, const std::string& sex,
                   const std::string& birthday, const std::string& image1, const std::string& image2,
                   const std::string& image3, const std::string& type);
  // The address of a stored image for the upload kind.
  static std::string getCertificateUrl(const std::string& name, const std::string& type);
  // The page that shows the form: the nearest ancestor that is a page's view.
  plat::ViewController* owningViewController() const;
  // Whether that page still belongs to a window: the user has not left it.
  bool onShownPage() const;

  // Actions.
  void confirmSender();
  void itemImageViewRecognizer(int slot);
  void exampleBtnSender();
  void saveBtn();

  bool shouldBeginEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;

  void itAddPhotoViewDelegateSelectPohotDone() override;
  void itAddPhotoViewDelegateCustomUpLoaderDidSuccess() override;
  void itAddPhotoViewDelegateCustomUpLoaderDidFail() override;

  // Inner steps.
  bool Data1Validation(const std::string& text);
  bool DataValidation(const std::string& text);
  ITCertification DataClassification();
  void clearPhotoViewData();

  std::weak_ptr<ITBaseCertificationViewDelegate> delegate;
  int32_t certificationType = -1;
  int picturesMaxSize = 2;
  std::shared_ptr<plat::ScrollView> scrollView;
  double layoutConstraintAddPhotosTopConstraint = 0;
  std::shared_ptr<plat::TextField> item1Txt, item2Txt, userSexText, userAgeText;
  std::shared_ptr<plat::View> userSexView, userAgeView;
  std::shared_ptr<plat::Label> btnPromptLbl, describeLbl, warningLbl;
  std::shared_ptr<plat::View> itemBtnView[3];
  std::shared_ptr<plat::Label> itemLbl[3];
  std::shared_ptr<plat::ImageView> itemImageView[3];
  std::shared_ptr<plat::Button> exampleBtn, confirmBtn;
  std::shared_ptr<ITBirthSexPicker> pickers;

  std::shared_ptr<ITAddPhotoView> addPhotoView;
  int itemType = 1;
  std::optional<ITLocalFlie> itemFile[3];
  bool showOldData = false;
  std::string strcertificationType;

 private:
  void loadData();
  void layoutForm();
  void setPhotoVIews();
  void sendMuliteMedia();
  void finishUpload();
  void remind(const std::string& key);
  void moveScrollView(plat::TextField& field);
  int requiredSlots() const;

  bool realNameRows_ = false;
};
