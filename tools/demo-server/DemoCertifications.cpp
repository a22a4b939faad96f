/*
 * Seeds certification records keyed by userId and seller accounts keyed by cellphone, then routes
 * the certification saves and reads to one Certifications part. Each save first checks through
 * refusePictures that its pictures are uploads the user owns, then builds its record and passes it
 * to saveCertification. saveCertification rewrites the user's whole certification record with that
 * kind set back to review. Picture members are stored as file names from pictureName, and
 * getRealNameAuthentication recovers their ids by cutting at the first dot. Reads give the owner
 * the full records and any other caller only each kind's review state. The upload store is taken
 * in addRoutes, so the handlers depend on routing having happened first.
 */
#include "DemoCertifications.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DemoPart.h"
#include "DemoPictures.h"

namespace demo {

using Json = nlohmann::json;

namespace {

constexpr const char* kCertificationsSeed = R"({
  "certifications": [
    {"userId": "u-1001",
     "realNameAuthentication": {"id": "rn-1", "userId": "u-1001", "userName": "林晓", "idCard": "110101199703150022",
       "referee": "", "photoFront": "idf_1001.jpg", "photoNegative": "idb_1001.jpg", "holdIdcard": "idh_1001.jpg",
       "birthday": "1997-03-15 00:00:00", "sex": "FEMALE", "isAuditing": "pass"},
     "realEducationAuthentication": {"id": "ce-1", "userId": "u-1001", "highestEducation": "本科",
       "educationNumber": "103351201905001234", "images": [{"id": "im-1", "imageName": "edu_1001.jpg"}],
       "imagesIds": "edu_1001", "isAuditing": "pass"},
     "realEstateAuthentication": {"id": "cs-1", "userId": "u-1001", "userName": "林晓", "estateId": "京(2021)朝阳区不动产权第0012345号",
       "images": [{"id": "im-2", "imageName": "estate_1001.jpg"}], "imagesIds": "estate_1001", "isAuditing": "pass"},
     "realCarAuthentication": {"id": "cc-1", "userId": "u-1001", "drivingLicense": "京A12345",
       "drivingImage": "driving_1001.jpg", "vehicleLicense": "LSVAB4187E2123456", "vehicleImage": "vehicle_1001.jpg",
       "isAuditing": "notPass"}},
    {"userId": "u-1002",
     "realNameAuthentication": {"id": "rn-2", "userId": "u-1002", "userName": "周毅", "idCard": "320102199308020031",
       "referee": "13800138001", "photoFront": "idf_1002.jpg", "photoNegative": "idb_1002.jpg",
       "holdIdcard": "idh_1002.jpg", "birthday": "1993-08-02 00:00:00", "sex": "MALE", "isAuditing": "audit"},
     "realCarAuthentication": {"id": "cc-2", "userId": "u-1002", "drivingLicense": "京B67890",
       "drivingImage": "driving_1002.jpg", "vehicleLicense": "LFV2A21K7A3012345", "vehicleImage": "vehicle_1002.jpg",
       "isAuditing": "pass"}},
    {"userId": "u-1004",
     "realNameAuthentication": {"id": "rn-4", "userId": "u-1004", "userName": "王嘉", "idCard": "440304198811110015",
       "referee": "", "photoFront": "idf_1004.jpg", "photoNegative": "idb_1004.jpg", "holdIdcard": "idh_1004.jpg",
       "birthday": "1988-11-11 00:00:00", "sex": "MALE", "isAuditing": "pass"}}
  ],
  "sellerAccounts": [{"cellphone": "13800138004", "merchantId": "m-2001"}]
})";

