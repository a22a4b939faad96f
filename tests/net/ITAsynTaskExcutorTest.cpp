/*
 * Checks that ITAsynTaskExcutor::executeAsynTask returns at once, runs its task off the main
 * thread and passes the task's result to the completion on the main loop, and that whatever the
 * completion captured is released there too. A last test drives DemoServer end to end, through the
 * connector and the model mapper, from inside such a task.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "DemoServer.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpConnector.h"
#include "net/ITUrlManager.h"
#include "net/ITVersionResponse.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Settings.h"
#include "support/TestApp.h"

using testing_support::TestApp;

TEST(AsynTaskExcutor, RunsTheTaskInTheBackgroundAndFinishesOnTheMainLoop) {
  TestApp t;
  auto& loop = t.app().mainLoop();
  // Atomic because the background task writes it. It starts true so that a task which never ran
  // fails the check.
  std::atomic<bool> taskOnMain{true};
  bool finishedOnMain = false;
  std::unique_ptr<int> result;
  ITAsynTaskExcutor::executeAsynTask(
      [&] {
        taskOnMain = loop.isMainThread();
        return std::make_unique<int>(42);
      },
      [&](std::unique_ptr<int> value) {
        finishedOnMain = loop.isMainThread();
        result = std::move(value);
      });
  // The result is still empty right after the call, which shows that executeAsynTask does not wait
  // for the task.
  EXPECT_EQ(result, nullptr);  // returns at once
  t.runUntilIdle();
  EXPECT_FALSE(taskOnMain);
  EXPECT_TRUE(finishedOnMain);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, 42);
}

TEST(AsynTaskExcutor, ReleasesWhatTheCompletionHoldsOnTheMainLoop) {
  TestApp t;
  // Page records in its destructor whether it was destroyed on the main thread.
  struct Page {
    explicit Page(plat::MainLoop& l) : loop(l) {}
    ~Page() { *releasedOnMain = loop.isMainThread(); }
    plat::MainLoop& loop;
    std::shared_ptr<bool> releasedOnMain = std::make_shared<bool>(false);
  };
  auto page = std::make_shared<Page>(t.app().mainLoop());
  auto releasedOnMain = page->releasedOnMain;
  ITAsynTaskExcutor::executeAsynTask([] {}, [page] {});
  // After this reset, the copy captured by the completion is the last owner, so Page dies wherever
  // that copy is dropped.
  page.reset();
  t.runUntilIdle();
  EXPECT_TRUE(*releasedOnMain);
}

TEST(DemoServer, AnswersTheVersionQueryThroughTheClientsServiceCall) {
  TestApp t;
  demo::DemoServer server;
  ASSERT_TRUE(server.start());
  t.app().settings().set("server.host", server.host());
  t.app().settings().set("server.port", std::to_string(server.port()));
  ITVersionResponse reply;
  ITAsynTaskExcutor::executeAsynTask(
      [] {
        return ITModelMapper::map<ITVersionResponse>(ITHttpConnector::getContent(
            ITUrlManager::serverURL(), "versionService", "getVersion", nlohmann::json::object(), ""));
      },
      [&](ITVersionResponse r) { reply = std::move(r); });
  t.runUntilIdle();
  EXPECT_TRUE(reply.isSuccessed());
  EXPECT_EQ(reply.result.version, 3);
  EXPECT_EQ(reply.result.versionId, "v3");
  EXPECT_FALSE(reply.result.updateType);
  // The records found here show that DemoServer's world comes with seeded users and invitations.
  EXPECT_FALSE(server.world().find("users", "userId", "u-1003").is_null());
  EXPECT_FALSE(server.world().find("invitations", "inviteId", "i-3002").is_null());
}
