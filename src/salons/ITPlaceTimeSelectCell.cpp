/*
 * Draws the venue rows and keeps the list-wide selection in one function-local static, which every
 * row reads through the class's static accessors. A row's setModels fills the labels and lays out
 * the slot buttons. It then shows or hides them by whether its row is the open one. A tap on the
 * venue header changes the open row and reloads the affected rows, which redraw through setModels.
 * A tap on a slot marks it within its row and records the row and the slot's timeId as the chosen
 * pair.
 */
#include "salons/ITPlaceTimeSelectCell.h"

#include "core/ITBaseTableView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

// The selection of the whole list, shared by the rows and the publishing page.
struct Selection {
  // Row of the open venue; -1 when none is open.
  int expandRow = -1;
  // Row of the chosen slot's venue, paired with timeID below; -1 when nothing is chosen.
  int selectIndex = -1;
  std::string timeID;
};
Selection& selection() {
  // One instance for the process, made on first use; it is tied to no table, so it outlives any
  // one list.
  static Selection shared;
  return shared;
}

constexpr double kSlotTop = 20;
constexpr double kOpenBase = 75;
constexpr double kLeftColumn = 35;
constexpr double kRightColumn = 181;

}  // namespace

// --- the slot button

ITTimeValidButton::ITTimeValidButton(const plat::Rect& frame) : plat::Button(frame) {
  setFont(plat::Font::system(15));
  setBackgroundImage(plat::Image::named("issued_salon_btn_normal"), plat::kControlStateNormal);
  setBackgroundImage(plat::Image::named("issued_salon_btn_selected"), plat::kControlStateSelected);
  setBackgroundImage(plat::Image::named("issued_salon_btn_create"), plat::kControlStateDisabled);
  setTitleColor(plat::Color::rgb(38, 38, 38), plat::kControlStateNormal);
  setTitleColor(plat::Color::rgb(14, 142, 243), plat::kControlStateSelected);
  setTitleColor(plat::Color::gray(), plat::kControlStateDisabled);
  setAdjustsImageWhenHighlighted(false);
}

void ITTimeValidButton::setModels(const ITTimeMap& slot) {
  models = slot;
  setTitle(slot.timeStr, plat::kControlStateNormal);
  // A slot that cannot be used becomes a disabled button, with the disabled picture and a grey
  // title, and ignores taps.
  setEnabled(slot.isCanBeUsed);
}

// --- the venue row

ITPlaceTimeSelectCell::ITPlaceTimeSelectCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  const double W = plat::Screen::current().bounds().width();
  // The header is 55 high. The line and the slot area start right below it, and the slot area has
  // zero height until initTimeBtnState sizes it.
  placeView = plat::makeView<plat::View>("placeView", Rect(0, 0, W, kClosedHeight));
  placeNameLabel = plat::makeView<plat::Label>("placeNameLabel", Rect(15, 6, W - 30, 22));
  placeNameLabel->setFont(plat::Font::system(15));
  addressLabel = plat::makeView<plat::Label>("addressLabel", Rect(15, 30, W - 30, 18));
  addressLabel->setFont(plat::Font::system(12));
  addressLabel->setTextColor(plat::Color::gray());
  placeView->addSubview(placeNameLabel);
  placeView->addSubview(addressLabel);
  placeView->setUserInteractionEnabled(true);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget([this](plat::GestureRecognizer&) { placeViewTapRecognizer(); }, this);
  placeView->addGestureRecognizer(tap);
  timeLinkView = plat::makeView<plat::View>("timeLinkView", Rect(15, kClosedHeight, W - 30, 1));
  timeLinkView->setBackgroundColor(plat::Color::rgb(230, 230, 230));
  timeView = plat::makeView<plat::View>("timeView", Rect(0, kClosedHeight, W, 0));
  contentView().addSubview(placeView);
  contentView().addSubview(timeLinkView);
  contentView().addSubview(timeView);
  setFrame(Rect(0, 0, W, kClosedHeight));
}

std::shared_ptr<ITPlaceTimeSelectCell> ITPlaceTimeSelectCell::cellWithTableView(ITBaseTableView& table,
                                                                                plat::IndexPath path,
                                                                                const std::string& /*date*/) {
  auto cell = std::dynamic_pointer_cast<ITPlaceTimeSelectCell>(table.dequeueReusableCell(kReuseIdentifier));
  if (!cell) {
    cell = std::make_shared<ITPlaceTimeSelectCell>();
    // The table is kept weakly, and only when the row is made; it serves the reloads after a
    // header tap.
    cell->tableView = std::static_pointer_cast<ITBaseTableView>(table.shared_from_this());
  }
  // The index path is set before setModels, which compares it with the open and chosen rows.
  cell->indexPath = path;
  if (const auto* venue = table.index<ITPlaceWithTimeValid>(path)) cell->setModels(*venue);
  return cell;
}

