// The theme step's photos when the server answers their uploads out of order: whichever upload answers first, both
// wizards that share the step (publishing and 约TA) send the ids of exactly the photos the slots show, in the slots'
// order, and a photo deleted in the browser is neither shown nor sent; the browser goes on among the photos left.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/STDImageBrowser.h"
#include "core/STDScrollView.h"
#include "invitations/ITIInvitationViewController.h"
#include "invitations/ITThemeView.h"
#include "invitations/PublishFixture.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/UploadOrder.h"

using namespace publish_test;

namespace {

// The library's pictures, each known by its size (a JPEG keeps it), in pick order.
struct LibraryPicture {
  const char* file;
  int width, height;
};
constexpr LibraryPicture kOrderPictures[] = {{"a.png", 8, 2}, {"b.png", 6, 3}, {"c.png", 4, 5}, {"d.png", 3, 7}};
constexpr const char* kSlotNames[] = {"addImageViewZero", "addImageViewone", "addImageViewtwo", "addImageViewthree"};

std::string sizeOf(const plat::Image* image) {
  return image ? std::to_string(image->pixelWidth()) + "x" + std::to_string(image->pixelHeight()) : "none";
}

struct PhotoWizard : PublishApp {
  PhotoWizard() {
    app.server.api().enableUploads();
    for (const auto& picture : kOrderPictures) {
      std::ofstream(photos.path() / picture.file, std::ios::binary)
          << plat::Image::filled(plat::Size{double(picture.width), double(picture.height)}, plat::Color::red())
                 ->pngData();
    }
  }
  // The wizard on its theme step with a theme written, the new one or 约TA.
  std::shared_ptr<ITIInvitationViewController> open(bool direct) {
    app.server.reply("inviteService", "publishInvite", R"({"code":"SUCCESS","result":"i-77"})");
    app.server.reply("inviteService", "directInvite", R"({"code":"SUCCESS","result":"i-78"})");
    auto page = direct ? ITIInvitationViewController::initWithUserId("u-9") : ITIInvitationViewController::init();
    push(page);
    type("themeTxtView", "看看这些照片");
    app.driver.dismissKeyboard();
    return page;
  }
  // The first `count` pictures, picked from the album in their order.
  bool pick(size_t count) {
    std::vector<const char*> names;
    for (size_t i = 0; i < count; ++i) names.push_back(kOrderPictures[i].file);
    return pickFromAlbum(names);
  }
  // The photos the slots show, by their pictures' sizes, slot by slot.
  std::vector<std::string> shownPhotos() {
    std::vector<std::string> shown;
    for (const char* name : kSlotNames) {
      auto* slot = dynamic_cast<plat::ImageView*>(app.driver.findAny(name));
      if (!slot || slot->isHidden() || !slot->image() || slot->image()->name() == "me_btn_add_photo") continue;
      shown.push_back(sizeOf(slot->image().get()));
    }
    return shown;
  }
  STDImageBrowser* browser() {
    auto* scroller = app.driver.find("photoScrollView");
    return scroller ? dynamic_cast<STDImageBrowser*>(scroller->superview()) : nullptr;
  }
  std::string browserCount() {
    auto* label = dynamic_cast<plat::Label*>(app.driver.find("indexLabel"));
    return label ? label->text() : "";
  }
  // The picture of the page the browser shows.
  std::string browserPhoto() {
    STDImageBrowser* shown = browser();
    STDScrollView* page = shown ? shown->pageAt(shown->currentPage()) : nullptr;
    return page ? sizeOf(page->bigImageView().image().get()) : "none";
  }
  // Through the other steps to the publishing call, the time and place left to the invitee where a step allows it;
  // the photo ids it sent, and their pictures as the uploads carried them.
  std::vector<std::string> publishedPhotos(bool direct, const testing_support::UploadOrder& uploads) {
    app.tap("nextPagerBtn");
    app.tap("timeByTABtn");
    app.driver.advance(1s);
    app.tap("selectShopBtn[0]");
    app.tap("nextBtn");
    if (!direct) app.tap("sendRequirementBtn");
    const auto calls = app.server.requests("inviteService", direct ? "directInvite" : "publishInvite");
    EXPECT_EQ(calls.size(), 1u) << app.screen();
    if (calls.size() != 1) return {"not published"};
    std::vector<std::string> pictures;
    std::istringstream ids(calls[0].params()["str"]["imageId"].get<std::string>());
    for (std::string id; std::getline(ids, id, ';');) {
      const auto answer = uploads.byId(id);
      pictures.push_back(answer ? sizeOf(plat::Image::decode(answer->content).get()) : "unknown id " + id);
    }
    return pictures;
  }
};

std::vector<std::string> picturesOf(std::vector<int> picks) {
  std::vector<std::string> out;
  for (int i : picks)
    out.push_back(std::to_string(kOrderPictures[i].width) + "x" + std::to_string(kOrderPictures[i].height));
  return out;
}

struct OrderCase {
  const char* what;
  std::vector<int> answerOrder;  // by pick index; as many as picked
  int deleteSlot;                // -1: none
  const char* countAfter;        // the browser's count after the deletion
  std::vector<int> left;         // the photos left, by pick index, in slot order
  int browsedAfter;              // the photo the browser shows after the deletion, by pick index
};

const OrderCase kOrderCases[] = {
    {"in pick order, nothing deleted", {0, 1, 2, 3}, -1, "", {0, 1, 2, 3}, -1},
    {"last first, nothing deleted", {3, 2, 1, 0}, -1, "", {0, 1, 2, 3}, -1},
    {"shuffled, nothing deleted", {2, 0, 3, 1}, -1, "", {0, 1, 2, 3}, -1},
    {"the deleted one answered last", {1, 2, 3, 0}, 0, "1/3", {1, 2, 3}, 1},
    {"the deleted one answered first", {0, 3, 1, 2}, 0, "1/3", {1, 2, 3}, 1},
    {"a middle one deleted, shuffled", {2, 0, 3, 1}, 1, "2/3", {0, 2, 3}, 2},
    {"the last one deleted, last first", {3, 2, 1, 0}, 3, "3/3", {0, 1, 2}, 2},
    {"three photos, the second deleted", {2, 1, 0}, 1, "2/2", {0, 2}, 2},
};

class WizardPhotoOrder : public testing::TestWithParam<bool> {};

}  // namespace

