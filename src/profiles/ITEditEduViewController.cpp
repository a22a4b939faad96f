/*
 * Builds and runs the education editor: a scroll view with three rows (grade, school, start and
 * end year) and a bottom panel holding two pickers, one for the grade and one with a start column
 * and an end column of years. initWithUser fills the grade and year lists, and the opener may set
 * arrayIndex before viewDidLoad. viewDidLoad then copies that entry into edu and sets saveOrEdit,
 * so the fields and pickers start from the entry. Tapping the grade or time row, or starting to
 * edit the grade field, opens the panel through openPicker. Picker selections write straight into
 * the field and labels, and confirmationBtnSender checks those texts before sending a save or an
 * update off the main thread. On success the entry is placed into the shared user's list and the
 * page switches to update mode.
 */
#include "profiles/ITEditEduViewController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/UIBarButtonItem+Extension.h"
#include "core/UITextField+LimitLength.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/TextValue.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerPanel.h"
#include "platform/ui/Screen.h"
#include "profiles/ITProfileEntryEditing.h"
#include "profiles/ITProfileSaveUtil.h"

using plat::Rect;

namespace {

// Row height in points; each row box is one point shorter, so the grey background shows as a
// one-point line between rows.
constexpr double kEduRow = 50;
// Width of the title column; the fields and the time box start at this x.
constexpr double kEduTitleWidth = 100;
constexpr const char* kGrades[] = {"高中", "大专", "本科", "硕士", "博士", "其他"};

// The year a row's digits stand for, when it is one of the picker's.
int yearRow(const std::string& year) {
  // An empty year gives -1, which viewDidLoad treats as unknown so that both year columns fall
  // back to kDefaultYear.
  if (ITStringUtil::stringIsEmpty(year)) return -1;
  const int value = plat::textIntValue(year);
  // Years outside kFirstYear..kLastYear also give -1; 1990 gives row 55 (1990 - 1935).
  if (value < ITEditEduViewController::kFirstYear || value > ITEditEduViewController::kLastYear) return -1;
  return value - ITEditEduViewController::kFirstYear;
}

// Cuts by decoded units rather than UTF-8 bytes, so a multi-byte character is never split; shorter
// texts come back whole.
std::string firstFour(const std::string& text) { return plat::toUtf8(plat::decodeUtf8(text).substr(0, 4)); }

}  // namespace

std::shared_ptr<ITEditEduViewController> ITEditEduViewController::initWithUser(std::shared_ptr<ITUser> user) {
  auto page = std::make_shared<ITEditEduViewController>();
  page->setTitle("教育背景");
  page->userInfo = std::move(user);
  page->gradeArray.assign(std::begin(kGrades), std::end(kGrades));
  // 101 titles, 1935 to 2035; row r stands for kFirstYear + r, which yearDigits, yearRow and
  // didSelectRow all rely on.
  for (int year = kFirstYear; year <= kLastYear; ++year) page->yearArray.push_back(std::to_string(year) + "年");
  return page;
}

void ITEditEduViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // Every later step reads userInfo without a check, so a missing user is replaced by an empty
  // record.
  if (!userInfo) userInfo = std::make_shared<ITUser>();
  auto me = self<ITEditEduViewController>();
  // Gesture and panel callbacks hold only this weak reference, so they never keep the page alive.
  std::weak_ptr<ITEditEduViewController> weak = me;
  auto backItem = UIBarButtonItemExtension::itemWithTarget(me, &ITEditEduViewController::back, "icon_goback_normal",
                                                           "icon_goback_highlight");
  backItem->customView()->setIdentifier("backBtn");
  navigationItem().setLeftBarButtonItem(backItem);
  navigationItem().setRightBarButtonItem(
      UIBarButtonItemExtension::itemRightWithTarget(me, "保存", &ITEditEduViewController::confirmationBtnSender));
  const auto& list = userInfo->userEducations;
  // arrayIndex stays -1 for a new entry; an index outside the list also leaves saveOrEdit false,
  // so the page then saves a new entry instead of updating one.
  if (arrayIndex >= 0 && static_cast<size_t>(arrayIndex) < list.size()) {
    edu = list[static_cast<size_t>(arrayIndex)];
    saveOrEdit = true;
  }

  auto& root = *view();
  root.setBackgroundColor(plat::Color::rgb(241, 241, 241));
  const double W = root.bounds().width(), H = root.bounds().height();
  scrollView = plat::makeView<plat::ScrollView>("scrollView", Rect(0, 0, W, H));
  scrollView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  scrollView->setDelegate(plat::WeakRef<plat::ScrollViewDelegate>(me));
  root.addSubview(scrollView);
  double y = 10;
  // Each row is placed at y and moves y down by kEduRow, so the order of the row() calls below is
  // the order on screen.
  auto row = [&](const std::string& name, const std::string& title) {
    auto box = core::makeBox(name, Rect(0, y, W, kEduRow - 1), scrollView.get());
    box->setBackgroundColor(plat::Color::whiteColor());
    core::makeLabel("", Rect(15, 0, kEduTitleWidth - 15, kEduRow - 1), box.get(), 15)->setText(title);
    y += kEduRow;
    return box;
  };
  auto onTap = [&](plat::View& target, void (ITEditEduViewController::*action)()) {
    target.setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->addTarget(
        [weak, action](plat::GestureRecognizer&) {
          // The member is called through the pointer-to-member only while the page still exists.
          if (auto page = weak.lock()) (page.get()->*action)();
        },
        this);
    target.addGestureRecognizer(tap);
  };
  auto field = [&](plat::View& box, const std::string& name) {
    auto text = plat::makeView<plat::TextField>(name, Rect(kEduTitleWidth, 0, W - kEduTitleWidth - 15, kEduRow - 1));
    text->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(me));
    box.addSubview(text);
    return text;
  };

  gradeView = row("gradeView", "学历");
  gradeTxt = field(*gradeView, "gradeTxt");
  onTap(*gradeView, &ITEditEduViewController::gradeViewRecognizer);
  auto schoolRow = row("schoolNameRow", "学校");
  schoolNameTxt = field(*schoolRow, "schoolNameTxt");
  UITextFieldLimitLength::limitTextLength(*schoolNameTxt, kSchoolLength);
  timeRow = row("timeRow", "起止年份");
  timeView = core::makeBox("timeView", Rect(kEduTitleWidth, 0, W - kEduTitleWidth - 15, kEduRow - 1), timeRow.get());
  starTimeLbl = core::makeLabel("starTimeLbl", Rect(0, 0, 60, kEduRow - 1), timeView.get(), 15);
  core::makeLabel("", Rect(60, 0, 20, kEduRow - 1), timeView.get(), 15)->setText("-");
  endTimeLbl = core::makeLabel("endTimeLbl", Rect(80, 0, 60, kEduRow - 1), timeView.get(), 15);
  onTap(*timeRow, &ITEditEduViewController::starAndEndTimeRecognizer);
  // The content height is taken after the last row call: the stacked rows plus a 20-point margin.
  scrollView->setContentSize(plat::Size{W, y + 20});

  basePickerView = plat::makeView<plat::PickerPanel>("basePickerView");
  basePickerView->cover()->setAlpha(0.5);
  basePickerView->setSlideDuration(std::chrono::milliseconds(250));
  // The pickers take the panel's own width, so they are made after the panel.
  const double panelWidth = basePickerView->frame().width();
  gradePickerView = plat::makeView<plat::PickerView>("gradePickerView", Rect(0, 0, panelWidth, 216));
  timePickeView = plat::makeView<plat::PickerView>("timePickeView", Rect(0, 0, panelWidth, 216));
  for (auto* picker : {gradePickerView.get(), timePickeView.get()}) {
    picker->setDataSource(plat::WeakRef<plat::PickerViewDataSource>(me));
    picker->setDelegate(plat::WeakRef<plat::PickerViewDelegate>(me));
  }
  basePickerView->addPicker(gradePickerView);
  basePickerView->addPicker(timePickeView);
  // A tap on the dimmed cover closes the panel.
  basePickerView->onCoverTap = [weak] {
    if (auto page = weak.lock()) page->closePicker();
  };
  basePickerView->installIn(root);
  gradePickerView->reloadAllComponents();
  timePickeView->reloadAllComponents();

  if (saveOrEdit) {
    gradeTxt->setText(edu.grade);
    schoolNameTxt->setText(edu.schoolName);
    // The page writes years as four digits; an entry from elsewhere shows its first four characters.
    starTimeLbl->setText(firstFour(edu.startTime));
    endTimeLbl->setText(firstFour(edu.endTime));
    auto at = std::find(gradeArray.begin(), gradeArray.end(), edu.grade);
    // A grade that is not one of the six titles selects row 0 in the picker, while the field keeps
    // the saved text.
    gradePickerView->selectRow(at == gradeArray.end() ? 0 : static_cast<int>(at - gradeArray.begin()), 0, false);
  } else {
    gradeTxt->setText(gradeArray[kDefaultGradeRow]);
    gradePickerView->selectRow(kDefaultGradeRow, 0, false);
    // A new entry hides the empty year labels until the time row is first tapped.
    timeView->setHidden(true);
  }
  // Both years must map to rows for either to be preselected; otherwise both columns start at row
  // 45 (1980 - 1935).
  const int start = yearRow(edu.startTime), end = yearRow(edu.endTime);
  const bool known = start >= 0 && end >= 0;
  timePickeView->selectRow(known ? start : kDefaultYear - kFirstYear, 0, false);
  timePickeView->selectRow(known ? end : kDefaultYear - kFirstYear, 1, false);
}

