#pragma once
// A partner merchant's page: pictures, name, address, phone, free services and hours, the venue score with the
// count of evaluations, a small map with the merchant's pin, the product carousel with list and invitation prices,
// and the three newest venue evaluations with the way to all of them. Which merchant, and which kind of venue (an
// invitation's place by default, a salon's conference room for "EvaluateType_Salon"), its opener sets before the
// page loads. Loads once, on view load. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITBaseTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITDetailsEmptyView.h"
#include "invitations/ITCommentModel.h"
#include "places/ITMerchantDetailsResponse.h"
#include "places/ITProduceCollectionCell.h"
#include "platform/standins/map/MapView.h"

class ITBaseLabel;
class ITMerchantDetailsViewController;

namespace plat {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace plat

class ITMerchantDetailsViewController : public ITBaseViewController,
                                        public ITBaseTableViewDelegate,
                                        public ITDetailsEmptyViewDelegate,
                                        public ITProduceCollectionCellDelegate,
                                        public plat::MapViewDelegate {
 public:
  static constexpr const char* kEvaluateTypeSalon = "EvaluateType_Salon";
  static constexpr int kPreviewSize = 3;

  ITMerchantDetailsViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void loadDetails();
  void loadComments();
  void setDetailModel(const ITMerchantDetailsResponse& reply);
  void productleftBtn();
  void productrightBtn();
  void CommentMore();
  // The error placeholder's retry loads the page again.
  void retry() override;
  bool hasRetry() const override { return true; }

  void productImageClick(int index) override;
  std::shared_ptr<plat::AnnotationView> viewForAnnotation(plat::MapView& map,
                                                          const std::shared_ptr<plat::Annotation>& annotation) override;
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  std::string sellerId;
  std::string evaluateType;
  ITMerchantDetailsResponse detailModel;
  std::vector<ITCommentModel> messageInfo;

  std::shared_ptr<plat::ScrollView> contentScroll;
  std::shared_ptr<plat::ImageView> bj_seller_Image, seller_Image_portrait;
  std::shared_ptr<plat::Label> seller_name, seller_address, seller_iphone, free_service, business_date;
  std::shared_ptr<plat::View> sellerScoreView;
  std::shared_ptr<plat::Label> sellerScoreTotalLbl;
  std::shared_ptr<plat::MapView> mapView;
  std::shared_ptr<plat::View> productInfo;
  std::shared_ptr<plat::ScrollView> productCollectionView;
  std::shared_ptr<plat::Button> productLeft, productRight;
  std::shared_ptr<plat::Label> invitesalepriceBtn;
  std::shared_ptr<plat::View> invitesalepriceView;
  std::shared_ptr<ITBaseTableView> tableView;
  std::shared_ptr<plat::View> toloadView;
  std::shared_ptr<plat::Label> labeltoLoad;
  std::shared_ptr<plat::View> moreFooter;
  std::shared_ptr<ITDetailsEmptyView> emptyView;

 private:
  void layoutBlocks();
  std::vector<std::shared_ptr<ITProduceCollectionCell>> productCells_;
  std::shared_ptr<plat::PointAnnotation> pin_;
  bool hasProducts_ = false;
  double rowHeights_ = 0;
  int commentTotal_ = 0;
};
