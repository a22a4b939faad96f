/*
 * Edits one salon's theme. The page shows the current theme in a length-limited field, and submit
 * sends the cleaned text together with a copy of the record's other values. On success the
 * delegate hears the new text and the page pops, both after the success toast ends. The opener
 * sets the model and the delegate before the page is pushed.
 */
#include "salons/ITeditSalonDetailsViewController.h"

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/UITextField+LimitLength.h"
#include "invitations/ITInvitationService.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

using plat::Rect;

ITeditSalonDetailsViewController::ITeditSalonDetailsViewController() { setTitle("编辑主题"); }

void ITeditSalonDetailsViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  // The field spans the width with 10-point margins and starts with the record's current theme, so
  // the model must be set before the view loads.
  themeText = plat::makeView<plat::TextField>("themeText", Rect(10, 20, W - 20, 40));
  themeText->setText(model.inviteTitie);
  // As the publish wizard's theme: the service keeps no longer one, so the field takes no more.
  UITextFieldLimitLength::limitTextLength(*themeText, kMostThemeLength);
  root.addSubview(themeText);
  submitBtn =
      core::makeButton("submitBtn", "提交", Rect(10, 80, W - 20, 44), &root, self<ITeditSalonDetailsViewController>(),
                       &ITeditSalonDetailsViewController::submit, plat::Color::whiteColor());
  submitBtn->setBackgroundColor(plat::Color::rgb(82, 142, 243));
}

void ITeditSalonDetailsViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  // The keyboard comes up once the page is on screen.
  themeText->becomeFirstResponder();
}

void ITeditSalonDetailsViewController::submit() {
  // stringCleanBlank removes the blanks; if nothing is left, a toast is shown and nothing is sent.
  const std::string text = ITStringUtil::stringCleanBlank(themeText->text());
  if (text.empty()) return ITUIToastUtil::showRemindToastRes("tips_send_theme_empty", view().get());
  // While an earlier submit is out, a second tap sends nothing.
  if (!beginForm()) return;
  showLoading();
  // The lambda captures r by value, so the request sends a copy of the record as it is now,
  // whatever happens to the model later.
  const ITMyInviteInfo& r = model;
  sendForm<ITeditSalonDetailsViewController>(
      [r, text] {
        // The pattern, the demands and the pictures stay as the server has them: their keys are left out.
        return ITInvitationService::editInviteInfoWithId(r.inviteID, r.type, text, r.startTime, r.endTime, r.status,
                                                         std::nullopt, r.sellerId, std::nullopt, r.code, r.inviteCount,
                                                         std::nullopt, r.inviteType);
      },
      [text](const std::shared_ptr<ITeditSalonDetailsViewController>& self, const ITBaseResultResp& reply) {
        self->dismissLoading();
        if (!reply.isSuccessed()) {
          // A refused edit stays on the page with the text as typed.
          return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
        }
        // Back only from this page: once the user left it, the pop would take another page off the stack.
        ITUIToastUtil::showCompleteToastRes("tips_edit_ok", self->view().get(),
                                            self->whileShown<ITeditSalonDetailsViewController>(
                                                [text](const std::shared_ptr<ITeditSalonDetailsViewController>& page) {
                                                  // The delegate is held weakly: a details page that
                                                  // is already gone is skipped, but this page still
                                                  // pops.
                                                  if (auto d = page->delegate.lock()) d->editSuccess(text);
                                                  if (auto* nav = page->navigationController())
                                                    nav->popViewController(true);
                                                }));
      });
}
