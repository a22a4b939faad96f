/*
 * Builds the about page in viewDidLoad. A multi-line paragraph about the service sits at the top,
 * and below it a centered label shows the bundle's short version string with its build number in
 * parentheses.
 */
#include "accounts/ITAboutViewsController.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"

namespace {
constexpr const char* kAbout =
    "我们是一个以邀约会面为核心的社交服务：发布邀约，选择合作商家作为见面地点，双方到场扫码签到并互相评价；"
    "沙龙活动让更多人围绕一个话题相聚。";
}

ITAboutViewsController::ITAboutViewsController() { setTitle("关于我们"); }

void ITAboutViewsController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // Width less 30 leaves 15 points on each side. The text gets a fixed 300-point height, and the
  // version label starts at 330, just below it.
  txtView = plat::makeView<plat::Label>("txtView", plat::Rect(15, 15, view()->bounds().width() - 30, 300));
  txtView->setNumberOfLines(0);
  txtView->setText(kAbout);
  view()->addSubview(txtView);
  // Which build the user runs, for what he tells the hotline or writes in feedback.
  const plat::Bundle& bundle = plat::Application::current().bundle();
  versionLbl = plat::makeView<plat::Label>("versionLbl", plat::Rect(15, 330, view()->bounds().width() - 30, 30));
  versionLbl->setTextAlignment(plat::TextAlignment::Center);
  versionLbl->setText("版本 " + bundle.infoString("CFBundleShortVersionString") + " (" +
                      bundle.infoString("CFBundleVersion") + ")");
  view()->addSubview(versionLbl);
}