class Certifications : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void seed() override {
    seedRecords(kCertificationsSeed, {{"certifications", "userId"}, {"sellerAccounts", "cellphone"}});
  }
  void addRoutes(ApiServer& api) override;

 private:
  Json user(const std::string& userId) { return world_.find("users", "userId", userId); }

  // A user with no stored record gets an object holding only userId, so a save can add its kind
  // and put it back; nothing is written by this read.
  Json certificationsOf(const std::string& userId) {
    Json c = world_.find("certifications", "userId", userId);
    return c.is_object() ? c : Json{{"userId", userId}};
  }
  // Refuses an unknown user before anything is written. The kind's earlier id is kept, so a
  // resubmission replaces the record in place while a first save takes a new prefixed id. Whatever
  // the request sent, isAuditing becomes "audit", and the other kinds in the record stay as they
  // were.
  ApiReply saveCertification(const Json& p, const char* kind, const char* prefix, Json record) {
    std::string userId = text(p, "userId");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    Json all = certificationsOf(userId);
    Json old = all.value(kind, Json::object());
    record["id"] = old.value("id", newId(prefix));
    record["userId"] = userId;
    record["isAuditing"] = "audit";
    all[kind] = record;
    world_.put("certifications", "userId", all);
    return ok();
  }
  // A save names a picture by the id its upload answered; a record keeps, and is read with, the name of its file, the
  // id and ".jpg" (pictureName), under which the pages link it. Each must be the user's own.
  std::optional<ApiReply> refusePictures(const Json& p, std::initializer_list<const char*> keys) {
    std::vector<std::string> pictures;
    for (const char* key : keys) pictures.push_back(text(p, key));
    // Every key is passed, including ones the request left out, so a single check covers all the
    // pictures a save names.
    return refuseForeignPictures(world_, *kept_, text(p, "userId"), pictures);
  }
  static Json imageOf(const Json& p) {
    std::string id = text(p, "imageId");
    // Without an image id the record gets an empty images array and empty imagesIds; since saves
    // replace the whole kind, a resave without a picture drops the earlier one.
    if (id.empty()) return {{"images", Json::array()}, {"imagesIds", ""}};
    // An entry as the seeds and the schema have it: its id and the name of its file.
    return {{"images", Json::array({{{"id", id}, {"imageName", pictureName(id)}}})}, {"imagesIds", id}};
  }
  static constexpr const char* kPictureMembers[] = {"photoFront", "photoNegative", "holdIdcard", "drivingImage",
                                                    "vehicleImage"};
  // Turns each picture id present into its file name before saving; members absent from the record
  // are not added.
  static Json withPictureNames(Json record) {
    for (const char* key : kPictureMembers) {
      if (record.contains(key)) record[key] = pictureName(record[key].get<std::string>());
    }
    return record;
  }
  // The kinds of certification a user may hold, each a record of its own.
  static constexpr const char* kKinds[] = {"realNameAuthentication", "realEducationAuthentication",
                                           "realEstateAuthentication", "realCarAuthentication"};
  // The owner reads his whole records. Another reader reads the review state of each alone, which is all his badges
  // show: never a number (identity, plate, vehicle, deed, diploma), a name, a referrer or a picture.
  ApiReply getAuthenticationAll(const Json& p, const ApiRequest& request) {
    const std::string owner = text(p, "userId");
    Json all = certificationsOf(owner);
    // userId is the lookup key, not a kind, so it is dropped before the record is copied or
    // returned.
    all.erase("userId");
    if (callerId(request) != owner) {
      Json states = Json::object();
      // A kind the user never submitted is simply absent from what another reader gets.
      for (const char* kind : kKinds) {
        if (all.contains(kind) && all[kind].is_object())
          states[kind] = {{"isAuditing", all[kind].value("isAuditing", "")}};
      }
      all = std::move(states);
    }
    // Both the owner's and another reader's answer carry an empty "list".
    all["list"] = Json::array();
    return ApiReply::success(all);
  }
  ApiReply saveRealNameAuthentication(const Json& p, const ApiRequest&) {
    // The portrait is checked with the other pictures even though it is not kept in the
    // certification; it is stored on the user below.
    if (auto refused = refusePictures(p, {"photoFront", "photoNegative", "holdIdcard", "portrait"})) return *refused;
    Json record = Json::object();
    for (const char* key :
         {"userName", "idCard", "photoFront", "photoNegative", "referee", "birthday", "sex", "holdIdcard"}) {
      record[key] = text(p, key);
    }
    // The certification is saved before the user is touched; for an unknown user both steps do
    // nothing and the refusal is returned.
    ApiReply reply = saveCertification(p, "realNameAuthentication", "rn", withPictureNames(record));
    if (Json u = user(text(p, "userId")); u.is_object()) {
      // Mirrors the review state on the user, where validatePublishInvite reads it: publishing
      // answers "false" until this becomes "pass".
      u["realNameStatus"] = "audit";
      const std::string portrait = pictureName(text(p, "portrait"));
      // The user's portrait changes only when a name comes back, so a save without one keeps the
      // old portrait.
      if (!portrait.empty()) u["portrait"] = portrait;
      world_.put("users", "userId", u);
    }
    return reply;
  }
  ApiReply saveRealEstateAuthentication(const Json& p, const ApiRequest&) {
    if (auto refused = refusePictures(p, {"imageId"})) return *refused;
    Json record = imageOf(p);
    record["userName"] = text(p, "userName");
    record["estateId"] = text(p, "estateId");
    return saveCertification(p, "realEstateAuthentication", "cs", record);
  }
  ApiReply saveRealCarAuthentication(const Json& p, const ApiRequest&) {
    if (auto refused = refusePictures(p, {"drivingImage", "vehicleImage"})) return *refused;
    Json record = Json::object();
    for (const char* key : {"drivingLicense", "drivingImage", "vehicleLicense", "vehicleImage"}) {
      record[key] = text(p, key);
    }
    return saveCertification(p, "realCarAuthentication", "cc", withPictureNames(record));
  }
  ApiReply saveRealEducationAuthentication(const Json& p, const ApiRequest&) {
    if (auto refused = refusePictures(p, {"imageId"})) return *refused;
    Json record = imageOf(p);
    record["highestEducation"] = text(p, "highestEducation");
    record["educationNumber"] = text(p, "educationNumber");
    return saveCertification(p, "realEducationAuthentication", "ce", record);
  }
  ApiReply getRealNameAuthentication(const Json& p, const ApiRequest& request) {
    Json all = certificationsOf(text(p, "userId"));
    // A user without a real-name record gets a plain ok() with no data.
    if (!all.contains("realNameAuthentication")) return ok();
    const Json& r = all["realNameAuthentication"];
    // Another reader reads its review state alone, as getAuthenticationAll answers him.
    if (callerId(request) != text(p, "userId")) return ApiReply::success({{"isAuditing", r.value("isAuditing", "")}});
    auto idOf = [&](const char* key) {
      std::string name = r.value(key, "");
      // For example, "idf_1001.jpg" gives "idf_1001"; a name without a dot is returned whole.
      return name.substr(0, name.find('.'));
    };
    Json info = r;
    info["photoFrontId"] = idOf("photoFront");
    info["photoNegativeId"] = idOf("photoNegative");
    info["holdIdcardId"] = idOf("holdIdcard");
    return ApiReply::success(info);
  }
  ApiReply validatePublishInvite(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    // Answers the strings "true" or "false", not JSON booleans; an unknown user gets "false".
    return ApiReply::success(u.is_object() && u.value("realNameStatus", "") == "pass" ? "true" : "false");
  }
  // Whether the caller's own number is a merchant's account: nobody asks it of another's.
  ApiReply validateNetSeller(const Json& p, const ApiRequest& request) {
    const std::string cellphone = caller(request).value("cellphone", "");
    // The number asked about must be the caller's own, so nobody can probe another's merchant
    // status.
    if (text(p, "cellphone") != cellphone) return refuseAction();
    // A caller without a cellphone is never counted as a seller.
    const bool seller = !cellphone.empty() && world_.find("sellerAccounts", "cellphone", cellphone).is_object();
    return ApiReply::success(seller ? "true" : "false");
  }

  // Null until addRoutes sets it; refusePictures dereferences it, so no save may run before the
  // routes are added.
  KeptUploads* kept_ = nullptr;
};

