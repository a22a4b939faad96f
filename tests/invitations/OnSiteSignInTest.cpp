// The on-site sign-in as a participant drives it: the parts' state from the server, scanning the place's and the
// partner's codes held before the camera (as the QR picture of a text, or a picture file), a scanned text refused
// by the scanned-code rule, and the record moving on to evaluation once the server has the meeting open to it.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "invitations/ITMySignViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/standins/qr/QRCode.h"
#include "platform/ui/Button.h"
#include "profiles/ITScanCodeViewController.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

json signs(const std::vector<std::string>& types) {
  std::vector<json> list;
  for (const auto& t : types) list.push_back({{"id", "g-" + t}, {"inviteId", "i-7"}, {"type", t}});
  return testing_support::listPage(list, 1, static_cast<int>(list.size()), std::nullopt);
}

// The sign-ins with the partners the caller has yet to scan.
json waiting(json result, const std::vector<std::string>& names) {
  result["waiting"] = json::array();
  for (const auto& name : names) result["waiting"].push_back({{"userId", "u-" + name}, {"userName", name}});
  return result;
}

class OnSiteSignIn : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.logIn("u-1", "tok-1")); }

  void reply(const std::string& method, const json& result, const std::string& code = "SUCCESS") {
    testing_support::answer(h.server, "inviteService", method, result, code);
  }
  std::vector<json> sent(const std::string& method) { return testing_support::sent(h.server, "inviteService", method); }
  // Whether the meeting is open to evaluation, as the server answers it: both sides signed in, or not yet.
  void evaluable(bool open) {
    testing_support::answer(h.server, "commentService", "judgeIsEvaluate",
                            open ? json{{"isEvaluateSeller", true}, {"isEvaluateUser", true}} : json(nullptr),
                            open ? "SUCCESS" : "COMMENT_TIME_ERROR");
  }
  std::vector<json> asked() { return testing_support::sent(h.server, "commentService", "judgeIsEvaluate"); }
  void open(const std::vector<std::string>& done = {}) { openWith(signs(done)); }
  void openWith(const json& signsReply) {
    reply("getInviteSign", signsReply);
    record = std::make_shared<ITMyInviteInfo>();
    record->inviteID = "i-7";
    record->status = "accepted";
    page = ITMySignViewController::initWithInviteInfo(record);
    h.openPage(page);
    h.settle();
  }
  // Opens the scanner from a row and holds the QR code of the text before the camera.
  void scan(const std::string& row, const std::string& text) {
    h.tap(row);
    ASSERT_NE(dynamic_cast<ITScanCodeViewController*>(h.driver.visibleController()), nullptr) << h.screen();
    ASSERT_TRUE(h.driver.showCodeToCamera(text)) << h.driver.lastError();
    h.settle();
  }
  bool toasted(const std::string& key) { return h.screen().find(plat::localized(key)) != std::string::npos; }

  testing_support::AppHarness h;
  ITMyInviteInfoRef record;
  std::shared_ptr<ITMySignViewController> page;
};

TEST_F(OnSiteSignIn, BothPartsDoneOnTheServerMoveTheRecordOnAtOnce) {
  evaluable(true);
  open({"SELLER", "USER"});
  EXPECT_EQ(page->title(), "签到");
  EXPECT_EQ(sent("getInviteSign")[0]["inviteId"], "i-7");
  EXPECT_EQ(sent("getInviteSign")[0]["userId"], "u-1");
  EXPECT_TRUE(page->addressBtn->isSelected());
  EXPECT_TRUE(page->TABtn->isSelected());
  EXPECT_TRUE(page->statusBtn->isSelected());
  EXPECT_EQ(record->status, "evaluate");
  EXPECT_TRUE(record->isEvaluate);
  EXPECT_TRUE(record->isEdit);
  ASSERT_EQ(asked().size(), 1u);
  EXPECT_EQ(asked()[0]["inviteId"], "i-7");
  EXPECT_EQ(asked()[0]["userId"], "u-1");
  // Both done: neither row opens the scanner.
  h.tap("addressView");
  h.tap("TAView");
  EXPECT_EQ(h.driver.visibleController(), page.get());
}

