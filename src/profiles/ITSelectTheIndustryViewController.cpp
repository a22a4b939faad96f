/*
 * Loads every profession in one request and lists them, ticking the one whose ids match
 * theincoming. loaddata shows loading and fetches off the page. On success it hides the error
 * view, stores the list and reloads the table; on failure it shows the error view, whose retry
 * calls loaddata again. A tap on a row goes through backoperate, which reports that row's industry
 * to the weak delegate and pops the page.
 */
#include "profiles/ITSelectTheIndustryViewController.h"

#include "accounts/ITUserService.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using plat::Rect;

namespace {

constexpr const char* kReuse = "ITSelectTheIndustryViewController";

}  // namespace

ITSelectTheIndustryViewController::ITSelectTheIndustryViewController() { setTitle("选择行业"); }

void ITSelectTheIndustryViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITSelectTheIndustryViewController>();
  tableView = plat::makeView<plat::TableView>("tableView", Rect(0, 0, W, H));
  // Data source and delegate are weak references, so the table does not keep the page alive.
  tableView->setDataSource(plat::WeakRef<plat::TableViewDataSource>(me));
  tableView->setDelegate(plat::WeakRef<plat::TableViewDelegate>(me));
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(tableView);
  // The page has no empty look of its own; a failed load shows the error part, whose retry loads again.
  emptyAndErrorView = std::make_shared<ITEmptyAndErrorView>();
  emptyAndErrorView->setFrame(Rect(0, 0, W, H));
  emptyAndErrorView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  // Added after the table, so it covers the table while it is shown.
  root.addSubview(emptyAndErrorView);
  loaddata();
}

std::shared_ptr<plat::ImageView> ITSelectTheIndustryViewController::imageView() {
  if (!imageView_) {
    imageView_ = plat::makeView<plat::ImageView>("checkImageView");
    // The view is made without a frame, so sizeToFit gives it the size of its image.
    imageView_->setImage(plat::Image::named("me_btn_selectindustry"));
    imageView_->sizeToFit();
  }
  return imageView_;
}

void ITSelectTheIndustryViewController::loaddata() {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [] { return ITUserService::getProfessionListWithpageSize(99999, 1); },
      whileShown<ITSelectTheIndustryViewController>(
          [](const std::shared_ptr<ITSelectTheIndustryViewController>& page, ITIndustryResponse reply) {
            page->dismissLoading();
            if (!reply.isSuccessed()) {
              page->emptyAndErrorView->showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate>(page));
              return;
            }
            page->emptyAndErrorView->hiddenAllView();
            // Replaces the earlier list, so a retry after a failure shows the list only once.
            page->industryArray = reply.result.list;
            page->tableView->reloadData();
          }));
}

int ITSelectTheIndustryViewController::numberOfRows(plat::TableView&, int) {
  return static_cast<int>(industryArray.size());
}

std::shared_ptr<plat::TableViewCell> ITSelectTheIndustryViewController::cellForRow(plat::TableView& table,
                                                                                   plat::IndexPath path) {
  auto cell = table.dequeueReusableCell(kReuse);
  if (!cell) cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Subtitle, kReuse);
  // path.row stays within industryArray, because numberOfRows reports its size.
  const auto& model = industryArray[static_cast<size_t>(path.row)];
  cell->textLabel().setText(model.name);
  cell->textLabel().setTextColor(plat::Color::gray());
  cell->textLabel().setFont(plat::Font::system(15));
  // Both sides must have ids, and the same ids. An incoming industry without ids ticks nothing,
  // not even a row without ids.
  const bool ticked = theincoming && !theincoming->ids.empty() && theincoming->ids == model.ids;
  // Every ticked row gets the one lazily made check mark; nullptr clears it from a reused row that
  // was ticked before.
  cell->setAccessoryView(ticked ? imageView() : nullptr);
  return cell;
}

void ITSelectTheIndustryViewController::backoperate(plat::IndexPath path) {
  // An out-of-range row does nothing: nothing is reported and the page stays open.
  if (path.row < 0 || static_cast<size_t>(path.row) >= industryArray.size()) return;
  const auto& model = industryArray[static_cast<size_t>(path.row)];
  if (auto d = delegate.lock()) {
    // A row without ids is reported as nothing, yet the page still closes.
    d->selectTheIndustrySuccess(model.ids.empty() ? std::nullopt : std::optional<ITIndustryModel>(model));
  }
  if (auto* nav = navigationController()) nav->popViewController(true);
}
