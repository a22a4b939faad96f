#include "DemoHome.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DemoPart.h"
#include "DemoPeople.h"

namespace demo {

using Json = nlohmann::json;

namespace {

class Home : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void addRoutes(ApiServer& api) override {
    route(api, "userService", "searchUser", &Home::searchUser, kLoggedIn);
    route(api, "userService", "saveUserCityCode", &Home::saveUserCityCode, actsAs("userId"));
  }

 private:
  // Users whose nickname or name holds the keyword, or whose number it is whole, as the searcher may see them: a part
  // of a number finds nobody, so that no run of searches rebuilds one.
  ApiReply searchUser(const Json& p, const ApiRequest& request) {
    const std::string keyword = text(p, "keyword"), me = callerId(request);
    std::vector<Json> found;
    for (const auto& user : world_.records("users")) {
      if (!findable(user)) continue;
      const Json view = personFor(world_, user, me);
      if (personFound(user, view, keyword, {"nickName", "userName"})) found.push_back(rowOf(view));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // The city is kept on the user, where the city's lists could read it.
  ApiReply saveUserCityCode(const Json& p) {
    Json user = world_.find("users", "userId", text(p, "userId"));
    if (!user.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (text(p, "code").empty()) return refuse("PARAM_ERROR", "参数错误");
    user["code"] = text(p, "code");
    world_.put("users", "userId", user);
    return ok();
  }
};

}  // namespace

void addHomeHandlers(ApiServer& api, WorldStore& world) { addPart<Home>(api, world); }

}  // namespace demo
