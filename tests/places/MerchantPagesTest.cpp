/*
 * Tests the merchant details page, its evaluation list and the evaluation details page against the
 * fake server. seller() and evaluation() build replies with fixed fields. The details page picks
 * getSeller or getConferenceRoom by its evaluate type, then asks getComment for a three-item
 * preview. A footer leads to the full list, paged in twenties. Failures show the server's message
 * with a retry, and an evaluation's type chooses which three score dimensions appear.
 */
#include <memory>
#include <string>
#include <vector>

#include "PlacesFixture.h"
#include "core/ITBaseLabel.h"
#include "net/ITBaseModel.h"
#include "places/ITCommentListViewController.h"
#include "places/ITCommentdetailsViewController.h"
#include "places/ITMerchantDetailsViewController.h"

namespace {

using namespace places_test;

// The score is empty and the one product has no present price, so the page's handling of empty
// numbers shows.
json seller(const std::string& lat = "22.53", const std::string& lon = "113.95") {
  return {{"sellerId", "m-1"},
          {"sellerName", "海岸会议中心"},
          {"sellerAddress", "广东省深圳市南山区科苑路8号"},
          {"landlineNumber", "0755-86001234"},
          {"score", ""},
          {"commentCount", "12"},
          {"latitude", lat},
          {"longitude", lon},
          {"produces", json::array({{{"productName", "会议室半日"}, {"originalPrice", "88"}, {"presentPrice", ""}}})}};
}

// Each dimension score differs, so every label can be matched to its field; the date's day cycles
// from 1 to 9 with n.
json evaluation(int n, const std::string& type = "SITE") {
  return {{"id", "c-" + std::to_string(n)},
          {"type", type},
          {"content", "评价" + std::to_string(n)},
          {"score", "80"},
          {"serviceScore", "60"},
          {"environmentScore", "80"},
          {"trafficScore", "100"},
          {"attitudeScore", "40"},
          {"punctualScore", "20"},
          {"contentScore", "0"},
          {"time", "2024-06-0" + std::to_string(1 + n % 9) + " 18:00:00"},
          {"fromUser", {{"userId", "u-2"}, {"userName", "评价人"}, {"portrait", "face.jpg"}}}};
}

class MerchantPages : public PlacesFixture {
 protected:
  // An empty evaluateType opens a plain seller; kEvaluateTypeSalon switches the details call to
  // getConferenceRoom.
  std::shared_ptr<ITMerchantDetailsViewController> open(const std::string& evaluateType = "") {
    auto page = std::make_shared<ITMerchantDetailsViewController>();
    page->sellerId = "m-1";
    page->evaluateType = evaluateType;
    push(page);
    return page;
  }
};

TEST_F(MerchantPages, TheVenueKindDecidesTheDetailsCallAndThePreviewAsksForThreeNewest) {
  reply("sellerService", "getSeller", seller());
  reply("sellerService", "getConferenceRoom", seller());
  reply("commentService", "getComment", page({evaluation(1)}, 1, 1));
  for (const std::string kind : {"", ITMerchantDetailsViewController::kEvaluateTypeSalon}) {
    SCOPED_TRACE(kind);
    auto page = open(kind);
    EXPECT_EQ(page->title(), "商家详情");
    h.nav->popViewController(false);
    h.settle();
  }
  // One open of each kind made exactly one call of its own kind.
  EXPECT_EQ(sent("sellerService", "getSeller").size(), 1u);
  EXPECT_EQ(sent("sellerService", "getConferenceRoom").size(), 1u);
  auto previews = sent("commentService", "getComment");
  // Both opens asked for the preview: page 1, three items, newest first, for this seller's site
  // evaluations.
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(previews[0]["parentId"], "m-1");
  EXPECT_EQ(previews[0]["type"], "SITE");
  EXPECT_EQ(previews[0]["pageSize"], "3");
  EXPECT_EQ(previews[0]["pageNo"], "1");
  EXPECT_EQ(previews[0]["sort"], "desc");
}

TEST_F(MerchantPages, TheMerchantsTextsPricesAndPin) {
  reply("sellerService", "getSeller", seller());
  reply("commentService", "getComment", page({}, 1, 0));
  auto page = open();
  EXPECT_EQ(labelText("seller_name"), "海岸会议中心");
  EXPECT_EQ(labelText("sellerScoreTotalLbl"), "共12人评价");
  EXPECT_EQ(labelText("sellerScoreViewScore"), "0.0分") << "an empty score draws the stars of 0";
  EXPECT_EQ(labelText("oldprice"), "原价:￥88元");
  // An empty present price shows as 0.
  EXPECT_EQ(labelText("newprice"), "邀约价:￥0元");
  auto* oldprice = dynamic_cast<ITBaseLabel*>(h.driver.findAny("oldprice"));
  ASSERT_NE(oldprice, nullptr);
  // The original price is drawn struck through.
  EXPECT_TRUE(oldprice->strikeThroughEnabled());
  ASSERT_EQ(page->mapView->annotations().size(), 1u);
  EXPECT_EQ(page->mapView->centerCoordinate(), (plat::Coordinate{22.53, 113.95}));
  // A merchant with coordinates gets one pin, and the map is centred on it at zoom 14.
  EXPECT_EQ(page->mapView->zoomLevel(), 14);
}

TEST_F(MerchantPages, AMerchantWithoutCoordinatesGetsNoPinAndAFailureStillAsksForThePreview) {
  // A latitude of 0 with an empty longitude counts as no coordinates: no pin, and the map stays at
  // its default centre.
  reply("sellerService", "getSeller", seller("0", ""));
  reply("commentService", "getComment", page({}, 1, 0));
  auto page = open();
  EXPECT_TRUE(page->mapView->annotations().empty());
  EXPECT_EQ(page->mapView->centerCoordinate(), plat::MapView::kDefaultCentre);

  // The next getSeller fails with a code and a message.
  reply("sellerService", "getSeller", nullptr, "SELLER_NOT_EXIST", "商家不存在");
  h.nav->popViewController(false);
  h.settle();
  auto failed = open();
  EXPECT_TRUE(shows("商家不存在"));
  // The preview is still requested after a failed details call: two getComment calls, one per
  // open.
  EXPECT_EQ(sent("commentService", "getComment").size(), 2u);
  // The error placeholder's retry loads the page again.
  reply("sellerService", "getSeller", seller());
  // Advancing past the error toast before tapping retry.
  h.driver.advance(3s);
  h.tap(failed->emptyView->retryBtn.get());
  EXPECT_EQ(labelText("seller_name"), "海岸会议中心");
  // Three getSeller calls: the good open, the failed open, and the retry.
  EXPECT_EQ(sent("sellerService", "getSeller").size(), 3u);
}

TEST_F(MerchantPages, MoreEvaluationsShowWhenTheServerHoldsMoreThanThePreviewAndPageThroughAllOfThem) {
  reply("sellerService", "getSeller", seller());
  reply("commentService", "getComment", page({evaluation(1), evaluation(2), evaluation(3)}, 1, 3));
  auto exact = open();
  // A total of 3 matches the three-item preview, so the more footer stays hidden.
  EXPECT_TRUE(exact->moreFooter->isHidden()) << "three of three: nothing more to read";
  h.nav->popViewController(false);
  h.settle();

  reply("commentService", "getComment", page({evaluation(1), evaluation(2), evaluation(3)}, 1, 45));
  auto details = open();
  ASSERT_FALSE(details->moreFooter->isHidden());
  // The whole list: 45 evaluations in pages of 20, 20 and 5.
  h.server.on("commentService", "getComment", [](const demo::ApiRequest& r) {
    const int pageNo = std::stoi(r.params().value("pageNo", "1"));
    std::vector<json> list;
    for (int i = (pageNo - 1) * 20; i < std::min(45, pageNo * 20); ++i) list.push_back(evaluation(i));
    return demo::ApiReply::success(page(list, pageNo, 45));
  });
  // Scrolls to the bottom so the More control is on screen.
  details->contentScroll->setContentOffset(
      plat::Point{0, details->contentScroll->contentSize().height - details->contentScroll->bounds().height()});
  h.settle();
  h.tap("CommentMore");
  auto* list = dynamic_cast<ITCommentListViewController*>(top());
  ASSERT_NE(list, nullptr) << h.screen();
  EXPECT_EQ(list->title(), "评价列表");
  EXPECT_EQ(labelText("sellerScoreTotalLbl"), "共45人评价");
  // Two pull-ups fetch pages 2 and 3 after the list's own first page.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
    h.settle();
  }
  EXPECT_FALSE(h.driver.pullUp("tableView")) << "all 45 shown: no further page";
  std::vector<std::string> pages;
  for (const auto& call : sent("commentService", "getComment")) {
    // Only calls of size 20 belong to the list; the preview used size 3.
    if (call["pageSize"] == "20") pages.push_back(call["pageNo"]);
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(list->tableView->rowCount(), 45u);
}

TEST_F(MerchantPages, AnEvaluationShowsTheDimensionsOfItsKind) {
  struct Case {
    const char* type;
    std::vector<std::string> captions, scores;
  };
  // SITE reads serviceScore, environmentScore and trafficScore (60, 80, 100), and USER reads
  // attitudeScore, punctualScore and contentScore (40, 20, 0), each with one decimal.
  for (const Case& c : {Case{"SITE", {"服务", "坏境", "交通"}, {"60.0分", "80.0分", "100.0分"}},
                        Case{"USER", {"态度", "守时", "内容"}, {"40.0分", "20.0分", "0.0分"}}}) {
    SCOPED_TRACE(c.type);
    auto page = std::make_shared<ITCommentdetailsViewController>();
    // The model is mapped from the same JSON a server reply would carry.
    page->model = ITModelMapper::map<ITCommentModel>(evaluation(1, c.type));
    page->type = c.type;
    push(page);
    EXPECT_EQ(page->title(), "评价详情");
    EXPECT_EQ(labelText("mannerOrserveLabel"), c.captions[0]);
    EXPECT_EQ(labelText("punctualityOrenvironmentLabel"), c.captions[1]);
    EXPECT_EQ(labelText("trafficOrcontentLabel"), c.captions[2]);
    EXPECT_EQ(labelText("mannerOrserveViewScore"), c.scores[0]);
    EXPECT_EQ(labelText("punctualityOrenvironmentViewScore"), c.scores[1]);
    EXPECT_EQ(labelText("trafficOrcontentVIewScore"), c.scores[2]);
    EXPECT_EQ(labelText("contentLabel"), "评价1");
    h.nav->popViewController(false);
    h.settle();
  }
}

}  // namespace
