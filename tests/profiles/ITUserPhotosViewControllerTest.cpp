// A user's album as its owner and as a visitor meet it against the fake server: the rows of four and the paging of
// 40, the browser, adding through the camera and through the multi-photo picker (at most 9, uploaded and linked),
// the delete selection and a delete that fails, and what going back hands the profile page.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ProfilePagesFixture.h"
#include "core/STDImageBrowser.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Refresh.h"
#include "profiles/GPImagePicker/GPAssetCollectionViewController.h"
#include "profiles/GPImagePicker/GPImagePickerController.h"
#include "profiles/ITUserPhotosViewController.h"
#include "support/PictureFolder.h"

namespace {

using nlohmann::json;
using std::chrono_literals::operator""s;

using profiles_test::kMe;

// The server's album of `total` photos ph-1 ... in pages of the size asked.
demo::ApiHandler album(int total) {
  // Reads pageSize and pageNo from the request with defaults 40 and 1, so a request that leaves
  // them out gets the first page of 40; ids and file names count from 1, so the first photo is
  // ph-1 with p1.jpg.
  return [total](const demo::ApiRequest& request) {
    const int size = std::stoi(request.params().value("pageSize", "40"));
    const int page = std::stoi(request.params().value("pageNo", "1"));
    std::vector<json> list;
    // A page covers photos (page-1)*size+1 through min(total, page*size); for total 41 and size
    // 40, page 1 gives 1..40, page 2 gives only 41, and a page past the end gives an empty list
    // because its start exceeds the bound.
    for (int i = (page - 1) * size + 1; i <= std::min(total, page * size); ++i) {
      list.push_back({{"id", std::string("ph-").append(std::to_string(i))},
                      {"image", std::string("p").append(std::to_string(i)).append(".jpg")}});
    }
    return demo::ApiReply::success(testing_support::listPage(list, page, total, size));
  };
}

// Logs in as kMe, serves an album of `total` photos and pushes the photos page for a user with
// that id; the getUserPhotos handler is registered before the push, so the first load made on push
// is answered by it.
struct AlbumApp : profiles_test::ProfileApp {
  explicit AlbumApp(int total = 10, int userType = 0, std::map<std::string, std::string> settings = {})
      : ProfileApp(std::move(settings)) {
    EXPECT_TRUE(h.logIn(kMe, "tok-1"));
    h.server.on("imageInfoService", "getUserPhotos", album(total));
    h.openPage();
    user = std::make_shared<ITUser>();
    user->userId = kMe;
    // `returned` is shared with the page, which fills it when it is left; the going-back test
    // reads it afterwards.
    returned = std::make_shared<std::vector<ITUserPhotos>>();
    page = ITUserPhotosViewController::initWithUser(user, returned);
    // The type is set after construction but before the push; with 1 the page shows no right bar
    // button, as the browser test checks.
    page->setUserType(userType);
    push(page);
  }
  // Each row holds up to four photos, so this is the number of rows, not of photos.
  size_t rows() { return page->tableView->rowCount(); }
  std::shared_ptr<ITUser> user;
  std::shared_ptr<std::vector<ITUserPhotos>> returned;
  std::shared_ptr<ITUserPhotosViewController> page;
};

using profiles_test::shows;

}  // namespace

