#pragma once
// "选择行业": the server's whole list of professions, one row each, the caller's current industry ticked; a tap on a
// row reports it to the delegate and closes the page. Leaving with the back button reports nothing. Main thread
// only.

#include <memory>
#include <optional>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"
#include "platform/ui/TableView.h"
#include "profiles/ITIndustryModel.h"
#include "profiles/ITSelectTheIndustryViewDelegate.h"

namespace plat {
class ImageView;
}

class ITSelectTheIndustryViewController : public ITBaseViewController,
                                          public plat::TableViewDataSource,
                                          public plat::TableViewDelegate,
                                          public ITEmptyAndErrorViewDelegate {
 public:
  ITSelectTheIndustryViewController();
  void viewDidLoad() override;

  void loaddata();
  void backoperate(plat::IndexPath path);
  void retry() override { loaddata(); }
  bool hasRetry() const override { return true; }

  int numberOfRows(plat::TableView& table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  void didSelectRow(plat::TableView& /*table*/, plat::IndexPath path) override { backoperate(path); }

  std::optional<ITIndustryModel> theincoming;
  std::vector<ITIndustryModel> industryArray;
  std::weak_ptr<ITSelectTheIndustryViewDelegate> delegate;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<plat::TableView> tableView;

  // The check mark, made on first use.
  std::shared_ptr<plat::ImageView> imageView();

 private:
  std::shared_ptr<plat::ImageView> imageView_;
};
