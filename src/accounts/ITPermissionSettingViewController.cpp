/*
 * Shows four visibility choices as tappable rows with radio marks and sends the chosen one to the
 * server. The choice lives in the shared text permissionType. It is read from the user's stored
 * row when the page loads, shown in the radios on each appearance and written by row taps. It is
 * also handed to the question page, which writes "question" into it after its own server update.
 * Confirm sends the current value and, on success, stores it in the user's row.
 */
#include "accounts/ITPermissionSettingViewController.h"

#include "accounts/ITPermissionQuestionViewController.h"
#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

std::shared_ptr<ITPermissionSettingViewController> ITPermissionSettingViewController::initWithUserId(
    const std::string& userId) {
  std::shared_ptr<ITPermissionSettingViewController> page(new ITPermissionSettingViewController());
  page->setTitle("隐私权限");
  page->userId = userId;
  return page;
}

void ITPermissionSettingViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITPermissionSettingViewController>();
  // One table row per choice: the view name, its title, the radio member that receives the button,
  // and the member function a tap on the row runs.
  struct Row {
    const char* view;
    const char* title;
    std::shared_ptr<plat::Button>* radio;
    const char* radioName;
    void (ITPermissionSettingViewController::*action)();
  };
  const Row rows[] = {
      {"allView", "所有人可见", &allRadioBtn, "allRadioBtn", &ITPermissionSettingViewController::allViewRecognizer},
      {"accordView", "符合我的要求的人可见", &accordRadionBtn, "accordRadionBtn",
       &ITPermissionSettingViewController::accordViewRecognizer},
      {"applyView", "申请通过的人可见", &applyRadioBtn, "applyRadioBtn",
       &ITPermissionSettingViewController::applyViewRecognizer},
      {"questionsView", "回答问题正确的人可见", &questionBtn, "questionBtn",
       &ITPermissionSettingViewController::questionsViewRecognizer},
  };
  const double w = view()->bounds().width();
  double y = 10;
  // Rows are 50 high and start 55 apart from y = 10, so they sit at 10, 65, 120 and 175. The loop
  // leaves y at 230, which puts the confirm button at 250.
  for (const auto& row : rows) {
    auto rowView = plat::makeView<plat::View>(row.view, plat::Rect(0, y, w, 50));
    auto title = plat::makeView<plat::Label>("", plat::Rect(15, 15, w - 80, 20));
    title->setText(row.title);
    title->setUserInteractionEnabled(false);
    auto radio = plat::makeView<plat::Button>(row.radioName, plat::Rect(w - 45, 10, 30, 30));
    radio->setTitle(std::string("○"));
    radio->setTitle(std::string("●"), plat::kControlStateSelected);
    // The radio ignores touches, so choosing goes only through the row's tap recognizer.
    radio->setUserInteractionEnabled(false);
    rowView->addSubview(title);
    rowView->addSubview(radio);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    std::weak_ptr<ITPermissionSettingViewController> weak = page;
    // The tap holds the page weakly and calls the row's member through its pointer, so a tap after
    // the page is released does nothing.
    tap->addTarget(
        [weak, action = row.action](plat::GestureRecognizer&) {
          if (auto p = weak.lock()) ((*p).*action)();
        },
        this);
    rowView->addGestureRecognizer(tap);
    view()->addSubview(rowView);
    *row.radio = radio;
    y += 55;
  }
  confirmBtn = plat::makeView<plat::Button>("confirmBtn", plat::Rect(15, y + 20, w - 30, 44));
  confirmBtn->setTitle(std::string("确定"));
  confirmBtn->setTitleColor(plat::Color::black());
  confirmBtn->addTarget(page, &ITPermissionSettingViewController::confirmSender, plat::kControlEventTouchUpInside);
  view()->addSubview(confirmBtn);
  // Runs after the radios exist but only sets the value; viewWillAppear then shows it.
  getPermissionByDB();
}