// Rows are the photos divided by four, rounded up: 9 photos give 3 rows, and 41 give 10 rows from
// the first 40, then 11 once the second page adds the last one.
TEST(UserPhotos, PhotosStandFourToARowAndPageByForty) {
  struct Case {
    int total;
    size_t firstRows, afterMore;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{4, 1, 1}, Case{9, 3, 3}, Case{41, 10, 11}}) {
    SCOPED_TRACE(c.total);
    AlbumApp app(c.total);
    EXPECT_EQ(app.page->title(), "相册");
    EXPECT_EQ(app.sent("imageInfoService", "getUserPhotos").front(),
              (json{{"userId", kMe}, {"pageSize", "40"}, {"pageNo", "1"}}));
    EXPECT_EQ(app.rows(), c.firstRows);
    // The empty and error view shows only for an empty album.
    EXPECT_EQ(app.page->emptyAndErrorView->isHidden(), c.total > 0);
    // totleSize is compared with the rows for the whole album, (total+3)/4, so for 41 it is
    // already 11 while rowCount is still 10.
    EXPECT_EQ(app.page->tableView->totleSize(), (c.total + 3) / 4);
    // Only the 41-photo album has a second page, so only there is the footer shown and pulled.
    if (c.total == 41) {
      EXPECT_FALSE(app.page->tableView->refreshFooter()->isHidden());
      ASSERT_TRUE(app.h.driver.pullUp("tableView")) << app.h.driver.lastError();
      app.h.settle();
      EXPECT_EQ(app.sent("imageInfoService", "getUserPhotos").back()["pageNo"], "2");
      EXPECT_EQ(app.page->dataSourceArray.size(), 41u);
      EXPECT_EQ(app.page->dataSourceArray.back().photoId, "ph-41");
    }
    // In the other cases nothing more was loaded, so the count is unchanged.
    EXPECT_EQ(app.rows(), c.afterMore);
  }
}

TEST(UserPhotos, ATapOpensTheBrowserAtThePhotoAndAVisitorHasNoMenu) {
  AlbumApp app(10, 1);
  EXPECT_EQ(app.page->navigationItem().rightBarButtonItem(), nullptr);
  // View indices count from zero over the whole album: view 6 is the seventh photo, third in the
  // second row, whose file is p7.jpg.
  app.h.tap("userPhotoView6");
  ASSERT_NE(app.page->browser, nullptr);
  EXPECT_EQ(app.page->browser->currentPage(), 6) << "the third photo of the second row";
  EXPECT_EQ(app.page->browser->totalPages(), 10);
  // The browser's image index matches the view index, so it opens on the tapped photo.
  EXPECT_NE(app.page->browser->imageArray()[6]->imageUrl.find("p7.jpg"), std::string::npos);
}

TEST(UserPhotos, DeletingSendsTheMarkedIdsInTheOrderOfMarking) {
  AlbumApp app(10);
  testing_support::answer(app.h.server, "imageInfoService", "deleteUserPhotos", nullptr);
  app.h.tap("moreBtn");
  app.h.tap("deleteBtn");
  // Delete mode disables the camera button and the right item, so nothing can be added while
  // photos are marked.
  EXPECT_EQ(app.page->editType, "editdelete");
  EXPECT_FALSE(app.page->cameraBtn->isEnabled());
  EXPECT_FALSE(app.page->rightItem->isEnabled());
  // Marking and unmarking leaves nothing to delete.
  app.h.tap("userPhotoView4");
  // The second tap unmarks the photo, so the confirm that follows only toasts, stays in delete
  // mode and sends nothing.
  app.h.tap("userPhotoView4");
  app.h.tap("confirmDeleteBtn");
  EXPECT_TRUE(shows(app.toast(), "tips_base_user_select_empty")) << app.toast();
  EXPECT_EQ(app.page->editType, "editdelete");
  app.afterToast();

  // Views 2, 0 and 5 are ph-3, ph-1 and ph-6; the ids are sent joined with ';' in the order they
  // were marked, not in album order.
  for (const char* photo : {"userPhotoView2", "userPhotoView0", "userPhotoView5"}) app.h.tap(photo);
  // A marked photo's view carries subviews.
  EXPECT_FALSE(app.h.driver.findAny("userPhotoView2")->subviews().empty());
  app.h.tap("confirmDeleteBtn");
  const auto sent = app.sent("imageInfoService", "deleteUserPhotos");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (json{{"userId", kMe}, {"id", "ph-3;ph-1;ph-6"}}));
  EXPECT_TRUE(shows(app.toast(), "tips_base_user_delete_success")) << app.toast();
  // The reload runs when the success toast ends, not when the reply arrives, so the count is taken
  // before afterToast.
  const size_t loads = app.sent("imageInfoService", "getUserPhotos").size();
  app.afterToast();
  EXPECT_EQ(app.sent("imageInfoService", "getUserPhotos").size(), loads + 1) << "the first page again";
  // After a successful delete the selection is cleared, the delete bar is hidden and adding is
  // possible again.
  EXPECT_TRUE(app.page->willDeleteArray.empty());
  EXPECT_TRUE(app.page->toolBg->isHidden());
  EXPECT_TRUE(app.page->cameraBtn->isEnabled());
}

