// The certification pages that upload their pictures one after the other and then send the form, each left by the
// user while the first upload is out: the chain that ends afterwards sends nothing further and changes nothing on
// screen, whether its uploads succeed or fail.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/CertificationFixture.h"
#include "accounts/ITCarCertViewController.h"
#include "accounts/ITCertificationResult.h"
#include "accounts/ITRealNameViewController.h"

using namespace cert_test;

namespace {

// What the chain must not reach once the page is left: an operation ("service/method") or an upload path.
struct Forbidden {
  std::vector<std::pair<std::string, std::string>> calls;
  std::vector<std::string> paths;
};

struct LeftCertCase {
  const char* what;
  bool portrait;  // the user has a portrait already
  // Pushes the page with its form filled and its pictures picked; returns it.
  std::function<std::shared_ptr<plat::ViewController>(CertApp&)> open;
  const char* uploadPath;  // the first upload of the chain, failed when `failing`
  bool failing;
  Forbidden forbidden;
};

// The real-name page with new card photos and, when `portrait`, a new portrait uploaded before them.
std::shared_ptr<plat::ViewController> realNameWithPictures(CertApp& app, bool portrait) {
  auto page = ITRealNameViewController::initWithCert(std::make_shared<ITCertificationResult>());
  app.push(page);
  if (portrait) app.pickFromLibrary("userImage", "a.png");
  app.pickFromLibrary("positiveImageView", "a.png");
  app.pickFromLibrary("ontheBackImageView", "b.png");
  app.pickFromLibrary("holdingaPositiveImageView", "c.png");
  app.type("idcardnumberText", "110101200001200025");
  return page;
}

std::shared_ptr<plat::ViewController> realNameWithPortraitAndCards(CertApp& app) {
  return realNameWithPictures(app, true);
}

std::shared_ptr<plat::ViewController> realNameWithCards(CertApp& app) { return realNameWithPictures(app, false); }

std::shared_ptr<plat::ViewController> carWithPictures(CertApp& app) {
  auto page = ITCarCertViewController::initWithCert(std::make_shared<ITCertificationResult>());
  app.push(page);
  app.pickFromLibrary("item1ImageView", "a.png");
  app.pickFromLibrary("item2ImageView", "b.png");
  app.type("item1Txt", "京A12345");
  app.type("item2Txt", "LSVAB4187E2123456");
  return page;
}

const std::pair<std::string, std::string> kRealNameSave{"userAuthenticationService", "saveRealNameAuthentication"};
const std::pair<std::string, std::string> kCarSave{"requirementService", "saveRealCarAuthentication"};

}  // namespace

TEST(LeftCertificationPages, AnUploadChainThatEndsAfterThePageWasLeftSendsNoFormAndShowsNothing) {
  const LeftCertCase cases[] = {
      {"real name: the portrait, then the cards, then the form",
       false,
       realNameWithPortraitAndCards,
       "/uploadImage.do",
       false,
       {{kRealNameSave}, {"/uploadIdcardImage.do"}}},
      {"real name: the cards one after the other, then the form",
       true,
       realNameWithCards,
       "/uploadIdcardImage.do",
       false,
       {{kRealNameSave}, {}}},
      {"real name: a failed portrait upload",
       false,
       realNameWithPortraitAndCards,
       "/uploadImage.do",
       true,
       {{kRealNameSave}, {"/uploadIdcardImage.do"}}},
      {"car: the two pictures, then the form", true, carWithPictures, "/uploadImage.do", false, {{kCarSave}, {}}},
      {"car: a failed upload", true, carWithPictures, "/uploadImage.do", true, {{kCarSave}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ITUser user = sampleUser();
    if (c.portrait) user.portrait = "portrait_1.jpg";
    CertApp app(user);
    app.app.server.reply(kRealNameSave.first, kRealNameSave.second, R"({"code":"SUCCESS"})");
    app.app.server.reply(kCarSave.first, kCarSave.second, R"({"code":"SUCCESS"})");
    if (c.failing) {
      app.app.server.onPath(c.uploadPath, [](const demo::ApiRequest&) {
        return demo::ApiReply::json({{"code", "BROKEN"}}, 500);
      });
    }
    // Held as long as the chain may still reach it.
    auto page = c.open(app);
    auto* under = app.nav()->viewControllers().end()[-2].get();
    ASSERT_EQ(app.top(), page.get()) << app.app.screen();
    ASSERT_TRUE(app.app.driver.tap("confirmBtn")) << app.app.driver.lastError();
    app.nav()->popViewController(false);
    app.app.settle();
    app.app.driver.advance(3s);
    app.app.settle();

    EXPECT_FALSE(app.app.server.requestsTo(c.uploadPath).empty()) << "the chain had begun";
    for (const auto& [service, method] : c.forbidden.calls) {
      EXPECT_TRUE(app.app.server.requests(service, method).empty()) << service << "/" << method;
    }
    for (const auto& path : c.forbidden.paths) EXPECT_TRUE(app.app.server.requestsTo(path).empty()) << path;
    const std::string screen = app.app.screen();
    EXPECT_EQ(app.top(), under) << screen;
    for (const char* shown : {"toast:", "alert:", "overlay:"}) {
      EXPECT_EQ(screen.find(shown), std::string::npos) << shown << "\n" << screen;
    }
  }
}
