/*
 * Seeds four merchants, each with its products, keyed by sellerId, and answers three sellerService
 * calls for logged-in callers: a list filtered by city code and keyword and cut into pages, and
 * one merchant by id. Both answers build each row through seller(); the list passes the caller's
 * latitude and longitude to it, the details pass none.
 */
#include "DemoSellers.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DemoInvitationWorld.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// A merchant's address is held as the pages join it: province, city and district, then the sub-district ("street")
// and the address below it ("sellerAddress"), so that neither join repeats a part.
constexpr const char* kSellersSeed = R"({
  "sellers": [
    {"sellerId": "m-2001", "sellerName": "静园咖啡", "province": "北京市", "city": "北京市", "district": "朝阳区",
     "street": "建外街道", "sellerAddress": "建国路88号", "sellerScore": "88", "score": "86",
     "commentCount": "1", "latitude": "39.9087", "longitude": "116.4600", "minConsume": "50", "code": "110100",
     "landlineNumber": "010-65001234", "cellphone": "13900000001", "freeService": "免费WiFi", "businessHours": "09:00-22:00",
     "logoImages": [{"imageName": "seller_2001.jpg"}], "majorImages": [{"imageName": "seller_2001_hall.jpg"}],
     "produces": [{"id": "p-1", "sellerId": "m-2001", "productName": "手冲咖啡", "originalPrice": "48",
                   "presentPrice": "38", "productImageName": "p1.jpg", "comment": "单一产地", "sort": "1"},
                  {"id": "p-2", "sellerId": "m-2001", "productName": "芝士蛋糕", "originalPrice": "40",
                   "presentPrice": "32", "productImageName": "p2.jpg", "comment": "", "sort": "2"}]},
    {"sellerId": "m-2004", "sellerName": "书香茶社", "province": "北京市", "city": "北京市", "district": "海淀区",
     "street": "中关村街道", "sellerAddress": "中关村大街27号", "sellerScore": "76", "score": "0",
     "commentCount": "0", "latitude": "39.9833", "longitude": "116.3160", "minConsume": "80", "code": "110100",
     "landlineNumber": "010-62001234", "freeService": "茶点", "businessHours": "10:00-23:00",
     "logoImages": [{"imageName": "seller_2004.jpg"}], "majorImages": [],
     "produces": [{"id": "p-4", "sellerId": "m-2004", "productName": "龙井一壶", "originalPrice": "128",
                   "presentPrice": "98", "productImageName": "p4.jpg", "comment": "", "sort": "1"}]},
    {"sellerId": "m-2002", "sellerName": "山海小馆", "province": "上海市", "city": "上海市", "district": "徐汇区",
     "street": "湖南路街道", "sellerAddress": "衡山路12号", "sellerScore": "92", "score": "0",
     "commentCount": "0", "latitude": "31.2050", "longitude": "121.4400", "minConsume": "100", "code": "310100",
     "landlineNumber": "021-64001234", "freeService": "停车", "businessHours": "11:00-22:00",
     "logoImages": [{"imageName": "seller_2002.jpg"}], "majorImages": [],
     "produces": [{"id": "p-3", "sellerId": "m-2002", "productName": "双人套餐", "originalPrice": "198",
                   "presentPrice": "168", "productImageName": "p3.jpg", "comment": "本帮菜", "sort": "1"}]},
    {"sellerId": "m-2003", "sellerName": "海岸会议中心", "province": "广东省", "city": "深圳市", "district": "南山区",
     "street": "粤海街道", "sellerAddress": "科苑路8号", "sellerScore": "90", "score": "84",
     "commentCount": "5", "latitude": "22.5300", "longitude": "113.9500", "minConsume": "0", "code": "440300",
     "landlineNumber": "0755-86001234", "freeService": "投影", "businessHours": "08:00-21:00",
     "logoImages": [{"imageName": "seller_2003.jpg"}], "majorImages": [{"imageName": "seller_2003_room.jpg"}],
     "produces": [{"id": "p-5", "sellerId": "m-2003", "productName": "会议室半日", "originalPrice": "800",
                   "presentPrice": "600", "productImageName": "p5.jpg", "comment": "", "sort": "1"}]}
  ]
})";

// Takes its constructor from InvitationWorld and reads the store through world_; seedRecords,
// seller, page and the other helpers it calls come from its bases.
class Sellers : public InvitationWorld {
 public:
  using InvitationWorld::InvitationWorld;

  // Puts each entry of the seed's sellers array into the kind sellers, keyed by sellerId.
  void seed() override { seedRecords(kSellersSeed, {{"sellers", "sellerId"}}); }
  void addRoutes(ApiServer& api) override {
    // getSeller and getConferenceRoom share one handler, so a conference room is answered as the
    // merchant with the given sellerId, such as m-2003.
    route(api, "sellerService", "getSellerList", &Sellers::sellerList, kLoggedIn);
    route(api, "sellerService", "getSeller", &Sellers::sellerDetails, kLoggedIn);
    route(api, "sellerService", "getConferenceRoom", &Sellers::sellerDetails, kLoggedIn);
  }

 private:
  ApiReply sellerList(const Json& p) {
    std::vector<Json> found;
    for (auto& s : world_.records("sellers")) {
      // An empty code lists every city; otherwise only an exact match stays, so code 310100 keeps
      // m-2002 alone.
      if (!text(p, "code").empty() && s.value("code", "") != text(p, "code")) continue;
      // The keyword is sought in the name and the address joined with nothing between, so a
      // keyword that runs across the join, such as 咖啡建国 for m-2001, also matches.
      if (!contains(s.value("sellerName", "") + s.value("sellerAddress", ""), text(p, "keyword"))) continue;
      // The row is rebuilt from the id rather than taken from the stored record, with the call's
      // position passed along as text.
      found.push_back(seller(s.value("sellerId", ""), text(p, "latitude"), text(p, "longitude")));
    }
    // Paging defaults to 20 rows and page 1 when the call gives neither.
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply sellerDetails(const Json& p) {
    // No position is passed here, unlike in the list.
    Json s = seller(text(p, "sellerId"));
    // A result that is not an object means there is no seller with that id, and the call is
    // refused with SELLER_NOT_EXIST.
    return s.is_object() ? ApiReply::success(s) : refuse("SELLER_NOT_EXIST", "商家不存在");
  }
};

}  // namespace

// Registers the part with the server over the shared world.
void addSellerService(ApiServer& api, WorldStore& world) { addPart<Sellers>(api, world); }

}  // namespace demo