TEST_F(OnSiteSignIn, ScanningThePlaceThenThePartnerSignsInBothPartsOnce) {
  evaluable(true);
  open();
  reply("inviteSellerSign", nullptr);
  reply("inviteUserSign", nullptr);
  scan("addressView", "  m-2001 ");
  EXPECT_EQ(h.driver.visibleController(), page.get());
  auto seller = sent("inviteSellerSign");
  ASSERT_EQ(seller.size(), 1u);
  EXPECT_EQ(seller[0]["sellerId"], "m-2001");
  EXPECT_EQ(seller[0]["inviteId"], "i-7");
  EXPECT_EQ(seller[0]["userId"], "u-1");
  EXPECT_TRUE(toasted("tips_sign_ok")) << h.screen();
  EXPECT_FALSE(page->addressBtn->isSelected());  // when the toast ends
  h.driver.advance(3s);
  EXPECT_TRUE(page->addressBtn->isSelected());
  EXPECT_TRUE(page->addressCodeResult->empty());  // used once
  // Coming back from an abandoned scan does not send the place's code again.
  h.tap("TAView");
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_EQ(sent("inviteSellerSign").size(), 1u);

  reply("getInviteSign", signs({"SELLER", "USER"}));
  scan("TAView", "u-2");
  auto user = sent("inviteUserSign");
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0]["toId"], "u-2");
  EXPECT_EQ(user[0]["fromId"], "u-1");
  h.driver.advance(3s);
  EXPECT_TRUE(page->statusBtn->isSelected());
  EXPECT_EQ(record->status, "evaluate");
  EXPECT_EQ(sent("inviteSellerSign").size(), 1u);
  EXPECT_EQ(sent("inviteUserSign").size(), 1u);
}

// His own two parts done, the other side not yet signed in: the server keeps the meeting closed to evaluation, so the
// page offers none and says whom it waits for; the record moves on when the page next finds it open.
TEST_F(OnSiteSignIn, OwnPartsDoneWaitForTheOtherSideBeforeEvaluationIsOffered) {
  evaluable(false);
  open({"SELLER"});
  reply("inviteUserSign", nullptr);
  reply("getInviteSign", signs({"SELLER", "USER"}));
  scan("TAView", "u-2");
  h.driver.advance(3s);
  EXPECT_TRUE(page->addressBtn->isSelected());
  EXPECT_TRUE(page->TABtn->isSelected());
  EXPECT_FALSE(page->statusBtn->isSelected());
  EXPECT_EQ(record->status, "accepted") << "no 评价 offered that the server would refuse";
  EXPECT_FALSE(record->isEvaluate);
  const std::string waiting = plat::localized("tips_sign_wait_partner");
  ASSERT_NE(waiting, "tips_sign_wait_partner") << "the text is in the strings table";
  EXPECT_NE(h.screen().find("#statusBtn \"" + waiting + "\""), std::string::npos) << h.screen();
  EXPECT_EQ(h.screen().find("还没到评价的时间"), std::string::npos) << h.screen();
  EXPECT_EQ(asked().size(), 1u);

  // Opened again once the other side has signed in.
  evaluable(true);
  open({"SELLER", "USER"});
  EXPECT_TRUE(page->statusBtn->isSelected());
  EXPECT_EQ(record->status, "evaluate");
}

// The publisher of a meeting for three meets each applicant: after the first one's scan the page reads the sign-ins
// again, keeps the partner row open with the scanner offered for the next, and says whom she still has to scan.
TEST_F(OnSiteSignIn, WithSeveralPartnersTheRowStaysOpenUntilEachIsScanned) {
  evaluable(true);
  openWith(waiting(signs({"SELLER"}), {"周毅", "王嘉"}));
  const std::string missing = plat::localized("tips_sign_wait_scan");
  ASSERT_NE(missing, "tips_sign_wait_scan") << "the text is in the strings table";
  EXPECT_NE(h.screen().find("#statusBtn \"" + missing + "周毅、王嘉\""), std::string::npos) << h.screen();

  reply("inviteUserSign", nullptr);
  reply("getInviteSign", waiting(signs({"SELLER"}), {"王嘉"}));
  scan("TAView", "u-2");
  h.driver.advance(3s);
  EXPECT_EQ(sent("getInviteSign").size(), 2u) << "the sign-ins are read again after the scan";
  EXPECT_FALSE(page->TABtn->isSelected());
  EXPECT_FALSE(page->statusBtn->isSelected());
  EXPECT_EQ(record->status, "accepted");
  EXPECT_NE(h.screen().find("#statusBtn \"" + missing + "王嘉\""), std::string::npos) << h.screen();
  EXPECT_EQ(h.screen().find(plat::localized("tips_sign_wait_partner")), std::string::npos) << h.screen();

  // The scanner is offered for the second at once, without leaving the page.
  reply("getInviteSign", signs({"SELLER", "USER"}));
  scan("TAView", "u-3");
  h.driver.advance(3s);
  const auto users = sent("inviteUserSign");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1]["toId"], "u-3");
  EXPECT_TRUE(page->TABtn->isSelected());
  EXPECT_TRUE(page->statusBtn->isSelected());
  EXPECT_EQ(record->status, "evaluate");
}

