/*
 * Builds and drives the sex and birth-date pickers of a form. make wires a two-row sex picker and
 * a date wheel into one panel, with this object as the sex picker's data source and delegate
 * through weak references. The wheel's value changes and the cover tap also reach back through
 * weak pointers, so the panel never keeps the object alive. Opening a picker fills a blank field
 * with a default, scrolls the form, ends editing and shows the picker. Choosing writes the display
 * word or the formatted date into the field and keeps the wire value in sexString or
 * birthdayString.
 */
#include "accounts/ITBirthSexPicker.h"

#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerPanel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace {

// Display words by row: row 0 is 男 and row 1 is 女; kSexWire holds the matching wire values at the
// same index.
constexpr const char* kSexWords[2] = {"男", "女"};
constexpr const char* kSexWire[2] = {"MALE", "FEMALE"};
// Starting date for a blank birthday field, in the same wire format that showBirthday takes.
constexpr const char* kDefaultBirthday = "1980-01-01 00:00:00";

}  // namespace

std::shared_ptr<ITBirthSexPicker> ITBirthSexPicker::make(const std::shared_ptr<plat::TextField>& sexText,
                                                         const std::shared_ptr<plat::TextField>& birthdayText) {
  // Plain new because the constructor is private; the object must be owned by a shared_ptr before
  // the weak references below can be taken from it.
  std::shared_ptr<ITBirthSexPicker> p(new ITBirthSexPicker());
  p->sexText_ = sexText;
  p->birthdayText_ = birthdayText;
  p->basePickerView = plat::makeView<plat::PickerPanel>("basePickerView");
  // Both pickers take the panel's width and a height of 216.
  const double width = p->basePickerView->frame().width();
  p->sexPickerView = plat::makeView<plat::PickerView>("sexPickerView", plat::Rect(0, 0, width, 216));
  p->sexPickerView->setDataSource(plat::WeakRef<plat::PickerViewDataSource>(std::weak_ptr<ITBirthSexPicker>(p)));
  p->sexPickerView->setDelegate(plat::WeakRef<plat::PickerViewDelegate>(std::weak_ptr<ITBirthSexPicker>(p)));
  p->brithdayPickerView = plat::makeView<plat::DatePicker>("brithdayPickerView", plat::Rect(0, 0, width, 216));
  // The upper bound is the time read here, so the wheel cannot reach a later date while this
  // object lives.
  p->brithdayPickerView->setMaximumDate(ITTimeUtil::getCurrentTimeDate());
  p->brithdayPickerView->setMinimumDate(ITTimeUtil::dateToStr_v10(ITTimeUtil::kEarliestBirthday));
  std::weak_ptr<ITBirthSexPicker> weak = p;
  // Only a weak pointer is captured: a value change that arrives after this object is gone does
  // nothing.
  p->brithdayPickerView->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->dateChanged();
      },
      plat::kControlEventValueChanged, p.get());
  p->basePickerView->addPicker(p->brithdayPickerView);
  p->basePickerView->addPicker(p->sexPickerView);
  p->basePickerView->onCoverTap = [weak] {
    if (auto self = weak.lock()) self->closePanel();
  };
  p->sexPickerView->reloadAllComponents();
  return p;
}

void ITBirthSexPicker::installIn(plat::View& host) { basePickerView->installIn(host); }

// The form scrolls for the field before editing ends and the panel rises; the field is remembered
// so that closePanel can scroll for it again.
void ITBirthSexPicker::open(plat::View& picker, const std::shared_ptr<plat::TextField>& field) {
  if (scrollForField) scrollForField(*field);
  field->endEditing(true);
  selectTextField_ = field;
  basePickerView->showPicker(picker);
}

void ITBirthSexPicker::openSexPicker() {
  auto field = sexText_.lock();
  if (!field) return;
  // A blank field gets 男 and row 0 at once, so it shows a sex even if the user closes without
  // choosing; sexString is not set on this path.
  if (ITStringUtil::stringIsEmpty(field->text())) {
    field->setText(kSexWords[0]);
    sexPickerView->selectRow(0, 0, false);
  } else {
    // Any text other than 女 selects row 0.
    sexPickerView->selectRow(field->text() == kSexWords[1] ? 1 : 0, 0, false);
  }
  open(*sexPickerView, field);
}

void ITBirthSexPicker::openDatePicker() {
  auto field = birthdayText_.lock();
  if (!field) return;
  if (ITStringUtil::stringIsEmpty(field->text())) {
    // If the default does not parse as a date, the field stays blank and the panel still opens.
    if (auto date = ITTimeUtil::dateToStr_v10(kDefaultBirthday)) {
      brithdayPickerView->setDate(*date);
      field->setText(ITTimeUtil::dateToStr_v8(*date));
      birthdayString = ITTimeUtil::strToDate_v9(*date);
    }
  }
  open(*brithdayPickerView, field);
}

void ITBirthSexPicker::closePanel() {
  basePickerView->hidePanel();
  if (auto field = selectTextField_.lock(); field && scrollForField) scrollForField(*field);
}

// Accepts either the wire value or the display word; sexString is left as it was.
void ITBirthSexPicker::showSex(const std::string& sex) {
  auto field = sexText_.lock();
  if (!field) return;
  if (sex == "MALE" || sex == kSexWords[0]) {
    field->setText(kSexWords[0]);
  } else if (sex == "FEMALE" || sex == kSexWords[1]) {
    field->setText(kSexWords[1]);
  } else {
    field->setText("");
  }
}

void ITBirthSexPicker::showBirthday(const std::string& wireTime) {
  // An empty value changes nothing: the wheel, the field and birthdayString keep what they had.
  if (ITStringUtil::stringIsEmpty(wireTime)) return;
  if (auto date = ITTimeUtil::dateToStr_v10(wireTime)) brithdayPickerView->setDate(*date);
  // The field and birthdayString are set even when the value did not parse, so they can then
  // differ from the wheel.
  if (auto field = birthdayText_.lock()) field->setText(ITTimeUtil::dateToStr_v7(wireTime));
  birthdayString = wireTime;
}

int ITBirthSexPicker::numberOfComponentsInPickerView(plat::PickerView&) { return 1; }

int ITBirthSexPicker::numberOfRowsInComponent(plat::PickerView&, int) { return 2; }

// Each row is 60 high and 30 narrower than the screen; any row other than 1 shows 男.
std::shared_ptr<plat::View> ITBirthSexPicker::viewForRow(plat::PickerView&, int row, int) {
  const double width = plat::Screen::current().size().width - 30;
  auto label = plat::makeView<plat::Label>("", plat::Rect(0, 0, width, 60));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setFont(plat::Font::system(24));
  label->setTextColor(plat::Color::white(0.2));
  label->setText(kSexWords[row == 1 ? 1 : 0]);
  return label;
}

void ITBirthSexPicker::didSelectRow(plat::PickerView&, int row, int) {
  // Any row but 1 maps to index 0, so the field and sexString always get a matching pair; for
  // example, row 1 gives 女 and FEMALE.
  const int index = row == 1 ? 1 : 0;
  if (auto field = sexText_.lock()) field->setText(kSexWords[index]);
  sexString = kSexWire[index];
}

// Runs on every value change of the wheel: the field gets the date as display text and
// birthdayString gets it as wire text.
void ITBirthSexPicker::dateChanged() {
  const auto date = brithdayPickerView->date();
  if (auto field = birthdayText_.lock()) field->setText(ITTimeUtil::dateToStr_v8(date));
  birthdayString = ITTimeUtil::strToDate_v9(date);
}
