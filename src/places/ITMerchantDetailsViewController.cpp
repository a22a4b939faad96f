/*
 * Shows one merchant's details in a vertical scroll view and previews its newest evaluations
 * beneath them. viewDidLoad builds every block once, lays the blocks out and starts loadDetails.
 * That request runs as a background task, fetching either a salon's conference room or a
 * merchant's details, and its reply reaches the page through whileShown, fills the blocks via
 * setDetailModel and then always starts loadComments. layoutBlocks stacks the blocks from the
 * address down and sets the scroll height, so it runs again whenever the address, the products or
 * the preview change size. Taps on the preview rows, the more footer and the product carousel come
 * back here to open an evaluation, the full list or an image browser.
 */
#include "places/ITMerchantDetailsViewController.h"

#include <cstdlib>

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITToolView.h"
#include "core/ITUIToastUtil.h"
#include "core/STDImage.h"
#include "core/STDImageBrowser.h"
#include "invitations/ITInviteMessageService.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "places/ITCommentListViewController.h"
#include "places/ITCommentdetailsViewController.h"
#include "places/ITMerchantDetailCommentCell.h"
#include "places/ITScoreStarsView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

using plat::Rect;

namespace {

// Fixed block heights in points; the product body matches one product cell's height.
constexpr double kMapHeight = 110;
constexpr double kProductHeadHeight = 24;
constexpr double kProductBodyHeight = ITProduceCollectionCell::kHeight;
// The room given to the preview area while it loads, after it fails, or when there is nothing to
// list.
constexpr double kEmptyPreviewHeight = 45;
constexpr double kLineHeight = 20;

// A coordinate text read as a number; 0 when it is none.
double coordinate(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

}  // namespace

ITMerchantDetailsViewController::ITMerchantDetailsViewController() { setTitle("商家详情"); }

void ITMerchantDetailsViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  // This page as a shared pointer, used as the target and delegate of the controls built below.
  auto me = self<ITMerchantDetailsViewController>();

  contentScroll = plat::makeView<plat::ScrollView>("contentScroll", Rect(0, 0, W, H));
  // The scroll view follows the root's height, so the page still fills the screen when the root
  // changes size.
  contentScroll->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(contentScroll);
  bj_seller_Image = plat::makeView<plat::ImageView>("bj_seller_Image", Rect(0, 0, W, 90));
  seller_Image_portrait = plat::makeView<plat::ImageView>("seller_Image_portrait", Rect(10, 40, 50, 50));
  // The name sits at y 92, just under the 90-high banner, which the 50-point portrait at y 40
  // overlaps.
  seller_name = plat::makeView<plat::Label>("seller_name", Rect(70, 92, W - 80, kLineHeight));
  sellerScoreView = plat::makeView<plat::View>("sellerScoreView", Rect(70, 114, 100, 14));
  sellerScoreTotalLbl = plat::makeView<plat::Label>("sellerScoreTotalLbl", Rect(180, 112, 150, 18));
  // The address starts with zero height; setDetailModel measures it, and layoutBlocks places
  // everything below it.
  seller_address = plat::makeView<plat::Label>("seller_address", Rect(10, 134, W - 20, 0));
  // The y of 0 is only a start; layoutBlocks sets the real position of this label and the two
  // after it.
  seller_iphone = plat::makeView<plat::Label>("seller_iphone", Rect(10, 0, W - 20, kLineHeight));
  free_service = plat::makeView<plat::Label>("free_service", Rect(10, 0, W - 20, kLineHeight));
  business_date = plat::makeView<plat::Label>("business_date", Rect(10, 0, W - 20, kLineHeight));
  mapView = plat::makeView<plat::MapView>("mapView", Rect(0, 0, W, kMapHeight));
  productInfo = plat::makeView<plat::View>("productInfo", Rect(0, 0, W, kProductHeadHeight + kProductBodyHeight));
  invitesalepriceBtn = plat::makeView<plat::Label>("invitesalepriceBtn", Rect(10, 0, W - 20, kProductHeadHeight));
  invitesalepriceBtn->setText("邀约价");
  invitesalepriceView =
      plat::makeView<plat::View>("invitesalepriceView", Rect(0, kProductHeadHeight, W, kProductBodyHeight));
  // The carousel is inset 30 points on each side, leaving room for the arrows at x 0 and W less
  // 30.
  productCollectionView =
      plat::makeView<plat::ScrollView>("productCollectionView", Rect(30, 0, W - 60, kProductBodyHeight));
  productLeft = plat::makeView<plat::Button>("productleftBtn", Rect(0, 50, 30, 40));
  productLeft->setTitle(std::string("<"));
  productLeft->addTarget(me, &ITMerchantDetailsViewController::productleftBtn, plat::kControlEventTouchUpInside);
  productRight = plat::makeView<plat::Button>("productrightBtn", Rect(W - 30, 50, 30, 40));
  productRight->setTitle(std::string(">"));
  productRight->addTarget(me, &ITMerchantDetailsViewController::productrightBtn, plat::kControlEventTouchUpInside);
  invitesalepriceView->addSubview(productCollectionView);
  invitesalepriceView->addSubview(productLeft);
  invitesalepriceView->addSubview(productRight);
  productInfo->addSubview(invitesalepriceBtn);
  productInfo->addSubview(invitesalepriceView);

