#pragma once
// The form that adds a bank card: the holder's name (the user's real name when known), the card number grouped in
// fours, the bank from a picker over the bundle's bank list, and the opening branch. Checks, then saves the card as a
// new one. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/ITkeepanSort.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "wallet/ITAddthebankDelegate.h"

namespace plat {
class Button;
class ScrollView;
}  // namespace plat

class ITAddthebankViewController : public ITBaseViewController,
                                   public plat::TextFieldDelegate,
                                   public plat::PickerViewDataSource,
                                   public plat::PickerViewDelegate {
 public:
  ITAddthebankViewController();

  static constexpr double kPickerHeight = 300;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void setupUI();
  void setupInputData();

  bool shouldBeginEditing(plat::TextField& field) override;
  bool shouldChangeCharacters(plat::TextField& field, plat::TextRange range, const std::string& replacement) override;

  int numberOfComponentsInPickerView(plat::PickerView& picker) override;
  int numberOfRowsInComponent(plat::PickerView& picker, int component) override;
  std::shared_ptr<plat::View> viewForRow(plat::PickerView& picker, int row, int component) override;
  void didSelectRow(plat::PickerView& picker, int row, int component) override;
  double rowHeightForComponent(plat::PickerView& picker, int component) override;

  void showPickrView(bool show, plat::TextField& textField);
  void hiddenPicker();
  void moveScrollView(plat::TextField& textField);
  void saveBtn();
  void submitOperate();
  void submit();
  void back();

  std::weak_ptr<ITAddthebankDelegate> delegate;
  std::string bankName;
  std::string bankType;
  std::optional<ITUser> user;

  std::shared_ptr<plat::View> coverView;
  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::View> pickerView;
  std::shared_ptr<plat::PickerView> picker;
  std::shared_ptr<plat::TextField> userNameFieid;
  std::shared_ptr<plat::TextField> cardNumberFieid;
  std::shared_ptr<plat::TextField> bankNameFieid;
  std::shared_ptr<plat::TextField> openingBankFieid;
  std::shared_ptr<plat::Button> submitButton;

 private:
  const std::vector<ITkeepanSort>& data();
  // A digit was refused because the number would be too long, and nothing has been taken since: the number in the
  // field is not the one typed.
  bool cardNumberTooLong_ = false;
  void takeBank(int row);
  double pickerRestTop() const;

  std::weak_ptr<plat::TextField> selectTextField_;
  std::optional<std::vector<ITkeepanSort>> data_;
};
