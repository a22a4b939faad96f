#include "DemoShell.h"

#include <nlohmann/json.hpp>
#include <string>

#include "DemoPart.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Messages addressed to the seeded users; only their addressee and read flag matter to the count.
constexpr const char* kShellSeed = R"([
  {"messageId": "m-1", "toUserId": "u-1001", "isRead": "0", "type": "INVITE", "content": "周毅申请了你的邀约"},
  {"messageId": "m-2", "toUserId": "u-1001", "isRead": "0", "type": "SYSTEM", "content": "你的实名认证已通过"},
  {"messageId": "m-3", "toUserId": "u-1001", "isRead": "1", "type": "SYSTEM", "content": "欢迎来到邀约"},
  {"messageId": "m-4", "toUserId": "u-1002", "isRead": "0", "type": "SALON", "content": "你报名的沙龙明天开始"}
])";

class Shell : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void seed() override {
    if (world_.records("messages").empty()) {
      for (const auto& message : Json::parse(kShellSeed)) world_.put("messages", "messageId", message);
    }
  }
  void addRoutes(ApiServer& api) override {
    route(api, "messageService", "getMessageListCount", &Shell::unreadCount);
    route(api, "versionService", "getVersion", &Shell::version);
  }

 private:
  ApiReply unreadCount(const Json& p) {
    const std::string userId = text(p, "userId"), isRead = text(p, "isRead");
    int count = 0;
    for (const auto& message : world_.records("messages")) {
      if (message.value("toUserId", "") == userId && (isRead.empty() || message.value("isRead", "") == isRead)) {
        ++count;
      }
    }
    return ApiReply::success(std::to_string(count));
  }
  ApiReply version(const Json&) {
    auto versions = world_.records("version");
    return ApiReply::success(versions.empty() ? Json() : versions.back());
  }
};

}  // namespace

void addShellHandlers(ApiServer& api, WorldStore& world) { addPart<Shell>(api, world); }

}  // namespace demo
