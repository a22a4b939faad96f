/*
 * Builds the profile page and fills it from the homepage request. viewDidLoad lays out every
 * section hidden and starts loadHomepage. Its reply stores the user in userServiceInfo, and
 * fillPage then sets each section, decides the visibility gate and has layoutBlocks stack the
 * visible blocks down the scroll view. Sections a visitor may not see are cleared on the user
 * object itself and hidden. A section with nothing to show a visitor goes into removed_, and
 * layout skips it. On one's own page, viewWillAppear rebuilds each section whose edit flag is set
 * on the shared user, and clears that flag.
 */
#include "profiles/ITUserInfoViewController.h"

#include <algorithm>
#include <type_traits>

#include "accounts/ITCertificationService.h"
#include "accounts/ITPermissionQuestionViewController.h"
#include "accounts/ITRealNameViewController.h"
#include "accounts/ITUserService.h"
#include "accounts/ITauthenticationView.h"
#include "appointments/ITUserCommentViewController.h"
#include "appointments/ITgradedView.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/ITViewUtil.h"
#include "core/STDImageBrowser.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITIInvitationViewController.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/TextValue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "profiles/ITEdItintrodViewController.h"
#include "profiles/ITEditEduViewController.h"
#include "profiles/ITEditUserInofViewController.h"
#include "profiles/ITEditWorksViewController.h"
#include "profiles/ITMeService.h"
#include "profiles/ITUserPhotosViewController.h"
#include "salons/ITSalonCommentViewController.h"

using plat::Rect;

namespace {

// Most photos shown in the strip, also passed to the photo request.
constexpr int kStripPhotos = 3;
constexpr double kHeadHeight = 110;
constexpr double kInvitHeight = 70;
constexpr double kSectionTitle = 30;
constexpr double kCertificationHeight = 80;
constexpr double kPhotoHeight = 100;
constexpr double kBasicInfoHeight = 330;
constexpr double kIndustryRowHeight = 60;
// How much the interested-industry row and the basic block shrink when the industries fit in a
// short label: the row goes from 60 to 40 points.
constexpr double kIndustryReduction = 20;
constexpr double kPermissionHeight = 80;
constexpr double kBottomHeight = 49;
// What the request to see a closed profile says once the owner has it.
constexpr const char* kLookRequestedText = "tips_permission_apply_userinfo";
constexpr double kRowHeight = 40;
// Height of an introduction, education or work block that shows only its placeholder.
constexpr double kEmptyListHeight = 95;

// A count as its label shows it: blanks removed, "0" when nothing is left.
std::string countText(const std::string& count) { return ITStringUtil::stringToIsEmpty2(count); }

// A count as a number: what a fans count that is no number or is blank stands for.
long countValue(const std::string& count) {
  // So "abc" and "" both count as 0, and a follow turns such a fans count into "1".
  return plat::textWholeNumber<long>(ITStringUtil::stringCleanBlank(count)).value_or(0);
}

// What only a visitor behind an open gate may see: the fixed assets, the basic information, the introduction, the
// education and the work. The header's name and age, and the certification badges, stay.
void clearRestricted(ITUser& user) {
  user.sex.clear();
  user.birthday.clear();
  user.nativePlace.clear();
  user.occupation.clear();
  user.visitingCardId.clear();
  user.currentProfession.reset();
  user.interestedIndustry.clear();
  user.introduce.clear();
  user.userEducations.clear();
  user.userWordExperiences.clear();
  // Only the fixed-asset requirements go; requirements of any other type stay.
  std::erase_if(user.userRequirements, [](const ITRequirements& r) { return r.requirementType == "FIXEDASSETS"; });
}

std::shared_ptr<plat::Label> sectionTitle(const std::string& identifier, const std::string& text, plat::View* parent) {
  auto label = core::makeLabel(identifier, Rect(15, 5, 200, 20), parent, 15);
  label->setText(text);
  return label;
}

std::shared_ptr<plat::Label> placeholder(const std::string& identifier, const Rect& frame, plat::View* parent) {
  auto label = core::makeLabel(identifier, frame, parent, 14);
  label->setTextColor(plat::Color::gray());
  return label;
}

// Interaction is switched on so that the tap recognizer gets touches on views such as the image
// views.
void addTap(plat::View& view, std::function<void()> action) {
  view.setUserInteractionEnabled(true);
  view.addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>(
      [action = std::move(action)](plat::GestureRecognizer&) { action(); }));
}

}  // namespace

std::shared_ptr<ITUserInfoViewController> ITUserInfoViewController::initWithUserId(const std::string& userId) {
  std::shared_ptr<ITUserInfoViewController> page(new ITUserInfoViewController());
  page->setTitle("个人主页");
  page->userId = userId;
  // Shared with the question page. viewWillAppear acts only when it reads "SUCCESS", and then sets
  // it back to "FAIL".
  page->anserQuestion = std::make_shared<std::string>("FAIL");
  const std::string me = ITCommonUtil::getUserId();
  // 0 for one's own page and 1 for anyone else's, also 1 when nobody is logged in, since an empty
  // id never matches.
  page->userType = !me.empty() && me == userId ? 0 : 1;
  // Shared with the album page, which receives this same vector.
  page->userOldPhotosArray = std::make_shared<std::vector<ITUserPhotos>>();
  return page;
}

ITUserInfoViewController::~ITUserInfoViewController() = default;

void ITUserInfoViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITUserInfoViewController>();
  std::weak_ptr<ITUserInfoViewController> weak = me;
  // Wraps a member action so that a tap after the page has gone does nothing.
  auto on = [weak](void (ITUserInfoViewController::*action)()) {
    return [weak, action] {
      if (auto page = weak.lock()) (page.get()->*action)();
    };
  };
  // A profile opened from the scanner gets its own back button, which pops past the scanner.
  if (isSkinLastController) {
    navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
        me, &ITUserInfoViewController::back, "icon_goback_normal", "icon_goback_normal"));
  }

  // The certification records are the logged-in user's own, for the real-name page; a failure leaves them absent.
  ITAsynTaskExcutor::executeAsynTask(
      [] { return ITCertificationService::getAuthenticationAllWithUserId(ITCommonUtil::getUserId()); },
      [weak = std::weak_ptr<ITUserInfoViewController>(me)](ITCertificationResp reply) {
        auto page = weak.lock();
        if (page && reply.isSuccessed())
          page->certificationResult = std::make_shared<ITCertificationResult>(reply.result);
      });

  const double W = view()->bounds().width();
  const double H = view()->bounds().height();
  scrollView = plat::makeView<plat::ScrollView>("scrollView", Rect(0, 0, W, H - kBottomHeight));
  scrollView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight | plat::kAutoresizingFlexibleWidth);
  view()->addSubview(scrollView);
  plat::View* content = scrollView.get();

  headView = core::makeBox("headView", Rect(0, 0, W, kHeadHeight), content);
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(15, 15, 60, 60));
  // Read by what they are, also before a picture or a caption is there (a failed load leaves them without).
  userImageView->setAccessibilityValue("头像");
  headView->addSubview(userImageView);
  addTap(*userImageView, on(&ITUserInfoViewController::changeUserImageViewRecognizer));
  userNameLbl = core::makeLabel("userNameLbl", Rect(85, 15, W - 190, 24), headView.get(), 17);
  attentionCountLbl = core::makeLabel("attentionCountLbl", Rect(85, 50, 90, 20), headView.get(), 14);
  fansCountLbl = core::makeLabel("fansCountLbl", Rect(180, 50, 90, 20), headView.get(), 14);
  focusView = core::makeBox("focusView", Rect(W - 100, 15, 90, 30), headView.get());
  focusView->setAccessibilityValue("关注");
  focusImageView = plat::makeView<plat::ImageView>("focusImageView", Rect(0, 5, 20, 20));
  focusView->addSubview(focusImageView);
  focusLbl = core::makeLabel("focusLbl", Rect(24, 5, 66, 20), focusView.get(), 14);
  addTap(*focusView, on(&ITUserInfoViewController::focusViewTapGesture));

  invitView = core::makeBox("invitView", Rect(0, 0, W, kInvitHeight), content);
  sectionTitle("invitTitleLbl", "邀约记录", invitView.get());
  userScoreView = core::makeBox("userScoreView", Rect(100, 5, 150, 20), invitView.get());
  KAACountLbl = core::makeLabel("KAACountLbl", Rect(15, 35, 90, 20), invitView.get(), 14);
  inviteCountLbl = core::makeLabel("inviteCountLbl", Rect(110, 35, 90, 20), invitView.get(), 14);
  failsCountLbl = core::makeLabel("failsCountLbl", Rect(205, 35, 90, 20), invitView.get(), 14);
  addTap(*invitView, on(&ITUserInfoViewController::invitViewRecognizer));

  salonView = core::makeBox("salonView", Rect(0, 0, W, 60), content);
  sectionTitle("salonTitleLbl", "沙龙记录", salonView.get());
  salonScoreView = core::makeBox("salonScoreView", Rect(100, 5, 150, 20), salonView.get());
  salonLabelsView = core::makeBox("salonLabelsView", Rect(15, 33, W - 30, 23), salonView.get());
  addTap(*salonView, on(&ITUserInfoViewController::salonViewRecognizer));

  certificationView = core::makeBox("certificationView", Rect(0, 0, W, kCertificationHeight), content);
  sectionTitle("certificationTitleLbl", "认证信息", certificationView.get());
  certificationPlaceholderLbl =
      placeholder("certificationPlaceholderLbl", Rect(15, kSectionTitle, W - 120, 30), certificationView.get());
  gotoTheCertificationView =
      core::makeButton("gotoTheCertificationView", "去认证", Rect(W - 90, kSectionTitle, 75, 30),
                       certificationView.get(), me, &ITUserInfoViewController::gotoTheCertificationController);

  photoView = core::makeBox("photoView", Rect(0, 0, W, kPhotoHeight), content);
  sectionTitle("photoTitleLbl", "相册", photoView.get());
  photoStrip = core::makeBox("photoStrip", Rect(15, kSectionTitle, W - 30, 60), photoView.get());
  photoPlaceholderLbl = placeholder("photoPlaceholderLbl", Rect(15, kSectionTitle, W - 30, 60), photoView.get());
  photoActivity = core::makeBox("photoActivity", Rect(W / 2 - 10, kSectionTitle + 20, 20, 20), photoView.get());
  photoActivity->setHidden(true);
  addTap(*photoView, on(&ITUserInfoViewController::photoViewRecognizer));

  assetsView = core::makeBox("assetsView", Rect(0, 0, W, 100), content);
  sectionTitle("assetsTitleLbl", "固定资产", assetsView.get());
  assetsPlaceholderLbl = placeholder("assetsPlaceholderLbl", Rect(15, kSectionTitle, W - 120, 30), assetsView.get());
  assetsCertMarker = core::makeButton("assetsCertMarker", "已认证", Rect(W - 90, 5, 75, 20), assetsView.get());
  assetsItemsView = core::makeBox("assetsItemsView", Rect(0, 0, W, 50), assetsView.get());

  // Starts at the full height; baseUserInfoDidUpdate may take kIndustryReduction off it, once.
  basicInfoHeight_ = kBasicInfoHeight;
  basicInfoView = core::makeBox("basicInfoView", Rect(0, 0, W, basicInfoHeight_), content);
  sectionTitle("basicTitleLbl", "基本资料", basicInfoView.get());
  realNameMarker = core::makeButton("realNameMarker", "已实名", Rect(100, 5, 60, 20), basicInfoView.get());
  basicEditUserBtn = core::makeButton("basicEditUserBtn", "编辑", Rect(W - 60, 0, 50, 30), basicInfoView.get(), me,
                                      &ITUserInfoViewController::baseUserInfoEditSender);
  double y = kSectionTitle;
  // Each row is a caption at x 15 and a value at x 100, both 30 points high. The seven rows end at
  // y 240; the industry row then grows to 60, which puts the card at y 270, ending at 330, the
  // value of kBasicInfoHeight.
  auto row = [&](const std::string& identifier, const char* caption) {
    core::makeLabel(identifier + "Caption", Rect(15, y, 80, 30), basicInfoView.get(), 14)->setText(caption);
    auto value = core::makeLabel(identifier, Rect(100, y, W - 118, 30), basicInfoView.get(), 14);
    y += 30;
    return value;
  };
  nameLbl = row("nameLbl", "姓名");
  sexLbl = row("sexLbl", "性别");
  birthdayLbl = row("birthdayLbl", "生日");
  nativePlaceLbl = row("nativePlaceLbl", "籍贯");
  occupationLbl = row("occupationLbl", "职业");
  professionLbl = row("professionLbl", "当前行业");
  industryLbl = row("industryLbl", "感兴趣的行业");
  industryLbl->setNumberOfLines(0);
  // The last row is made kIndustryRowHeight high so that several industries can wrap.
  industryLbl->setFrame(Rect(100, y - 30, W - 118, kIndustryRowHeight));
  y += kIndustryRowHeight - 30;
  cardImageView = plat::makeView<plat::ImageView>("cardImageView", Rect(100, y, 120, 60));
  cardImageView->setAccessibilityValue("名片");
  basicInfoView->addSubview(cardImageView);
  addTap(*cardImageView, on(&ITUserInfoViewController::cardImageTapGesture));

  introduceView = core::makeBox("introduceView", Rect(0, 0, W, kEmptyListHeight), content);
  sectionTitle("introduceTitleLbl", "个人介绍", introduceView.get());
  introdEditBtn = core::makeButton("introdEditBtn", "编辑", Rect(W - 60, 0, 50, 30), introduceView.get(), me,
                                   &ITUserInfoViewController::introduceEditSender);
  introduceLbl = core::makeLabel("introduceLbl", Rect(15, kSectionTitle, W - 30, 20), introduceView.get(), 14);
  introduceLbl->setNumberOfLines(0);
  introducePlaceholderLbl =
      placeholder("introducePlaceholderLbl", Rect(15, kSectionTitle, W - 30, 30), introduceView.get());

  eduView = core::makeBox("eduView", Rect(0, 0, W, kEmptyListHeight), content);
  sectionTitle("eduTitleLbl", "教育背景", eduView.get());
  eduCertMarker = core::makeButton("eduCertMarker", "已认证", Rect(100, 5, 60, 20), eduView.get());
  eduAddBtn = core::makeButton("eduAddBtn", "添加", Rect(W - 60, 0, 50, 30), eduView.get(), me,
                               &ITUserInfoViewController::eduAddSender);
  eduDeleteBtn = core::makeButton("eduDeleteBtn", "管理", Rect(W - 115, 0, 50, 30), eduView.get(), me,
                                  &ITUserInfoViewController::eduEditTrueSender);
  eduPlaceholderLbl = placeholder("eduPlaceholderLbl", Rect(15, kSectionTitle, W - 30, 30), eduView.get());
  eduListView = core::makeBox("eduListView", Rect(0, kSectionTitle, W, 0), eduView.get());

  workView = core::makeBox("workView", Rect(0, 0, W, kEmptyListHeight), content);
  sectionTitle("workTitleLbl", "工作经历", workView.get());
  workAddBtn = core::makeButton("workAddBtn", "添加", Rect(W - 60, 0, 50, 30), workView.get(), me,
                                &ITUserInfoViewController::workAddSender);
  workDeleteBtn = core::makeButton("workDeleteBtn", "管理", Rect(W - 115, 0, 50, 30), workView.get(), me,
                                   &ITUserInfoViewController::workEditTureSenter);
  workPlaceholderLbl = placeholder("workPlaceholderLbl", Rect(15, kSectionTitle, W - 30, 30), workView.get());
  workListView = core::makeBox("workListView", Rect(0, kSectionTitle, W, 0), workView.get());

  permissionView = core::makeBox("permissionView", Rect(0, 0, W, kPermissionHeight), content);
  premisstionBtn = core::makeButton("premisstionBtn", "", Rect(W / 2 - 60, 20, 120, 40), permissionView.get(), me,
                                    &ITUserInfoViewController::premisstionSender);
  // Shown only by setPermissionView, when the gate is closed on another user's page.
  permissionView->setHidden(true);

  // Outside the scroll view, so the invite button stays at the bottom while the sections scroll.
  bottomView = core::makeBox("bottomView", Rect(0, H - kBottomHeight, W, kBottomHeight), view().get());
  bottomView->setAutoresizingMask(plat::kAutoresizingFlexibleTopMargin | plat::kAutoresizingFlexibleWidth);
  varudazTABtn = core::makeButton("varudazTABtn", "邀约TA", Rect(15, 5, W - 30, 39), bottomView.get(), me,
                                  &ITUserInfoViewController::varudazTASender);

  // The fixed texts of the placeholders.
  certificationPlaceholderLbl->setText("未通过任何认证哦~");
  photoPlaceholderLbl->setText(ownPage() ? "还没有上传图片噢~" : "TA太懒了，没有上传图片");
  assetsPlaceholderLbl->setText("未通过资质认证");
  introducePlaceholderLbl->setText(ownPage() ? "用一句话介绍自己" : "TA没有介绍自己");
  eduPlaceholderLbl->setText(ownPage() ? "完善教育背景，让别人更了解你！" : "TA的教育背景待完善");
  workPlaceholderLbl->setText(ownPage() ? "有工作经验的人，更靠谱！" : "TA的工作经历待完善");
  // Shows the owner's edit buttons, or the visitor's follow control and bottom bar.
  setIdentity();

  // Nothing of the sections shows before the homepage is there.
  for (const auto& block : {invitView, salonView, certificationView, photoView, assetsView, basicInfoView,
                            introduceView, eduView, workView}) {
    block->setHidden(true);
  }
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_salon"), "tips_contentList_salon_emtpy");
  emptyAndErrorView->setFrame(Rect(0, 0, W, H));
  emptyAndErrorView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight | plat::kAutoresizingFlexibleWidth);
  view()->addSubview(emptyAndErrorView);
  setExclusiveTouchForButtons(*view());
  loadHomepage();
}