void ITPermissionSettingViewController::getPermissionByDB() {
  if (auto users = ITBaseDBManager::shareInstance()->getUserDBManager()) {
    // A missing row yields a blank user, whose empty permission reads as "all". Without a user
    // database, userInfo keeps what it held.
    userInfo = users->getUserById(userId).value_or(ITUser{});
  }
  *permissionType = ITStringUtil::stringIsEmpty(userInfo.permissionType) ? "all" : userInfo.permissionType;
}

void ITPermissionSettingViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // Runs on every appearance, so coming back from the question page shows whatever that page left
  // in permissionType.
  loadViewByPermissionType();
}

void ITPermissionSettingViewController::loadViewByPermissionType() {
  const std::string value = *permissionType;
  if (value == "conditions") return accordViewRecognizer();
  if (value == "apply") return applyViewRecognizer();
  // Here "question" only marks its radio; a tap on that row is what opens the question page.
  if (value == "question") return initBtnSelect();
  // Any other value, for example "SUCCESS" or an empty string, is reset to "all" before its radio
  // is shown.
  if (value != "all") *permissionType = "all";
  allViewRecognizer();
}

void ITPermissionSettingViewController::choose(plat::Button& radio, const char* value) {
  // A tap on the row already chosen changes nothing. Otherwise the value is written and only this
  // radio is selected.
  if (radio.isSelected()) return;
  *permissionType = value;
  for (const auto& b : {allRadioBtn, accordRadionBtn, applyRadioBtn, questionBtn}) b->setSelected(b.get() == &radio);
}

void ITPermissionSettingViewController::allViewRecognizer() { choose(*allRadioBtn, "all"); }
void ITPermissionSettingViewController::accordViewRecognizer() { choose(*accordRadionBtn, "conditions"); }
void ITPermissionSettingViewController::applyViewRecognizer() { choose(*applyRadioBtn, "apply"); }

void ITPermissionSettingViewController::initBtnSelect() {
  for (const auto& b : {allRadioBtn, accordRadionBtn, applyRadioBtn, questionBtn}) b->setSelected(b == questionBtn);
}

// The radio shows the question choice at once, but the value changes only if the question page
// succeeds. If it does not, the next viewWillAppear restores the radios from the unchanged value.
void ITPermissionSettingViewController::questionsViewRecognizer() {
  initBtnSelect();
  if (auto* nav = navigationController()) {
    nav->pushViewController(ITPermissionQuestionViewController::initWithUserId(userId, permissionType), true);
  }
}

void ITPermissionSettingViewController::confirmSender() { updatePermissionByService(); }

void ITPermissionSettingViewController::updatePermissionByService() {
  showLoading();
  // The value is copied now, so later taps change neither what this request sends nor what is
  // stored on success.
  const std::string value = *permissionType;
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId, value] { return ITUserService::updatePermissionWithUserId(id, value); },
      [weak = weakSelf<ITPermissionSettingViewController>(), id = userId, value](ITBaseResultResp reply) {
        // The server holds the new visibility: the user's row follows it once the toast has said so, or at once when
        // the page is gone, whatever the screen shows by then.
        auto keep = [id, value] {
          if (auto users = ITBaseDBManager::shareInstance()->getUserDBManager()) users->updatePermissionType(id, value);
        };
        auto shown = weak.lock();
        // If the page is released or out of the window, nothing is shown, but a success still
        // updates the local row at once.
        if (!shown || !shown->belongsToWindow()) {
          if (reply.isSuccessed()) keep();
          return;
        }
        shown->dismissLoading();
        plat::log("ITPermissionSettingViewController::updatePermission", "code=" + reply.code);
        if (!reply.isSuccessed())
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        // userInfo follows the server at once; the database row follows when the toast finishes.
        shown->userInfo.permissionType = value;
        ITUIToastUtil::showCompleteToastRes("tips_base_update_success", shown->view().get(), keep);
      });
}
