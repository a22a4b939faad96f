/*
 * Builds the certification list as seven stacked rows, each a button, with a status label that
 * stays hidden until set on the first four rows. It then loads the user's certifications on the
 * executor and paints those four rows from each record's isAuditing text. The loaded result sits
 * in certificationResult and is handed to the real-name, car, house and education forms pushed
 * from the rows. A tap first gives up on a selected button or a missing result, then goes by the
 * record's state before pushing. The last three rows only log.
 */
#include "accounts/ITCertificationViewController.h"

#include "accounts/ITCarCertViewController.h"
#include "accounts/ITCertificationService.h"
#include "accounts/ITEduCertViewController.h"
#include "accounts/ITHouseCertViewController.h"
#include "accounts/ITRealNameViewController.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

// Resource key of the reminder for a record already in review; the real-name row also shows it for
// "pass".
constexpr const char* kUnderReview = "tips_Intheliteraturereview_warning";

// A record counts once it has a certification id or any review state; setBtn leaves a row with
// neither as built, label hidden and button unselected.
bool hasRecord(const ITCertification& record) {
  return !ITStringUtil::stringIsEmpty(record.certificationId) || !ITStringUtil::stringIsEmpty(record.isAuditing);
}

}  // namespace

// The user is copied into userInfo, whose userId is what every later load sends.
std::shared_ptr<ITCertificationViewController> ITCertificationViewController::initWithUser(const ITUser& user) {
  std::shared_ptr<ITCertificationViewController> page(new ITCertificationViewController());
  page->setTitle("资质认证");
  page->userInfo = user;
  return page;
}

void ITCertificationViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITCertificationViewController>();
  // One row's two member slots to fill, its view name, title and tap action; label is null on the
  // three rows that never show a state.
  struct RowSpec {
    std::shared_ptr<plat::Button>* button;
    std::shared_ptr<plat::Label>* label;
    const char* name;
    const char* title;
    void (ITCertificationViewController::*action)();
  };
  const RowSpec rows[] = {
      {&nameBtn, &namLbl, "nameBtn", "实名认证", &ITCertificationViewController::nameViewRecognizer},
      {&carBtn, &carLbl, "carBtn", "汽车认证", &ITCertificationViewController::carViewRecognizer},
      {&houseBtn, &houseLbl, "houseBtn", "房产认证", &ITCertificationViewController::houseViewRecognizer},
      {&educationBtn, &educationLbl, "educationBtn", "学历认证",
       &ITCertificationViewController::educationViewRecognizer},
      {&enterpriseBtn, nullptr, "enterpriseBtn", "企业法人、股东认证",
       &ITCertificationViewController::enterpriseViewRecognizer},
      {&otherBtn, nullptr, "otherBtn", "其他产品认证", &ITCertificationViewController::otherViewRecognizer},
      {&honorBtn, nullptr, "honorBtn", "个人荣誉", &ITCertificationViewController::honorViewRecognizer},
  };
  // Rows start at y=10, are 50 high and sit 55 apart, so row i is at 10 + 55*i: the seventh,
  // honorBtn, at 340. A label sits 15 below its row's top at the right edge.
  const double width = view()->bounds().width();
  double y = 10;
  for (const auto& row : rows) {
    auto button = plat::makeView<plat::Button>(row.name, plat::Rect(0, y, width, 50));
    button->setTitle(std::string(row.title));
    // The check-mark title only shows while selected, and setBtn selects a button only for a
    // "pass" record.
    button->setTitle(std::string(row.title) + " ✓", plat::kControlStateSelected);
    button->setTitleColor(plat::Color::black());
    button->addTarget(page, row.action, plat::kControlEventTouchUpInside);
    view()->addSubview(button);
    *row.button = button;
    if (row.label) {
      // The label name is the button name without its last three characters plus "Lbl", so
      // "carBtn" gives "carLbl"; the real-name row is set to "namLbl" by hand, which the plain
      // rule would have made "nameLbl".
      const std::string labelName = std::string(row.name) == "nameBtn"
                                        ? "namLbl"
                                        : std::string(row.name).substr(0, std::string(row.name).size() - 3) + "Lbl";
      auto label = plat::makeView<plat::Label>(labelName, plat::Rect(width - 90, y + 15, 80, 20));
      label->setHidden(true);
      label->setUserInteractionEnabled(false);
      view()->addSubview(label);
      *row.label = label;
    }
    y += 55;
  }
  // The first load is the one that toasts a failure.
  getRealNameAuthenticationByServiceLodding();
}

void ITCertificationViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  // Nothing to compare before a load has succeeded.
  if (!certificationResult) return;
  const auto& r = *certificationResult;
  // A form that saved marks its record edited in the shared result; coming back then reloads
  // quietly, with no toast if it fails.
  if (r.realNameAuthentication.isEdit || r.realCarAuthentication.isEdit || r.realEstateAuthentication.isEdit ||
      r.realEducationAuthentication.isEdit) {
    getRealNameAuthenticationByService();
  }
}

void ITCertificationViewController::getRealNameAuthenticationByServiceLodding() { load(true); }

void ITCertificationViewController::getRealNameAuthenticationByService() { load(false); }