void ITUserInfoViewController::setIdentity() {
  for (const auto& button : {basicEditUserBtn, introdEditBtn, eduAddBtn, eduDeleteBtn, workAddBtn, workDeleteBtn}) {
    button->setHidden(!ownPage());
  }
  focusView->setHidden(ownPage());
  bottomView->setHidden(ownPage());
  if (ownPage()) permissionView->setHidden(true);
}

void ITUserInfoViewController::loadHomepage() {
  // Hides the photo wheel left from an earlier fill while the whole page loads again.
  photoActivity->setHidden(true);
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId, permission = permission] { return ITUserService::getUserHomepageWithUserId(id, permission); },
      whileShown<ITUserInfoViewController>(
          [](const std::shared_ptr<ITUserInfoViewController>& page, ITUserInfoResp reply) {
            page->dismissLoading();
            // Only the outcome: the record may hold what the owner shows to some visitors only.
            plat::log("ITUserInfoViewController::loadHomepage",
                      "code=" + reply.code + " isPass=" + (reply.result.isPass ? "1" : "0"));
            if (!reply.isSuccessed()) {
              return page->emptyAndErrorView->showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate>(page));
            }
            // A reply without a user id counts as no such profile and shows the empty look.
            if (reply.result.user.userId.empty()) return page->emptyAndErrorView->showEmptyView();
            page->emptyAndErrorView->hiddenAllView();
            page->userServiceInfo = std::make_shared<ITUser>(std::move(reply.result.user));
            // Set from ITCommonUtil on every load, so the stored user carries the logged-in user's
            // token.
            page->userServiceInfo->token = ITCommonUtil::getTokenId();
            page->userISPass = reply.result.isPass;
            page->fillPage();
          }));
}