TEST(UserPhotos, AFailedDeleteKeepsTheSelectionInDeleteMode) {
  AlbumApp app(10);
  // The delete is answered with the code NO_PERMISSION, and the toast shows that code.
  testing_support::answer(app.h.server, "imageInfoService", "deleteUserPhotos", nullptr, "NO_PERMISSION");
  app.h.tap("moreBtn");
  app.h.tap("deleteBtn");
  app.h.tap("userPhotoView1");
  app.h.tap("confirmDeleteBtn");
  EXPECT_TRUE(shows(app.toast(), "NO_PERMISSION")) << app.toast();
  app.afterToast();
  // The failure leaves delete mode, the bar and the mark as they were; view 1 is ph-2.
  EXPECT_EQ(app.page->editType, "editdelete");
  EXPECT_FALSE(app.page->toolBg->isHidden());
  ASSERT_EQ(app.page->willDeleteArray.size(), 1u);
  EXPECT_TRUE(app.page->dataSourceArray[1].deletePhoto);
  // The bar's confirm tries again with the same selection; its cancel unmarks.
  app.h.tap("confirmDeleteBtn");
  EXPECT_EQ(app.sent("imageInfoService", "deleteUserPhotos").size(), 2u);
  EXPECT_EQ(app.sent("imageInfoService", "deleteUserPhotos").back()["id"], "ph-2");
  app.afterToast();
  // Cancel clears both the selection list and the photo's own flag, and leaves delete mode with
  // editType empty.
  app.h.tap("cancelDeleteBtn");
  EXPECT_TRUE(app.page->willDeleteArray.empty());
  EXPECT_FALSE(app.page->dataSourceArray[1].deletePhoto);
  EXPECT_TRUE(app.page->editType.empty());
}

TEST(UserPhotos, AShotIsUploadedAndLinkedToTheUser) {
  const testing_support::PictureFolder folder("italbum-", 2);
  AlbumApp app(3, 0, folder.settings());
  // Uploads are switched on so that the shot reaches /uploadImage.do, which the test counts.
  app.h.server.api().enableUploads();
  testing_support::answer(app.h.server, "imageInfoService", "saveImageCorrelation", nullptr);
  app.h.tap("moreBtn");
  app.h.tap("photosBtn");
  ASSERT_TRUE(app.h.driver.tap("takePictureBtn")) << app.h.screen();
  app.h.settle();
  // Once the shot is uploaded and linked, the album page is on top again.
  EXPECT_EQ(app.top(), app.page.get());
  ASSERT_EQ(app.h.server.requestsTo("/uploadImage.do").size(), 1u);
  const auto linked = app.sent("imageInfoService", "saveImageCorrelation");
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(linked[0]["userId"], kMe);
  // The link carries the id that the upload returned; only that it is not empty is checked.
  EXPECT_FALSE(linked[0]["imageId"].get<std::string>().empty());
  EXPECT_TRUE(shows(app.toast(), "tips_base_user_save_success")) << app.toast();
  app.afterToast();
  // The page's picked list is emptied after a successful link, so the next add starts from
  // nothing.
  EXPECT_TRUE(app.page->addPhotoView->multiImageArray().empty());
}

