/*
 * Shows the requirement picker as a full page. When the picker confirms through publishInvitaion,
 * it passes the chosen requirements to the list and goes back.
 */
#include "appointments/ITFiltrationController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

ITFiltrationController::ITFiltrationController() { setTitle("过滤"); }

void ITFiltrationController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::whiteColor());
  _requeirView = ITIRequirementView::initCustomView();
  _requeirView->setFrame(plat::Rect(0, 0, plat::Screen::current().size().width, view()->bounds().height()));
  _requeirView->invitaionDelegate = self<ITFiltrationController>();
  _requeirView->setBtnTitle("确 定");
  _requeirView->foldViewBool = true;
  view()->addSubview(_requeirView);
}

void ITFiltrationController::publishInvitaion() {
  // The list is held weakly; if it is gone, the choice is dropped but the page still pops.
  if (auto list = filtrationDeletage.lock()) list->setupkeepanView(_requeirView->getRequirementArray());
  if (auto* nav = navigationController()) nav->popViewController(true);
}
