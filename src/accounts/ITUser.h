#pragma once
// The one record of a person: the logged-in user (kept in the local USER table) and every other user a page shows.
// A property bag with the sex and name conversions; made and used on any thread, owned by whoever asked for it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invitations/ITRequirements.h"
#include "net/ITBaseModel.h"
#include "profiles/ITIndustryModel.h"
#include "profiles/ITUserEducations.h"
#include "profiles/ITUserPhotos.h"
#include "profiles/ITUserWordExperiences.h"

struct ITUser : ITBaseModel {
  std::string userId;
  std::string firstName;
  std::string lastName;
  std::string nickName;
  std::string sex;  // the wire word ("MALE", "FEMALE", "SECRET") or, read back from the table, the display word
  std::string userName;
  std::string birthday;
  std::string cellphone;
  std::string email;
  std::string portrait;
  std::string token;
  std::string accountNo;
  std::string introduce;  // set through setIntroduce so that it is trimmed
  std::string address;
  std::string age;
  std::string thirdPartyType;  // "QQ", "WEIXIN", "WEIBO"; empty for a phone account
  std::string currentLogged;   // "CURRENTLOGGEDER" on the stored row of the logged-in user
  std::string userScore;
  std::string invitenumber;
  std::string score;
  std::string sign;
  std::string idCard;
  std::string province;
  std::string city;
  std::string district;
  std::string street;
  double userBalance = 0;
  std::string permissionType;  // "all", "conditions", "apply", "question"; empty counts as "all"
  std::string realNameStatus;  // "", "audit", "notPass", "pass"
  bool isRealName = false;
  bool isRealEducation = false;
  bool isRealEstate = false;
  bool isRealCar = false;
  bool isReferrer = false;
  std::string password;
  std::string referrer;
  std::string isPatronn;
  std::vector<ITUserEducations> userEducations;
  std::vector<ITUserWordExperiences> userWordExperiences;
  std::string attentionCount;
  std::string fansCount;
  std::string KAACount;
  std::string inviteCount;
  std::string failsCount;
  std::string leaveEarlyCount;
  std::string salonScore;
  std::string salonCount;
  std::string salonFailsCount;
  std::string salonLateCount;
  std::string salonAttendCount;
  std::string nativePlace;
  std::string occupation;
  std::string visitingCardId;
  std::vector<ITRequirements> userRequirements;
  std::vector<ITUserPhotos> photos;
  // Client only: which section of the own profile was edited and must be rebuilt.
  bool editPhotos = false;
  bool editIntroduce = false;
  bool editEdu = false;
  bool editWord = false;
  bool isFocus = false;
  std::string distance;
  bool isFocusMe = false;
  bool isCancelFocusMe = false;
  int64_t meetingTimes = 0;
  std::string initial;
  int64_t loginCount = 0;
  std::string landlineNumber;
  std::optional<ITIndustryModel> currentProfession;
  std::vector<ITIndustryModel> interestedIndustry;

  // The display word of `sex`: "男", "女" or "未知"; any other text unchanged.
  std::string getterNewSex() const;
  // Trims spaces and tabs (not line breaks) at both ends unless the text is blank.
  void setIntroduce(std::string_view text);
  // `userName` for display: "未设置" when blank.
  std::string getterUserName() const;

  // The wire word for a display or wire word: "MALE", "FEMALE", "SECRET", or "" for anything else.
  static std::string getSexBySevice(std::string_view sex);
  // The name to send for a shown name: "" for a blank one or "未设置".
  static std::string getNameByService(std::string_view name);
  std::string getSexBySevice() const { return getSexBySevice(sex); }
  std::string getNameByService() const { return getNameByService(userName); }

  // Every property under its own name; the edit marks stay on the client.
  static const ITModelTable& table();
};