void ITUserInfoViewController::retry() {
  emptyAndErrorView->hiddenAllView();
  loadHomepage();
}

void ITUserInfoViewController::fillPage() {
  ITUser& user = *userServiceInfo;
  // Only the owner's copy of the user carries this mark.
  if (ownPage()) user.currentLogged = "CURRENTLOGGEDER";
  // Once a user has loaded, the four public sections show for anyone; the restricted ones wait for
  // the gate.
  for (const auto& block : {invitView, salonView, certificationView, photoView}) block->setHidden(false);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 1),
                                plat::Image::named("icon_user_man"), userImageView);
  userNameLbl->setText(user.userName);
  attentionCountLbl->setText("关注  " + countText(user.attentionCount));
  setFansCount();
  setFocusControl();

  for (const auto& box : {userScoreView, salonScoreView}) {
    // The subviews are copied first, since removing a subview changes the list being walked.
    for (const auto& old : std::vector<std::shared_ptr<plat::View>>(box->subviews())) old->removeFromSuperview();
  }
  if (auto stars = ITgradedView::gradeView(user.userScore, true)) userScoreView->addSubview(stars);
  KAACountLbl->setText("赴约" + countText(user.KAACount) + "次");
  inviteCountLbl->setText("邀约" + countText(user.inviteCount) + "次");
  failsCountLbl->setText("爽约" + countText(user.failsCount) + "次");
  if (auto stars = ITgradedView::gradeView(user.salonScore, true)) salonScoreView->addSubview(stars);
  const float labels = ITViewUtil::createLabelsByStrings(
      {"主讲" + countText(user.salonCount) + "次", "爽约" + countText(user.salonFailsCount) + "次",
       "参与" + countText(user.salonAttendCount) + "次", "迟到" + countText(user.salonLateCount) + "次",
       "早退" + countText(user.leaveEarlyCount) + "次"},
      *salonLabelsView);
  // createLabelsByStrings returns the height the label rows took; the block grows to that height
  // plus 38 points for the title.
  salonLabelsView->setFrame(Rect(15, 33, salonLabelsView->frame().width(), labels));
  salonView->setFrame(Rect(0, 0, salonView->frame().width(), labels + 38));

  // A closed gate keeps nothing restricted, not even in views that stay hidden; what a builder removes is decided
  // anew on every fill, since a fill after an opened gate has more to show.
  const std::string type = user.permissionType;
  // The gate is shut only for the "apply" and "question" types when the server has not passed the
  // viewer; any other type, or a pass, opens it.
  gateOpen_ = userISPass || !(type == "apply" || type == "question");
  if (!gateOpen_) clearRestricted(user);
  removed_.clear();
  isCalculateView = false;
  // Starts the photo request; the strip fills when the reply arrives, after this fill has ended.
  getUserPhotoByService();
  setEditAllView();
  setPermissionView();
  // Only a visitor can lose the basic block for lack of a name and an age.
  if (!ownPage()) setupUserInfoshowHide();
}

void ITUserInfoViewController::setFocusControl() {
  // Before the user has loaded, the control shows the not-following state.
  const bool focused = userServiceInfo && userServiceInfo->isFocus;
  focusImageView->setImage(plat::Image::named(focused ? "me_btn_focue_cancel" : "me_btn_fouce_add"));
  focusLbl->setText(focused ? "取消关注" : "关注TA");
}

void ITUserInfoViewController::setFansCount() {
  fansCountLbl->setText("粉丝  " + countText(userServiceInfo->fansCount));
}

// --- the visibility gate

void ITUserInfoViewController::setPermissionView() {
  const std::string type = userServiceInfo->permissionType;
  gateOpen_ = userISPass || !(type == "apply" || type == "question");
  if (!gateOpen_) {
    // The button's title follows the kind of gate: a request to see for "apply", the question page
    // for "question".
    const std::string title = type == "apply" ? "申请查看" : "回答问题";
    premisstionBtn->setTitle(title, plat::kControlStateNormal);
    premisstionBtn->setTitle(title, plat::kControlStateHighlighted);
  }
  // The owner never sees the gate's button, even on a closed type.
  permissionView->setHidden(gateOpen_ || ownPage());
  layoutBlocks();
}

void ITUserInfoViewController::layoutBlocks() {
  const double W = view()->bounds().width();
  double y = 0;
  // Each placed block starts 10 points below the one before; the 110-point head puts the next
  // block at y 120.
  auto place = [&y, W](plat::View& block) {
    block.setFrame(Rect(0, y, W, block.frame().height()));
    y += block.frame().height() + 10;
  };
  place(*headView);
  // Before the user has loaded, only the head is placed, and the content is the head's height plus
  // the gap.
  if (!loaded()) return scrollView->setContentSize(plat::Size{W, y});
  for (const auto& block : {invitView, salonView, certificationView, photoView}) place(*block);
  const std::shared_ptr<plat::View> restricted[] = {assetsView, basicInfoView, introduceView, eduView, workView};
  for (const auto& block : restricted) {
    // A closed gate hides every restricted block, including one not yet removed; an open gate
    // shows and places each block that is not in removed_.
    if (!gateOpen_) {
      block->setHidden(true);
    } else if (!removed_.count(block.get())) {
      block->setHidden(false);
      place(*block);
    }
  }
  if (!permissionView->isHidden()) place(*permissionView);
  scrollView->setContentSize(plat::Size{W, y});
}

void ITUserInfoViewController::removeSection(plat::View& section) {
  // Stored by address, so no rebuild brings the block back until fillPage clears removed_.
  removed_.insert(&section);
  section.setHidden(true);
  isCalculateView = true;
  layoutBlocks();
}

void ITUserInfoViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  if (!loaded()) return;
  if (ownPage()) {
    ITUser& user = *userServiceInfo;
    // Each flag is cleared before its section is rebuilt, so a section is rebuilt once for each
    // change.
    if (user.editPhotos) {
      user.editPhotos = false;
      setPhotosView();
    }
    if (user.editIntroduce) {
      user.editIntroduce = false;
      setIntroduceView();
    }
    if (user.editEdu) {
      user.editEdu = false;
      setEduListView();
    }
    if (user.editWord) {
      user.editWord = false;
      setWordListView();
    }
    layoutBlocks();
  }
  if (*anserQuestion != "SUCCESS") return;
  // The question page's word alone opens nothing: the server, asked again, decides.
  *anserQuestion = "FAIL";
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId, permission = permission] { return ITUserService::getUserHomepageWithUserId(id, permission); },
      whileShown<ITUserInfoViewController>(
          [](const std::shared_ptr<ITUserInfoViewController>& page, ITUserInfoResp reply) {
            page->dismissLoading();
            plat::log("ITUserInfoViewController::checkPass",
                      "code=" + reply.code + " isPass=" + (reply.result.isPass ? "1" : "0"));
            if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastForCode(reply.code, page->view().get());
            // A reply that is passed but has no user leaves the page as it was, with the gate
            // still closed.
            if (!reply.result.isPass || reply.result.user.userId.empty()) return;
            *page->userServiceInfo = std::move(reply.result.user);
            page->userServiceInfo->token = ITCommonUtil::getTokenId();
            page->userISPass = true;
            page->fillPage();
          }));
}

void ITUserInfoViewController::premisstionSender() {
  if (!loaded()) return;
  const std::string type = userServiceInfo->permissionType;
  auto* nav = navigationController();
  if (type == "question") {
    // The question page receives the shared answer string, which viewWillAppear checks on return.
    auto question = ITPermissionQuestionViewController::initWithUserId(userId, anserQuestion);
    question->verification = "VERIFICATION";
    if (nav) nav->pushViewController(question, true);
    return;
  }
  if (type != "apply") return;
  // The request is a message to the owner: it goes once. A refusal gives the button back; once the owner has it, the
  // page sends no second one, and a tap on the button, which still reads 申请查看, says again that it went.
  if (lookRequested_) return ITUIToastUtil::showCompleteToastRes(kLookRequestedText, view().get());
  if (!beginForm()) return;
  showLoading();
  sendForm<ITUserInfoViewController>(
      [id = userId] { return ITMeService::requestLookInformationMessageWithFromId(id); },
      [](const std::shared_ptr<ITUserInfoViewController>& page, const ITBaseResponse& reply) {
        page->dismissLoading();
        if (!reply.isSuccessed())
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
        page->lookRequested_ = true;
        ITUIToastUtil::showCompleteToastRes(kLookRequestedText, page->view().get());
      });
}

// --- the header's actions

void ITUserInfoViewController::focusViewTapGesture() {
  if (!loaded()) return;
  // The tap asks for the opposite of the stored state; the stored state changes only after the
  // server agrees.
  const bool focus = !userServiceInfo->isFocus;
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId, focus] { return ITMeService::focusWithUserId(id, focus); },
      whileShown<ITUserInfoViewController>(
          [focus](const std::shared_ptr<ITUserInfoViewController>& page, ITBaseResponse reply) {
            page->dismissLoading();
            if (!reply.isSuccessed())
              return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
            ITUser& user = *page->userServiceInfo;
            user.isFocus = focus;
            ITUIToastUtil::showCompleteToastRes(focus ? "tips_focus_ok" : "tips_focus_cancel", page->view().get());
            page->setFocusControl();
            // Adjusts the fans count locally: a follow adds one, and an unfollow takes one away
            // but never goes below zero, so "0" stays "0".
            const long fans = countValue(user.fansCount);
            if (focus) {
              user.fansCount = std::to_string(fans + 1);
            } else if (fans > 0) {
              user.fansCount = std::to_string(fans - 1);
            }
            page->setFansCount();
          }));
}

void ITUserInfoViewController::varudazTASender() {
  if (!loaded()) return;
  auto me = ITCommonUtil::getUser();
  // If either side is verified, the invitation opens; otherwise an alert offers the verification
  // page.
  if ((me && me->isRealName) || userServiceInfo->isRealName) {
    if (auto* nav = navigationController())
      nav->pushViewController(ITIInvitationViewController::initWithUserId(userId), true);
    return;
  }
  tips_RealNameAlertView =
      std::make_shared<plat::AlertView>("实名认证", plat::localized("tips_my_varudaz_autonym_authentication_warning"),
                                        plat::WeakRef<plat::AlertViewDelegate>(self<ITUserInfoViewController>()),
                                        "取消", std::vector<std::string>{"确定"});
  tips_RealNameAlertView->show();
}

void ITUserInfoViewController::clickedButtonAtIndex(plat::AlertView& alert, int buttonIndex) {
  // Only button index 1 of this page's own alert opens verification; every other alert and button
  // is ignored.
  if (&alert != tips_RealNameAlertView.get() || buttonIndex != 1) return;
  if (auto* nav = navigationController())
    nav->pushViewController(ITRealNameViewController::initWithCert(certificationResult), true);
}

void ITUserInfoViewController::photoViewRecognizer() {
  if (!loaded()) return;
  auto album = ITUserPhotosViewController::initWithUser(userServiceInfo, userOldPhotosArray);
  album->setUserType(userType);
  if (auto* nav = navigationController()) nav->pushViewController(album, true);
}

void ITUserInfoViewController::showFullScreen(const std::string& image) {
  auto picture = std::make_shared<STDImage>();
  // Size kind 5 has no size folder: the full picture.
  picture->imageUrl = ITHttpImage::getImageUrlByFileName(image, 5);
  std::make_shared<STDImageBrowser>(std::vector<std::shared_ptr<STDImage>>{picture}, 0, false)->show();
}

void ITUserInfoViewController::changeUserImageViewRecognizer() {
  // Nothing opens for a user without a portrait.
  if (loaded() && !userServiceInfo->portrait.empty()) showFullScreen(userServiceInfo->portrait);
}

void ITUserInfoViewController::cardImageTapGesture() {
  if (loaded() && !userServiceInfo->visitingCardId.empty()) showFullScreen(userServiceInfo->visitingCardId);
}