TEST(UserPhotos, ThePickerAddsUpToNinePhotosInOneBatch) {
  const testing_support::PictureFolder folder("italbum-", 3);
  AlbumApp app(3, 0, folder.settings());
  app.h.server.api().enableUploads();
  testing_support::answer(app.h.server, "imageInfoService", "saveImageCorrelation", nullptr);
  app.h.tap("moreBtn");
  app.h.tap("cameraBtn");
  auto* albums = dynamic_cast<GPImagePickerController*>(app.top());
  ASSERT_NE(albums, nullptr) << app.h.screen();
  // The picker allows at most 9 photos, with filter type 1.
  EXPECT_EQ(albums->maximumNumberOfSelection, 9u);
  EXPECT_EQ(albums->filterType, 1);
  // Selecting the first album row opens its pictures.
  ASSERT_TRUE(app.h.driver.selectRow("tableView", 0));
  app.h.settle();
  ASSERT_NE(dynamic_cast<GPAssetCollectionViewController*>(app.top()), nullptr) << app.h.screen();
  app.h.tap("c.png");
  app.h.tap("a.png");
  // Two of the three files are picked, so the done button counts 2 of the 9 allowed and the album
  // footer counts all 3.
  EXPECT_NE(app.h.screen().find("完成(2/9)"), std::string::npos) << app.h.screen();
  EXPECT_NE(app.h.screen().find("共有3张照片"), std::string::npos) << app.h.screen();
  app.h.tap("rightBtn");
  app.h.settle();
  EXPECT_EQ(app.top(), app.page.get()) << app.h.screen();
  const auto uploads = app.h.server.requestsTo("/uploadImage.do");
  // There is one upload per picked file but only one link call, whose ids are joined with ';', so
  // two ids have one separator.
  ASSERT_EQ(uploads.size(), 2u);
  const auto linked = app.sent("imageInfoService", "saveImageCorrelation");
  ASSERT_EQ(linked.size(), 1u);
  const std::string ids = linked[0]["imageId"];
  EXPECT_EQ(std::count(ids.begin(), ids.end(), ';'), 1) << ids;
}

TEST(UserPhotos, GoingBackHandsThePhotosToTheOpenerAndMarksThemEdited) {
  AlbumApp app(6);
  // A stray entry is placed in the opener's vector first; after going back it holds exactly the 6
  // album photos, so the page's list replaces what the vector held.
  app.returned->push_back(ITUserPhotos{});
  app.h.tap("backBtn");
  EXPECT_EQ(app.returned->size(), 6u);
  // Going back also sets editPhotos on the shared user.
  EXPECT_TRUE(app.user->editPhotos);
  EXPECT_EQ(app.top(), app.h.root.get());
}

namespace {

// The upload path of the fake server: each file confirmed under its own name, or refused while `refuse` says so (HTTP
// 500, or the status and code of `refusal`); `withIds` false leaves the image ids out of the replies.
struct AlbumUploads {
  void install(testing_support::FakeServer& server) {
    // Every upload records its first part's file name before the reply is chosen, so refused
    // uploads are counted as well, and later ids and new names are numbered over all uploads so
    // far.
    server.onPath("/uploadImage.do", [this](const demo::ApiRequest& request) {
      names.push_back(request.parts.at(0).fileName);
      // A refusal status of 0 means a plain HTTP 500 text reply; any other status gets a JSON body
      // carrying the refusal's code.
      if (refuse && refusal.first == 0) return demo::ApiReply::text(500, "text/plain", "refused");
      if (refuse) return demo::ApiReply::json({{"code", refusal.second}, {"msg", "refused"}}, refusal.first);
      // The third upload gets img-3 and n3.jpg; with withIds false the id is an empty string.
      const std::string id = withIds ? "img-" + std::to_string(names.size()) : "";
      return demo::ApiReply::json(
          {{"id", id}, {"newName", "n" + std::to_string(names.size()) + ".jpg"}, {"oldName", names.back()}});
    });
  }
  bool refuse = false;
  std::pair<int, std::string> refusal;
  bool withIds = true;
  std::vector<std::string> names;
};

// Drives the camera path and settles so that uploads and links finish; an ASSERT failing in this
// void helper returns only from the helper, and the test goes on.
void shootIntoAlbum(AlbumApp& app) {
  app.h.tap("moreBtn");
  app.h.tap("photosBtn");
  ASSERT_TRUE(app.h.driver.tap("takePictureBtn")) << app.h.screen();
  app.h.settle();
}

}  // namespace

