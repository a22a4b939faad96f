#pragma once
// The launched client with nobody logged in (the login page is the window's root), the fake server, and the
// driving steps the account page tests share.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/ITSetViewController.h"
#include "accounts/ITUser.h"
#include "core/ITWindowUtil.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace account_test {

// The time literals of the fixture's tests, without a using-directive in a header.
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// A login reply of the server; its user record carries a password, which must never be kept.
inline std::string loginReply(const std::string& userId, const std::string& cellphone,
                              const std::string& portrait = "") {
  return R"({"code":"SUCCESS","msg":"","result":{"userId":")" + userId + R"(","token":"tok-)" + userId +
         R"(","cellphone":")" + cellphone + R"(","userName":"林晓","portrait":")" + portrait +
         R"(","password":"server-pw-1"}})";
}

struct AccountApp {
  AccountApp() {
    EXPECT_TRUE(app.launch());
    app.driver.settle();
  }

  plat::ViewController* root() { return ITWindowUtil::getKeyWindow()->rootViewController().get(); }
  // A page over the home hub, as the me page's rows open them.
  void openFromHome(std::shared_ptr<plat::ViewController> page) {
    auto* nav = dynamic_cast<plat::NavigationController*>(root());
    ASSERT_NE(nav, nullptr) << app.screen();
    nav->pushViewController(std::move(page), true);
    app.driver.settle();
  }
  void openSettings() { openFromHome(std::make_shared<ITSetViewController>()); }
  void type(const std::string& field, const std::string& text) {
    ASSERT_TRUE(app.driver.type(field, text)) << app.driver.lastError() << "\n" << app.screen();
  }
  // Types into the four fields of a code form (registration, password reset) each text that is not empty.
  void fillCodeForm(const char* phone, const char* code, const char* password, const char* last) {
    for (const auto& [field, value] : {std::pair{"userNameTxt", phone}, std::pair{"verifyTxt", code},
                                       std::pair{"passwordTxt", password}, std::pair{"confirmationTxt", last}}) {
      if (*value) type(field, value);
    }
  }
  // The caption of the code button: its name, or the count-down.
  std::string codeLabel() { return dynamic_cast<plat::Label*>(app.driver.findAny("verifyLbl"))->text(); }
  std::string text(const std::string& field) { return app.driver.findAs<plat::TextField>(field)->text(); }
  // The toast line of the screen, or "".
  std::string toast() const { return testing_support::toastLine(app.screen()); }
  // The toast shows the key's text (the key itself when the strings table has none, as for a server's message).
  bool toastSays(const std::string& key) const {
    return toast().find("\"" + plat::localized(key) + "\"") != std::string::npos;
  }
  std::vector<demo::ApiRequest> calls(const std::string& service, const std::string& method) {
    return app.server.requests(service, method);
  }
  std::optional<ITUser> stored(const std::string& id) {
    return ITBaseDBManager::shareInstance()->getUserDBManager()->getUserById(id);
  }
  // Runs SQL on the database file over a connection of the test's own.
  void sql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ITBaseDBManager::shareInstance()->databaseFilePath().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  // Every value of every column of USER, joined.
  std::string allStoredText() {
    std::string all;
    forEachStored([&](const std::string&, const std::string& value) { all += value + "|"; });
    return all;
  }
  // The columns of USER whose value, in any row, contains `text`.
  std::vector<std::string> columnsHolding(const std::string& text) {
    std::vector<std::string> found;
    forEachStored([&](const std::string& column, const std::string& value) {
      if (value.find(text) != std::string::npos) found.push_back(column);
    });
    return found;
  }
  // A refusal of input: the toast of `kind` ("remind" or "close") shows the key's text, and `calls` is empty.
  void expectRefused(const std::string& key, const std::string& kind, const std::vector<demo::ApiRequest>& calls) {
    EXPECT_TRUE(toastSays(key)) << toast();
    EXPECT_NE(toast().find(kind), std::string::npos) << toast();
    EXPECT_TRUE(calls.empty());
  }
  // Logs in on the login page with the number and password as a user types them, the server answering `reply`,
  // and waits until home is the window's root.
  void logInOnPage(const std::string& number, const std::string& password, const std::string& reply) {
    app.server.reply("userService", "login", reply);
    type("userNameTxt", number);
    type("passwordTxt", password);
    app.tap("loginBtn");
    app.driver.advance(2100ms);
    app.driver.settle();
  }
  testing_support::AppHarness app;

 private:
  // Calls `visit` with the column name and the value of every column of every row of USER.
  void forEachStored(const std::function<void(const std::string&, const std::string&)>& visit) {
    sqlite3* db = nullptr;
    sqlite3_open(ITBaseDBManager::shareInstance()->databaseFilePath().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM USER", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        auto value = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        visit(sqlite3_column_name(s, i), value ? value : "");
      }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
};

}  // namespace account_test
