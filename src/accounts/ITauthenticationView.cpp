/*
 * Builds a row of coloured certification badges, either for a user or for a list of invitation
 * requirements, or a single note when there is nothing to show. Each factory makes a row, clears
 * findCertification, then hands it to setUserInfo or setRequirements. Both of those decide five
 * flags and pass them to createButtonsWithRealName, which lays the badges out left to right and
 * wraps by screen width. cerName_, cerEdu_ and cerAssets_ are set along the way for the real-name,
 * education and car badges.
 */
#include "accounts/ITauthenticationView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

// The requirement options the invitation requirement picker offers for fixed assets, and the assistant's.
constexpr const char* kHouseRequirementId = "76d65178-739e-420b-8486-d9cf2cd0119e";
constexpr const char* kCarRequirementId = "178f3c85-abde-4a8d-a90d-57a21e43c88a";
constexpr const char* kReferrerRequirementId = "a30a5ae9-ac14-4839-b946-d1b5b27c6152";

// With kLineStep at 25, wrapped lines of 20-point badges leave 5 points between them.
constexpr double kBadgeHeight = 20;
constexpr double kBadgeSpacing = 4;
constexpr double kLineStep = 25;

struct Badge {
  const char* title;
  plat::Color color;
};

// Matches requirementType exactly; hasId below does the same for requirementId.
bool hasType(const std::vector<ITRequirements>& list, const char* type) {
  return std::any_of(list.begin(), list.end(), [type](const ITRequirements& r) { return r.requirementType == type; });
}

bool hasId(const std::vector<ITRequirements>& list, const char* id) {
  return std::any_of(list.begin(), list.end(), [id](const ITRequirements& r) { return r.requirementId == id; });
}

}  // namespace

std::shared_ptr<ITauthenticationView> ITauthenticationView::autheenticationWithUserInfo(const ITUser& user) {
  auto row = std::make_shared<ITauthenticationView>();
  // findCertification starts false; only setUserInfo or setRequirements turns it true, and only
  // when a badge will be drawn.
  row->setFindCertification(false);
  row->setUserInfo(user);
  return row;
}

std::shared_ptr<ITauthenticationView> ITauthenticationView::autheenticationWithRequirementsArray(
    const std::vector<ITRequirements>& requirements) {
  auto row = std::make_shared<ITauthenticationView>();
  row->setFindCertification(false);
  row->setRequirementsArray(requirements);
  return row;
}

void ITauthenticationView::setUserInfo(const ITUser& user) {
  // If none of the five marks is set, the note is shown instead of badges and findCertification_
  // stays false.
  if (!(user.isRealName || user.isRealCar || user.isRealEstate || user.isRealEducation || user.isReferrer)) {
    addNoCertificationText();
    return;
  }
  findCertification_ = true;
  createButtonsWithRealName(user.isRealName, user.isRealCar, user.isRealEstate, user.isRealEducation, user.isReferrer);
}

std::shared_ptr<ITauthenticationView> ITauthenticationView::autheenticationWithPerson(const ITUser& user) {
  auto row = std::make_shared<ITauthenticationView>();
  row->setFindCertification(false);
  // Passes the user so that the user's own certification marks add to what the requirements ask
  // for; the pointer is used only during this call.
  row->setRequirements(user.userRequirements, &user);
  return row;
}

void ITauthenticationView::setRequirementsArray(const std::vector<ITRequirements>& requirements) {
  setRequirements(requirements, nullptr);
}

void ITauthenticationView::setRequirements(const std::vector<ITRequirements>& requirements, const ITUser* person) {
  // Real name needs both an AGE and a SEX requirement, so a list with only AGE and no person gives
  // false. Estate, car and assistant are matched by requirement id, not by type.
  bool realName = (hasType(requirements, "AGE") && hasType(requirements, "SEX")) || (person && person->isRealName);
  bool education = hasType(requirements, "EDUCATION") || (person && person->isRealEducation);
  bool estate = hasId(requirements, kHouseRequirementId) || (person && person->isRealEstate);
  bool car = hasId(requirements, kCarRequirementId) || (person && person->isRealCar);
  bool referrer = hasId(requirements, kReferrerRequirementId) || (person && person->isReferrer);
  // A non-empty list with no matching requirement skips the note, stores requirementsArray_ and
  // draws no badge.
  if (requirements.empty() && !(realName || education || estate || car || referrer)) {
    addNoCertificationText();
    return;
  }
  requirementsArray_ = requirements;
  if (realName || education || estate || car || referrer) findCertification_ = true;
  if (realName) cerName_ = true;
  if (education) cerEdu_ = true;
  if (car) cerAssets_ = true;
  createButtonsWithRealName(realName, car, estate, education, referrer);
}

void ITauthenticationView::createButtonsWithRealName(bool realName, bool realCar, bool realEstate, bool realEducation,
                                                     bool referrer) {
  std::vector<Badge> badges;
  if (realName) {
    badges.push_back({"实名", plat::Color::rgb(179, 206, 133)});
    cerName_ = true;
  }
  if (realEducation) {
    badges.push_back({"学历", plat::Color::rgb(232, 213, 100)});
    cerEdu_ = true;
  }
  if (realEstate) badges.push_back({"房产", plat::Color::rgb(92, 138, 231)});
  if (realCar) {
    badges.push_back({"汽车", plat::Color::rgb(251, 150, 134)});
    cerAssets_ = true;
  }
  if (referrer) badges.push_back({"协助人", plat::Color::rgb(169, 203, 230)});

  // Wrapping looks at where the row sits on the screen; a row not yet placed counts from the left edge.
  double windowX = convertToWindow({0, 0}).x;
  double screenWidth = plat::Screen::current().size().width;
  double x = 0, y = 0;
  // Each badge is placed at the current x and y first. If its right edge plus 4 would pass the
  // screen width, the next badge starts at x 0 one line lower; otherwise it starts 4 to the right.
  // For example, with windowX 20, right 340 and screen width 375, 364 fits, so the next x is 344.
  for (const auto& badge : badges) {
    double right = createButtonWithTitle(badge.title, x, y, badge.color)->frame().maxX();
    if (windowX + right + kBadgeSpacing > screenWidth) {
      x = 0;
      y += kLineStep;
    } else {
      x = right + kBadgeSpacing;
    }
  }
}

std::shared_ptr<plat::Button> ITauthenticationView::createButtonWithTitle(const std::string& title, double authX,
                                                                          double authY, const plat::Color& color) {
  auto button = std::make_shared<plat::Button>(plat::ButtonType::Custom);
  button->layer().setCornerRadius(2);
  button->setFont(plat::Font::system(14));
  button->setBackgroundColor(color);
  button->setTitle(title);
  // Measured in a slightly larger font than the title's, which leaves the badge its small margin.
  double width = plat::textWidth(title, plat::Font::system(15));
  // The frame adds 4 points to the measured width, so text measured 28 wide gives a 32-point
  // badge.
  button->setFrame(plat::Rect(authX, authY, width + 4, kBadgeHeight));
  addSubview(button);
  return button;
}

void ITauthenticationView::addNoCertificationText() {
  // Uses a fixed 200 by 20 frame at the row's origin, whatever the row's own size.
  auto label = std::make_shared<plat::Label>(plat::Rect(0, 0, 200, 20));
  label->setFont(plat::Font::system(12));
  label->setText("未通过任何认证哦~");
  addSubview(label);
}
