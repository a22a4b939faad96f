#pragma once
// The organiser menu of both salon details pages: one row per entry, each a button with its picture and title,
// reported to the delegate by its index or by its title. The page closes the menu itself. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/TableViewController.h"
#include "salons/ITsalondropMenuTableViewDelegate.h"

class ITsalondropMenuTableViewController : public plat::TableViewController {
 public:
  static constexpr double kWidth = 105;
  static constexpr double kRowHeight = 44;

  void viewDidLoad() override;
  int numberOfRows(plat::TableView& table, int section) override;
  double heightForRow(plat::TableView& table, plat::IndexPath path) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  void menuButtonClick(plat::Control& sender);
  // The view's size for the rows it has: 105 points wide, 44 high per row.
  void setListArray(std::vector<std::string> titles);

  std::vector<std::string> listArray;
  std::vector<std::string> listImagesArray;
  bool theCluestoCharacters = false;
  std::weak_ptr<ITsalondropMenuTableViewDelegate> delegate;  // the page keeps the menu that keeps this
};
