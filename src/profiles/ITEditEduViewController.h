#pragma once
// "教育背景": the logged-in user adds or changes one education of the own profile (grade, school, start and end
// year, the grade and the years picked from a panel sliding up from the bottom). The save goes to the server and the
// saved entry into the user record shared with the profile page, whose flag makes that page redraw the list. Main
// thread only.

#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "profiles/ITUserEducations.h"

namespace plat {
class Label;
class PickerPanel;
}  // namespace plat

class ITEditEduViewController : public ITBaseViewController,
                                public plat::TextFieldDelegate,
                                public plat::PickerViewDataSource,
                                public plat::PickerViewDelegate,
                                public plat::ScrollViewDelegate {
 public:
  static constexpr int kSchoolLength = 30;
  static constexpr int kFirstYear = 1935;
  static constexpr int kLastYear = 2035;
  static constexpr int kDefaultYear = 1980;
  static constexpr int kDefaultGradeRow = 2;

  // A page for a new entry; the opener sets the position of an existing one before pushing.
  static std::shared_ptr<ITEditEduViewController> initWithUser(std::shared_ptr<ITUser> user);
  void setArrayIndex(int index) { arrayIndex = index; }
  void setShowDeleteBtn(bool show) { showDeleteBtn = show; }

  void viewDidLoad() override;
  // The save button.
  void confirmationBtnSender();
  void back();
  void gradeViewRecognizer();
  void starAndEndTimeRecognizer();
  void closePicker();

  bool shouldBeginEditing(plat::TextField& field) override;
  void didBeginEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;
  int numberOfComponentsInPickerView(plat::PickerView& picker) override;
  int numberOfRowsInComponent(plat::PickerView& picker, int component) override;
  std::shared_ptr<plat::View> viewForRow(plat::PickerView& picker, int row, int component) override;
  double rowHeightForComponent(plat::PickerView& picker, int component) override;
  void didSelectRow(plat::PickerView& picker, int row, int component) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& sv) override;

  std::shared_ptr<ITUser> userInfo;
  int arrayIndex = -1;
  bool showDeleteBtn = false;
  bool saveOrEdit = false;
  ITUserEducations edu;
  std::vector<std::string> gradeArray, yearArray;

  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::TextField> gradeTxt, schoolNameTxt;
  std::shared_ptr<plat::View> gradeView, timeRow, timeView;
  std::shared_ptr<plat::Label> starTimeLbl, endTimeLbl;
  std::shared_ptr<plat::PickerPanel> basePickerView;
  std::shared_ptr<plat::PickerView> gradePickerView, timePickeView;

 private:
  void openPicker(plat::View& picker, plat::View& row);
  void scrollToRow(plat::View& row);
  std::string yearDigits(int row) const;
};
