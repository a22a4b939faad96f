// The demo server's pictures through the client's own services and uploads over HTTP: a user links to his records only
// a picture of his own (an upload nobody else linked first, or one his records already name), on every route that
// links one, and the caps on the kept uploads drop none that a record names.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "DemoPictures.h"
#include "DemoWire.h"
#include "KeptUploads.h"
#include "accounts/ITCertificationService.h"
#include "accounts/ITUserService.h"
#include "invitations/ITInvitationService.h"
#include "net/ITHttpImage.h"
#include "net/ITHttpUpLoader.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/Strings.h"
#include "profiles/ITMeService.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;

class DemoPictures : public testing_support::DemoServerTest {
 protected:
  // Uploads the bytes as the pages do: the reply, or the strings-table key of what the page tells of the failure.
  struct Upload {
    ITImageResp reply;
    std::string refusal;
  };
  Upload upload(const std::string& bytes) {
    const auto file = app.homePath() / "upload.jpg";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    Upload out;
    ITHttpUpLoader::uploadFileWithFilePath<ITImageResp>(
        file.string(), ITUrlManager::hostURL() + "/uploadImage.do?type=1", "",
        [&out](const plat::Error& error) { out.refusal = ITHttpUpLoader::failureTextKey(error); },
        [&out](ITImageResp reply) { out.reply = std::move(reply); });
    app.runUntilIdle();
    return out;
  }
  // The picture at its address as a page loads it (the user folder, or the certificates' one): its bytes, or "" when
  // the server serves none.
  static std::string served(const std::string& address) {
    plat::HttpRequest request;
    request.url = address;
    const plat::HttpResponse reply = plat::httpTransfer(request);
    return reply.status == 200 ? reply.body : "";
  }
  static std::string servedUserPicture(const std::string& name) {
    return served(ITHttpImage::getImageUrlByFileName(name, 2));
  }
  std::string portraitOf(const std::string& userId) {
    return server.world().find("users", "userId", userId).value("portrait", "");
  }
  // The profile editor's save with a portrait and a visiting card, the rest as the user's record has it.
  std::string saveProfile(const std::string& userId, const std::string& card, const std::string& portrait) {
    const Json u = server.world().find("users", "userId", userId);
    return ITUserService::updateEssentialInformationWithUserId(userId, u.value("userName", ""), u.value("sex", ""),
                                                               u.value("birthday", ""), u.value("nativePlace", ""),
                                                               u.value("occupation", ""), card, portrait, "", "")
        .code;
  }
};

// 陈冉 cannot make her portrait anything but a picture she uploaded: not 王嘉's upload, not a seeded picture of his,
// not any text. Her own is her portrait and is served; the first link made it hers, so 王嘉 cannot take it, even
// after she moved on to another.
TEST_F(DemoPictures, APortraitIsOnlyOnesOwnUpload) {
  logIn("13800138004");  // 王嘉
  const ITImageResp his = uploadPicture("\xff\xd8 王嘉");
  ASSERT_EQ(ITUserService::updateUserPortraitWithUserId("u-1004", his.imageId).code, "SUCCESS");

  logIn("13800138003");  // 陈冉, who has no portrait yet
  const ITImageResp hers = uploadPicture("\xff\xd8 陈冉");
  ASSERT_FALSE(hers.imageId.empty());
  std::string near = hers.imageId;
  near[0] = near[0] == '0' ? '1' : '0';
  const struct {
    const char* what;
    std::string imageId;
    const char* code;
  } refused[] = {
      {"another's upload", his.imageId, "NO_PERMISSION"},
      {"another's upload by its whole name", his.imageNewName, "NO_PERMISSION"},
      {"a seeded picture of another", "portrait_1004", "RECORD_NOT_EXIST"},
      {"a number and a code's purpose", "13800138002/RESETVERICODE", "RECORD_NOT_EXIST"},
      {"a path to her own", "../" + hers.imageNewName, "RECORD_NOT_EXIST"},
      {"a name one digit off her own", near, "RECORD_NOT_EXIST"},
      {"an outside address of another's", "http://127.0.0.1/files/user/" + his.imageNewName, "RECORD_NOT_EXIST"},
      {"nothing", "", "PARAM_ERROR"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ITUserService::updateUserPortraitWithUserId("u-1003", c.imageId).code, c.code);
    EXPECT_EQ(portraitOf("u-1003"), "");
  }
  // The profile editor's save takes another's picture neither as portrait nor as visiting card.
  for (const std::string& other : {his.imageNewName, std::string("portrait_1004.jpg")}) {
    SCOPED_TRACE(other);
    EXPECT_NE(saveProfile("u-1003", "", other), "SUCCESS");
    EXPECT_NE(saveProfile("u-1003", other, ""), "SUCCESS");
  }
  EXPECT_EQ(portraitOf("u-1003"), "");
  EXPECT_EQ(server.world().find("users", "userId", "u-1003").value("visitingCardId", ""), "");

  ASSERT_EQ(ITUserService::updateUserPortraitWithUserId("u-1003", hers.imageId).code, "SUCCESS");
  EXPECT_EQ(portraitOf("u-1003"), hers.imageNewName);
  EXPECT_EQ(servedUserPicture(portraitOf("u-1003")), "\xff\xd8 陈冉");
  // Saving the profile keeps the portrait she has.
  EXPECT_EQ(saveProfile("u-1003", "", hers.imageNewName), "SUCCESS");
  const ITImageResp next = uploadPicture("\xff\xd8 陈冉 again");
  ASSERT_EQ(ITUserService::updateUserPortraitWithUserId("u-1003", next.imageId).code, "SUCCESS");

  logIn("13800138004");
  for (const ITImageResp& taken : {hers, next}) {
    EXPECT_EQ(ITUserService::updateUserPortraitWithUserId("u-1004", taken.imageId).code, "NO_PERMISSION");
  }
  EXPECT_EQ(portraitOf("u-1004"), his.imageNewName);
  logIn("13800138003");
  ASSERT_EQ(ITUserService::updateUserPortraitWithUserId("u-1003", hers.imageId).code, "SUCCESS");
  EXPECT_EQ(portraitOf("u-1003"), hers.imageNewName);
}