void Certifications::addRoutes(ApiServer& api) {
  kept_ = &api.uploads();
  // Reads need only a logged-in caller and decide for themselves what a non-owner sees; the saves
  // and validatePublishInvite are bound to the request's userId through actsAs.
  route(api, "requirementService", "getAuthenticationAll", &Certifications::getAuthenticationAll, kLoggedIn);
  route(api, "userAuthenticationService", "saveRealNameAuthentication", &Certifications::saveRealNameAuthentication,
        actsAs("userId"));
  route(api, "requirementService", "saveRealEstateAuthentication", &Certifications::saveRealEstateAuthentication,
        actsAs("userId"));
  route(api, "requirementService", "saveRealCarAuthentication", &Certifications::saveRealCarAuthentication,
        actsAs("userId"));
  route(api, "requirementService", "saveRealEducationAuthentication", &Certifications::saveRealEducationAuthentication,
        actsAs("userId"));
  route(api, "inviteService", "getRealNameAuthentication", &Certifications::getRealNameAuthentication, kLoggedIn);
  route(api, "inviteService", "validatePublishInvite", &Certifications::validatePublishInvite, actsAs("userId"));
  route(api, "inviteService", "validateNetSeller", &Certifications::validateNetSeller, kLoggedIn);
}

}  // namespace

void addCertificationService(ApiServer& api, WorldStore& world) { addPart<Certifications>(api, world); }

}  // namespace demo
