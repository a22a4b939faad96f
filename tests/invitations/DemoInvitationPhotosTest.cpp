// The photos an invitation is published with, through the client's own services against the demo server: every reply
// a page draws them from carries them as picture records, in the order they were sent, each served at the address
// the page loads; an edit that sends back the ids it read keeps them, one that leaves a photo out drops that one
// alone; and a photo anyone can now read of stays its publisher's.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounts/ITUserService.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "home/ITHomeSearchService.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteMessageService.h"
#include "net/ITHttpImage.h"
#include "net/ITImage.h"
#include "platform/foundation/HttpTransfer.h"
#include "support/DemoServerTest.h"

namespace {

using Details = ITkeepanappointmentDetailsService;
using Invitations = ITInvitationService;

constexpr const char* kLinXiao = "13800138001";  // u-1001, whose real name is certified: she publishes
constexpr const char* kWangJia = "13800138004";  // u-1004, who finds and applies to it
constexpr const char* kTheme = "带两张照片的茶会";
constexpr const char* kStart = "2030-08-01 15:00:00";
constexpr const char* kEnd = "2030-08-01 17:00:00";

class DemoInvitationPhotosTest : public testing_support::DemoServerTest {
 protected:
  // The picture at the address a page loads it from (size kind 1 for the rows and strips, 5 for the photo browser):
  // its bytes, or "" when the server serves none.
  static std::string served(const std::string& name, int sizeKind) {
    plat::HttpRequest request;
    request.url = ITHttpImage::getImageUrlByFileName(name, sizeKind);
    const plat::HttpResponse reply = plat::httpTransfer(request);
    return reply.status == 200 ? reply.body : "";
  }
  // 林晓's invitation as the wizard publishes it, with the photo ids joined as it joins them; its id.
  std::string publish(const std::string& imageIds) {
    const auto reply = Invitations::publishInviteWithUserId("MakeFriends", kTheme, kStart, kEnd, "released", "AA",
                                                            "m-2001", "", "110100", "3", imageIds, "", "false", "");
    EXPECT_EQ(reply.code, "SUCCESS") << reply.msg;
    return reply.result;
  }
  // The edit the wizard sends for that invitation: the theme and the photo ids it keeps, the rest unchanged.
  static std::string edit(const std::string& inviteId, const std::string& theme, const std::string& imageIds) {
    return Invitations::editInviteInfoWithId(inviteId, "MakeFriends", theme, kStart, kEnd, "released", "AA", "m-2001",
                                             "", "110100", "3", imageIds, "")
        .code;
  }
  // The photos of the publisher's page (the edit prefills from the same record).
  static std::vector<ITImage> publisherPagePhotos(const std::string& inviteId) {
    const auto reply = Details::InviteDetailsWithinviteId(inviteId);
    EXPECT_TRUE(reply.isSuccessed()) << reply.msg;
    return reply.result.inviteImages;
  }
  static std::vector<std::string> idsOf(const std::vector<ITImage>& photos) {
    std::vector<std::string> ids;
    for (const auto& photo : photos) ids.push_back(photo.imageId);
    return ids;
  }
  static std::string joined(const std::vector<ITImage>& photos) {
    std::string ids;
    for (const auto& photo : photos) ids += (ids.empty() ? "" : ";") + photo.imageId;
    return ids;
  }
};

// The invitation's photos in the record of the row or page, found by the invitation's id: what each reply gave.
template <typename Record>
std::vector<ITImage> photosOfRow(const std::vector<Record>& rows, const std::string& inviteId,
                                 std::string Record::*id) {
  for (const auto& row : rows) {
    if (row.*id == inviteId) return row.inviteImages;
  }
  ADD_FAILURE() << "no row of " << inviteId;
  return {};
}

// 林晓 publishes with two photos; her own page and row (and so the edit's prefill), and 王嘉's attendable list, search
// row, appointment details and, once he applied, his 我的赴约 row, each carry the two photos as picture records in the
// order sent, whose names are the uploads' and are served at the addresses the strips and the browser load.
TEST_F(DemoInvitationPhotosTest, APublicationsPhotosComeBackInEveryReplyThatCarriesThem) {
  logIn(kLinXiao);
  const ITImageResp first = uploadPicture("\xff\xd8 first");
  const ITImageResp second = uploadPicture("\xff\xd8 second");
  ASSERT_FALSE(first.imageId.empty());
  ASSERT_FALSE(second.imageId.empty());
  const std::string id = publish(first.imageId + ";" + second.imageId);
  ASSERT_FALSE(id.empty());

  struct Case {
    const char* reply;
    const char* phone;
    std::function<std::vector<ITImage>()> photos;
  };
  const Case cases[] = {
      {"getInviteInfo", kLinXiao, [&] { return publisherPagePhotos(id); }},
      {"getMyInviteInfo", kLinXiao,
       [&] {
         return photosOfRow(Invitations::getMyInviteInfoWithUserId("u-1001", kTheme, 20, 1).result.list, id,
                            &ITMyInviteInfo::inviteID);
       }},
      {"getNewestPublish", kWangJia,
       [&] {
         const auto reply = Details::keepanappointmentListWithLatitude(
             "39.9087", "116.4600", kTheme, "", "", 20, 1, "110100", "getNewestPublish", "u-1004", "", "", "", "");
         return photosOfRow(reply.result.list, id, &ITkeepanappointment::detailsResultid);
       }},
      {"searchInvite", kWangJia,
       [&] {
         return photosOfRow(
             ITHomeSearchService::inviteListWithkeyword(kTheme, 20, 1, "39.9087", "116.4600").result.list, id,
             &ITMyInviteInfo::inviteID);
       }},
      {"getKeepAnAppointmentInfo", kWangJia,
       [&] { return Details::keepanappointmentDetailsWithinviteId(id, "u-1004").result.inviteImages; }},
      {"getMyKeepAnAppointment", kWangJia,
       [&] {
         EXPECT_EQ(ITInviteMessageService::saveMessageWithinviteId(id, "我也想来", "", "", "").code, "SUCCESS");
         return photosOfRow(Invitations::getMyKeepAnAppointmentWithUserId("u-1004", kTheme, 20, 1).result.list, id,
                            &ITMyInviteInfo::inviteID);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    logIn(c.phone);
    const std::vector<ITImage> photos = c.photos();
    ASSERT_EQ(idsOf(photos), (std::vector<std::string>{first.imageId, second.imageId}));
    EXPECT_EQ(photos[0].imageName, first.imageNewName);
    EXPECT_EQ(photos[1].imageName, second.imageNewName);
    for (const auto& photo : photos) EXPECT_EQ(photo.parentId, id);
  }
  EXPECT_EQ(served(first.imageNewName, 1), "\xff\xd8 first");
  EXPECT_EQ(served(second.imageNewName, 5), "\xff\xd8 second");
}

// An edit of the theme that sends back the ids its prefill read keeps both photos; one that leaves the first out
// drops it alone. Readable by anyone, the photos stay 林晓's: 王嘉 can link neither to his own records, the one she
// dropped included, and cannot edit her invitation's photos away.
TEST_F(DemoInvitationPhotosTest, AnEditKeepsThePhotosItSendsBackAndDropsOnlyARemovedOne) {
  logIn(kLinXiao);
  const ITImageResp first = uploadPicture("\xff\xd8 first");
  const ITImageResp second = uploadPicture("\xff\xd8 second");
  const std::string id = publish(first.imageId + ";" + second.imageId);
  ASSERT_FALSE(id.empty());

  const std::vector<ITImage> prefilled = publisherPagePhotos(id);
  ASSERT_EQ(edit(id, "换个主题的茶会", joined(prefilled)), "SUCCESS");
  const auto edited = Details::InviteDetailsWithinviteId(id).result;
  EXPECT_EQ(edited.inviteTitie, "换个主题的茶会");
  EXPECT_EQ(idsOf(edited.inviteImages), (std::vector<std::string>{first.imageId, second.imageId}));

  ASSERT_EQ(edit(id, "换个主题的茶会", prefilled[1].imageId), "SUCCESS");
  EXPECT_EQ(idsOf(publisherPagePhotos(id)), std::vector<std::string>{second.imageId});
  EXPECT_EQ(served(second.imageNewName, 1), "\xff\xd8 second");

  logIn(kWangJia);
  EXPECT_EQ(edit(id, "换个主题的茶会", ""), "NO_PERMISSION");
  for (const auto* photo : {&first, &second}) {
    EXPECT_EQ(ITUserService::updateUserPortraitWithUserId("u-1004", photo->imageId).code, "NO_PERMISSION");
  }
  logIn(kLinXiao);
  EXPECT_EQ(idsOf(publisherPagePhotos(id)), std::vector<std::string>{second.imageId});
}

}  // namespace