TEST(UserPhotos, ARefusedUploadSaysSoAndTheNextPickSendsTheKeptPhotoAgain) {
  const testing_support::PictureFolder folder("italbum-", 2);
  AlbumApp app(3, 0, folder.settings());
  AlbumUploads uploads;
  uploads.refuse = true;
  uploads.install(app.h.server);
  testing_support::answer(app.h.server, "imageInfoService", "saveImageCorrelation", nullptr);
  shootIntoAlbum(app);
  // The refused upload ends in a failure toast, and nothing is linked.
  EXPECT_TRUE(shows(app.toast(), "tips_base_upload_fail")) << app.toast();
  EXPECT_TRUE(app.sent("imageInfoService", "saveImageCorrelation").empty());
  app.afterToast();
  // The refused photo stays in the picked list.
  ASSERT_EQ(app.page->addPhotoView->multiImageArray().size(), 1u);
  const std::string first = app.page->addPhotoView->multiImageArray()[0].fileName;

  uploads.refuse = false;
  shootIntoAlbum(app);
  // The second shot sends the kept photo again and then the new one, so three uploads are recorded
  // in all.
  ASSERT_EQ(uploads.names.size(), 3u) << "the refused photo is sent again with the new one";
  EXPECT_EQ(uploads.names[1], first);
  const auto linked = app.sent("imageInfoService", "saveImageCorrelation");
  ASSERT_EQ(linked.size(), 1u);
  // Ids count every upload, including the refused first, so the two successful ones are img-2 and
  // img-3.
  EXPECT_EQ(linked[0]["imageId"], "img-2;img-3");
  EXPECT_TRUE(shows(app.toast(), "tips_base_user_save_success")) << app.toast();
  app.afterToast();
  EXPECT_TRUE(app.page->addPhotoView->multiImageArray().empty());
}