// userId is copied into the task when it starts. A failed reply toasts only on the first load; a
// failed reload keeps the old result and labels.
void ITCertificationViewController::load(bool first) {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [userId = userInfo.userId] { return ITCertificationService::getAuthenticationAllWithUserId(userId); },
      whileShown<ITCertificationViewController>([first](const auto& shown, ITCertificationResp reply) {
        shown->dismissLoading();
        plat::log("ITCertificationViewController::load", "code=" + reply.code);
        if (!reply.isSuccessed()) {
          if (first) ITUIToastUtil::showCloseToastForCode(reply.code, shown->view().get());
          return;
        }
        // A new object replaces the old one rather than being written into it, so forms pushed
        // earlier keep the result they were given.
        shown->certificationResult = std::make_shared<ITCertificationResult>(std::move(reply.result));
        shown->setLoadView();
      }));
}

// Dereferences all four buttons and labels, so it relies on viewDidLoad having built them; loads
// start only from there on.
void ITCertificationViewController::setLoadView() {
  if (!certificationResult) return;
  setBtn(*nameBtn, *namLbl, certificationResult->realNameAuthentication);
  setBtn(*carBtn, *carLbl, certificationResult->realCarAuthentication);
  setBtn(*houseBtn, *houseLbl, certificationResult->realEstateAuthentication);
  setBtn(*educationBtn, *educationLbl, certificationResult->realEducationAuthentication);
}

// The button is unselected first so a row whose record left "pass" loses its check mark. Only
// "audit", "notPass" and "pass" change the label; any other state leaves it as it was, with the
// button unselected.
void ITCertificationViewController::setBtn(plat::Button& button, plat::Label& label, const ITCertification& record) {
  if (!hasRecord(record)) return;
  button.setSelected(false);
  if (record.isAuditing == "audit") {
    label.setText("待审核");
    label.setHidden(false);
  } else if (record.isAuditing == "notPass") {
    label.setText("不通过");
    label.setHidden(false);
  } else if (record.isAuditing == "pass") {
    label.setHidden(true);
    button.setSelected(true);
  }
}

// With no result loaded this also counts as not passed and reminds.
bool ITCertificationViewController::nameTheAuthentication() {
  if (certificationResult && certificationResult->realNameAuthentication.isAuditing == "pass") return false;
  ITUIToastUtil::showRemindToastRes("请先实名认证", view().get());
  return true;
}

// A selected button means a passed record, so the tap does nothing. "audit" and "pass" get the
// reminder; an empty, "notPass" or other state opens the real-name form with the shared result.
// Without a navigation controller nothing opens.
void ITCertificationViewController::nameViewRecognizer() {
  if (nameBtn->isSelected()) return;
  plat::log("ITCertificationViewController", "实名认证");
  if (!certificationResult) return;
  const std::string& state = certificationResult->realNameAuthentication.isAuditing;
  if (state == "audit" || state == "pass") {
    ITUIToastUtil::showRemindToastRes(kUnderReview, view().get());
    return;
  }
  if (auto* nav = navigationController()) {
    nav->pushViewController(ITRealNameViewController::initWithCert(certificationResult), true);
  }
}

// Picks the row's button and record, then decides in order: selected button, nothing; no result,
// nothing; "audit", the reminder; "pass", nothing. An empty state must pass the real-name gate,
// while any other state, such as "notPass", opens the form without the gate so a rejected record
// can be resubmitted.
void ITCertificationViewController::openRow(Row row) {
  plat::Button* button = row == Row::Car ? carBtn.get() : row == Row::House ? houseBtn.get() : educationBtn.get();
  if (button->isSelected()) return;
  plat::log("ITCertificationViewController", row == Row::Car     ? "汽车认证"
                                             : row == Row::House ? "房产认证"
                                                                 : "学历认证");
  if (!certificationResult) return;
  const ITCertification& record = row == Row::Car     ? certificationResult->realCarAuthentication
                                  : row == Row::House ? certificationResult->realEstateAuthentication
                                                      : certificationResult->realEducationAuthentication;
  const std::string& state = record.isAuditing;
  if (!ITStringUtil::stringIsEmpty(state)) {
    if (state == "audit") {
      ITUIToastUtil::showRemindToastRes(kUnderReview, view().get());
      return;
    }
    if (state == "pass") return;
  } else if (nameTheAuthentication()) {
    return;
  }
  std::shared_ptr<plat::ViewController> page;
  if (row == Row::Car) {
    page = ITCarCertViewController::initWithCert(certificationResult);
  } else if (row == Row::House) {
    page = ITHouseCertViewController::initWithCert(certificationResult);
  } else {
    page = ITEduCertViewController::initWithCert(certificationResult);
  }
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITCertificationViewController::carViewRecognizer() { openRow(Row::Car); }
void ITCertificationViewController::houseViewRecognizer() { openRow(Row::House); }
void ITCertificationViewController::educationViewRecognizer() { openRow(Row::Education); }
// These three rows have no form or state; a tap only logs its title.
void ITCertificationViewController::enterpriseViewRecognizer() {
  plat::log("ITCertificationViewController", "企业法人、股东认证");
}
void ITCertificationViewController::otherViewRecognizer() {
  plat::log("ITCertificationViewController", "其他产品认证");
}
void ITCertificationViewController::honorViewRecognizer() { plat::log("ITCertificationViewController", "个人荣誉"); }