void ITUserInfoViewController::invitViewRecognizer() {
  if (!loaded()) return;
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserCommentViewController::initWithUser(*userServiceInfo), true);
}

void ITUserInfoViewController::salonViewRecognizer() {
  if (!loaded()) return;
  if (auto* nav = navigationController())
    nav->pushViewController(ITSalonCommentViewController::initWithUser(*userServiceInfo), true);
}

void ITUserInfoViewController::back() {
  auto* nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  // The page below the scanner, which lies directly below this page.
  if (stack.size() >= 3) {
    nav->popToViewController(stack[stack.size() - 3].get(), true);
  } else {
    nav->popViewController(true);
  }
}

// --- the sections

void ITUserInfoViewController::setEditAllView() {
  setCertificationBaseView();
  setAssetsView();
  // No new card image is passed, so the card is downloaded from the user's visiting card id.
  baseUserInfoDidUpdate(nullptr);
  setIntroduceView();
  setEduListView();
  setWordListView();
}

void ITUserInfoViewController::setCertificationBaseView() {
  // Only earlier badge views go; the title, the placeholder and the button stay.
  for (const auto& old : std::vector<std::shared_ptr<plat::View>>(certificationView->subviews())) {
    if (dynamic_cast<ITauthenticationView*>(old.get())) old->removeFromSuperview();
  }
  auto badges = ITauthenticationView::autheenticationWithUserInfo(*userServiceInfo);
  badges->setIdentifier("authenticationView");
  const bool found = badges->findCertification();
  if (found) {
    badges->setFrame(Rect(15, kSectionTitle, certificationView->frame().width() - 30, 40));
    certificationView->addSubview(badges);
  }
  certificationPlaceholderLbl->setHidden(found);
  const std::string review = certificationResult ? certificationResult->realNameAuthentication.isAuditing : "";
  // The button shows only on the owner's page, only when no badge is found, and only while the
  // real-name review is absent, empty or "notPass".
  gotoTheCertificationView->setHidden(found || !ownPage() || !(review.empty() || review == "notPass"));
  realNameMarker->setHidden(!badges->cerName());
  eduCertMarker->setHidden(!badges->cerEdu());
  assetsCertMarker->setHidden(!badges->cerAssets());
}

void ITUserInfoViewController::gotoTheCertificationController() {
  if (auto* nav = navigationController())
    nav->pushViewController(ITRealNameViewController::initWithCert(certificationResult), true);
}

void ITUserInfoViewController::setPhotosView() {
  photoStrip->removeAllSubviews();
  const auto& photos = *userOldPhotosArray;
  // At most three photos: with five stored, indexes 0 to 2 show. side is the strip's height, 60,
  // so the photos sit at x 0, 70 and 140.
  const size_t shown = std::min<size_t>(kStripPhotos, photos.size());
  const double side = photoStrip->frame().height();
  for (size_t i = 0; i < shown; ++i) {
    auto image = plat::makeView<plat::ImageView>("photoImageView" + std::to_string(i),
                                                 Rect(static_cast<double>(i) * (side + 10), 0, side, side));
    image->setContentMode(plat::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    // Photos still local are shown from memory; the others are downloaded.
    if (photos[i].local) {
      image->setImage(photos[i].localImage);
    } else {
      ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(photos[i].image, 1),
                                    plat::Image::named("icon_default_down"), image);
    }
    photoStrip->addSubview(image);
  }
  photoPlaceholderLbl->setHidden(shown > 0);
  photoStrip->setHidden(shown == 0);
}

void ITUserInfoViewController::getUserPhotoByService() {
  photoActivity->setHidden(false);
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId] { return ITMeService::getUserPhotosWithUserId(id, kStripPhotos, 1); },
      whileShown<ITUserInfoViewController>(
          [](const std::shared_ptr<ITUserInfoViewController>& page, ITUserPhotosResp reply) {
            page->photoActivity->setHidden(true);
            // A failed request keeps the photos already held, and the strip is rebuilt either way.
            if (reply.isSuccessed()) *page->userOldPhotosArray = reply.result.list;
            page->setPhotosView();
          }));
}

void ITUserInfoViewController::setAssetsView() {
  assetsItemsView->removeAllSubviews();
  std::vector<std::string> names;
  for (const auto& r : userServiceInfo->userRequirements) {
    if (r.requirementType == "FIXEDASSETS") names.push_back(r.requirementName);
  }
  const double W = assetsView->frame().width();
  assetsPlaceholderLbl->setHidden(!names.empty());
  // Three columns, each with 10 points before it and 10 after the last.
  const double width = (W - 40) / 3;
  for (size_t k = 0; k < names.size(); ++k) {
    // With W = 375 each item is 111.67 points wide; item 4 goes in the second column of the second
    // row, at x 131.67, y 65.
    const double x = 10 + static_cast<double>(k % 3) * (width + 10);
    const double y = 15 + static_cast<double>(k / 3) * 50;
    auto item = core::makeButton("assetsItem" + std::to_string(k), names[k], Rect(x, y, width, 35),
                                 assetsItemsView.get(), plat::Color::darkGray());
    item->setBackgroundColor(plat::Color::lightGray());
    item->setUserInteractionEnabled(false);
  }
  // Rounds up: one to three names take one row and four take two. The block is 50 points a row
  // plus 50, or 70 with no names.
  const size_t rows = (names.size() + 2) / 3;
  assetsItemsView->setFrame(Rect(0, kSectionTitle, W, static_cast<double>(rows) * 50));
  assetsView->setFrame(Rect(0, assetsView->frame().y(), W, names.empty() ? 70 : static_cast<double>(rows) * 50 + 50));
}