double ITPlaceTimeSelectCell::caculateHeightWithIndexPath(plat::IndexPath path, const ITPlaceWithTimeValid& venue) {
  if (path.row != expandRow()) return kClosedHeight;
  // Two slots to a line, rounded up: five slots give 3 lines, so an open row is 3 * 57 + 75 = 246.
  const auto lines = (venue.conferenceTimes.size() + 1) / 2;
  return static_cast<double>(lines) * kSlotLine + kOpenBase;
}

int ITPlaceTimeSelectCell::expandRow() { return selection().expandRow; }
void ITPlaceTimeSelectCell::setExpandRow(int row) { selection().expandRow = row; }
int ITPlaceTimeSelectCell::selectIndex() { return selection().selectIndex; }
void ITPlaceTimeSelectCell::setSelectIndex(int row) { selection().selectIndex = row; }
const std::string& ITPlaceTimeSelectCell::timeID() { return selection().timeID; }
void ITPlaceTimeSelectCell::setTimeID(const std::string& timeId) { selection().timeID = timeId; }

void ITPlaceTimeSelectCell::setModels(const ITPlaceWithTimeValid& venue) {
  models = venue;
  placeNameLabel->setText(venue.sellerName);
  addressLabel->setText(venue.sellerAddress);
  initTimeBtnState();
  if (indexPath.row == expandRow()) {
    expand();
  } else {
    close();
  }
  // The height comes from caculateHeightWithIndexPath, so a closed row is 55 whatever its slot
  // count.
  setFrame(Rect(0, 0, frame().width(), caculateHeightWithIndexPath(indexPath, venue)));
}

void ITPlaceTimeSelectCell::initTimeBtnState() {
  // All buttons are hidden first, so a reused row that showed more slots hides the extra ones.
  for (const auto& button : timeView->subviews()) button->setHidden(true);
  const auto& slots = models.conferenceTimes;
  for (size_t i = 0; i < slots.size(); ++i) {
    const int tag = kFirstSlotTag + static_cast<int>(i);
    // Buttons are found by tag, 999 plus the slot index, and made only when missing, so a reused
    // row keeps their targets.
    auto* found = dynamic_cast<ITTimeValidButton*>(timeView->viewWithTag(tag));
    if (!found) {
      auto button = plat::makeView<ITTimeValidButton>("timeBtn" + std::to_string(i));
      button->setTag(tag);
      button->addTarget(
          [this](plat::Control& sender) {
            if (auto* slot = dynamic_cast<ITTimeValidButton*>(&sender)) timeBtnClick(*slot);
          },
          plat::kControlEventTouchUpInside, this);
      timeView->addSubview(button);
      found = button.get();
    }
    found->setHidden(false);
    const double x = i % 2 == 0 ? kLeftColumn : kRightColumn;
    found->setFrame(Rect(x, kSlotTop + kSlotLine * static_cast<double>(i / 2), ITTimeValidButton::kWidth,
                         ITTimeValidButton::kHeight));
    found->setModels(slots[i]);
    // A slot shows as chosen only when both this row and its timeId match the shared choice.
    found->setSelected(indexPath.row == selectIndex() && slots[i].timeId == timeID());
  }
  const auto lines = (slots.size() + 1) / 2;
  // The slot area fills the open height below the header: 3 lines give 3 * 57 + 75 - 55 = 191.
  timeView->setFrame(Rect(0, kClosedHeight, timeView->frame().width(),
                          static_cast<double>(lines) * kSlotLine + kOpenBase - kClosedHeight));
}

void ITPlaceTimeSelectCell::expand() {
  timeView->setHidden(false);
  timeLinkView->setHidden(false);
}

void ITPlaceTimeSelectCell::close() {
  timeView->setHidden(true);
  timeLinkView->setHidden(true);
}

void ITPlaceTimeSelectCell::placeViewTapRecognizer() {
  auto table = tableView.lock();
  if (!table) return;
  const int row = indexPath.row;
  // Tapping the open row closes it and reloads only that row.
  if (row == expandRow()) {
    setExpandRow(-1);
    table->reloadRows({indexPath}, plat::TableViewRowAnimation::Automatic);
    return;
  }
  const int open = expandRow();
  setExpandRow(row);
  std::vector<plat::IndexPath> redraw{indexPath};
  // The row that was open before is reloaded too, so it draws closed; it is taken to be in this
  // row's section.
  if (open >= 0) redraw.push_back(plat::IndexPath{indexPath.section, open});
  table->reloadRows(redraw, plat::TableViewRowAnimation::Automatic);
}

void ITPlaceTimeSelectCell::timeBtnClick(ITTimeValidButton& tapped) {
  for (const auto& view : timeView->subviews()) {
    // Only this row's buttons change here; other rows show the new choice when setModels next
    // redraws them.
    if (auto* button = dynamic_cast<ITTimeValidButton*>(view.get())) button->setSelected(button == &tapped);
  }
  setSelectIndex(indexPath.row);
  setTimeID(tapped.models.timeId);
}