  tableView = plat::makeView<ITBaseTableView>("tableView", Rect(0, 0, W, kEmptyPreviewHeight));
  // A weak reference, so the table does not keep the page alive.
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  // The table stays hidden until evaluations arrive.
  tableView->setHidden(true);
  moreFooter = ITToolView::tableViewFooterMoreWithTargets(
      [weak = std::weak_ptr(me)](plat::GestureRecognizer&) {
        if (auto page = weak.lock()) page->CommentMore();
      },
      "更多评价");
  moreFooter->setIdentifier("CommentMore");
  moreFooter->setHidden(true);
  tableView->setTableFooterView(moreFooter);
  toloadView = plat::makeView<plat::View>("toloadView", Rect(0, 0, W, kEmptyPreviewHeight));
  labeltoLoad = plat::makeView<plat::Label>("labeltoLoad", Rect(0, 0, W, kEmptyPreviewHeight));
  labeltoLoad->setTextAlignment(plat::TextAlignment::Center);
  labeltoLoad->setText("评价加载失败");
  labeltoLoad->setHidden(true);
  toloadView->addSubview(labeltoLoad);
  toloadView->setHidden(true);

  for (const auto& v : std::vector<std::shared_ptr<plat::View>>{
           bj_seller_Image, seller_Image_portrait, seller_name, sellerScoreView, sellerScoreTotalLbl, seller_address,
           seller_iphone, free_service, business_date, mapView, productInfo, tableView, toloadView}) {
    contentScroll->addSubview(v);
  }
  // Lays out before any data arrives; with the address still at zero height, the phone line starts
  // at y 138.
  layoutBlocks();

  // The placeholder covers the whole root and is added after the scroll view, so it sits above the
  // content.
  emptyView = ITDetailsEmptyView::initWithEmptyImage(nullptr, "tips_search_emtpy");
  emptyView->setFrame(Rect(0, 0, W, H));
  root.addSubview(emptyView);
  // Loading starts only here and in retry, so showing the page again does not refetch it.
  loadDetails();
}

void ITMerchantDetailsViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  mapView->viewWillAppear();
  // The map gets this page as its delegate on every appearance; viewWillDisappear clears it again.
  mapView->setDelegate(self<ITMerchantDetailsViewController>());
}

void ITMerchantDetailsViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  mapView->viewWillDisappear();
  mapView->setDelegate({});
}

