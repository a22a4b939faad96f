#include "DemoPlaces.h"

#include <nlohmann/json.hpp>
#include <string>

#include "DemoPart.h"
#include "DemoPeople.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Shenzhen: the conference centre's evaluations (its score and count are the merchant's own), a tea house beside
// it, and an invitation open near them, so the nearby map, the merchant page, its evaluations and the picker have
// something to show. The evaluations come from the two meetings 王嘉 held there: with 周毅 first, then with 林晓 and
// 周毅 again (林晓's one meeting with 王嘉, as her follow of him counts it).
constexpr const char* kPlacesSeed = R"({
  "sellers": [
    {"sellerId": "m-2005", "sellerName": "湾畔茶室", "province": "广东省", "city": "深圳市", "district": "南山区",
     "street": "粤海街道", "sellerAddress": "海德三道18号", "sellerScore": "82", "score": "0",
     "commentCount": "0", "latitude": "22.5180", "longitude": "113.9420", "minConsume": "60", "code": "440300",
     "landlineNumber": "0755-86005678", "freeService": "免费WiFi", "businessHours": "10:00-22:00",
     "logoImages": [{"imageName": "seller_2005.jpg"}], "majorImages": [],
     "produces": [{"id": "p-6", "sellerId": "m-2005", "productName": "凤凰单丛", "originalPrice": "88",
                   "presentPrice": "68", "productImageName": "p6.jpg", "comment": "", "sort": "1"},
                  {"id": "p-7", "sellerId": "m-2005", "productName": "茶点拼盘", "originalPrice": "58",
                   "presentPrice": "", "productImageName": "p7.jpg", "comment": "", "sort": "2"}]}
  ],
  "invites": [
    {"id": "i-3120", "userId": "u-1002", "type": "MakeFriends", "inviteTitie": "海边散步聊创业", "status": "released",
     "pattern": "AA", "code": "440300", "sellerId": "m-2005", "inviteCount": "1",
     "startTime": "", "endTime": "", "requirements": []},
    {"id": "i-3123", "userId": "u-1004", "type": "FindFund", "inviteTitie": "智能硬件项目交流", "status": "achieve",
     "pattern": "MyTreat", "code": "440300", "sellerId": "m-2003", "inviteCount": "1",
     "startTime": "2024-05-14 14:00:00", "endTime": "2024-05-14 16:00:00"},
    {"id": "i-3124", "userId": "u-1004", "type": "MakeFriends", "inviteTitie": "创业者下午茶", "status": "achieve",
     "pattern": "AA", "code": "440300", "sellerId": "m-2003", "inviteCount": "2",
     "startTime": "2024-05-28 14:00:00", "endTime": "2024-05-28 17:00:00"}
  ],
  "applications": [
    {"id": "a-26", "inviteId": "i-3123", "publisher": "u-1004", "applicant": "u-1002", "inviteStatus": "achieve",
     "comment": "", "site": "m-2003"},
    {"id": "a-27", "inviteId": "i-3124", "publisher": "u-1004", "applicant": "u-1001", "inviteStatus": "achieve",
     "comment": "", "site": "m-2003"},
    {"id": "a-28", "inviteId": "i-3124", "publisher": "u-1004", "applicant": "u-1002", "inviteStatus": "achieve",
     "comment": "", "site": "m-2003"}
  ],
  "comments": [
    {"id": "c-31", "type": "SITE", "parentId": "m-2003", "inviteId": "i-3123", "fromId": "u-1002", "toId": "",
     "content": "投影清楚，位置好找", "serviceScore": "80", "environmentScore": "80", "trafficScore": "100",
     "score": "86.67", "time": "2024-05-15 18:00:00"},
    {"id": "c-32", "type": "SITE", "parentId": "m-2003", "inviteId": "i-3123", "fromId": "u-1004", "toId": "",
     "content": "会议室安静，茶水及时", "serviceScore": "100", "environmentScore": "80", "trafficScore": "80",
     "score": "86.67", "time": "2024-05-16 18:00:00"},
    {"id": "c-33", "type": "SITE", "parentId": "m-2003", "inviteId": "i-3124", "fromId": "u-1001", "toId": "",
     "content": "停车稍难", "serviceScore": "80", "environmentScore": "80", "trafficScore": "60",
     "score": "73.33", "time": "2024-06-03 18:00:00"},
    {"id": "c-34", "type": "SITE", "parentId": "m-2003", "inviteId": "i-3124", "fromId": "u-1004", "toId": "",
     "content": "服务周到", "serviceScore": "100", "environmentScore": "100", "trafficScore": "80",
     "score": "93.33", "time": "2024-06-04 18:00:00"},
    {"id": "c-35", "type": "SITE", "parentId": "m-2003", "inviteId": "i-3124", "fromId": "u-1002", "toId": "",
     "content": "第二次来，依旧满意", "serviceScore": "80", "environmentScore": "80", "trafficScore": "80",
     "score": "80", "time": "2024-06-05 18:00:00"}
  ]
})";

class Places : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void seed() override {
    seedRecords(kPlacesSeed, {{"sellers", "sellerId"}, {"invites", "id"}, {"applications", "id"}, {"comments", "id"}});
  }
  void addRoutes(ApiServer& api) override {
    route(api, "userService", "changeUserPlace", &Places::changeUserPlace, actsAs("userId"));
  }

 private:
  // The user's place is kept on the user, where the people lists measure their distances from it: only its square of
  // the grid, which is all they ever tell of it.
  ApiReply changeUserPlace(const Json& p) {
    Json user = world_.find("users", "userId", text(p, "userId"));
    if (!user.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    const auto square = gridCentre(text(p, "latitude"), text(p, "longitude"));
    if (!square) return refuse("PARAM_ERROR", "参数错误");
    user["latitude"] = square->latitude;
    user["longitude"] = square->longitude;
    world_.put("users", "userId", user);
    return ok();
  }
};

}  // namespace

void addPlaceHandlers(ApiServer& api, WorldStore& world) { addPart<Places>(api, world); }

}  // namespace demo