// A new outside account's portrait is the picture its platform handed over, by its address, and never a picture of
// this server's.
TEST_F(DemoPictures, AnOutsideAccountsPortraitIsOnlyItsPlatformsAddress) {
  const ITImageResp upload = uploadPicture("\xff\xd8 someone's");
  const struct {
    std::string sent, kept;
  } cases[] = {{"http://q.example/icon/42.png", "http://q.example/icon/42.png"},
               {"portrait_1004.jpg", ""},
               {upload.imageNewName, ""},
               {"13800138002/RESETVERICODE", ""}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    ITUser outside;
    outside.userId = "outside-" + std::to_string(++n);
    outside.thirdPartyType = "qq";
    outside.nickName = "外来";
    outside.portrait = c.sent;
    const auto reply = ITUserService::thirdPartyLoginWithUser(outside);
    ASSERT_EQ(reply.code, "SUCCESS");
    EXPECT_EQ(portraitOf(reply.result.userId), c.kept);
  }
}

// Every route that links a picture to the caller's records refuses 王嘉's upload and changes nothing, and takes the
// caller's own: the album, the profile's portrait and visiting card, each certification, an invitation's photos as it
// is published and as it is edited.
TEST_F(DemoPictures, EveryRouteThatLinksAPictureTakesOnlyTheCallersOwn) {
  logIn("13800138004");
  const ITImageResp his = uploadPicture("\xff\xd8 王嘉");
  ASSERT_EQ(ITUserService::updateUserPortraitWithUserId("u-1004", his.imageId).code, "SUCCESS");

  logIn("13800138001");  // 林晓, whose real name is certified: she may publish
  const Json invite = server.world().find("invites", "id", "i-3101");  // hers
  const auto field = [&](const char* key) { return invite.value(key, ""); };
  const struct {
    const char* route;
    std::function<std::string(const std::string& picture)> link;
  } routes[] = {
      {"album", [](const std::string& p) { return ITMeService::saveImageCorrelationWithUserId("u-1001", p).code; }},
      {"real-name portrait",
       [](const std::string& p) {
         return ITCertificationService::saveRealNameAuthenticationWithUserId(
                    "u-1001", "林晓", "110101199703150022", "idf_1001", "idb_1001", "", "1997-03-15 00:00:00", "FEMALE",
                    "idh_1001", p + ".jpg")
             .code;
       }},
      {"identity card",
       [](const std::string& p) {
         return ITCertificationService::saveRealNameAuthenticationWithUserId("u-1001", "林晓", "110101199703150022", p,
                                                                             "idb_1001", "", "1997-03-15 00:00:00",
                                                                             "FEMALE", "idh_1001", "")
             .code;
       }},
      {"portrait", [&](const std::string& p) { return saveProfile("u-1001", "", p + ".jpg"); }},
      {"visiting card", [&](const std::string& p) { return saveProfile("u-1001", p + ".jpg", portraitOf("u-1001")); }},
      {"estate",
       [](const std::string& p) {
         return ITCertificationService::saveRealEstateAuthenticationWithUserId("u-1001", "林晓",
                                                                               "京(2021)朝阳区不动产权第0012345号", p)
             .code;
       }},
      {"car",
       [](const std::string& p) {
         return ITCertificationService::saveRealCarAuthenticationWithUserId("u-1001", "京A12345", "driving_1001",
                                                                            "LSVAB4187E2123456", p)
             .code;
       }},
      {"education",
       [](const std::string& p) {
         return ITCertificationService::saveRealEducationAuthenticationWithUserId("u-1001", "本科",
                                                                                  "103351201905001234", p)
             .code;
       }},
      {"publication",
       [](const std::string& p) {
         return ITInvitationService::publishInviteWithUserId("FindProject", "周末聊产品", "2030-08-01 15:00:00",
                                                             "2030-08-01 17:00:00", "released", "AA", "m-2001", "",
                                                             "110100", "3", "photo_1001_1;" + p, "", "false", "")
             .code;
       }},
      {"edited invitation",
       [&](const std::string& p) {
         return ITInvitationService::editInviteInfoWithId("i-3101", field("type"), field("inviteTitie"),
                                                          field("startTime"), field("endTime"), field("status"),
                                                          field("pattern"), field("sellerId"), "", field("code"),
                                                          field("inviteCount"), p, "")
             .code;
       }},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.route);
    const Json before = server.world().snapshot();
    EXPECT_EQ(r.link(his.imageId), "NO_PERMISSION");
    EXPECT_EQ(r.link("portrait_1004"), "RECORD_NOT_EXIST");
    EXPECT_EQ(server.world().snapshot(), before);
    const ITImageResp own = uploadPicture(std::string("\xff\xd8 ") + r.route);
    EXPECT_EQ(r.link(own.imageId), "SUCCESS");
  }
}