// The blocks stand one under the other; a collapsed block takes no room.
void ITMerchantDetailsViewController::layoutBlocks() {
  const double W = contentScroll->bounds().width();
  // Example: an address at y 134 that is 40 high puts the phone at 178, the free services at 198,
  // the hours at 218 and the map at 244, and y reaches 360 under the map.
  double y = seller_address->frame().y() + seller_address->frame().height() + 4;
  for (const auto& label : {seller_iphone, free_service, business_date}) {
    label->setFrame(Rect(10, y, W - 20, kLineHeight));
    y += kLineHeight;
  }
  mapView->setFrame(Rect(0, y + 6, W, kMapHeight));
  y += 6 + kMapHeight + 6;
  // With no products the carousel block is hidden and takes no room.
  productInfo->setHidden(!hasProducts_);
  if (hasProducts_) {
    productInfo->setFrame(Rect(0, y, W, kProductHeadHeight + kProductBodyHeight));
    y += kProductHeadHeight + kProductBodyHeight + 6;
  }
  toloadView->setFrame(Rect(0, y, W, kEmptyPreviewHeight));
  auto tableFrame = tableView->frame();
  tableView->setFrame(Rect(0, y, W, tableFrame.height()));
  // The table and the load placeholder share one y. The block takes the table's height, or 45 if
  // the placeholder is showing and the table is shorter.
  y += std::max(tableFrame.height(), toloadView->isHidden() ? 0.0 : kEmptyPreviewHeight);
  // The content height is the running total, so scrolling reaches the last block.
  contentScroll->setContentSize(plat::Size{W, y});
}

void ITMerchantDetailsViewController::loadDetails() {
  showLoading();
  // Only an exact match with kEvaluateTypeSalon picks the conference room; any other value,
  // including none, picks merchant details.
  const bool salon = evaluateType == kEvaluateTypeSalon;
  ITAsynTaskExcutor::executeAsynTask(
      [id = sellerId, salon] {
        return salon ? ITkeepanappointmentDetailsService::getConferenceRoomWithsellerId(id)
                     : ITkeepanappointmentDetailsService::merchantDetailsWithsellerId(id);
      },
      whileShown<ITMerchantDetailsViewController>([](const auto& page, ITMerchantDetailsResponse reply) {
        // There are three outcomes. A success with a seller id fills the page. A success without
        // one shows the empty placeholder. A failure shows the error placeholder, with this page
        // as its retry delegate, and a toast with the server's message.
        if (reply.isSuccessed() && !reply.result.sellerId.empty()) {
          page->emptyView->hiddenAllView();
          page->setDetailModel(reply);
        } else if (reply.isSuccessed()) {
          page->emptyView->showEmptyView();
        } else {
          page->emptyView->showErrorView(plat::WeakRef<ITDetailsEmptyViewDelegate>(page));
          ITUIToastUtil::showCloseToastRes(reply.msg, page->view().get());
        }
        // The evaluation preview loads whatever the outcome of the details request.
        page->loadComments();
        page->dismissLoading();
      }));
}

void ITMerchantDetailsViewController::retry() {
  // Hides the placeholder, then runs the same load as the first open.
  emptyView->hiddenAllView();
  loadDetails();
}