TEST_P(WizardPhotoOrder, TheIdsSentAreTheSlotsPhotosInTheirOrderWhateverUploadAnswersFirst) {
  const bool direct = GetParam();
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.what);
    PhotoWizard w;
    testing_support::UploadOrder uploads(w.app.server.api(), c.answerOrder);
    auto page = w.open(direct);
    ASSERT_TRUE(w.pick(c.answerOrder.size())) << w.app.driver.lastError() << w.app.screen();

    std::vector<std::string> answered;
    for (const auto& a : uploads.answered()) answered.push_back(a.fileName.substr(a.fileName.size() - 5, 1));
    std::vector<std::string> asked;
    for (int i : c.answerOrder) asked.push_back(std::to_string(i));
    ASSERT_EQ(answered, asked) << "the server answered in the order the case asks";
    std::vector<int> all(c.answerOrder.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    EXPECT_EQ(w.shownPhotos(), picturesOf(all)) << "the slots show the photos in the order picked";

    if (c.deleteSlot >= 0) {
      w.app.tap(kSlotNames[c.deleteSlot]);
      w.app.driver.advance(1s);
      ASSERT_NE(w.browser(), nullptr) << w.app.screen();
      EXPECT_EQ(w.browserCount(), std::to_string(c.deleteSlot + 1) + "/" + std::to_string(c.answerOrder.size()));
      w.app.tap("deleteBtn");
      w.app.driver.advance(1s);
      EXPECT_EQ(w.browserCount(), c.countAfter) << w.app.screen();
      EXPECT_EQ(w.browserPhoto(), picturesOf({c.browsedAfter})[0]);
      EXPECT_EQ(w.shownPhotos(), picturesOf(c.left)) << "the slots behind the browser";
      w.app.tap("photoPage" + std::to_string(w.browser()->currentPage()));
      w.app.driver.advance(1s);
      EXPECT_EQ(w.browser(), nullptr);
    }
    EXPECT_EQ(w.shownPhotos(), picturesOf(c.left));
    EXPECT_EQ(w.publishedPhotos(direct, uploads), picturesOf(c.left));
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(BothWizards, WizardPhotoOrder, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "Direct" : "New"; });

// One photo after another deleted in one opening of the browser: it shows the photo that came into the deleted one's
// place, or the one before it when the last went, counts the photos left, and closes with the last of them.
TEST(WizardPhotoOrderBrowser, DeletingPhotoAfterPhotoCountsThoseLeftAndClosesWithTheLast) {
  PhotoWizard w;
  testing_support::UploadOrder uploads(w.app.server.api(), {2, 0, 1});
  auto page = w.open(false);
  ASSERT_TRUE(w.pick(3)) << w.app.driver.lastError();
  w.app.tap("addImageViewone");
  w.app.driver.advance(1s);
  EXPECT_EQ(w.browserCount(), "2/3");
  EXPECT_EQ(w.browserPhoto(), picturesOf({1})[0]);

  struct Step {
    const char* count;
    int shown;  // by pick index, -1 when the browser has closed
    std::vector<int> left;
  };
  const Step steps[] = {{"2/2", 2, {0, 2}}, {"1/1", 0, {0}}, {"", -1, {}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.count);
    w.app.tap("deleteBtn");
    w.app.driver.advance(1s);
    EXPECT_EQ(w.browserCount(), step.count);
    if (step.shown >= 0) {
      EXPECT_EQ(w.browserPhoto(), picturesOf({step.shown})[0]);
    }
    EXPECT_EQ(w.browser() == nullptr, step.shown < 0) << w.app.screen();
    EXPECT_EQ(w.shownPhotos(), picturesOf(step.left));
  }
  EXPECT_EQ(page->themeView->inviteViewImageids(), "");
  // With every photo gone the first slot offers a photo again.
  EXPECT_NE(w.app.driver.find("addImageViewZero"), nullptr);
}
