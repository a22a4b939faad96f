/*
 * Drives the publisher's invitation pages through the UI driver to test message threads. It covers
 * opening a message's details from the preview, replying, refusing self-replies, failed replies,
 * late replies and paging the full message list. Each canned reply is queued before the action
 * that sends its request. `openMessage` queues the preview, opens the invitation, queues the
 * replies, then scrolls and selects the first preview row. `previewLoads` tells preview reloads
 * apart from details loads by their page size, which is how the tests see whether leaving the
 * details page made the opener reload.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ITBaseButton.h"
#include "core/ITTextView.h"
#include "invitations/ITInviteMessageDetailsController.h"
#include "invitations/ITInviteMessageListViewController.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/PublisherPagesFixture.h"
#include "platform/ui/TableView.h"

namespace publisher_test {
namespace {

class InvitationMessages : public PublisherPages {
 protected:
  // The publisher's page with one message of another user, and its details page opened from the preview.
  std::shared_ptr<ITInviteDetailsController> openMessage(const json& shown, const std::vector<json>& replies) {
    // The preview reply must be queued before the page opens, because opening asks for it. The
    // replies are queued after opening and before the row is selected, so they answer the details
    // page's own request.
    reply("commentService", "getComment", page({shown}, 1, 1));
    auto detail = openById(invite("released"));
    reply("commentService", "getComment", page(replies, 1, static_cast<int>(replies.size())));
    scrollDown();
    EXPECT_TRUE(h.driver.selectRow("messageTableView", 0)) << h.driver.lastError();
    h.settle();
    return detail;
  }
  ITInviteMessageDetailsController* details() { return visible<ITInviteMessageDetailsController>(); }
  size_t previewLoads() {
    size_t n = 0;
    // Only preview loads ask for a page size of "5"; the details page asks for "999". Adding the
    // comparison adds 1 for each match.
    for (const auto& p : sent("commentService", "getComment")) n += p["pageSize"] == "5";
    return n;
  }
};

// Builds a reply record: the fields of a message plus the answered user's id and a user object for
// their name.
json replyLine(const std::string& id, const std::string& fromId, const std::string& fromName, const std::string& toId,
               const std::string& toName, const std::string& content) {
  json r = message(id, fromId, fromName, content);
  r["toId"] = toId;
  r["toUser"] = user(toId, toName);
  return r;
}

TEST_F(InvitationMessages, AMessageShowsItsRepliesOldestFirstAndTheRowShowsTheReplyCount) {
  openMessage(message("c-1", "u-2", "周毅", "几点方便？", ""),
              {replyLine("c-2", "u-1", "林晓", "u-2", "周毅", "下午三点"),
               replyLine("c-3", "u-2", "周毅", "u-1", "林晓", "好的")});
  ASSERT_NE(details(), nullptr);
  EXPECT_EQ(details()->title(), "留言详情");
  // The details page asks for every reply under c-1 at once, oldest first, in one page of 999.
  EXPECT_EQ(sent("commentService", "getComment").back(),
            (json{{"parentId", "c-1"}, {"type", "INVITE"}, {"sort", "asc"}, {"pageNo", "1"}, {"pageSize", "999"}}));
  // Each reply row reads as the author, the word 回复, the answered user, a colon, then the content.
  EXPECT_TRUE(shows("林晓回复周毅:下午三点")) << h.screen();
  EXPECT_TRUE(shows("周毅回复林晓:好的")) << h.screen();
  EXPECT_FALSE(details()->maxContentView->isHidden());
  EXPECT_FALSE(details()->replyCommentBtn->isHidden());
}

TEST_F(InvitationMessages, ReplyingSendsToTheAnsweredUserUnderTheMessageEmptiesTheBoxAndTellsTheOpenerOnce) {
  openMessage(message("c-1", "u-2", "周毅", "几点方便？", "1"),
              {replyLine("c-2", "u-3", "陈冉", "u-2", "周毅", "我也想知道")});
  // The preview count is taken before replying, so the last check sees exactly one reload caused
  // by leaving the page.
  const size_t previews = previewLoads();
  reply("commentService", "saveComment", nullptr, "SUCCESS", "");

  // A blank reply is not sent and the box is emptied.
  ASSERT_TRUE(h.driver.tap(h.driver.findText("陈冉回复周毅:我也想知道"))) << h.driver.lastError() << h.screen();
  h.settle();
  // Text made only of spaces and a newline counts as blank.
  ASSERT_TRUE(h.driver.type("textView", "  \n"));
  h.tap("baseButton");
  EXPECT_TRUE(sent("commentService", "saveComment").empty());
  EXPECT_EQ(details()->textView->text(), "");

  // The inner space is kept; the content is sent as typed.
  ASSERT_TRUE(h.driver.type("textView", "三点 见"));
  h.tap("baseButton");
  auto saves = sent("commentService", "saveComment");
  ASSERT_EQ(saves.size(), 1u);
  const json& str = saves[0]["str"];
  EXPECT_EQ(str["toId"], "u-3");      // the reply's author
  EXPECT_EQ(str["parentId"], "c-1");  // replies hang under the message
  EXPECT_EQ(str["inviteId"], "i-1");
  EXPECT_EQ(str["fromId"], "u-1");
  EXPECT_EQ(str["content"], "三点 见");
  EXPECT_EQ(details()->textView->text(), "");
  EXPECT_EQ(sent("commentService", "getComment").back()["parentId"], "c-1");  // the replies again

  // The message's own reply button answers its author.
  h.tap("replyCommentBtn");
  ASSERT_TRUE(h.driver.type("textView", "好"));
  h.tap("baseButton");
  EXPECT_EQ(sent("commentService", "saveComment").back()["str"]["toId"], "u-2");

  h.tap("backItem");
  EXPECT_NE(visible<ITInviteDetailsController>(), nullptr) << h.screen();
  // At least one reply was sent, so going back reloads the opener's preview exactly once.
  EXPECT_EQ(previewLoads(), previews + 1);
}

TEST_F(InvitationMessages, NobodyAnswersHimselfAndLeavingWithoutAReplyReloadsNothing) {
  openMessage(message("c-1", "u-1", "林晓", "我的留言"),
              {replyLine("c-2", "u-1", "林晓", "u-2", "周毅", "自己的回复")});
  // On one's own message the reply button is hidden. Tapping one's own reply only shows a toast
  // and builds no input bar.
  EXPECT_TRUE(details()->replyCommentBtn->isHidden());
  ASSERT_TRUE(h.driver.tap(h.driver.findText("林晓回复周毅:自己的回复"))) << h.driver.lastError() << h.screen();
  h.settle();
  EXPECT_NE(toast().find("不能对自己评论！"), std::string::npos) << h.screen();
  EXPECT_EQ(details()->inputBar, nullptr);

  const size_t previews = previewLoads();
  h.tap("backItem");
  // No reply was sent, so going back reloads nothing.
  EXPECT_EQ(previewLoads(), previews);
}

TEST_F(InvitationMessages, AFailedReplyKeepsTheTextAndTheButtonUsable) {
  openMessage(message("c-1", "u-2", "周毅", "几点方便？"), {});
  // With no replies the loading label shows and the content view stays hidden.
  EXPECT_FALSE(details()->labeltoLoad->isHidden());
  EXPECT_TRUE(details()->maxContentView->isHidden());
  // The save fails with the server's message, which must be toasted. The typed text and an enabled
  // button are kept so the user can try again.
  reply("commentService", "saveComment", nullptr, "PARAM_ERROR", "内容不能为空");
  h.tap("replyCommentBtn");
  ASSERT_TRUE(h.driver.type("textView", "在吗"));
  h.tap("baseButton");
  EXPECT_NE(toast().find("内容不能为空"), std::string::npos) << h.screen();
  EXPECT_EQ(details()->textView->text(), "在吗");
  EXPECT_TRUE(details()->baseButton->isEnabled());
}

// The user leaves right after an action; its reply, come later, changes nothing on screen, opens no alert and sends
// nothing more (no list reloaded, no replies asked again), while the invitation's record still learns the outcome.
TEST_F(InvitationMessages, AReplyAfterThePageWasLeftChangesNothingAndSendsNothing) {
  struct Case {
    const char* what;
    std::function<void()> open;
    std::function<void()> act;
    std::vector<std::string> methods;  // what the action itself asks
  };
  // Set by the first case and read after the loop, to show the record outlives the page that was
  // left.
  std::shared_ptr<ITInviteDetailsController> publisher;
  const Case cases[] = {
      {"an application accepted",
       [&] {
         reply("inviteService", "getKeepAnAppointmentList", page({application("a-1", "audit", "u-2", "周毅")}, 1, 1));
         publisher = openFromList(invite("released", "1"), row());
         h.tap("meKeepan");
         // Queued after the page opened, so this reply answers the accept action and not the page
         // load.
         reply("inviteService", "receiveApplication", nullptr, "SUCCESS", "");
       },
       [&] { ASSERT_TRUE(h.driver.tap(h.driver.findText("接受"))) << h.driver.lastError(); },
       {"receiveApplication"}},
      {"a reply to a message",
       [&] {
         openMessage(message("c-1", "u-2", "周毅", "几点方便？"), {});
         reply("commentService", "saveComment", nullptr, "SUCCESS", "");
         h.tap("replyCommentBtn");
         ASSERT_TRUE(h.driver.type("textView", "三点"));
       },
       [&] { ASSERT_TRUE(h.driver.tap("baseButton")) << h.driver.lastError(); },
       {"saveComment"}},
      {"a message left on the invitation",
       [&] {
         auto editor = std::make_shared<ITInviteleaveMessageController>();
         editor->inviteId = "i-1";
         editor->userId = "u-9";
         nav().pushViewController(editor, false);
         h.settle();
         reply("commentService", "saveComment", nullptr, "SUCCESS", "");
         ASSERT_TRUE(h.driver.type("textView", "周末见"));
       },
       [&] { ASSERT_TRUE(h.driver.tap("sendBtn")) << h.driver.lastError(); },
       {"saveComment"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    // Counted after `open`, so only the requests sent by the action and anything after it are
    // compared.
    const size_t before = h.server.requests().size();
    c.act();
    // The page is popped right after the action and before `settle` delivers the reply, so the
    // reply arrives for a page that is gone.
    nav().popViewController(false);
    const std::string left = h.screen();
    h.settle();
    EXPECT_EQ(h.screen(), left);
    EXPECT_EQ(h.screen().find("alert:"), std::string::npos);
    std::vector<std::string> after;
    const auto calls = h.server.requests();
    for (size_t i = before; i < calls.size(); ++i) {
      if (!calls[i].method.empty()) after.push_back(calls[i].method);  // service calls, not pictures
    }
    EXPECT_EQ(after, c.methods) << "only what the action itself asked";
    // Returns to the root so the next case opens on a clean navigation stack.
    backToRoot();
  }
  ASSERT_TRUE(publisher && publisher->model);
  EXPECT_EQ(publisher->model->status, "accepted") << "the invitation's record learns it whatever the screen";
}

TEST_F(InvitationMessages, TheListPagesOnAndItsReplyButtonOpensTheEditor) {
  std::vector<json> first;
  // Twenty messages with a total of 21 claimed, so the list believes another page exists and
  // pulling up asks for it.
  for (int i = 0; i < 20; ++i)
    first.push_back(message("c-" + std::to_string(i), "u-2", "周毅", "第" + std::to_string(i) + "条"));
  reply("commentService", "getComment", page(first, 1, 21));
  auto list = std::make_shared<ITInviteMessageListViewController>();
  list->inviteId = "i-1";
  list->userId = "u-9";
  nav().pushViewController(list, false);
  h.settle();
  EXPECT_EQ(list->tableview->numberOfRowsInSection(0), 20);
  // The next page fails. The server's message is toasted and the 20 rows already shown stay.
  reply("commentService", "getComment", nullptr, "SYSTEM_ERROR", "服务繁忙");
  ASSERT_TRUE(h.driver.pullUp("tableview"));
  h.settle();
  EXPECT_NE(toast().find("服务繁忙"), std::string::npos) << h.screen();
  EXPECT_EQ(list->tableview->numberOfRowsInSection(0), 20);

  h.tap("replyItem");
  auto* editor = visible<ITInviteleaveMessageController>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->inviteId, "i-1");
  EXPECT_EQ(editor->userId, "u-9");
  EXPECT_EQ(editor->leaveWordType, 0);
  // The editor's delete delegate is held weakly; after `lock()` it must be this same list object.
  EXPECT_EQ(editor->inviteleaveMessageDelete.lock().get(), static_cast<InviteleaveMessageDelete*>(list.get()));
}

}  // namespace
}  // namespace publisher_test
