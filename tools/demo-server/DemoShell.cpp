#include "DemoShell.h"

#include <nlohmann/json.hpp>
#include <string>

#include "ApiServer.h"
#include "WorldStore.h"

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

std::string text(const Json& params, const char* key) {
  if (!params.is_object() || !params.contains(key)) return "";
  const Json& value = params[key];
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

void addShellHandlers(ApiServer& api, WorldStore& world) {
  if (world.records("messages").empty()) {
    for (const auto& message : Json::parse(kShellSeed)) world.put("messages", "messageId", message);
  }
  api.on("messageService", "getMessageListCount", [&world](const ApiRequest& request) {
    const Json& params = request.params();
    std::string userId = text(params, "userId");
    std::string isRead = text(params, "isRead");
    int count = 0;
    for (const auto& message : world.records("messages")) {
      if (message.value("toUserId", "") == userId && (isRead.empty() || message.value("isRead", "") == isRead)) {
        ++count;
      }
    }
    return ApiReply::success(std::to_string(count));
  });
}

}  // namespace demo