void ITMerchantDetailsViewController::setDetailModel(const ITMerchantDetailsResponse& reply) {
  // A copy is kept because CommentMore reads the score and productImageClick reads the products
  // later.
  detailModel = reply;
  const auto& seller = detailModel.result;
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageSellerMaxsizeFilearray(seller.majorImages),
                                plat::Image::named("icon_defaut_shop"), bj_seller_Image);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageSellersizeFilearray(seller.logoImages),
                                plat::Image::named("keepan_icon_shop"), seller_Image_portrait);
  seller_name->setText(seller.sellerName);
  seller_iphone->setText(seller.landlineNumber);
  seller_address->setText(seller.sellerAddress);
  free_service->setText(seller.freeService);
  business_date->setText(seller.businessHours);

  hasProducts_ = !seller.produces.empty();
  // Old product cells are removed before the new ones are added, so a refill does not stack them.
  for (const auto& cell : productCells_) cell->removeFromSuperview();
  productCells_.clear();
  auto me = self<ITMerchantDetailsViewController>();
  for (size_t i = 0; i < seller.produces.size(); ++i) {
    auto cell = plat::makeView<ITProduceCollectionCell>("product" + std::to_string(i));
    // Cell i sits at i times the cell width, and the content width below is the count times that
    // width.
    cell->setFrame(Rect(i * ITProduceCollectionCell::kWidth, 0, ITProduceCollectionCell::kWidth,
                        ITProduceCollectionCell::kHeight));
    cell->indexPath = static_cast<int>(i);
    cell->delegate = me;
    cell->setModels(seller.produces[i]);
    productCollectionView->addSubview(cell);
    productCells_.push_back(cell);
  }
  productCollectionView->setContentSize(
      plat::Size{seller.produces.size() * ITProduceCollectionCell::kWidth, ITProduceCollectionCell::kHeight});

  // commentCount is text and is joined into the label as it stands.
  sellerScoreTotalLbl->setText("共" + seller.commentCount + "人评价");
  seller_address->setNumberOfLines(0);
  seller_address->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  const double width = plat::Screen::current().size().width - 8;
  // The address is measured against the screen width less 8, with no real height limit; an empty
  // address keeps its height at 0.
  double height = seller.sellerAddress.empty() ? 0 : seller_address->sizeThatFits(plat::Size{width, 10000}).height;
  auto frame = seller_address->frame();
  seller_address->setFrame(Rect(frame.x(), frame.y(), frame.width(), height));
  // A missing score is drawn as "0" stars.
  ITScoreStarsView::fill(*sellerScoreView, seller.score.empty() ? std::string("0") : seller.score, true);

  mapView->setDelegate(me);
  mapView->setZoomLevel(14);
  mapView->setIsSelectedAnnotationViewFront(true);
  // Empty text reads as 0, and a 0 in either coordinate leaves the map without a pin.
  const double lat = coordinate(seller.latitude), lon = coordinate(seller.longitude);
  // Any earlier pin is removed first, so a refill shows one pin at most.
  if (pin_) mapView->removeAnnotation(pin_);
  pin_.reset();
  if (lat != 0 && lon != 0) {
    pin_ = std::make_shared<plat::PointAnnotation>();
    pin_->setCoordinate(plat::Coordinate{lat, lon});
    pin_->setTitle(seller.sellerName);
    mapView->addAnnotation(pin_);
    mapView->setCenterCoordinate(pin_->coordinate(), true);
  }
  layoutBlocks();
}

std::shared_ptr<plat::AnnotationView> ITMerchantDetailsViewController::viewForAnnotation(
    plat::MapView&, const std::shared_ptr<plat::Annotation>& annotation) {
  // Every annotation gets the same pin image, dropped with an animation and with no callout
  // bubble.
  auto pin = std::make_shared<plat::AnnotationView>(annotation, "customAnnotation");
  pin->setImageName("map_himpin_normal");
  pin->setAnimatesDrop(true);
  pin->setCanShowCallout(false);
  return pin;
}

