/*
 * Checks ITMessageInfoService against the fake server from ServiceTest. A table pairs each static
 * call with the service and method it must reach, the exact parameters it must send, a canned
 * server result and the reply JSON it must map back to. SetUp logs in first, so every call runs
 * for a logged-in user. Two further tests cover list results of an unexpected shape, which must
 * decode to no messages, and the session token, which must never appear in the log text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "messages/ITMessageInfoService.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;

namespace {

using S = ITMessageInfoService;

// Fixture shared by all three tests: the base setup, then a login, before any call is made.
class MessageServiceTest : public testing_support::ServiceTest {
 protected:
  void SetUp() override {
    // The base fixture's setup runs before logIn, so the login happens on the prepared fake
    // server.
    ServiceTest::SetUp();
    logIn();
  }
};

// Each case is one service operation, so a change to one call's parameters or mapping fails only
// its own labelled row.
TEST_F(MessageServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  // One fully populated record. Every field the list maps is present, so the mapped reply must
  // reproduce each of them; it is reused as the first list row next to a sparse second row.
  const json message = {{"id", "msg-1"},
                        {"fromId", "u-2"},
                        {"toId", "u-1"},
                        {"type", "RequestAppointment"},
                        {"isRead", "0"},
                        {"content", "周毅申请了你的邀约"},
                        {"status", "audit"},
                        {"time", "2030-06-01 12:00:00"},
                        {"fromUser", {{"userId", "u-2"}, {"userName", "周毅"}, {"portrait", "p2.jpg"}}},
                        {"appointmentId", "a-1"},
                        {"inviteId", "i-1"},
                        {"invitePublisher", "u-1"},
                        {"startUser", "u-2"},
                        {"startTime", "2030-06-02 14:00:00"},
                        {"endTime", "2030-06-02 16:00:00"},
                        {"sellerId", "m-1"}};
  // The paging block is consistent with itself: pageNo 3 at pageSize 20 gives startNum (3 - 1) *
  // 20 = 40, and totalSize 45 makes page 3 the last, holding rows 41 to 45.
  const json paging = {{"pageNo", 3}, {"totalSize", 45}, {"pageSize", 20}, {"startNum", 40}};
  // Arguments of each case, in order: label, service, method, expected parameters, server result,
  // expected mapped reply, and the call under test. getMessageListWithuserId takes pageSize before
  // pageNo, so ("u-1", 20, 3) must send pageNo "3" and pageSize "20", both as text. The list asks
  // with isRead empty, while the unread count asks with "0" and expects the result "7" back as
  // text.
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITMessageInfoResponse>(
          "list", "messageService", "getMessageList",
          {{"userId", "u-1"}, {"isRead", ""}, {"pageNo", "3"}, {"pageSize", "20"}},
          {{"pageModel", paging}, {"list", {message, {{"id", "msg-2"}, {"type", "Money"}}}}},
          {{"result", {{"pageModel", paging}, {"list", {message, {{"id", "msg-2"}, {"type", "Money"}}}}}}},
          [] { return S::getMessageListWithuserId("u-1", 20, 3); }),
      serviceCase<ITNearbyInviteCountResponse>("unread count", "messageService", "getMessageListCount",
                                               {{"userId", "u-1"}, {"isRead", "0"}}, "7", {{"result", "7"}},
                                               [] { return S::getMessageInfoNotReadCountWithUser("u-1"); }),
      serviceCase<ITBaseResponse>("all read", "messageService", "changeIsReadAll", {{"userId", "u-1"}}, nullptr,
                                  json::object(), [] { return S::changeIsReadAllWithUser("u-1"); }),
      // Several ids go joined by ";", with no separator after the last.
      serviceCase<ITBaseResponse>("delete", "messageService", "deleteMessage", {{"messageId", "msg-1;msg-2;msg-3"}},
                                  nullptr, json::object(),
                                  [] { return S::deleteMessageWithMessageId("msg-1;msg-2;msg-3"); }),
      serviceCase<ITBaseResponse>("agree to a look request", "messageService", "acceptLookRequest",
                                  {{"messageId", "msg-4"}, {"isAccept", "true"}}, nullptr, json::object(),
                                  [] { return S::acceptLookRequestWithmessageId("msg-4", messages::kAccept); }),
      // A no is the empty text, not "false".
      serviceCase<ITBaseResponse>("refuse a look request", "messageService", "acceptLookRequest",
                                  {{"messageId", "msg-4"}, {"isAccept", ""}}, nullptr, json::object(),
                                  [] { return S::acceptLookRequestWithmessageId("msg-4", messages::kRefuse); }),
      serviceCase<ITBaseResponse>(
          "accept an application", "inviteService", "receiveApplication",
          {{"applicationId", "a-1"}, {"messageId", "msg-1"}, {"isAccept", "true"}}, nullptr, json::object(),
          [] { return S::receiveApplicationWithapplicationId("a-1", "msg-1", messages::kAccept); }),
      serviceCase<ITBaseResponse>(
          "accept a salon application", "inviteService", "receiveSalonApplication",
          {{"applicationId", "a-9"}, {"messageId", "msg-5"}, {"isAccept", "true"}}, nullptr, json::object(),
          [] { return S::receiveSalonApplicationWithapplicationId("a-9", "msg-5", messages::kAccept); }),
      serviceCase<ITBaseResponse>("accept a cancellation", "inviteService", "acceptCancelApplication",
                                  {{"messageId", "msg-6"}, {"isAccept", "true"}}, nullptr, json::object(),
                                  [] { return S::acceptCancelApplicationWithMessageId("msg-6", messages::kAccept); }),
      serviceCase<ITBaseResponse>("accept a salon invitation", "inviteService", "acceptInvitationSalon",
                                  {{"messageId", "msg-7"}, {"isAccept", "true"}}, nullptr, json::object(),
                                  [] { return S::acceptInvitationSalonWithmessageId("msg-7", messages::kAccept); }),
      serviceCase<ITBaseResponse>("accept an invitation", "inviteService", "acceptInvitation",
                                  {{"messageId", "msg-8"},
                                   {"isAccept", "true"},
                                   {"startTime", "2030-06-02 14:00:00"},
                                   {"endTime", "2030-06-02 16:00:00"},
                                   {"sellerId", "m-1"}},
                                  nullptr, json::object(),
                                  [] {
                                    // The trailing arguments go out as startTime, endTime and
                                    // sellerId, in that order, after the answer's isAccept.
                                    return S::acceptInvitationWithMessageId("msg-8", messages::kAccept,
                                                                            "2030-06-02 14:00:00",
                                                                            "2030-06-02 16:00:00", "m-1");
                                  }),
      // A start time that is nothing leaves its key out; an empty one is sent empty.
      serviceCase<ITBaseResponse>(
          "accept an invitation without a start", "inviteService", "acceptInvitation",
          {{"messageId", "msg-8"}, {"isAccept", "true"}, {"endTime", ""}, {"sellerId", "m-1"}}, nullptr, json::object(),
          [] { return S::acceptInvitationWithMessageId("msg-8", messages::kAccept, std::nullopt, "", "m-1"); }),
  };
  // All cases share one logged-in session and run in table order.
  runTable(cases);
}

// Four bodies with code SUCCESS but no usable array: an empty list, a null result, a list that is
// an object, and no result at all. Each must still count as a success with zero rows.
TEST_F(MessageServiceTest, AListOfAnotherShapeMapsToNoMessages) {
  for (const char* body : {R"({"code":"SUCCESS","result":{"list":[]}})", R"({"code":"SUCCESS","result":null})",
                           R"({"code":"SUCCESS","result":{"list":{"id":"msg-1"}}})", R"({"code":"SUCCESS"})"}) {
    // Each body replaces the previous canned reply for getMessageList before the same call is
    // repeated.
    app.server().reply("messageService", "getMessageList", body);
    auto reply = S::getMessageListWithuserId("u-1", 20, 1);
    // The body is streamed into the failure message, so a failure names the shape that broke.
    EXPECT_TRUE(reply.isSuccessed()) << body;
    EXPECT_TRUE(reply.result.list.empty()) << body;
  }
}

// No message operation carries a secret of its own; the token travels in the header and stays out of the log.
TEST_F(MessageServiceTest, TheTokenNeverReachesTheLog) {
  // An empty list is enough here; only the request's trace in the log matters.
  app.server().reply("messageService", "getMessageList", R"({"code":"SUCCESS","result":{"list":[]}})");
  S::getMessageListWithuserId("u-1", 20, 1);
  const std::string log = app.logText();
  // Asserting first that the method name is in the log proves the call was logged at all, so an
  // empty log cannot pass the token check below.
  ASSERT_NE(log.find("getMessageList"), std::string::npos);
  EXPECT_EQ(log.find(kToken), std::string::npos);
}

}  // namespace
