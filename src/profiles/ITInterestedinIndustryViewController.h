#pragma once
// "感兴趣的行业": the server's whole list of professions as a grid of buttons four to a row, on which the user
// chooses up to five; the caller's current choice comes marked, and the choice goes to the delegate on submit, in
// the order of choosing, before the page closes. Leaving with the back button reports nothing. Main thread only.

#include <memory>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"
#include "profiles/ITIndustryModel.h"
#include "profiles/ITInterestedinIndustryViewDelegate.h"

namespace plat {
class Button;
class Control;
class ScrollView;
class View;
}  // namespace plat

class ITInterestedinIndustryViewController : public ITBaseViewController, public ITEmptyAndErrorViewDelegate {
 public:
  static constexpr size_t kMaxChoices = 5;

  ITInterestedinIndustryViewController();
  void viewDidLoad() override;

  void loaddata();
  void caculateContentView();
  void automaticallySelected();
  void rowCellTapClick(plat::Control& sender);
  void operate();
  void retry() override { loaddata(); }
  bool hasRetry() const override { return true; }

  // The grid's side of one button for a view of the width.
  static double buttonSide(double width) { return (width - 54) / 4; }

  std::vector<ITIndustryModel> array;  // the caller's current list, read only
  std::vector<ITIndustryModel> industryArray;
  std::vector<ITIndustryModel> contentArray;
  std::vector<std::shared_ptr<plat::Button>> btnArray;
  std::weak_ptr<ITInterestedinIndustryViewDelegate> delegate;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::View> contentsView;
  std::shared_ptr<plat::Button> submitBtn;
  double layoutContentViewHeightConstraint = 0;
};