// The publisher scans both partners before the place: once the last of them is scanned the status names nobody, and
// the place's scan then finishes her sign-in.
TEST_F(OnSiteSignIn, ThePartnersScannedBeforeThePlaceLeaveNobodyNamed) {
  evaluable(true);
  openWith(waiting(signs({}), {"周毅", "王嘉"}));
  const std::string missing = plat::localized("tips_sign_wait_scan");
  reply("inviteUserSign", nullptr);
  reply("getInviteSign", waiting(signs({}), {"王嘉"}));
  scan("TAView", "u-2");
  h.driver.advance(3s);
  EXPECT_NE(h.screen().find("#statusBtn \"" + missing + "王嘉\""), std::string::npos) << h.screen();

  reply("getInviteSign", signs({"USER"}));
  scan("TAView", "u-3");
  h.driver.advance(3s);
  EXPECT_TRUE(page->TABtn->isSelected());
  EXPECT_FALSE(page->addressBtn->isSelected());
  EXPECT_EQ(h.screen().find(missing), std::string::npos) << h.screen();
  EXPECT_NE(h.screen().find("#statusBtn \"签到未完成\""), std::string::npos) << h.screen();

  reply("inviteSellerSign", nullptr);
  scan("addressView", "m-2001");
  h.driver.advance(3s);
  EXPECT_TRUE(page->statusBtn->isSelected());
  EXPECT_EQ(record->status, "evaluate");
}

TEST_F(OnSiteSignIn, AWrongCodeShowsTheServersCodeAndThePartStaysOpen) {
  open();
  reply("inviteSellerSign", nullptr, "SIGN_CODE_ERROR");
  scan("addressView", "m-9999");
  EXPECT_TRUE(toasted("SIGN_CODE_ERROR")) << h.screen();
  h.driver.advance(3s);
  EXPECT_FALSE(page->addressBtn->isSelected());
  reply("inviteSellerSign", nullptr);
  scan("addressView", "m-2001");
  EXPECT_EQ(sent("inviteSellerSign").size(), 2u);
}

TEST_F(OnSiteSignIn, AnAbandonedScanSendsNothingAndADonePartnerIsNotScannedAgain) {
  open({"USER"});
  h.tap("addressView");
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_TRUE(sent("inviteSellerSign").empty());
  EXPECT_TRUE(sent("inviteUserSign").empty());
  h.tap("TAView");
  EXPECT_EQ(h.driver.visibleController(), page.get());
}

TEST_F(OnSiteSignIn, AScannedTextIsRefusedWhenItIsNoPlainCode) {
  open();
  // A code read from a picture may hold anything: here a control character.
  h.tap("addressView");
  *page->addressCodeResult = "m-1\x01rm";
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_TRUE(toasted("tips_scan_code_invalid")) << h.screen();
  EXPECT_TRUE(sent("inviteSellerSign").empty());
  EXPECT_TRUE(page->addressCodeResult->empty());
}

TEST_F(OnSiteSignIn, TheScannerReadsTheCodeInACameraPicture) {
  auto dir = testing_support::makeTempDir("itscan-");
  auto picture = plat::writeQRCode("m-2001", 240);
  ASSERT_TRUE(picture);
  std::ofstream(dir / "code.png", std::ios::binary) << picture->pngData();
  open();
  reply("inviteSellerSign", nullptr);
  h.tap("addressView");
  ASSERT_TRUE(h.driver.showPictureToCamera((dir / "code.png").string())) << h.driver.lastError();
  h.settle();
  std::filesystem::remove_all(dir);
  EXPECT_EQ(h.driver.visibleController(), page.get()) << h.screen();
  auto seller = sent("inviteSellerSign");
  ASSERT_EQ(seller.size(), 1u);
  EXPECT_EQ(seller[0]["sellerId"], "m-2001");
}

TEST_F(OnSiteSignIn, APictureWithoutACodeKeepsTheScannerOpen) {
  auto dir = testing_support::makeTempDir("itscan-");
  std::ofstream(dir / "blank.png", std::ios::binary)
      << plat::Image::filled({60, 60}, plat::Color::whiteColor())->pngData();
  open();
  h.tap("addressView");
  EXPECT_FALSE(h.driver.showPictureToCamera((dir / "blank.png").string()));
  h.settle();
  std::filesystem::remove_all(dir);
  EXPECT_NE(dynamic_cast<ITScanCodeViewController*>(h.driver.visibleController()), nullptr);
  EXPECT_TRUE(sent("inviteSellerSign").empty());
}

TEST(QRCode, WhatIsWrittenIsReadBack) {
  for (const std::string text : {"u-1001", "m-2001", "签到码"}) {
    auto image = plat::writeQRCode(text, 200);
    ASSERT_TRUE(image);
    EXPECT_EQ(plat::readQRCode(*image), text);
  }
  EXPECT_EQ(plat::readQRCode(*plat::Image::filled({50, 50}, plat::Color::whiteColor())), std::nullopt);
}

}  // namespace