void ITMerchantDetailsViewController::loadComments() {
  // While loading, the placeholder holds its 45 points with the failure text hidden.
  toloadView->setHidden(false);
  labeltoLoad->setHidden(true);
  layoutBlocks();
  ITAsynTaskExcutor::executeAsynTask(
      [id = sellerId] { return ITInviteMessageService::CommentWithparentId(id, "SITE", kPreviewSize, 1, "desc"); },
      whileShown<ITMerchantDetailsViewController>([](const auto& page, ITCommentResp reply) {
        auto& table = *page->tableView;
        if (!reply.isSuccessed()) {
          // On failure the placeholder stays visible with its text, and the table keeps its last
          // height.
          page->labeltoLoad->setHidden(false);
        } else if (!reply.result.list.empty()) {
          for (const auto& comment : reply.result.list) {
            // Each evaluation is kept both in messageInfo and as a table row.
            page->messageInfo.push_back(comment);
            table.add(comment);
          }
          page->commentTotal_ = reply.result.pageModel.totalSize;
          // The footer is the only way to the full list: shown while the server holds more than the rows shown.
          const bool more = page->commentTotal_ > static_cast<int>(page->messageInfo.size());
          page->moreFooter->setHidden(!more);
          page->rowHeights_ = page->messageInfo.size() * ITMerchantDetailCommentCell::kHeight;
          auto frame = table.frame();
          // The table is sized for its rows at 90 each, plus 20, plus the footer's height when
          // shown. Example: 3 rows and no footer give 290.
          table.setFrame(Rect(frame.x(), frame.y(), frame.width(),
                              page->rowHeights_ + 20 + (more ? page->moreFooter->frame().height() : 0)));
          page->toloadView->setHidden(true);
          table.setHidden(false);
          table.reloadData();
        } else {
          // An empty list hides the placeholder but sets the table, which stays hidden, to 45, so
          // layoutBlocks still keeps that blank space.
          page->toloadView->setHidden(true);
          auto frame = table.frame();
          table.setFrame(Rect(frame.x(), frame.y(), frame.width(), kEmptyPreviewHeight));
        }
        page->layoutBlocks();
        page->dismissLoading();
      }));
}

std::shared_ptr<plat::TableViewCell> ITMerchantDetailsViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                            plat::IndexPath path) {
  return ITMerchantDetailCommentCell::cellWithTableView(table, path);
}

// Each row gets the 90 points that ITMerchantDetailCommentCell cuts its content to.
double ITMerchantDetailsViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITMerchantDetailCommentCell::kHeight;
}

void ITMerchantDetailsViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  table.deselectRow(path, true);
  const auto* comment = table.index<ITCommentModel>(path);
  // A row without a model opens nothing.
  if (!comment) return;
  auto page = std::make_shared<ITCommentdetailsViewController>();
  page->model = *comment;
  page->type = comment->type;
  // The page is pushed only when this page sits in a navigation controller; otherwise the tap does
  // nothing.
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITMerchantDetailsViewController::CommentMore() {
  auto page = std::make_shared<ITCommentListViewController>();
  page->parentId = sellerId;
  // The full list uses the same "SITE" type as the preview and takes its header score from the
  // loaded details.
  page->type = "SITE";
  page->score = detailModel.result.score;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITMerchantDetailsViewController::productleftBtn() {
  auto offset = productCollectionView->contentOffset();
  // Steps back one carousel width, but only when the view is not already at its start.
  if (offset.x > 0) {
    productCollectionView->setContentOffset(plat::Point{offset.x - productCollectionView->bounds().width(), offset.y},
                                            true);
  }
}

void ITMerchantDetailsViewController::productrightBtn() {
  auto offset = productCollectionView->contentOffset();
  const double width = productCollectionView->bounds().width();
  // Steps forward one width only while content lies past the visible part. Example: offset 0,
  // width 300 and content 500 move the offset to 300.
  if (offset.x + width < productCollectionView->contentSize().width) {
    productCollectionView->setContentOffset(plat::Point{offset.x + width, offset.y}, true);
  }
}

void ITMerchantDetailsViewController::productImageClick(int index) {
  const auto& products = detailModel.result.produces;
  // With no products the browser is not opened.
  if (products.empty()) return;
  std::vector<std::shared_ptr<STDImage>> images;
  for (const auto& product : products) {
    auto image = std::make_shared<STDImage>();
    // Each product becomes one image in list order, so the tapped cell's index, set to its
    // position, opens the browser at that product.
    image->imageUrl = ITHttpImage::getImagesellerUrlByFileName(product.productImageName, 3);
    image->defualtImageName = "keepan_icon_shop";
    images.push_back(image);
  }
  auto browser = std::make_shared<STDImageBrowser>(images, index, true);
  browser->show();
}
