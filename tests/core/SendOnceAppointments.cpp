/*
 * Builds the appointment pages for the send-once test. AttendeeSession owns a harness, logs the
 * attendee in and answers the counted call with a null result before any page is opened.
 * detailsSession opens an invitation's appointment details, and entranceSession opens the
 * evaluation entrance, each answering the loads its page makes. Each case factory then taps
 * through to an editor and types the text, so the session's button sends a filled form.
 * appointmentCases hands them to the shared test.
 */
#include <memory>
#include <string>
#include <vector>

#include "appointments/AttendeePagesFixture.h"
#include "appointments/ITevaluateEntranceViewController.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/SendOnce.h"
#include "invitations/ITMyInviteInfo.h"

namespace send_once_appointments_test {

using attendee_test::json;

constexpr const char* kCommentService = "commentService";

// A logged-in attendee with a page of the appointment side open and filled; its send one tap on `sendButton`,
// counted by the server's calls of `service`/`method`.
class AttendeeSession : public send_once_test::Session {
 public:
  AttendeeSession(std::string service, std::string method, std::string sendButton)
      : service_(std::move(service)), method_(std::move(method)), send_(std::move(sendButton)) {
    // The login happens in the constructor, so every page opened later sees a logged-in attendee.
    EXPECT_TRUE(h_.logIn(attendee_test::kMe, "tok-1"));
    // The counted call is answered up front with a null result, so each request the send makes
    // gets a success reply.
    answer(service_, method_, nullptr);
  }
  testing_support::AppHarness& harness() override { return h_; }
  void send() override { h_.driver.tap(send_); }
  std::size_t sent() override { return h_.server.requests(service_, method_).size(); }

  void answer(const std::string& service, const std::string& method, const json& result) {
    testing_support::answer(h_.server, service, method, result);
  }
  // Typing reports the driver's error and the screen on failure, and settles after each field.
  void type(const std::string& field, const std::string& text) {
    EXPECT_TRUE(h_.driver.type(field, text)) << h_.driver.lastError() << "\n" << h_.screen();
    h_.settle();
  }

 private:
  testing_support::AppHarness h_;
  std::string service_, method_, send_;
};

// The appointment details of an open invitation with time and place set, for a certified user.
std::unique_ptr<AttendeeSession> detailsSession(std::string service, std::string method) {
  // Both details cases send with sendBtn and differ only in the call counted.
  auto s = std::make_unique<AttendeeSession>(std::move(service), std::move(method), "sendBtn");
  json record = attendee_test::invitation("released", true);
  // Marks the record's user as certified, on a released invitation.
  record["isRealName"] = true;
  s->answer("inviteService", "getKeepAnAppointmentInfo", record);
  // An empty comment page, so the details page can finish loading.
  s->answer(kCommentService, "getComment", attendee_test::page({}));
  auto details = ITkeepanappointmentDetailsController::init();
  details->setInviteId("i-7");
  s->harness().openPage(details);
  s->harness().settle();
  return s;
}

// 我要赴约 leads straight to the editor as an application.
std::unique_ptr<send_once_test::Session> application() {
  auto s = detailsSession("inviteService", "applyForAppointment");
  // meKeepan opens the editor directly; no confirmation comes between.
  s->harness().tap("meKeepan");
  s->type("textView", "想聊聊产品");
  return s;
}

// The header's leave-a-message button opens the editor for a message.
std::unique_ptr<send_once_test::Session> message() {
  auto s = detailsSession(kCommentService, "saveComment");
  s->harness().tap("leaveamessageBtn");
  s->type("textView", "几点方便？");
  return s;
}

// The evaluation entrance of a meeting of three that the user published or attended.
std::unique_ptr<AttendeeSession> entranceSession(const std::string& publisher) {
  // Every entrance case sends with affirmBtn and counts saveComment.
  auto s = std::make_unique<AttendeeSession>(kCommentService, "saveComment", "affirmBtn");
  // Both evaluation flags are answered true.
  s->answer(kCommentService, "judgeIsEvaluate", {{"isEvaluateSeller", true}, {"isEvaluateUser", true}});
  auto info = std::make_shared<ITMyInviteInfo>();
  info->inviteID = "i-7";
  info->userId = publisher;
  info->sellerId = "m-1";
  // A meeting of three, with m-1 as the seller and u-5 as an applicant.
  info->inviteCount = "3";
  info->status = "evaluate";
  info->anAppointments.applicant = "u-5";
  auto entrance = ITevaluateEntranceViewController::initWithInviteInfo(info);
  entrance->setEvaluateType(1);
  s->harness().openPage(entrance);
  s->harness().settle();
  return s;
}

std::unique_ptr<send_once_test::Session> venueEvaluation() {
  // The publisher is u-9, not the logged-in attendee, so the user evaluates as an attendee.
  auto s = entranceSession("u-9");
  s->harness().tap("signAddressView");
  s->type("sitetextView", "环境很好");
  return s;
}

std::unique_ptr<send_once_test::Session> personEvaluation() {
  auto s = entranceSession("u-9");
  s->harness().tap("signTAView");
  s->type("textView", "很准时");
  return s;
}

// The publisher chooses two of the people he met and evaluates them with one form.
std::unique_ptr<send_once_test::Session> multiPersonEvaluation() {
  // The logged-in attendee is the publisher here, which the multi-person choice relies on.
  auto s = entranceSession(attendee_test::kMe);
  auto person = [](const std::string& id, const std::string& name) {
    // Each person is marked as evaluatable and carries the user id and name the list shows.
    return json{{"id", "a-" + id},
                {"applicant", id},
                {"isEvaluate", true},
                {"applicantUser", {{"userId", id}, {"userName", name}}}};
  };
  s->answer(kCommentService, "getKeepAnAppointment",
            attendee_test::page({person("u-a", "阿安"), person("u-b", "包博")}));
  auto& h = s->harness();
  h.tap("signTAView");
  h.tap("multiBtn");
  // Selects rows 0 and 1 one at a time, settling after each, so both people are chosen.
  for (int row : {0, 1}) {
    EXPECT_TRUE(h.driver.selectRow("tableview", row)) << h.driver.lastError();
    h.settle();
  }
  // affirmBtn first confirms the choice and opens the editor; after typing, the same button is the
  // session's send.
  h.tap("affirmBtn");
  s->type("textView", "很好的交流");
  return s;
}

}  // namespace send_once_appointments_test

// The factories are stored uncalled; the shared test calls each one.
std::vector<send_once_test::Case> send_once_test::appointmentCases() {
  namespace s = send_once_appointments_test;
  return {{"applying from the appointment details", s::application},
          {"a message from the appointment details", s::message},
          {"the venue evaluation", s::venueEvaluation},
          {"the person evaluation", s::personEvaluation},
          {"the evaluation of several people", s::multiPersonEvaluation}};
}