// A refused upload says what the refusal means when the server said it: its room for new pictures is full for now, or
// the picture is too large; any other failure says that the upload failed.
TEST(UserPhotos, ARefusedUploadSaysWhatTheRefusalMeans) {
  // Status 0 gives a plain HTTP 500 and the generic toast; 507 and 413 carry codes whose own text
  // is shown.
  const struct {
    std::pair<int, std::string> refusal;
    const char* toastKey;
  } cases[] = {
      {{0, ""}, "tips_base_upload_fail"},
      {{507, "UPLOADS_FULL"}, "UPLOADS_FULL"},
      {{413, "FILE_TOO_LARGE"}, "FILE_TOO_LARGE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toastKey);
    const testing_support::PictureFolder folder("italbum-", 1);
    AlbumApp app(3, 0, folder.settings());
    AlbumUploads uploads;
    uploads.refuse = true;
    uploads.refusal = c.refusal;
    uploads.install(app.h.server);
    shootIntoAlbum(app);
    // Each key must have a localized text that differs from the key itself.
    EXPECT_NE(plat::localized(c.toastKey), c.toastKey);
    EXPECT_TRUE(shows(app.toast(), c.toastKey)) << app.toast();
    EXPECT_TRUE(app.sent("imageInfoService", "saveImageCorrelation").empty());
    app.afterToast();
  }
}

TEST(UserPhotos, ARefusedOrEmptyLinkSaysSoAndLinksNothing) {
  struct Case {
    const char* what;
    bool withIds;
    const char* linkCode;  // the link's reply, "" for success
    const char* toastKey;
    size_t links;
  };
  // Without ids nothing is linked at all, and the page toasts that nothing is selected.
  const Case cases[] = {
      {"the link refused", true, "PARAM_ERROR", "PARAM_ERROR", 1},
      {"the owner's share full", true, "PICTURES_TOO_MANY", "PICTURES_TOO_MANY", 1},
      {"uploads without ids", false, "", "tips_base_user_select_empty", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing_support::PictureFolder folder("italbum-", 1);
    AlbumApp app(3, 0, folder.settings());
    AlbumUploads uploads;
    uploads.withIds = c.withIds;
    uploads.install(app.h.server);
    testing_support::answer(app.h.server, "imageInfoService", "saveImageCorrelation", nullptr,
                            *c.linkCode ? c.linkCode : "SUCCESS");
    shootIntoAlbum(app);
    EXPECT_TRUE(shows(app.toast(), c.toastKey)) << app.toast();
    EXPECT_EQ(app.sent("imageInfoService", "saveImageCorrelation").size(), c.links);
    app.afterToast();
    // Three photos fill one row, and since no link succeeded the album stays that way.
    EXPECT_EQ(app.rows(), 1u) << "the album as it was";
    EXPECT_EQ(app.top(), app.page.get());
  }
}

TEST(UserPhotos, AFailedFirstPageOffersARetryAndAFailedLaterPageSaysSo) {
  AlbumApp app(0);
  // From here every album load fails, so the pull-down reload of the empty page fails as well.
  app.h.server.on("imageInfoService", "getUserPhotos", [](const demo::ApiRequest&) {
    return demo::ApiReply::envelope("SYSTEM_ERROR", "服务器开小差了", nullptr);
  });
  ASSERT_TRUE(app.h.driver.pullDown("tableView"));
  app.h.settle();
  // A failed first page offers a retry button.
  ASSERT_NE(app.h.driver.find("retryBtn"), nullptr) << app.h.screen();
  app.h.server.on("imageInfoService", "getUserPhotos", album(50));
  ASSERT_TRUE(app.h.driver.tap("retryBtn")) << app.h.screen();
  app.h.settle();
  // The retry loads the first 40 of the 50 photos, which makes 10 rows.
  EXPECT_EQ(app.rows(), 10u) << app.h.screen();

  app.h.server.on("imageInfoService", "getUserPhotos", [](const demo::ApiRequest&) {
    return demo::ApiReply::envelope("SYSTEM_ERROR", "服务器开小差了", nullptr);
  });
  ASSERT_TRUE(app.h.driver.pullUp("tableView"));
  app.h.settle();
  // A failure on a later page shows the server's message as a toast.
  EXPECT_EQ(app.sent("imageInfoService", "getUserPhotos").back()["pageNo"], "2");
  EXPECT_NE(app.toast().find("服务器开小差了"), std::string::npos) << app.h.screen();
  app.afterToast();
  // The rows already loaded stay after the failed later page.
  EXPECT_EQ(app.rows(), 10u) << "the first page stays";
}

// The success toast's end reloads the album only while it is still shown: left during the toast, it asks nothing
// more and keeps what it held.
TEST(UserPhotos, APageLeftDuringTheSuccessToastIsNotReloaded) {
  struct Case {
    const char* what;
    const char* toast;
    std::function<void(AlbumApp&)> act;
  };
  const Case cases[] = {
      {"a delete", "tips_base_user_delete_success",
       [](AlbumApp& app) {
         testing_support::answer(app.h.server, "imageInfoService", "deleteUserPhotos", nullptr);
         app.h.tap("moreBtn");
         app.h.tap("deleteBtn");
         app.h.tap("userPhotoView1");
         app.h.tap("confirmDeleteBtn");
       }},
      {"a shot linked", "tips_base_user_save_success",
       [](AlbumApp& app) {
         app.h.server.api().enableUploads();
         testing_support::answer(app.h.server, "imageInfoService", "saveImageCorrelation", nullptr);
         shootIntoAlbum(app);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing_support::PictureFolder folder("italbum-", 2);
    AlbumApp app(6, 0, folder.settings());
    c.act(app);
    ASSERT_TRUE(shows(app.toast(), c.toast)) << app.toast();
    // Counts and list sizes are taken while the toast is still showing, before its end runs.
    const size_t loads = app.sent("imageInfoService", "getUserPhotos").size();
    const size_t picked = app.page->addPhotoView->multiImageArray().size();
    const size_t marked = app.page->willDeleteArray.size();
    // The page is popped without animation while the toast shows, so the toast ends after the page
    // has been left.
    app.h.nav->popViewController(false);
    app.afterToast();
    EXPECT_EQ(app.top(), app.h.root.get());
    // No reload is sent, and the picked and marked lists keep their sizes.
    EXPECT_EQ(app.sent("imageInfoService", "getUserPhotos").size(), loads);
    EXPECT_EQ(app.page->addPhotoView->multiImageArray().size(), picked);
    EXPECT_EQ(app.page->willDeleteArray.size(), marked);
  }
}
