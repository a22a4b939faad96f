#include <gtest/gtest.h>

#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

// Serves a picture of w x 1 pixels at "/pics/<w>.png".
void servePictures(testing_support::FakeServer& server) {
  server.onPath("/pics/", [](const demo::ApiRequest& req) {
    const double width = std::stod(req.path.substr(6));
    return demo::ApiReply::text(200, "image/png", plat::Image::filled({width, 1}, plat::Color::red())->pngData());
  });
}

}  // namespace

TEST(HttpImageLoading, ABlankAddressShowsThePlaceholderAndLoadsNothing) {
  TestApp t;
  auto& server = t.startServer();
  auto placeholder = plat::Image::named("icon_user_man");
  auto view = std::make_shared<plat::ImageView>();
  bool completed = false;
  ITHttpImage::downloadImageUrl(" ", placeholder, view, [&](const plat::ImageLoadResult&) { completed = true; });
  t.runUntilIdle();
  EXPECT_EQ(view->image(), placeholder);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(completed);
}

TEST(HttpImageLoading, ThePictureReplacesThePlaceholderAndTheLastAddressWins) {
  TestApp t;
  auto& server = t.startServer();
  servePictures(server);
  auto placeholder = plat::Image::named("icon_default_down");
  auto view = std::make_shared<plat::ImageView>();
  ITHttpImage::downloadImageUrl(server.baseURL() + "/pics/7.png", placeholder, view);
  EXPECT_EQ(view->image(), placeholder);
  plat::ImageLoadResult outcome;
  ITHttpImage::downloadImageUrl(server.baseURL() + "/pics/9.png", placeholder, view,
                                [&](const plat::ImageLoadResult& r) { outcome = r; });
  t.runUntilIdle();
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->pixelWidth(), 9);
  EXPECT_EQ(outcome.image, view->image());

  // Served from memory the second time, at once.
  auto other = std::make_shared<plat::ImageView>();
  ITHttpImage::downloadImageUrl(server.baseURL() + "/pics/9.png", placeholder, other);
  EXPECT_EQ(other->image(), view->image());
}

TEST(HttpImageLoading, CompressingFitsTheWidth) {
  TestApp t;
  auto wide = plat::Image::filled({300, 200}, plat::Color::red());
  auto fitted = ITHttpImage::compressImage(wide, 150);
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->size(), (plat::Size{150, 100}));
  EXPECT_FALSE(ITHttpImage::compressImage(nullptr, 150));
}

// A list of rows showing one portrait the server does not have, opened again and again: the picture is asked once,
// by the first rows together, until the downloader forgets the failure; rows shown again while the picture is on
// its way join that load.
TEST(HttpImageLoading, AMissingPictureIsAskedOnceForManyRowsAndOpens) {
  TestApp t;
  auto& server = t.startServer();
  server.onPath("/pics/", [](const demo::ApiRequest&) { return demo::ApiReply::text(404, "text/plain", "no"); });
  const std::string url = server.baseURL() + "/pics/gone.png";
  auto placeholder = plat::Image::named("icon_user_man");
  auto asked = [&] { return server.requests().size(); };

  auto openList = [&] {
    std::vector<std::shared_ptr<plat::ImageView>> rows;
    for (int i = 0; i < 6; ++i) {
      rows.push_back(std::make_shared<plat::ImageView>());
      ITHttpImage::downloadImageUrl(url, placeholder, rows.back());
    }
    // The list is laid out again before the answer comes.
    for (auto& row : rows) ITHttpImage::downloadImageUrl(url, placeholder, row);
    t.runUntilIdle();
    for (auto& row : rows) EXPECT_EQ(row->image(), placeholder);
  };
  openList();
  EXPECT_EQ(asked(), 1u);
  for (int open = 0; open < 5; ++open) openList();
  EXPECT_EQ(asked(), 1u);

  t.advance(plat::ImageLoader::kFailureMemory);
  openList();
  EXPECT_EQ(asked(), 2u);
}
