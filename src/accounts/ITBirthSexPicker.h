#pragma once
// The sex and birth-date rows of the real-name forms: the picker panel with its cover, the two-row sex picker and
// the birth-date wheel (no date after the moment it was made), the chosen birth date as wire time, and what
// opening, choosing and closing do to the two fields. Shared by the real-name page and the certification form.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/PickerView.h"

namespace plat {
class DatePicker;
class PickerPanel;
class TextField;
class View;
}  // namespace plat

class ITBirthSexPicker : public plat::PickerViewDataSource,
                         public plat::PickerViewDelegate,
                         public std::enable_shared_from_this<ITBirthSexPicker> {
 public:
  // The fields are the form's; this keeps them weakly.
  static std::shared_ptr<ITBirthSexPicker> make(const std::shared_ptr<plat::TextField>& sexText,
                                                const std::shared_ptr<plat::TextField>& birthdayText);

  // Puts the cover and the panel into the host, over the form.
  void installIn(plat::View& host);

  // The sex row: "男" when the field is blank, else the picker's row is the field's; then the panel shows it.
  void openSexPicker();
  // The birth-date row: a blank field starts at 1 January 1980 (and that becomes the birth date); then the panel.
  void openDatePicker();
  // A tap on the cover: the panel goes back down, then the form scrolls for the field last opened.
  void closePanel();

  // A stored record's sex, "MALE"/"男" or "FEMALE"/"女", shown as the display word (anything else: blank).
  void showSex(const std::string& sex);
  // A stored record's birth date in wire time: the wheel is set when it reads as a date, the field shows it as
  // "yyyy年MM月dd日" and it becomes the birth date.
  void showBirthday(const std::string& wireTime);

  int numberOfComponentsInPickerView(plat::PickerView& picker) override;
  int numberOfRowsInComponent(plat::PickerView& picker, int component) override;
  std::shared_ptr<plat::View> viewForRow(plat::PickerView& picker, int row, int component) override;
  void didSelectRow(plat::PickerView& picker, int row, int component) override;
  void dateChanged();

  std::shared_ptr<plat::PickerPanel> basePickerView;
  std::shared_ptr<plat::PickerView> sexPickerView;
  std::shared_ptr<plat::DatePicker> brithdayPickerView;
  std::string birthdayString;  // wire time "yyyy-MM-dd HH:mm:ss"
  std::string sexString;       // "MALE" or "FEMALE" as last picked
  // Scrolls the form so that the field is clear of the panel.
  std::function<void(plat::TextField&)> scrollForField;

 private:
  ITBirthSexPicker() = default;
  void open(plat::View& picker, const std::shared_ptr<plat::TextField>& field);

  std::weak_ptr<plat::TextField> sexText_;
  std::weak_ptr<plat::TextField> birthdayText_;
  std::weak_ptr<plat::TextField> selectTextField_;
};
