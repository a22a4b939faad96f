/*
 * Seeds the demo world with one publisher's invitations, the applications to them and a thread of
 * questions under one of them, and adds no routes. The Publisher part's seed() loads
 * kPublisherSeed into the "invites", "applications" and "comments" kinds. u-1001 publishes both
 * invitations. Applications to the open one, i-3121, stand in the statuses audit, invalid and
 * cancel. The three-person i-3122 has one application accepted and one in audit. Replies c-15 and
 * c-16 hang under c-14 by parentId, which is why c-14 carries "count": "2" while every top-level
 * comment, with parentId i-3121, carries "0".
 */
#include "DemoPublisher.h"

#include <nlohmann/json.hpp>
#include <string>

#include "DemoPart.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// The comment ids do not follow the thread's order: c-18 is the earliest by "time" though its id
// sorts last, so a list ordered by time and one ordered by id differ. i-3121 names a single
// requirement, of type SEX, and a blank sellerId, while each application proposes its own site and
// times.
constexpr const char* kPublisherSeed = R"({
  "invites": [
    {"id": "i-3121", "userId": "u-1001", "type": "MakeFriends", "inviteTitie": "找个周末一起徒步", "status": "released",
     "pattern": "AA", "code": "110100", "sellerId": "", "inviteCount": "1", "startTime": "", "endTime": "",
     "requirements": [{"id": "r-9", "requirementId": "f076f3d1-bdda-4a2f-ab34-9256d6a7804b",
                       "requirementName": "男", "requirementType": "SEX"}]},
    {"id": "i-3122", "userId": "u-1001", "type": "FindTalent", "inviteTitie": "创业团队见面会", "status": "accepted",
     "pattern": "MyTreat", "code": "110100", "sellerId": "m-2004", "inviteCount": "3",
     "startTime": "2030-07-08 14:00:00", "endTime": "2030-07-08 17:00:00"}
  ],
  "applications": [
    {"id": "a-21", "inviteId": "i-3121", "publisher": "u-1001", "applicant": "u-1002", "inviteStatus": "audit",
     "comment": "周六上午可以，香山见", "startTime": "2030-07-05 08:00:00", "endTime": "2030-07-05 12:00:00",
     "site": "m-2001"},
    {"id": "a-22", "inviteId": "i-3121", "publisher": "u-1001", "applicant": "u-1003", "inviteStatus": "invalid",
     "comment": "我也想去", "startTime": "2030-07-06 08:00:00", "endTime": "2030-07-06 11:00:00", "site": ""},
    {"id": "a-23", "inviteId": "i-3121", "publisher": "u-1001", "applicant": "u-1004", "inviteStatus": "cancel",
     "comment": "临时有事", "startTime": "2030-07-05 09:00:00", "endTime": "2030-07-05 11:00:00",
     "site": "m-2004"},
    {"id": "a-24", "inviteId": "i-3122", "publisher": "u-1001", "applicant": "u-1002", "inviteStatus": "accepted",
     "comment": "准时到", "site": "m-2004"},
    {"id": "a-25", "inviteId": "i-3122", "publisher": "u-1001", "applicant": "u-1004", "inviteStatus": "audit",
     "comment": "带上我的作品集", "site": "m-2004"}
  ],
  "comments": [
    {"id": "c-18", "type": "INVITE", "parentId": "i-3121", "inviteId": "i-3121", "fromId": "u-1002", "toId": "0",
     "content": "路线难度大吗？", "time": "2024-05-20 09:00:00", "count": "0"},
    {"id": "c-11", "type": "INVITE", "parentId": "i-3121", "inviteId": "i-3121", "fromId": "u-1003", "toId": "0",
     "content": "可以带朋友吗？", "time": "2024-05-20 12:00:00", "count": "0"},
    {"id": "c-12", "type": "INVITE", "parentId": "i-3121", "inviteId": "i-3121", "fromId": "u-1004", "toId": "0",
     "content": "咖啡馆有停车位吗", "time": "2024-05-20 13:00:00", "count": "0"},
    {"id": "c-13", "type": "INVITE", "parentId": "i-3121", "inviteId": "i-3121", "fromId": "u-1002", "toId": "0",
     "content": "我可能晚到十分钟", "time": "2024-05-20 14:00:00", "count": "0"},
    {"id": "c-14", "type": "INVITE", "parentId": "i-3121", "inviteId": "i-3121", "fromId": "u-1003", "toId": "0",
     "content": "产品方向是什么？", "time": "2024-05-20 15:00:00", "count": "2"},
    {"id": "c-15", "type": "INVITE", "parentId": "c-14", "inviteId": "i-3121", "fromId": "u-1001", "toId": "u-1003",
     "content": "社交类的", "time": "2024-05-20 15:10:00", "count": "0"},
    {"id": "c-16", "type": "INVITE", "parentId": "c-14", "inviteId": "i-3121", "fromId": "u-1003", "toId": "u-1001",
     "content": "好的，到时细聊", "time": "2024-05-20 15:20:00", "count": "0"},
    {"id": "c-17", "type": "INVITE", "parentId": "i-3121", "inviteId": "i-3121", "fromId": "u-1004", "toId": "0",
     "content": "周末人多，建议早点到", "time": "2024-05-20 16:00:00", "count": "0"}
  ]
})";

class Publisher : public DemoPart {
 public:
  using DemoPart::DemoPart;

  // Each kind is paired with the member its records are keyed by; all three kinds here use "id",
  // unlike the places seed's sellers, keyed by "sellerId".
  void seed() override { seedRecords(kPublisherSeed, {{"invites", "id"}, {"applications", "id"}, {"comments", "id"}}); }
  // The part adds records and nothing else.
  void addRoutes(ApiServer&) override {}
};

}  // namespace

// Registers the Publisher part with the server and the world through addPart.
void addPublisherWorld(ApiServer& api, WorldStore& world) { addPart<Publisher>(api, world); }

}  // namespace demo
