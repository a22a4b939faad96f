/*
 * Tests the certification service against a scripted server that the shared ServiceTest fixture
 * provides. Most calls are checked through one table: each row names a service and method, gives
 * the parameters the call must send and the result the server replies with, states the reply the
 * call must produce, and supplies the call itself. Further tests check four things: records the
 * server leaves out read back as never submitted, an absent optional argument drops its key from
 * the request, review-state words map only on an exact match, and which successful results count
 * as a yes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "accounts/ITCertificationService.h"
#include "accounts/ITReviewState.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;

namespace {

// Every test in this fixture runs after the base setup and then a log-in, in that order, so each
// service call is made by a logged-in user.
class CertificationServiceTest : public testing_support::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
  }
};

// Each row gives, in order, a label, the service name, the method name, the parameters expected on
// the request, the result the server sends back, the whole reply expected from the call, and a
// lambda that makes the call.
TEST_F(CertificationServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  const json realName = {{"id", "rn-1"},
                         {"userId", "u-1"},
                         {"userName", "林晓"},
                         {"idCard", "110101199703150022"},
                         {"photoFront", "idf.jpg"},
                         {"photoNegative", "idb.jpg"},
                         {"holdIdcard", "idh.jpg"},
                         {"birthday", "1997-03-15 00:00:00"},
                         {"sex", "FEMALE"},
                         {"isAuditing", "pass"}};
  const json car = {{"id", "cc-1"},
                    {"drivingLicense", "京A12345"},
                    {"vehicleLicense", "LSVAB4187E2123456"},
                    {"isAuditing", "notPass"}};
  const json education = {{"id", "ce-1"},
                          {"highestEducation", "本科"},
                          {"images", {{{"id", "im-1"}, {"imageName", "edu.jpg"}}}},
                          {"imagesIds", "edu"},
                          {"isAuditing", "audit"}};
  // In the first row the server sends no realEstateAuthentication, yet the expected reply holds
  // one with an empty id and isAuditing. The list, which mixes the number 1 and the string "x",
  // must pass through unchanged.
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITCertificationResp>("all certifications", "requirementService", "getAuthenticationAll",
                                       {{"userId", "u-1"}},
                                       {{"realNameAuthentication", realName},
                                        {"realCarAuthentication", car},
                                        {"realEducationAuthentication", education},
                                        {"list", {1, "x"}}},
                                       {{"result",
                                         {{"realNameAuthentication", realName},
                                          {"realCarAuthentication", car},
                                          {"realEducationAuthentication", education},
                                          {"realEstateAuthentication", {{"id", ""}, {"isAuditing", ""}}},
                                          {"list", {1, "x"}}}}},
                                       [] { return ITCertificationService::getAuthenticationAllWithUserId("u-1"); }),
      serviceCase<ITBaseResponse>("save real name", "userAuthenticationService", "saveRealNameAuthentication",
                                  {{"userId", "u-1"},
                                   {"userName", "林晓"},
                                   {"idCard", "110101199703150022"},
                                   {"photoFront", "img-f"},
                                   {"photoNegative", "img-b"},
                                   {"referee", "13800138001"},
                                   {"birthday", "1997-03-15 00:00:00"},
                                   {"sex", "FEMALE"},
                                   {"holdIdcard", "img-h"},
                                   {"portrait", ""}},
                                  nullptr, json::object(),
                                  [] {
                                    // The empty portrait argument is still sent as a key with an
                                    // empty string. Compare AnAbsentArgumentLeavesItsKeyOut below,
                                    // where std::nullopt drops the key entirely.
                                    return ITCertificationService::saveRealNameAuthenticationWithUserId(
                                        "u-1", "林晓", "110101199703150022", "img-f", "img-b", "13800138001",
                                        "1997-03-15 00:00:00", "FEMALE", "img-h", "");
                                  }),
      serviceCase<ITBaseResponse>(
          "save house", "requirementService", "saveRealEstateAuthentication",
          {{"userId", "u-1"}, {"userName", "林晓"}, {"estateId", "京(2021)0012345"}, {"imageId", "img-e"}}, nullptr,
          json::object(),
          [] {
            // The save rows pass nullptr as the server result and expect a reply of an empty
            // object, so these calls are checked on their outgoing parameters alone.
            return ITCertificationService::saveRealEstateAuthenticationWithUserId("u-1", "林晓", "京(2021)0012345",
                                                                                  "img-e");
          }),
      serviceCase<ITBaseResponse>("save car", "requirementService", "saveRealCarAuthentication",
                                  {{"userId", "u-1"},
                                   {"drivingLicense", "京A12345"},
                                   {"drivingImage", "img-d"},
                                   {"vehicleLicense", "LSVAB4187E2123456"},
                                   {"vehicleImage", "img-v"}},
                                  nullptr, json::object(),
                                  [] {
                                    // Note that drivingLicense and vehicleLicense travel beside
                                    // their image ids, drivingImage and vehicleImage, as four
                                    // separate keys.
                                    return ITCertificationService::saveRealCarAuthenticationWithUserId(
                                        "u-1", "京A12345", "img-d", "LSVAB4187E2123456", "img-v");
                                  }),
      serviceCase<ITBaseResponse>(
          "save education", "requirementService", "saveRealEducationAuthentication",
          {{"userId", "u-1"}, {"highestEducation", "本科"}, {"educationNumber", "1033512019"}, {"imageId", "img-c"}},
          nullptr, json::object(),
          [] {
            return ITCertificationService::saveRealEducationAuthenticationWithUserId("u-1", "本科", "1033512019",
                                                                                     "img-c");
          }),
      serviceCase<ITgetRealNameAuthenticationResp>(
          "real-name record", "inviteService", "getRealNameAuthentication", {{"userId", "u-1"}},
          {{"id", "rn-1"}, {"isAuditing", "audit"}, {"photoFrontId", "idf"}, {"photoFront", "idf.jpg"}},
          {{"result", {{"id", "rn-1"}, {"isAuditing", "audit"}, {"photoFrontId", "idf"}, {"photoFront", "idf.jpg"}}}},
          [] { return ITCertificationService::getRealNameAuthenticationWithuserId("u-1"); }),
      serviceCase<ITBaseResultResp>("may publish", "inviteService", "validatePublishInvite", {{"userId", "u-1"}},
                                    "true", {{"result", "true"}},
                                    [] { return ITCertificationService::validatePublishInviteWithuserId("u-1"); }),
      serviceCase<ITBaseResultResp>(
          "partner merchant", "inviteService", "validateNetSeller", {{"cellphone", "13800138001"}}, "false",
          {{"result", "false"}}, [] { return ITCertificationService::validateNetSellerWithcellphone("13800138001"); }),
      serviceCase<ITBaseResultResp>("may invite", "userService", "validateInvitedToRegister", {{"userId", "u-1"}}, "1",
                                    {{"result", "1"}},
                                    [] { return ITCertificationService::validateInvitedToRegisterWithUserId("u-1"); }),
      serviceCase<ITBaseResultResp>("known referrer", "userService", "checkReferrerUser", {{"mobile", "13800138001"}},
                                    "1", {{"result", "1"}},
                                    [] { return ITCertificationService::checkReferrerUserWithMobile("13800138001"); }),
  };
  // The yes/no rows above expect the server's string ("true", "false", "1") back as the reply's
  // result unchanged. Reading that string as a yes is left to answeredYes, which is tested at the
  // end of the file.
  runTable(cases);
}

// The server sends only the real-name record, so the reply must show the other three as never
// submitted rather than failing.
TEST_F(CertificationServiceTest, RecordsTheUserNeverSubmittedReadAsNeverSubmitted) {
  app.server().reply("requirementService", "getAuthenticationAll",
                     R"({"code":"SUCCESS","result":{"realNameAuthentication":{"id":"rn-1","isAuditing":"notPass"}}})");
  auto reply = ITCertificationService::getAuthenticationAllWithUserId("u-1");
  const auto& r = reply.result;
  // The record's "id" of "rn-1" arrives as certificationId, and its "notPass" maps to NotPass.
  EXPECT_EQ(ITReviewStateOf(r.realNameAuthentication.isAuditing), ITReviewState::NotPass);
  EXPECT_EQ(r.realNameAuthentication.certificationId, "rn-1");
  // Pointers to the three missing members let one loop check each for the None state, an empty
  // certificationId and isEdit false.
  for (const auto* missing : {&r.realCarAuthentication, &r.realEstateAuthentication, &r.realEducationAuthentication}) {
    EXPECT_EQ(ITReviewStateOf(missing->isAuditing), ITReviewState::None);
    EXPECT_TRUE(missing->certificationId.empty());
    EXPECT_FALSE(missing->isEdit);
  }
}

// Replies are registered before the calls so that each call gets a SUCCESS answer. The test then
// reads the last recorded request to see which keys went out.
TEST_F(CertificationServiceTest, AnAbsentArgumentLeavesItsKeyOut) {
  app.server().reply("requirementService", "saveRealEstateAuthentication", R"({"code":"SUCCESS"})");
  app.server().reply("inviteService", "getRealNameAuthentication", R"({"code":"SUCCESS"})");
  // With imageId absent, only the three given keys are sent, and no imageId appears even as an
  // empty string.
  ITCertificationService::saveRealEstateAuthenticationWithUserId("u-1", "林晓", "京(2021)0012345", std::nullopt);
  EXPECT_EQ(app.server().requests().back().params(),
            (json{{"userId", "u-1"}, {"userName", "林晓"}, {"estateId", "京(2021)0012345"}}));
  // When the only argument is absent, the request carries an empty parameter object.
  ITCertificationService::getRealNameAuthenticationWithuserId(std::nullopt);
  EXPECT_EQ(app.server().requests().back().params(), json::object());
}

// Only the server's exact words map: "" to None, and "audit", "notPass" and "pass" to their
// states. A change of case ("Pass", "notpass") or a leading space (" pass") yields Other, not a
// near match.
TEST(ReviewState, TheServersWordsAndNothingElse) {
  const std::pair<const char*, ITReviewState> cases[] = {
      {"", ITReviewState::None},         {"audit", ITReviewState::Audit}, {"notPass", ITReviewState::NotPass},
      {"pass", ITReviewState::Pass},     {"Pass", ITReviewState::Other},  {" pass", ITReviewState::Other},
      {"notpass", ITReviewState::Other},
  };
  for (auto [word, state] : cases) EXPECT_EQ(ITReviewStateOf(word), state) << word;
}

// With code SUCCESS, the results "Y", "yes", "t", "true", "1" and "9" count as yes, while "0",
// "false", "no", "N" and "" count as no.
TEST(CheckAnswer, ASuccessfulResultReadsAsYesOrNo) {
  const std::pair<const char*, bool> cases[] = {
      {"Y", true},  {"yes", true},    {"t", true},   {"true", true}, {"1", true}, {"9", true},
      {"0", false}, {"false", false}, {"no", false}, {"N", false},   {"", false},
  };
  for (auto [result, yes] : cases) {
    ITBaseResultResp reply;
    reply.code = "SUCCESS";
    reply.result = result;
    EXPECT_EQ(ITCertificationService::answeredYes(reply), yes) << result;
    // Reusing the same reply with any non-success code must give false, even for a result that
    // just read as yes.
    reply.code = "SERVER_BUSY";
    EXPECT_FALSE(ITCertificationService::answeredYes(reply)) << result;
  }
}

}  // namespace