// 300 uploads by a caller with no login, one every ten seconds, leave 陈冉's portrait and certificate pictures served:
// the caps drop the oldest uploads that nothing names once their grace is over, such as one she never linked.
TEST_F(DemoPictures, AnonymousUploadsLeaveThePicturesRecordsNameServed) {
  demo::ShiftedClock clock;
  logIn("13800138003");
  const ITImageResp portrait = uploadPicture("\xff\xd8 portrait");
  const ITImageResp front = uploadPicture("\xff\xd8 front", "/uploadIdcardImage.do?type=1");
  const ITImageResp back = uploadPicture("\xff\xd8 back", "/uploadIdcardImage.do?type=1");
  const ITImageResp held = uploadPicture("\xff\xd8 held", "/uploadIdcardImage.do?type=1");
  const ITImageResp unlinked = uploadPicture("\xff\xd8 unlinked");
  ASSERT_EQ(ITUserService::updateUserPortraitWithUserId("u-1003", portrait.imageId).code, "SUCCESS");
  ASSERT_EQ(ITCertificationService::saveRealNameAuthenticationWithUserId(
                "u-1003", "陈冉", "110101199003076516", front.imageId, back.imageId, "", "1990-03-07 00:00:00", "MALE",
                held.imageId, "")
                .code,
            "SUCCESS");

  // The uploader sends no token: these come from nobody.
  ITImageResp last;
  for (int i = 0; i < 300; ++i) {
    clock.pass(10);
    last = uploadPicture("\xff\xd8 anonymous " + std::to_string(i));
    ASSERT_FALSE(last.imageId.empty()) << i;
  }

  EXPECT_EQ(servedUserPicture(portraitOf("u-1003")), "\xff\xd8 portrait");
  const auto certified = ITCertificationService::getRealNameAuthenticationWithuserId("u-1003").result;
  EXPECT_EQ(served(ITHttpImage::getCertificateUrlByFileName(certified.photoFront, 2)), "\xff\xd8 front");
  EXPECT_EQ(served(ITHttpImage::getCertificateUrlByFileName(certified.photoNegative, 2)), "\xff\xd8 back");
  EXPECT_EQ(served(ITHttpImage::getCertificateUrlByFileName(certified.holdIdcard, 2)), "\xff\xd8 held");
  EXPECT_EQ(servedUserPicture(unlinked.imageNewName), "");
  EXPECT_EQ(servedUserPicture(last.imageNewName), "\xff\xd8 anonymous 299");
}