void ITUserInfoViewController::baseUserInfoDidUpdate(std::shared_ptr<const plat::Image> image) {
  const ITUser& user = *userServiceInfo;
  userNameLbl->setText(user.userName);
  nameLbl->setText(user.userName);
  const std::string sex = user.getterNewSex();
  // An unknown sex leaves the label as it was.
  if (sex != "未知") sexLbl->setText(sex);
  birthdayLbl->setText(user.birthday.empty() ? std::string() : ITTimeUtil::dateToStr_v7(user.birthday));
  nativePlaceLbl->setText(ITStringUtil::stringCleanBlank(user.nativePlace));
  occupationLbl->setText(ITStringUtil::stringCleanBlank(user.occupation));
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 1),
                                plat::Image::named("icon_user_man"), userImageView);
  if (image) {
    cardImageView->setImage(image);
  } else {
    ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.visitingCardId, 2), nullptr, cardImageView);
  }
  professionLbl->setText(user.currentProfession ? user.currentProfession->name : std::string());
  std::string industries;
  for (const auto& industry : user.interestedIndustry) {
    if (!industries.empty()) industries += "/";
    industries += industry.name;
  }
  industryLbl->setText(industries);
  const double W = basicInfoView->frame().width();
  const double needed = industryLbl->sizeThatFits({W - 118, 1000}).height;
  // Shrinks once only: industryReduced_ keeps later calls from taking the 20 points off again.
  if ((industries.empty() || needed < 40) && !industryReduced_) {
    industryReduced_ = true;
    auto frame = industryLbl->frame();
    industryLbl->setFrame(Rect(frame.x(), frame.y(), frame.width(), kIndustryRowHeight - kIndustryReduction));
    cardImageView->setFrame(Rect(100, cardImageView->frame().y() - kIndustryReduction, 120, 60));
    basicInfoHeight_ -= kIndustryReduction;
  }
  basicInfoView->setFrame(Rect(0, basicInfoView->frame().y(), W, basicInfoHeight_));
  // Before the first load, layout is skipped unless a card image was passed.
  if (image || loaded()) layoutBlocks();
}

void ITUserInfoViewController::setupUserInfoshowHide() {
  if (ownPage()) return;
  // A visitor sees no basic block when both the name and the age are empty.
  if (userServiceInfo->userName.empty() && userServiceInfo->age.empty()) {
    basicEditUserBtn->setHidden(true);
    removeSection(*basicInfoView);
  }
}

void ITUserInfoViewController::setIntroduceView() {
  const std::string text = userServiceInfo->introduce;
  const double W = introduceView->frame().width();
  if (ITStringUtil::stringCleanBlank(text).empty()) {
    // A visitor loses the block when there is no introduction; the owner sees the placeholder
    // instead.
    if (!ownPage()) return removeSection(*introduceView);
    introduceLbl->setHidden(true);
    introducePlaceholderLbl->setHidden(false);
    introduceView->setFrame(Rect(0, introduceView->frame().y(), W, kEmptyListHeight));
    return;
  }
  introducePlaceholderLbl->setHidden(true);
  introduceLbl->setHidden(false);
  introduceLbl->setText(text);
  const double height = introduceLbl->sizeThatFits({W - 30, 10000}).height;
  introduceLbl->setFrame(Rect(15, kSectionTitle, W - 30, height));
  // The block is the text's height plus 45: 30 points of title and 15 below the text.
  introduceView->setFrame(Rect(0, introduceView->frame().y(), W, height + 45));
}

template <class Entry>
void ITUserInfoViewController::buildList(std::vector<Entry>& list, plat::View& section, plat::View& rows,
                                         plat::Label& placeholderLbl, plat::Button& addBtn, plat::Button& modeBtn,
                                         void (ITUserInfoViewController::*tap)(int),
                                         void (ITUserInfoViewController::*remove)(int), bool education) {
  rows.removeAllSubviews();
  const double W = section.frame().width();
  if (list.empty()) {
    // As with the introduction, a visitor loses an empty list's block, while the owner keeps the
    // placeholder and the add button.
    if (!ownPage()) return removeSection(section);
    modeBtn.setHidden(true);
    placeholderLbl.setHidden(false);
    addBtn.setFrame(Rect(W - 60, 0, 50, 30));
    rows.setFrame(Rect(0, kSectionTitle, W, 0));
    section.setFrame(Rect(0, section.frame().y(), W, kEmptyListHeight));
    return;
  }
  modeBtn.setHidden(!ownPage());
  placeholderLbl.setHidden(true);
  addBtn.setFrame(Rect(W - 60, 0, 50, 30));
  modeBtn.setFrame(Rect(W - 115, 0, 50, 30));
  auto weak = weakSelf<ITUserInfoViewController>();
  double y = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    // Row tags start at kRowTagBase, so the tap and delete handlers recover the list index by
    // subtracting it.
    const int tag = kRowTagBase + static_cast<int>(i);
    const Entry& entry = list[i];
    auto row = core::makeBox((education ? "eduRow" : "workRow") + std::to_string(i), Rect(0, y, W, kRowHeight), &rows);
    row->setTag(tag);
    double height = kRowHeight;
    if constexpr (std::is_same_v<Entry, ITUserEducations>) {
      core::makeLabel("gradeLbl", Rect(15, 10, 50, 20), row.get(), 14)->setText(entry.grade);
      auto school = core::makeLabel("schoolNameLbl", Rect(70, 10, W - 220, 20), row.get(), 14);
      school->setNumberOfLines(0);
      school->setText(entry.schoolName);
      const double needed = school->sizeThatFits({W - 220, 1000}).height;
      school->setFrame(Rect(70, 10, W - 220, std::max(20.0, needed)));
      // A school name that wraps makes the row taller: at least 40 points, otherwise the text's
      // height plus 20.
      height = std::max(kRowHeight, needed + 20);
      auto period = core::makeLabel("periodLbl", Rect(W - 145, 10, 95, 20), row.get(), 12);
      period->setTextAlignment(plat::TextAlignment::Right);
      period->setText(entry.startTime + "~" + entry.endTime);
    } else {
      core::makeLabel("companyNameLbl", Rect(15, 10, W - 160, 20), row.get(), 14)->setText(entry.companyName);
      core::makeLabel("occupationNameLbl", Rect(W - 140, 10, 90, 20), row.get(), 14)->setText(entry.occupationName);
    }
    core::makeBox("lineView", Rect(15, height - 1, W - 15, 1), row.get())->setBackgroundColor(plat::Color::lightGray());
    row->setFrame(Rect(0, y, W, height));
    // A tap opens the editor only in edit mode, which eduEditSender and workEditSender check.
    addTap(*row, [weak, tap, tag] {
      if (auto page = weak.lock()) (page.get()->*tap)(tag);
    });
    // toggleEditMode sets showDeleteBtn on every entry, and placeSavedEntry sets it on a saved
    // one.
    if (entry.showDeleteBtn) {
      auto remover = plat::makeView<plat::Button>("deleteBtn", Rect(W - 45, (height - 30) / 2, 30, 30));
      remover->setImage(plat::Image::named("me_btn_delete_normal"), plat::kControlStateNormal);
      remover->setImage(plat::Image::named("me_btn_delete_highlight"), plat::kControlStateHighlighted);
      remover->setTag(tag);
      remover->addTarget(
          [weak, remove, tag](plat::Control&) {
            if (auto page = weak.lock()) (page.get()->*remove)(tag);
          },
          plat::kControlEventTouchUpInside);
      row->addSubview(remover);
    }
    y += height;
  }
  rows.setFrame(Rect(0, kSectionTitle, W, y));
  // The block is the rows' total height plus 35.
  section.setFrame(Rect(0, section.frame().y(), W, y + 35));
}

