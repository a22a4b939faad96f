/*
 * Drives the home page's city picker through the simulator's command shell and checks what each
 * tap leaves behind. Before each test the fixture answers the home hub's two load-time calls, logs
 * a user in and launches the app. run feeds a script to the shell and hands back its text, while
 * homeCity and recentCities read the shown city and the stored recent-city list, so a test can
 * compare them before and after a script.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/ITCommonUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/TextField.h"
#include "store/ITSandboxOperation.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

// The home page's city picker driven by the simulator's shell, on the virtual clock.
class SimulatorCityPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    // The home hub's own calls at its load: the unread count and the review state of the real-name prompt.
    testing_support::answer(app.server, "messageService", "getMessageListCount", "0");
    testing_support::answer(app.server, "inviteService", "getRealNameAuthentication", {{"isAuditing", "audit"}});
    app.logIn("u-1001", "token-1");
    ASSERT_TRUE(app.launch());
  }
  // Returns the shell's exit code and fills output with everything the script printed.
  int run(const std::string& script, std::string& output) {
    std::istringstream in(script);
    std::ostringstream out;
    int code = shell.run(in, out, true);
    output = out.str();
    return code;
  }
  // Empty when no LeftLocation button is found, so a missing button never equals a real city.
  std::string homeCity() {
    auto* b = app.driver.findAs<plat::Button>("LeftLocation");
    return b ? b->currentTitle() : "";
  }
  // The stored array as JSON text, or empty when the file cannot be read; tests compare it as a
  // whole string.
  std::string recentCities() {
    auto list = ITSandboxOperation::getarrayWithContentsOfFile("incommonuseCity.plist");
    return list ? list->dump() : "";
  }

  testing_support::AppHarness app;
  // Declared after app so that app.driver exists when the shell is built from it.
  plat::CommandShell shell{app.driver};
};

TEST_F(SimulatorCityPicker, ATapRefusedUnderTheSearchCoverChangesNothing) {
  struct Case {
    const char* tap;
    const char* refusal;
  };
  const Case cases[] = {
      {"tap 北京市", "error: the tap on ITCityButton #headCityBtn \"北京市\" landed on "},
      {"tap cover", "error: the tap on Button #cover value=\"关闭\" landed on "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tap);
    const std::string cityBefore = homeCity(), recentBefore = recentCities();
    const auto locationBefore = ITCommonUtil::getLocationSelect();
    std::string out;
    // A refused tap makes the script fail, hence exit 1 rather than 0.
    EXPECT_EQ(run(std::string("tap LeftLocation\ntype searchborder s\n") + c.tap + "\n", out), 1);
    EXPECT_NE(out.find(std::string("> ") + c.tap + "\n" + c.refusal), std::string::npos) << out;
    // Still searching on the picker, and nothing chosen or stored.
    auto* search = app.driver.findAs<plat::TextField>("searchborder");
    ASSERT_NE(search, nullptr) << app.screen();
    EXPECT_EQ(search->text(), "s");
    EXPECT_NE(app.screen().find("TableView #tableview 29 rows"), std::string::npos) << app.screen();
    EXPECT_EQ(recentCities(), recentBefore);
    EXPECT_EQ(ITCommonUtil::getLocationSelect().has_value(), locationBefore.has_value());
    // Leaving the picker and settling lets the home page redraw before its city is read.
    ASSERT_TRUE(shell.execute("back").ok) << app.driver.lastError();
    app.driver.settle();
    EXPECT_EQ(homeCity(), cityBefore);
  }
}

TEST_F(SimulatorCityPicker, AResultTappedAfterTheSearchIsChosenAndRemembered) {
  std::string out;
  // Searching "s" lists 石家庄市 among 29 rows, so this tap lands on a result and the script exits 0.
  EXPECT_EQ(run("tap LeftLocation\ntype searchborder s\ntap 石家庄市\n", out), 0) << out;
  EXPECT_EQ(homeCity(), "石家庄市");
  EXPECT_NE(recentCities().find("石家庄市"), std::string::npos);
}

}  // namespace