// 林晓 names her whole share of the kept uploads (a full album and the photos of forty invitations): her next new
// picture is refused with words that say why, while 周毅's upload is kept, becomes his portrait and is served, and a
// save of hers that keeps what it had still goes through.
TEST_F(DemoPictures, OneUsersWholeShareKeepsNoOneElsesPicturesOut) {
  logIn("13800138001");
  size_t named = 0;
  for (size_t album =
           server.world().count("userPhotos", [](const Json& r) { return r.value("userId", "") == "u-1001"; });
       album < 100; ++album, ++named) {
    const ITImageResp photo = uploadPicture("\xff\xd8 album " + std::to_string(album));
    ASSERT_EQ(ITMeService::saveImageCorrelationWithUserId("u-1001", photo.imageId).code, "SUCCESS") << album;
  }
  // An invitation a day from 2030-01-01, with as many photos as it takes, four at most.
  const auto publish = [](int day, const std::string& photos) {
    char start[32], end[32];
    std::snprintf(start, sizeof start, "2030-%02d-%02d 15:00:00", 1 + day / 28, 1 + day % 28);
    std::snprintf(end, sizeof end, "2030-%02d-%02d 17:00:00", 1 + day / 28, 1 + day % 28);
    return ITInvitationService::publishInviteWithUserId("FindProject", "周末聊产品" + std::to_string(day), start, end,
                                                        "released", "AA", "m-2001", "", "110100", "3", photos, "",
                                                        "false", "")
        .code;
  };
  for (int day = 0; named < demo::kMostOwnedUploads; ++day) {
    std::string photos;
    for (int i = 0; i < 4 && named < demo::kMostOwnedUploads; ++i, ++named) {
      if (!photos.empty()) photos += ';';
      photos += uploadPicture("\xff\xd8 invitation photo").imageId;
    }
    ASSERT_EQ(publish(day, photos), "SUCCESS") << day;
  }

  const ITImageResp oneMore = uploadPicture("\xff\xd8 one more");
  ASSERT_FALSE(oneMore.imageId.empty()) << "an upload is anyone's until a save links it";
  const auto refused = ITMeService::saveImageCorrelationWithUserId("u-1001", oneMore.imageId);
  EXPECT_EQ(refused.code, demo::kOwnPicturesFull);
  EXPECT_NE(plat::localized(refused.code), refused.code) << "the page says why";
  EXPECT_NE(publish(99, oneMore.imageId), "SUCCESS");
  const Json hers = server.world().find("users", "userId", "u-1001");
  EXPECT_EQ(saveProfile("u-1001", hers.value("visitingCardId", ""), hers.value("portrait", "")), "SUCCESS");

  logIn("13800138002");  // 周毅
  const ITImageResp his = uploadPicture("\xff\xd8 周毅");
  ASSERT_FALSE(his.imageId.empty());
  ASSERT_EQ(ITUserService::updateUserPortraitWithUserId("u-1002", his.imageId).code, "SUCCESS");
  EXPECT_EQ(servedUserPicture(portraitOf("u-1002")), "\xff\xd8 周毅");
}

// The publish wizard uploads its photos at its first step and links them at publishing. A caller with no login who
// fills the room of unlinked uploads meanwhile is refused (the page says what the refusal means) rather than let drop
// them; 林晓 publishes with both, and they are served. Once their grace is over, uploads nobody linked make room again.
TEST_F(DemoPictures, TheWizardsUnlinkedUploadsOutlastAFloodWithinTheirGrace) {
  demo::ShiftedClock clock;
  logIn("13800138001");
  const ITImageResp first = uploadPicture("\xff\xd8 wizard 1"), second = uploadPicture("\xff\xd8 wizard 2");
  ASSERT_FALSE(first.imageId.empty() || second.imageId.empty());

  size_t kept = 0;
  std::string refusal;
  for (size_t i = 0; i < demo::kMostKeptUploads + 10 && refusal.empty(); ++i) {
    clock.pass(2);
    const Upload flood = upload("\xff\xd8 flood " + std::to_string(i));
    refusal = flood.refusal;
    if (refusal.empty()) ++kept;
  }
  EXPECT_EQ(kept, demo::kMostKeptUploads - 2);
  EXPECT_EQ(refusal, "UPLOADS_FULL");
  EXPECT_NE(plat::localized(refusal), refusal) << "the page says what the refusal means";

  clock.pass(demo::kUploadGraceSeconds - 2 * static_cast<long long>(demo::kMostKeptUploads) - 60);
  ASSERT_EQ(ITInvitationService::publishInviteWithUserId(
                "FindProject", "周末聊产品", "2030-08-01 15:00:00", "2030-08-01 17:00:00", "released", "AA", "m-2001",
                "", "110100", "3", first.imageId + ";" + second.imageId, "", "false", "")
                .code,
            "SUCCESS");
  EXPECT_EQ(servedUserPicture(first.imageNewName), "\xff\xd8 wizard 1");
  EXPECT_EQ(servedUserPicture(second.imageNewName), "\xff\xd8 wizard 2");

  // Named now, they left the room they shared: two more uploads fit, then none until the flood's grace is over.
  EXPECT_TRUE(upload("\xff\xd8 after 1").refusal.empty());
  EXPECT_TRUE(upload("\xff\xd8 after 2").refusal.empty());
  EXPECT_EQ(upload("\xff\xd8 after 3").refusal, "UPLOADS_FULL");
  clock.pass(120);
  const Upload later = upload("\xff\xd8 later");
  EXPECT_TRUE(later.refusal.empty());
  EXPECT_EQ(servedUserPicture(later.reply.imageNewName), "\xff\xd8 later");
  EXPECT_EQ(servedUserPicture(first.imageNewName), "\xff\xd8 wizard 1");
}

}  // namespace