void ITUserInfoViewController::setEduListView() {
  buildList(userServiceInfo->userEducations, *eduView, *eduListView, *eduPlaceholderLbl, *eduAddBtn, *eduDeleteBtn,
            &ITUserInfoViewController::eduEditSender, &ITUserInfoViewController::deleteEducationsTouchUpInside, true);
}

void ITUserInfoViewController::setWordListView() {
  buildList(userServiceInfo->userWordExperiences, *workView, *workListView, *workPlaceholderLbl, *workAddBtn,
            *workDeleteBtn, &ITUserInfoViewController::workEditSender,
            &ITUserInfoViewController::deleteWorkTouchUpInside, false);
}

// --- own-page editing

void ITUserInfoViewController::baseUserInfoEditSender() {
  if (!loaded()) return;
  auto editor = ITEditUserInofViewController::initWithUser(userServiceInfo);
  editor->delegate = self<ITUserInfoViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

void ITUserInfoViewController::introduceEditSender() {
  if (!loaded()) return;
  if (auto* nav = navigationController())
    nav->pushViewController(ITEdItintrodViewController::initWithUser(userServiceInfo), true);
}

void ITUserInfoViewController::toggleEditMode(bool education) {
  if (!loaded()) return;
  plat::Button& mode = education ? *eduDeleteBtn : *workDeleteBtn;
  // The selected state of the mode button is the edit mode; the delete button of each entry
  // follows it.
  const bool on = !mode.isSelected();
  mode.setSelected(on);
  if (education) {
    for (auto& entry : userServiceInfo->userEducations) entry.showDeleteBtn = on;
    setEduListView();
  } else {
    for (auto& entry : userServiceInfo->userWordExperiences) entry.showDeleteBtn = on;
    setWordListView();
  }
  layoutBlocks();
}

void ITUserInfoViewController::eduEditTrueSender() { toggleEditMode(true); }
void ITUserInfoViewController::workEditTureSenter() { toggleEditMode(false); }

void ITUserInfoViewController::openEditor(bool education, int index) {
  if (!loaded()) return;
  auto* nav = navigationController();
  if (!nav) return;
  if (education) {
    auto editor = ITEditEduViewController::initWithUser(userServiceInfo);
    // An index of -1 opens the editor for a new entry.
    if (index >= 0) editor->setArrayIndex(index);
    // Passed on so that placeSavedEntry can give a saved entry the list's edit mode.
    editor->setShowDeleteBtn(eduDeleteBtn->isSelected());
    nav->pushViewController(editor, true);
  } else {
    auto editor = ITEditWorksViewController::initWithUser(userServiceInfo);
    if (index >= 0) editor->setArrayIndex(index);
    editor->setShowDeleteBtn(workDeleteBtn->isSelected());
    nav->pushViewController(editor, true);
  }
}

// A full list is said at the tap: the service keeps no more entries, and an editor opened would only be refused.
void ITUserInfoViewController::eduAddSender() {
  if (userServiceInfo && userServiceInfo->userEducations.size() >= kMostEntries) {
    return ITUIToastUtil::showRemindToastRes("tips_edu_most", view().get());
  }
  openEditor(true, -1);
}

void ITUserInfoViewController::workAddSender() {
  if (userServiceInfo && userServiceInfo->userWordExperiences.size() >= kMostEntries) {
    return ITUIToastUtil::showRemindToastRes("tips_work_most", view().get());
  }
  openEditor(false, -1);
}

void ITUserInfoViewController::eduEditSender(int tag) {
  // Outside edit mode a tap on a row does nothing.
  if (eduDeleteBtn->isSelected()) openEditor(true, tag - kRowTagBase);
}

void ITUserInfoViewController::workEditSender(int tag) {
  if (workDeleteBtn->isSelected()) openEditor(false, tag - kRowTagBase);
}

void ITUserInfoViewController::deleteEntry(bool education, int tag) {
  if (!loaded()) return;
  // A tag below kRowTagBase wraps to a huge size_t; the next check returns on it before the index
  // is used.
  const size_t index = static_cast<size_t>(tag - kRowTagBase);
  const size_t count = education ? userServiceInfo->userEducations.size() : userServiceInfo->userWordExperiences.size();
  if (tag < kRowTagBase || index >= count) return;
  // Read before the request, so that the reply can find the entry by its id.
  const std::string entryId = education ? userServiceInfo->userEducations[index].educationsId
                                        : userServiceInfo->userWordExperiences[index].wordExperiencesId;
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [owner = userServiceInfo->userId, entryId, education] {
        return education ? ITUserService::deleteUserEducationWithUserId(owner, entryId)
                         : ITUserService::deleteUserWordExperienceWithUserId(owner, entryId);
      },
      whileShown<ITUserInfoViewController>(
          [education, entryId](const std::shared_ptr<ITUserInfoViewController>& page, ITBaseResponse reply) {
            page->dismissLoading();
            if (!reply.isSuccessed())
              return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
            ITUIToastUtil::showCompleteToastRes(
                "tips_base_user_delete_success", page->view().get(), [page, education, entryId] {
                  // By its id: the list may have changed while the toast was on screen.
                  ITUser& user = *page->userServiceInfo;
                  if (education) {
                    std::erase_if(user.userEducations,
                                  [&](const ITUserEducations& e) { return e.educationsId == entryId; });
                    page->setEduListView();
                  } else {
                    std::erase_if(user.userWordExperiences,
                                  [&](const ITUserWordExperiences& w) { return w.wordExperiencesId == entryId; });
                    page->setWordListView();
                  }
                  page->layoutBlocks();
                });
          }));
}

void ITUserInfoViewController::deleteEducationsTouchUpInside(int tag) { deleteEntry(true, tag); }
void ITUserInfoViewController::deleteWorkTouchUpInside(int tag) { deleteEntry(false, tag); }