std::string ITEditEduViewController::yearDigits(int row) const {
  // The titles are four ASCII digits followed by a suffix, so the first four bytes are the year; a
  // row outside the list gives an empty string.
  if (row < 0 || static_cast<size_t>(row) >= yearArray.size()) return "";
  return yearArray[static_cast<size_t>(row)].substr(0, 4);
}

// --- pickers

void ITEditEduViewController::openPicker(plat::View& picker, plat::View& rowView) {
  // Any panel already showing is hidden first, and the keyboard is dismissed so it does not stay
  // over the panel.
  closePicker();
  hiddenKeyboard();
  basePickerView->showPicker(picker);
  scrollToRow(rowView);
}

void ITEditEduViewController::scrollToRow(plat::View& rowView) {
  // rowBottom is the row's bottom as seen in the scroll view. Example: the time row ends at 159
  // (10 + 3 × 50 - 1); at offset 0 in a 600-high scroll view this leaves 441 below. If kHeight is
  // larger, the content moves up by the difference so the row sits just above the panel; otherwise
  // it goes back to the top.
  const double rowBottom = rowView.frame().maxY() - scrollView->contentOffset().y;
  const double below = scrollView->frame().height() - rowBottom;
  if (below < plat::PickerPanel::kHeight) {
    scrollView->setContentOffset(plat::Point{0, scrollView->contentOffset().y + (plat::PickerPanel::kHeight - below)},
                                 true);
  } else {
    scrollView->setContentOffset(plat::Point{0, 0}, true);
  }
}

void ITEditEduViewController::gradeViewRecognizer() { openPicker(*gradePickerView, *gradeView); }

void ITEditEduViewController::starAndEndTimeRecognizer() {
  // The labels take the picker's current rows at once, so opening the panel and closing it without
  // scrolling still fills both years.
  timeView->setHidden(false);
  starTimeLbl->setText(yearDigits(timePickeView->selectedRowInComponent(0)));
  endTimeLbl->setText(yearDigits(timePickeView->selectedRowInComponent(1)));
  openPicker(*timePickeView, *timeRow);
}

void ITEditEduViewController::closePicker() {
  // Delegates can call this before the panel exists; when the panel reports being at rest there is
  // nothing to hide.
  if (!basePickerView || basePickerView->isAtRest()) return;
  basePickerView->hidePanel();
}

// A user scroll that comes to rest closes any open panel.
void ITEditEduViewController::scrollViewDidEndDecelerating(plat::ScrollView&) { closePicker(); }

int ITEditEduViewController::numberOfComponentsInPickerView(plat::PickerView& picker) {
  // The pickers are told apart by identity: the year picker has a start column and an end column,
  // the grade picker has one column.
  return &picker == timePickeView.get() ? 2 : 1;
}

int ITEditEduViewController::numberOfRowsInComponent(plat::PickerView& picker, int) {
  return static_cast<int>(&picker == timePickeView.get() ? yearArray.size() : gradeArray.size());
}

std::shared_ptr<plat::View> ITEditEduViewController::viewForRow(plat::PickerView& picker, int row, int) {
  const bool years = &picker == timePickeView.get();
  // Each year column gets half of the screen width.
  const double width = plat::Screen::current().size().width / (years ? 2 : 1);
  auto label = plat::makeView<plat::Label>("", Rect(0, 0, width, 60));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setFont(plat::Font::system(16));
  const auto& titles = years ? yearArray : gradeArray;
  if (row >= 0 && static_cast<size_t>(row) < titles.size()) label->setText(titles[static_cast<size_t>(row)]);
  return label;
}

double ITEditEduViewController::rowHeightForComponent(plat::PickerView&, int) { return 60; }

void ITEditEduViewController::didSelectRow(plat::PickerView& picker, int row, int component) {
  if (&picker == gradePickerView.get()) {
    if (row >= 0 && static_cast<size_t>(row) < gradeArray.size())
      gradeTxt->setText(gradeArray[static_cast<size_t>(row)]);
    return;
  }
  if (component == 0) {
    starTimeLbl->setText(yearDigits(row));
    return;
  }
  // The end column is checked against the start label's number. Example: start 2000 and end row 60
  // (1995) is not later, so the end moves with animation to row 66 (2001). With start 2035 the end
  // stays at kLastYear, row 100.
  const int start = plat::textIntValue(starTimeLbl->text());
  if (kFirstYear + row > start) {
    endTimeLbl->setText(yearDigits(row));
    return;
  }
  // The end comes after the start.
  const int endRow = std::min(start + 1, kLastYear) - kFirstYear;
  picker.selectRow(endRow, 1, true);
  endTimeLbl->setText(yearDigits(endRow));
}

