/*
 * Shows a venue's evaluations as a paged table, under a band with the venue's stars and an
 * evaluation count. A ListPager sends the page requests, fills the table and shows the empty view.
 * Its callback rewrites the count from the first page. Row heights come from filling a throwaway
 * cell. A tapped row pushes the detail page with a copy of its record.
 */
#include "places/ITCommentListViewController.h"

#include "invitations/ITInviteMessageService.h"
#include "places/ITCommentdetailsViewController.h"
#include "places/ITMerchantCell.h"
#include "places/ITScoreStarsView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using plat::Rect;

namespace {

// The band above the table; the table starts this far down and is this much shorter than the page.
constexpr double kHeaderHeight = 40;

}  // namespace

ITCommentListViewController::ITCommentListViewController() { setTitle("评价列表"); }

void ITCommentListViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITCommentListViewController>();
  sellerScoreView = plat::makeView<plat::View>("sellerScoreView", Rect(10, 12, 100, 14));
  sellerScoreTotalLbl = plat::makeView<plat::Label>("sellerScoreTotalLbl", Rect(W - 150, 10, 140, 20));
  sellerScoreTotalLbl->setTextAlignment(plat::TextAlignment::Right);
  sellerScoreTotalLbl->setText("共0人评价");
  root.addSubview(sellerScoreView);
  root.addSubview(sellerScoreTotalLbl);
  // For a page 640 high, the table runs from y 40 and is 600 high, then stretches with the page.
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kHeaderHeight, W, H - kHeaderHeight));
  // The page answers the table's questions about cells, heights and taps through the
  // ITBaseTableViewDelegate overrides below.
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setBackgroundColor(plat::Color::rgb(241, 241, 241));
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(tableView);
  // The empty view lies inside the table and covers the table's whole area.
  emptyView = ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_fans"), "tips_content_fans_emtpy");
  emptyView->setFrame(Rect(0, 0, W, H - kHeaderHeight));
  tableView->addSubview(emptyView);
  // The stars are drawn once from the score the opener set before loading; a later change to score
  // does not redraw them.
  ITScoreStarsView::fill(*sellerScoreView, score, false);
  pager = core::ListPager<ITCommentResp>::make(self(), tableView, emptyView);
  pager->toast = core::PageToast::Code;
  pager->hideOnRetry = true;
  // For each page number, returns a request that copies parentId, type and the page when it is
  // made, so the request does not read the page object later; "desc" asks for the newest first.
  pager->request = [this](int page) {
    return [id = parentId, kind = type, page] {
      return ITInviteMessageService::CommentWithparentId(id, kind, kPageSize, page, "desc");
    };
  };
  // Only a successful, non-empty first page sets the count, from the server's total size; later
  // pages and empty replies leave the label as it was ("共0人评价" at first).
  pager->onPage = [this](const ITCommentResp& reply, core::PageLoad load) {
    if (load == core::PageLoad::First && reply.isSuccessed() && !reply.result.list.empty()) {
      sellerScoreTotalLbl->setText("共" + std::to_string(reply.result.pageModel.totalSize) + "人评价");
    }
  };
  // Starts the first page; the callbacks above must already be set.
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITCommentListViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                        plat::IndexPath path) {
  auto cell = ITMerchantCell::cellWithBaseTableView(table, path);
  cell->setBackgroundColor(plat::Color::rgb(241, 241, 241));
  return cell;
}

double ITCommentListViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // The row's height is that of the filled row.
  ITMerchantCell cell;
  // With no record at the path, the height is that of an empty cell.
  if (const auto* model = table.index<ITCommentModel>(path)) cell.setBaseTableViewwModel(*model);
  return cell.rowHeight();
}

void ITCommentListViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* comment = table.index<ITCommentModel>(path);
  if (!comment) return;
  auto page = std::make_shared<ITCommentdetailsViewController>();
  // The detail page gets its own copy of the record and takes its kind from the record, not from
  // this list's type.
  page->model = *comment;
  page->type = comment->type;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}
