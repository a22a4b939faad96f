#pragma once
// The venue rows of salon publishing: a venue's name and address and, while it is the open row, its time slots as a
// two-column grid of slot buttons. One venue is open at a time and one slot on the whole list is the chosen one;
// that selection belongs to the class, shared by every row and the publishing page, which resets it. Main thread
// only.

#include <memory>
#include <string>

#include "net/ITTimeMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "salons/ITPlaceWithTimeValid.h"

class ITBaseTableView;

namespace plat {
class Label;
class View;
}  // namespace plat

// One time slot: its label, usable only while the slot is free.
class ITTimeValidButton : public plat::Button {
 public:
  static constexpr double kWidth = 94;
  static constexpr double kHeight = 37;

  explicit ITTimeValidButton(const plat::Rect& frame = plat::Rect());
  void setModels(const ITTimeMap& slot);

  ITTimeMap models;
};

class ITPlaceTimeSelectCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITPlaceTimeSelectCell";
  static constexpr int kFirstSlotTag = 999;
  static constexpr double kClosedHeight = 55;
  static constexpr double kSlotLine = 57;

  ITPlaceTimeSelectCell();
  // A row of the reuse queue or a new one, remembering the table, filled with the table's venue at the path. The day
  // is not used.
  static std::shared_ptr<ITPlaceTimeSelectCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path,
                                                                  const std::string& date);
  // 55 for a closed row; an open one grows by one line of 57 per two slots, from 75.
  static double caculateHeightWithIndexPath(plat::IndexPath path, const ITPlaceWithTimeValid& venue);

  static int expandRow();
  static void setExpandRow(int row);
  static int selectIndex();
  static void setSelectIndex(int row);
  static const std::string& timeID();
  static void setTimeID(const std::string& timeId);

  void setModels(const ITPlaceWithTimeValid& venue);
  void expand();
  void close();
  void placeViewTapRecognizer();
  void timeBtnClick(ITTimeValidButton& button);

  ITPlaceWithTimeValid models;
  std::shared_ptr<plat::Label> placeNameLabel, addressLabel;
  std::shared_ptr<plat::View> placeView, timeView, timeLinkView;
  std::weak_ptr<ITBaseTableView> tableView;
  plat::IndexPath indexPath{};

 private:
  void initTimeBtnState();
};
