#pragma once
// The page "实名认证": the logged-in user's portrait, name, identity-card number, sex, birth date and three photos
// of the card, submitted for review. It edits the real-name record of the result it was given (shared with the
// caller), uploads the pictures chosen here (the portrait first, then the card photos), saves, marks the record
// under review and edited, and goes back. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "accounts/ITCertificationResult.h"
#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/ITLocalFlie.h"
#include "platform/ui/TextField.h"
#include "profiles/ITAddPhotoView.h"

namespace plat {
class Button;
class Image;
class ImageView;
class Label;
class ScrollView;
}  // namespace plat

class ITBirthSexPicker;

class ITRealNameViewController : public ITBaseViewController,
                                 public plat::TextFieldDelegate,
                                 public ITAddPhotoViewDelegate {
 public:
  // `result`: the logged-in user's certifications (its real-name record is edited), or null.
  static std::shared_ptr<ITRealNameViewController> initWithCert(std::shared_ptr<ITCertificationResult> result);

  void viewDidLoad() override;

  void confirmSender();
  void seeTheSampleSender();
  // A tap on a picture: 1 front, 2 back, 3 held in hand, 4 portrait.
  void choosePicture(int slot);

  bool shouldBeginEditing(plat::TextField& field) override;

  void itAddPhotoViewDelegateSelectPohotDone() override;
  void itAddPhotoViewDelegateCustomUpLoaderDidSuccessWithPhotoView(ITAddPhotoView& photoView) override;
  void itAddPhotoViewDelegateCustomUpLoaderDidFail() override;

  ITCertification& certification() { return result_->realNameAuthentication; }

  std::string backType;
  ITUser user;
  int ImageView_type = 0;
  std::string strcertificationType;
  std::shared_ptr<ITAddPhotoView> addUserLogoPhotoView, addPhotoView;
  std::string userportraitFileName, positiveFileName, ontheBackFileName, holdingaPositiveFileName;
  std::string userportraitImage, positiveImage, ontheBackImage, holdingaPositiveImage;
  bool changes = false, isUserLogoChanged = false, isCertificationChaged = false;
  int saveCount = 0;

  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::ImageView> userImage, positiveImageView, ontheBackImageView, holdingaPositiveImageView;
  std::shared_ptr<plat::TextField> nameTextView, idcardnumberText, sexText, dateOfBirthText;
  std::shared_ptr<plat::Label> descLa, tip_descLa;
  std::shared_ptr<plat::Button> confirmBtn, seeTheSampleBtn;
  std::shared_ptr<ITBirthSexPicker> pickers;

 private:
  explicit ITRealNameViewController(std::shared_ptr<ITCertificationResult> result);
  void buildViews();
  void fillForm();
  void uploadCards();
  void finishUploads();
  void save(const std::string& portrait, const std::string& front, const std::string& back, const std::string& held);
  void moveScrollView(plat::TextField& field);
  std::shared_ptr<plat::ImageView> slotView(int slot) const;
  // The card photos chosen here, front, back, held.
  std::optional<ITLocalFlie> cardFiles_[3];

  std::shared_ptr<ITCertificationResult> result_;
  std::shared_ptr<const plat::Image> defaultuserImage, defaultcertificate;
};
