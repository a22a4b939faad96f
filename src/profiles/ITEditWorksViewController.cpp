/*
 * Edits one work experience of the user and saves it in the background. viewDidLoad picks a new or
 * an existing entry from arrayIndex, so the opener must set that before the view loads. On save,
 * both fields are checked and an update or a save is sent. On success the entry goes into the
 * shared user record and the page switches to update mode, so another tap changes the same entry;
 * the reply then goes to profiles::endSave with a pop of the page.
 */
#include "profiles/ITEditWorksViewController.h"

#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/UIBarButtonItem+Extension.h"
#include "core/UITextField+LimitLength.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITProfileEntryEditing.h"
#include "profiles/ITProfileSaveUtil.h"

using plat::Rect;

namespace {
// Each row box is one point shorter than this, so the grey background shows as a line between
// rows.
constexpr double kRow = 50;
constexpr double kTitleWidth = 100;
}  // namespace

std::shared_ptr<ITEditWorksViewController> ITEditWorksViewController::initWithUser(std::shared_ptr<ITUser> user) {
  auto page = std::make_shared<ITEditWorksViewController>();
  page->setTitle("工作经历");
  page->userInfo = std::move(user);
  return page;
}

void ITEditWorksViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // Without a user the page edits an empty record, and the save sends that record's userId.
  if (!userInfo) userInfo = std::make_shared<ITUser>();
  auto me = self<ITEditWorksViewController>();
  auto backItem = UIBarButtonItemExtension::itemWithTarget(me, &ITEditWorksViewController::back, "icon_goback_normal",
                                                           "icon_goback_highlight");
  backItem->customView()->setIdentifier("backBtn");
  navigationItem().setLeftBarButtonItem(backItem);
  navigationItem().setRightBarButtonItem(
      UIBarButtonItemExtension::itemRightWithTarget(me, "保存", &ITEditWorksViewController::confirmationBtnSender));
  const auto& list = userInfo->userWordExperiences;
  // An index outside the list, such as the default -1, leaves works empty and saveOrEdit false, so
  // saving creates a new entry.
  if (arrayIndex >= 0 && static_cast<size_t>(arrayIndex) < list.size()) {
    works = list[static_cast<size_t>(arrayIndex)];
    saveOrEdit = true;
  }
  auto& root = *view();
  root.setBackgroundColor(plat::Color::rgb(241, 241, 241));
  const double W = root.bounds().width();
  double y = 10;
  // Adds one titled row at y and moves y down by kRow, so the first row sits at 10 and the second
  // at 60.
  auto field = [&](const std::string& name, const std::string& title, int limit) {
    auto box = core::makeBox(name + "Row", Rect(0, y, W, kRow - 1), &root);
    box->setBackgroundColor(plat::Color::whiteColor());
    core::makeLabel("", Rect(15, 0, kTitleWidth - 15, kRow - 1), box.get(), 15)->setText(title);
    auto text = plat::makeView<plat::TextField>(name, Rect(kTitleWidth, 0, W - kTitleWidth - 15, kRow - 1));
    text->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(me));
    UITextFieldLimitLength::limitTextLength(*text, limit);
    box->addSubview(text);
    y += kRow;
    return text;
  };
  companyNameTxt = field("companyNameTxt", "公司", kCompanyLength);
  companyNameTxt->setText(works.companyName);
  occupationNameTxt = field("occupationNameTxt", "职位", kOccupationLength);
  occupationNameTxt->setText(works.occupationName);
}

bool ITEditWorksViewController::shouldReturn(plat::TextField& field) {
  // Return in the company field moves on to occupation; in any other field it closes the keyboard.
  if (&field == companyNameTxt.get()) {
    occupationNameTxt->becomeFirstResponder();
  } else {
    field.endEditing(true);
  }
  return true;
}

void ITEditWorksViewController::confirmationBtnSender() {
  // Cleared first and set again only after a successful save, so the profile page sees the flag
  // only when the list really changed.
  userInfo->editWord = false;
  const std::string company = companyNameTxt->text(), occupation = occupationNameTxt->text();
  const std::string remind = [&]() -> std::string {
    // Only the first failing check shows a toast, in this order: empty fields, company length,
    // occupation length. Lengths count UTF-16 units, so with kOccupationLength 11 a 12-unit
    // occupation fails.
    if (ITStringUtil::stringIsEmpty(company) || ITStringUtil::stringIsEmpty(occupation))
      return "tips_edu_content_empty";
    if (plat::utf16Length(company) > kCompanyLength) return "tips_work_company_long";
    if (plat::utf16Length(occupation) > kOccupationLength) return "tips_work_occupation_long";
    return "";
  }();
  if (!remind.empty()) {
    ITUIToastUtil::showRemindToastRes(remind, view().get());
    return;
  }
  if (!beginForm()) return;
  hiddenKeyboard();
  showLoading();
  ITUserWordExperiences record;
  // For an update this keeps the existing id; for a new entry the id from the server reply
  // replaces it.
  record.wordExperiencesId = works.wordExperiencesId;
  record.companyName = company;
  record.occupationName = occupation;
  const bool update = saveOrEdit;
  sendForm<ITEditWorksViewController>(
      [userId = userInfo->userId, record, update] {
        if (update) {
          // The update call returns a plain ITBaseResponse, copied into the base part so both
          // branches return the same type, with result left at its default.
          ITBaseResultResp reply;
          static_cast<ITBaseResponse&>(reply) = ITUserService::updateUserWordExperienceWithUserId(
              userId, record.companyName, record.occupationName, record.wordExperiencesId);
          return reply;
        }
        return ITUserService::saveUserWordExperienceWithUserId(userId, record.companyName, record.occupationName);
      },
      // The server holds the entry whatever the screen shows now: so do the shared record and this page, which
      // updates it from now on.
      [weak = weakSelf<ITEditWorksViewController>(), user = userInfo, record, update, index = arrayIndex,
       showDelete = showDeleteBtn](const ITBaseResultResp& reply) mutable {
        // A failed reply changes neither the shared record nor the page.
        if (!reply.isSuccessed()) return;
        if (!update) record.wordExperiencesId = reply.result;
        user->editWord = true;
        // The returned position becomes the page's new arrayIndex.
        const int placed =
            profiles::placeSavedEntry(user->userWordExperiences, record, index, showDelete, record.wordExperiencesId,
                                      &ITUserWordExperiences::wordExperiencesId);
        // When the page is already gone, only the shared record is updated.
        if (auto page = weak.lock()) {
          page->saveOrEdit = true;
          page->works = record;
          page->arrayIndex = placed;
        }
      },
      [](const std::shared_ptr<ITEditWorksViewController>& page, const ITBaseResultResp& reply) {
        profiles::endSave(page, reply, [](const std::shared_ptr<ITEditWorksViewController>& shown) {
          if (auto* nav = shown->navigationController()) nav->popViewController(true);
        });
      });
}

void ITEditWorksViewController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}