// --- text fields

bool ITEditEduViewController::shouldBeginEditing(plat::TextField& field) {
  // The grade field opens the picker instead of the keyboard; returning false keeps it from
  // editing.
  if (&field == gradeTxt.get()) {
    gradeViewRecognizer();
    return false;
  }
  return true;
}

void ITEditEduViewController::didBeginEditing(plat::TextField&) { closePicker(); }

bool ITEditEduViewController::shouldReturn(plat::TextField& field) {
  if (&field == gradeTxt.get()) {
    // Return on the grade field moves the focus to the school field; on the school field it closes
    // the keyboard and scrolls back to the top.
    schoolNameTxt->becomeFirstResponder();
  } else {
    field.endEditing(true);
    scrollView->setContentOffset(plat::Point{0, 0}, true);
  }
  return true;
}

// --- saving

void ITEditEduViewController::confirmationBtnSender() {
  // Cleared before the checks; only the success handler below sets it back to true, so a failed or
  // refused save leaves it false.
  userInfo->editEdu = false;
  const std::string grade = gradeTxt->text(), typed = schoolNameTxt->text();
  const std::string school = ITStringUtil::stringToIsEmpty3(typed);
  const std::string start = starTimeLbl->text(), end = endTimeLbl->text();
  // The checks run in order and the first failing one names the toast resource; an empty result
  // means every check passed.
  const std::string remind = [&]() -> std::string {
    if (ITStringUtil::stringIsEmpty(grade)) return "tips_edu_grade_empty";
    if (ITStringUtil::stringIsEmpty(school)) return "tips_edu_school_empty";
    if (ITStringUtil::stringIsEmpty(start) || ITStringUtil::stringIsEmpty(end)) return "tips_edu_time_empty";
    // Counted in UTF-16 units against kSchoolLength (30) on the text after stringToIsEmpty3.
    if (plat::utf16Length(school) > kSchoolLength) return "tips_edu_school_long";
    // Equal start and end years pass; only an end year before the start year is refused.
    if (plat::textIntValue(end) < plat::textIntValue(start)) return "tips_edu_time_error";
    return "";
  }();
  if (!remind.empty()) {
    ITUIToastUtil::showRemindToastRes(remind, view().get());
    return;
  }
  // When beginForm refuses, nothing is sent and no loading is shown.
  if (!beginForm()) return;
  closePicker();
  hiddenKeyboard();
  showLoading();
  // Fixed now, so the task sends the call that matched the page at the moment save was tapped.
  const bool update = saveOrEdit;
  // The list keeps the school as it was typed.
  ITUserEducations record;
  record.educationsId = edu.educationsId;
  record.grade = grade;
  record.schoolName = typed;
  record.startTime = start;
  record.endTime = end;
  sendForm<ITEditEduViewController>(
      [userId = userInfo->userId, grade, school, start, end, id = edu.educationsId, update] {
        // The task captures plain values only, never the page.
        if (update) {
          ITBaseResultResp reply;
          // The update call yields only the base response; copying it into a result reply lets
          // both branches return the same type, with result left at its default.
          static_cast<ITBaseResponse&>(reply) =
              ITUserService::updateUserEducationWithUserId(userId, grade, school, start, end, id);
          return reply;
        }
        return ITUserService::saveUserEducationWithUserId(userId, grade, school, start, end);
      },
      // The server holds the entry whatever the screen shows now: so do the shared record and this page, which
      // updates it from now on.
      [weak = weakSelf<ITEditEduViewController>(), user = userInfo, record, update, index = arrayIndex,
       showDelete = showDeleteBtn](const ITBaseResultResp& reply) mutable {
        if (!reply.isSuccessed()) return;
        // A new entry takes the id the server returned; an update keeps the existing id.
        if (!update) record.educationsId = reply.result;
        user->editEdu = true;
        // The returned position becomes arrayIndex below, so a second save from this page updates
        // the same entry instead of adding another.
        const int placed = profiles::placeSavedEntry(user->userEducations, record, index, showDelete,
                                                     record.educationsId, &ITUserEducations::educationsId);
        if (auto page = weak.lock()) {
          page->saveOrEdit = true;
          page->edu.educationsId = record.educationsId;
          page->arrayIndex = placed;
        }
      },
      [](const std::shared_ptr<ITEditEduViewController>& page, const ITBaseResultResp& reply) {
        // The pop of the page is handed to endSave together with the reply.
        profiles::endSave(page, reply, [](const std::shared_ptr<ITEditEduViewController>& shown) {
          if (auto* nav = shown->navigationController()) nav->popViewController(true);
        });
      });
}

void ITEditEduViewController::back() {
  // Without a navigation controller the back button does nothing.
  if (auto* nav = navigationController()) nav->popViewController(true);
}
