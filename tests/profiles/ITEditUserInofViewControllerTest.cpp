// Editing one's basic information as the logged-in user does against the fake server: the checks in their order
// with the first failure's toast, the sex, birthday and native-place pickers, the two industry pickers, a new
// portrait uploaded before the save, what the save sends and writes into the shared record and the stored row, the
// real-name offer, and the locks of a real-name user.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProfilePagesFixture.h"
#include "accounts/ITRealNameViewController.h"
#include "core/ITTimeUtil.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerPanel.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "profiles/ITEditUserInofViewController.h"
#include "profiles/ITInterestedinIndustryViewController.h"
#include "profiles/ITSelectTheIndustryViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"
#include "support/PictureFolder.h"

namespace {

using nlohmann::json;
using std::chrono_literals::operator""s;

using profiles_test::kMe;

// Builds one list page of count industries with ids "pf-1" to "pf-<count>" and names "行业1" onward.
// The grid and table tests count buttons and rows against this, for example 13 in the default
// answer.
json industries(int count) {
  std::vector<json> list;
  for (int i = 1; i <= count; ++i) {
    list.push_back({{"professionId", "pf-" + std::to_string(i)}, {"name", "行业" + std::to_string(i)}});
  }
  return testing_support::listPage(list, 1, count);
}

using profiles_test::completeUser;
using profiles_test::industry;

// Records every image the edit page hands its delegate, a null one included. The tests read the
// count of updates to see whether the profile page was told, and the last entry to see which image
// it got.
struct EditRecorder : ITEditUserInofDelegate {
  void baseUserInfoDidUpdate(std::shared_ptr<const plat::Image> image) override { updates.push_back(image); }
  std::vector<std::shared_ptr<const plat::Image>> updates;
};

// Logs in as kMe with token "tok-1" and answers the industry list with 13 entries. That answer is
// set up before the page opens, so any picker pushed later loads those 13 without a per-test
// answer.
struct EditApp : profiles_test::ProfileApp {
  explicit EditApp(std::map<std::string, std::string> settings = {}) : ProfileApp(std::move(settings)) {
    EXPECT_TRUE(h.logIn(kMe, "tok-1"));
    testing_support::answer(h.server, "userService", "getProfessionList", industries(13));
    h.openPage();
  }
  // Keeps the record in a shared_ptr that the test also holds, so it can read what the page writes
  // back after a save. The delegate is set before the push, so no callback during presentation is
  // lost.
  ITEditUserInofViewController* open(const ITUser& user) {
    shared = std::make_shared<ITUser>(user);
    page = ITEditUserInofViewController::initWithUser(shared);
    page->delegate = recorder;
    return push(page);
  }
  std::shared_ptr<ITUser> shared;
  std::shared_ptr<ITEditUserInofViewController> page;
  std::shared_ptr<EditRecorder> recorder = std::make_shared<EditRecorder>();
};

using profiles_test::shows;

}  // namespace

// Each case breaks one check and also empties the field of the check after it, so the expected key
// proves the broken check runs before the next one. The first case blanks the whole record except
// the id, and the portrait toast still wins over every other check.
TEST(EditBasicInformation, TheFirstFailingCheckShowsItsToastAndNothingIsSaved) {
  struct Case {
    const char* what;
    void (*change)(ITUser&);
    const char* key;
  };
  const Case cases[] = {
      {"no portrait comes before everything",
       [](ITUser& u) {
         // Resetting to a default record leaves only the user id. Every other field is empty, yet
         // the portrait check alone decides the toast.
         u = ITUser{};
         u.userId = kMe;
       },
       "tips_base_userImage_empty"},
      {"未设置 is no name",
       [](ITUser& u) {
         u.userName = "未设置";
         u.sex = "";
       },
       "tips_base_name_empty"},
      {"a secret sex",
       [](ITUser& u) {
         u.sex = "SECRET";
         u.birthday = "";
       },
       "tips_base_sex_empty"},
      {"no birthday",
       [](ITUser& u) {
         u.birthday = "";
         u.nativePlace = "";
       },
       "tips_base_birthday_empty"},
      {"no native place",
       [](ITUser& u) {
         // A blank of a space and a newline counts as no native place, so the check trims
         // whitespace rather than testing only for an empty string.
         u.nativePlace = " \n";
         u.occupation = "";
       },
       "tips_base_native_empty"},
      {"no occupation",
       [](ITUser& u) {
         u.occupation = "";
         u.interestedIndustry.clear();
       },
       "tips_base_occupation_empty"},
      {"no interested industry",
       [](ITUser& u) {
         u.interestedIndustry.clear();
         u.currentProfession.reset();
       },
       "tips_base_Interestedinindustry_empty"},
      {"no current industry",
       [](ITUser& u) {
         u.currentProfession.reset();
         u.userName = "林";
       },
       "tips_base_Nowengagedintheindu_empty"},
      {"a name of one character",
       [](ITUser& u) {
         // The sixteen-character occupation would also fail, but the one-character name is
         // reported first. The last case shows that sixteen characters alone trips the length
         // check.
         u.userName = "林";
         u.occupation = "一二三四五六七八九十一二三四五六";
       },
       "tips_base_name_wrong"},
      {"an occupation of sixteen characters", [](ITUser& u) { u.occupation = "一二三四五六七八九十一二三四五六"; },
       "tips_base_occupation_long"},
  };
  // A new EditApp per case gives each one a fresh login, fresh answers and an empty request log,
  // so a request from one case cannot satisfy or break another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditApp app;
    ITUser user = completeUser();
    c.change(user);
    app.open(user);
    const std::string toast = app.save();
    EXPECT_TRUE(shows(toast, c.key)) << toast;
    // A failed local check uses the "remind" style of toast. The server failure below uses "close"
    // instead.
    EXPECT_NE(toast.find("remind"), std::string::npos) << toast;
    // A local failure must stop before any request, so the update call never reaches the fake
    // server.
    EXPECT_TRUE(app.sent("userService", "updateEssentialInformation").empty());
  }
}

// The phone-only fields are written into the stored row first, so the checks at the end can show
// that the save keeps them instead of replacing the whole row with the server's record.
TEST(EditBasicInformation, ASaveSendsTheFieldsAndWritesOnlyTheSavedOnesIntoTheStoredRow) {
  EditApp app;
  // The stored row has what only this phone keeps; the record the profile page shows came from the server.
  auto users = ITBaseDBManager::shareInstance()->getUserDBManager();
  ITUser stored = *users->getUserById(kMe);
  stored.cellphone = "13800138001";
  stored.permissionType = "question";
  ASSERT_TRUE(users->updateUser(stored));
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
  ITUser user = completeUser();
  // Fifteen characters is one under the sixteen that the last check case refuses.
  user.occupation = "一二三四五六七八九十一二三四五";  // fifteen saves
  app.open(user);
  ASSERT_TRUE(app.h.driver.clear("userNameTxt"));
  ASSERT_TRUE(app.h.driver.type("userNameTxt", "周小雨和她的猫"));
  // The field itself drops the seventh character as it is typed. The seven-character input keeps
  // its first six, and those six are what the request sends.
  EXPECT_EQ(app.text("userNameTxt"), "周小雨和她的") << "cut at six while typing";

  const std::string toast = app.save();
  EXPECT_TRUE(shows(toast, "tips_base_user_save_success")) << toast;
  const auto sent = app.sent("userService", "updateEssentialInformation");
  ASSERT_EQ(sent.size(), 1u);
  // The birthday goes out as "yyyy-MM-dd 00:00:00", the native place as province and city joined
  // by a blank, and the interested industries as ids joined by ";".
  EXPECT_EQ(sent[0], (json{{"userId", kMe},
                           {"userName", "周小雨和她的"},
                           {"sex", "FEMALE"},
                           {"birthday", "1990-05-06 00:00:00"},
                           {"nativePlace", "江苏省 南京市"},
                           {"occupation", "一二三四五六七八九十一二三四五"},
                           {"visitingCard", "card.jpg"},
                           {"portrait", "portrait.jpg"},
                           {"currentProfessionId", "pf-2"},
                           {"interestedIndustryId", "4;9;12"}}));
  // The shared record is checked only after the toast has gone, because the page writes it back at
  // that point.
  app.afterToast();
  // The shared record holds the saved values once the toast has gone, and the page has closed.
  EXPECT_EQ(app.shared->userName, "周小雨和她的");
  EXPECT_EQ(app.shared->sex, "FEMALE");
  EXPECT_EQ(app.top(), app.h.root.get()) << app.h.screen();
  ASSERT_FALSE(app.recorder->updates.empty());
  // No new portrait was picked, so the profile page is told of the update with a null image.
  EXPECT_EQ(app.recorder->updates.back(), nullptr);
  const ITUser row = *users->getUserById(kMe);
  EXPECT_EQ(row.userName, "周小雨和她的");
  EXPECT_EQ(row.portrait, "portrait.jpg");
  // The row keeps the phone's cellphone, permission type, token and login marker alongside the
  // saved name and portrait, so the save merges the saved fields into the existing row.
  EXPECT_EQ(row.cellphone, "13800138001");
  EXPECT_EQ(row.permissionType, "question");
  EXPECT_EQ(row.token, "tok-1");
  EXPECT_EQ(row.currentLogged, "CURRENTLOGGEDER");
}

TEST(EditBasicInformation, AFailedSaveShowsTheCodeAndChangesNothing) {
  EditApp app;
  // The update answers with the error code "PARAM_ERROR". The toast must show that code, the
  // shared record and the stored row must keep their old values, and the page must stay open.
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr, "PARAM_ERROR");
  app.open(completeUser());
  ASSERT_TRUE(app.h.driver.clear("occupationTxt"));
  ASSERT_TRUE(app.h.driver.type("occupationTxt", "厨师"));
  const std::string toast = app.save();
  EXPECT_NE(toast.find("close"), std::string::npos) << toast;
  EXPECT_TRUE(shows(toast, "PARAM_ERROR")) << toast;
  app.h.settle();
  // "设计师" and "林晓" are the values from completeUser and the stored row. They survive the edit,
  // because nothing is written back on a failed save.
  EXPECT_EQ(app.shared->occupation, "设计师");
  EXPECT_EQ(ITBaseDBManager::shareInstance()->getUserDBManager()->getUserById(kMe)->userName, "林晓");
  EXPECT_EQ(app.top(), app.page.get());
}

TEST(EditBasicInformation, TheSexBirthdayAndNativePlacePickersFillTheirFields) {
  EditApp app;
  ITUser user = completeUser();
  user.sex = "";
  user.birthday = "";
  user.nativePlace = "";
  auto* page = app.open(user);
  // Tapping the empty sex field both opens the picker, which is not at rest yet, and writes the
  // first option "男" at once. Choosing "女" then replaces it.
  app.h.tap("userSexTxt");
  EXPECT_EQ(app.text("userSexTxt"), "男");
  EXPECT_FALSE(page->basePickerView->isAtRest());
  app.h.tap("女");
  EXPECT_EQ(app.text("userSexTxt"), "女");
  // Tapping the picker's cover closes it. settle lets the closing animation finish before isAtRest
  // is checked.
  ASSERT_TRUE(app.h.driver.tap(page->basePickerView->cover().get())) << app.h.driver.lastError();
  app.h.settle();
  EXPECT_TRUE(page->basePickerView->isAtRest());

  app.h.tap("brithdayTxt");
  // An empty birthday starts the wheel at 1980-01-01. The field shows the "年月日" form, while
  // userBirthdayString keeps the send form.
  EXPECT_EQ(app.text("brithdayTxt"), "1980年01月01日");
  EXPECT_EQ(page->userBirthdayString, "1980-01-01 00:00:00");
  // Turning the year wheel by 2 moves the day from 1980 to 1982, and both the field and the send
  // string follow it.
  page->brithdayPickerView->turnWheel(plat::CalendarUnit::Year, 2);
  EXPECT_EQ(app.text("brithdayTxt"), "1982年01月01日");
  EXPECT_EQ(page->userBirthdayString, "1982-01-01 00:00:00");
  page->closePicker();

  app.h.tap("nativePlaceTxt");
  ASSERT_FALSE(page->provinces.empty());
  EXPECT_EQ(page->citySelect, "北京市");
  const auto& beijing = page->cityDictionary.at("北京市");
  // An empty native place opens on Beijing. If Beijing has no cities the field shows the province
  // alone, otherwise the province, a blank and its first city.
  EXPECT_EQ(app.text("nativePlaceTxt"), beijing.empty() ? "北京市" : "北京市 " + beijing.front());
  // Choosing a province writes it with its first city.
  const int jiangsu =
      static_cast<int>(std::find(page->provinces.begin(), page->provinces.end(), "江苏省") - page->provinces.begin());
  ASSERT_LT(jiangsu, static_cast<int>(page->provinces.size()));
  // The native-place wheel is driven through the picker named "sexPickerView". Component 0 holds
  // provinces and component 1 holds that province's cities.
  ASSERT_TRUE(app.h.driver.selectRow("sexPickerView", 0, jiangsu)) << app.h.driver.lastError();
  const auto& cities = page->cityDictionary.at("江苏省");
  ASSERT_GE(cities.size(), 2u);
  EXPECT_EQ(app.text("nativePlaceTxt"), "江苏省 " + cities.front());
  ASSERT_TRUE(app.h.driver.selectRow("sexPickerView", 1, 1)) << app.h.driver.lastError();
  EXPECT_EQ(app.text("nativePlaceTxt"), "江苏省 " + cities[1]);
  // No city list may contain the placeholder entries "市辖区" or "县".
  for (const auto& [province, list] : page->cityDictionary) {
    for (const auto& city : list) EXPECT_TRUE(city != "市辖区" && city != "县") << province;
  }
}

// The birthday wheel holds one living person's day, as the service does: from the first of 1900 to today, each end
// saved as the wheel shows it.
TEST(EditBasicInformation, TheBirthdayWheelReachesFrom1900ToTodayAndEachEndSaves) {
  // From the default of 1980, turning by -200 years runs past 1900-01-01 and turning by +300 runs
  // past today. Each must stop at its end and save the day shown.
  for (const int years : {-200, 300}) {  // turned past the earliest, then past the latest day
    SCOPED_TRACE(years);
    EditApp app;
    testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
    auto* page = app.open(completeUser());
    // The latest is the moment the wheel was made: today.
    ASSERT_TRUE(page->brithdayPickerView->maximumDate());
    const plat::Date now = *page->brithdayPickerView->maximumDate();
    // The wheel's latest date and the current time are compared through the same dateToStr_v12
    // formatter, not as raw dates.
    EXPECT_EQ(ITTimeUtil::dateToStr_v12(now), ITTimeUtil::dateToStr_v12(ITTimeUtil::getCurrentTimeDate()));
    const std::string shown = years < 0 ? "1900年01月01日" : ITTimeUtil::dateToStr_v8(now);
    // Both expectations at the late end come from the wheel's own latest date: dateToStr_v8 gives
    // the shown form and strToDate_v9 gives the sent form.
    const std::string sentDay = years < 0 ? "1900-01-01 00:00:00" : ITTimeUtil::strToDate_v9(now);
    app.h.tap("brithdayTxt");
    page->brithdayPickerView->turnWheel(plat::CalendarUnit::Year, years);
    EXPECT_EQ(app.text("brithdayTxt"), shown);
    page->closePicker();
    EXPECT_TRUE(shows(app.save(), "tips_base_user_save_success"));
    const auto sent = app.sent("userService", "updateEssentialInformation");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["birthday"], sentDay);
  }
}

TEST(EditBasicInformation, ANativePlaceWithoutBlankSelectsItsProvinceAndTheFirstCity) {
  // One known province with no blank, and one name that is not a province at all.
  for (const char* place : {"江苏省", "火星"}) {
    SCOPED_TRACE(place);
    EditApp app;
    ITUser user = completeUser();
    user.nativePlace = place;
    auto* page = app.open(user);
    app.h.tap("nativePlaceTxt");
    const auto at = std::find(page->provinces.begin(), page->provinces.end(), place);
    // An unknown name falls back to row 0. Either way the city wheel starts at its first row.
    const int row = at == page->provinces.end() ? 0 : static_cast<int>(at - page->provinces.begin());
    EXPECT_EQ(page->sexPickerView->selectedRowInComponent(0), row);
    EXPECT_EQ(page->sexPickerView->selectedRowInComponent(1), 0);
    EXPECT_EQ(app.text("nativePlaceTxt"), place) << "a filled field is not rewritten by opening";
  }
}

TEST(EditBasicInformation, ARealNameUserCannotChangeNameSexOrBirthday) {
  EditApp app;
  ITUser user = completeUser();
  user.isRealName = true;
  auto* page = app.open(user);
  EXPECT_FALSE(page->userNameTxt->isEnabled());
  EXPECT_FALSE(page->userSexTxt->isEnabled());
  EXPECT_FALSE(page->brithdayTxt->isEnabled());
  // The plain driver tap is not asserted, since the field is disabled. The picker must still be at
  // rest afterwards, and typing must fail and leave "林晓" in place.
  app.h.driver.tap("userSexTxt");
  app.h.settle();
  EXPECT_TRUE(page->basePickerView->isAtRest());
  EXPECT_FALSE(app.h.driver.type("userNameTxt", "王"));
  EXPECT_EQ(app.text("userNameTxt"), "林晓");
}

TEST(EditBasicInformation, TheIndustryPickersReportTheirChoice) {
  EditApp app;
  auto* page = app.open(completeUser());
  app.h.tap("industryView");
  auto* single = dynamic_cast<ITSelectTheIndustryViewController*>(app.top());
  ASSERT_NE(single, nullptr) << app.h.screen();
  EXPECT_EQ(single->title(), "选择行业");
  // The list is asked for as page "1" with a page size of "99999", both sent as strings.
  EXPECT_EQ(app.sent("userService", "getProfessionList").back(), (json{{"pageNo", "1"}, {"pageSize", "99999"}}));
  // The current industry is ticked, no other row.
  EXPECT_NE(single->tableView->cellForRow(plat::IndexPath{0, 1})->accessoryView(), nullptr);
  EXPECT_EQ(single->tableView->cellForRow(plat::IndexPath{0, 0})->accessoryView(), nullptr);
  // Choosing row 4 closes the picker and writes "行业5" into the field. The profile page is not
  // told, because nothing has been saved yet.
  ASSERT_TRUE(app.h.driver.selectRow("tableView", 4));
  app.h.settle();
  EXPECT_EQ(app.top(), page);
  EXPECT_EQ(app.text("engagedIntheIndustryText"), "行业5");
  EXPECT_TRUE(app.recorder->updates.empty()) << "the picker's trip does not tell the profile page";

  app.h.tap("interestedView");
  auto* multi = dynamic_cast<ITInterestedinIndustryViewController*>(app.top());
  ASSERT_NE(multi, nullptr) << app.h.screen();
  // The caller's three (none of which is on the grid) stay chosen; two more fit.
  EXPECT_EQ(multi->contentArray.size(), 3u);
  multi->rowCellTapClick(*multi->btnArray[0]);
  multi->rowCellTapClick(*multi->btnArray[1]);
  multi->rowCellTapClick(*multi->btnArray[2]);
  EXPECT_TRUE(shows(testing_support::toastLine(app.h.screen()), "tips_base_maxSelectindustry_empty"));
  EXPECT_FALSE(multi->btnArray[2]->isSelected());
  app.afterToast();
  app.h.tap("submitBtn");
  EXPECT_EQ(app.top(), page);
  // Submitting shows the chosen names joined by "/", the caller's three first and then the two
  // picked. The save later sends the ids in the same order joined by ";".
  EXPECT_EQ(app.text("interestedInIndustryLabel"), "教育/金融/医疗/行业1/行业2");
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
  // The toast is not read here. Only the request body is checked.
  app.save();
  const auto sent = app.sent("userService", "updateEssentialInformation");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["currentProfessionId"], "pf-5");
  EXPECT_EQ(sent[0]["interestedIndustryId"], "4;9;12;pf-1;pf-2");
}

TEST(EditBasicInformation, ANewPortraitIsUploadedFirstAndItsServerNameSaved) {
  const testing_support::PictureFolder folder("itedit-", 1);
  EditApp app(folder.settings());
  app.h.server.api().enableUploads();
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
  ITUser user = completeUser();
  user.portrait = "";
  auto* page = app.open(user);
  // With the portrait empty, the save is refused by the first check before a picture is picked.
  EXPECT_TRUE(shows(app.save(), "tips_base_userImage_empty"));
  app.afterToast();

  app.h.tap("userImage");
  // Tapping the portrait opens an alert whose album choice leads to the folder's pictures. Picking
  // "a.png" returns to the page, marks it changed and replaces the default image.
  ASSERT_TRUE(app.h.driver.answerAlert(plat::localized("view_photo_album"))) << app.h.screen();
  app.h.settle();
  app.h.tap("a.png");
  EXPECT_EQ(app.top(), page) << app.h.screen();
  EXPECT_TRUE(page->dataChanged);
  EXPECT_NE(page->userImage->image(), page->defaultImage);

  app.save();
  app.h.settle();
  // One upload goes out before the update. The update sends the name the server returned rather
  // than the picked file's name, while the untouched card keeps "card.jpg".
  ASSERT_EQ(app.h.server.requestsTo("/uploadImage.do").size(), 1u);
  const auto sent = app.sent("userService", "updateEssentialInformation");
  ASSERT_EQ(sent.size(), 1u);
  const std::string portrait = sent[0]["portrait"];
  EXPECT_FALSE(portrait.empty());
  EXPECT_NE(portrait, page->userImagesFileName) << "the server's name, not the picked file's";
  EXPECT_EQ(sent[0]["visitingCard"], "card.jpg");
}

TEST(EditBasicInformation, EveryPickedPictureIsSentWhateverPickerOpenedOverThePageMeanwhile) {
  // A picker opened over the page and cancelled, and the other picture picked again and again, lose nothing: both
  // pictures go up and the save names the server's names of both.
  const testing_support::PictureFolder folder("itedit-", 3);
  EditApp app(folder.settings());
  app.h.server.api().enableUploads();
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
  auto* page = app.open(completeUser());
  // Opens the picker for a slot through the album choice and then either picks a picture or
  // cancels. Either way the edit page must be on top again.
  auto pick = [&](const std::string& slot, const std::string& picture) {
    app.h.tap(slot);
    ASSERT_TRUE(app.h.driver.answerAlert(plat::localized("view_photo_album"))) << app.h.screen();
    app.h.settle();
    if (picture.empty()) {
      app.h.tap("cancelBtn");
    } else {
      app.h.tap(picture);
    }
    ASSERT_EQ(app.top(), page) << app.h.screen();
  };
  // The portrait gets a.png, the card gets b.png and then c.png, and finally both pickers are
  // opened and cancelled. Cancelling must not clear an earlier pick.
  pick("userImage", "a.png");
  pick("cardphotoImageView", "b.png");
  pick("cardphotoImageView", "c.png");
  pick("userImage", "");
  pick("cardphotoImageView", "");
  // The file names the page holds for each slot at save time are the ones the uploads must carry.
  const std::string portraitFile = page->userImagesFileName, cardFile = page->cardphotoImageFileName;
  ASSERT_FALSE(portraitFile.empty());
  ASSERT_FALSE(cardFile.empty());

  const std::string toast = app.save();
  app.h.settle();
  const auto uploads = app.h.server.requestsTo("/uploadImage.do");
  // Two uploads: the portrait and c.png for the card. b.png, replaced by a later pick, is not
  // sent.
  ASSERT_EQ(uploads.size(), 2u) << "the portrait and the newest card, nothing superseded";
  std::vector<std::string> names;
  for (const auto& upload : uploads) names.push_back(upload.parts.at(0).fileName);
  EXPECT_NE(std::find(names.begin(), names.end(), portraitFile), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), cardFile), names.end());
  const auto sent = app.sent("userService", "updateEssentialInformation");
  ASSERT_EQ(sent.size(), 1u) << toast;
  EXPECT_NE(sent[0]["portrait"], "portrait.jpg");
  EXPECT_NE(sent[0]["visitingCard"], "card.jpg");
  EXPECT_FALSE(sent[0]["portrait"].get<std::string>().empty());
  EXPECT_FALSE(sent[0]["visitingCard"].get<std::string>().empty());
  EXPECT_NE(sent[0]["portrait"], sent[0]["visitingCard"]);
  // The shared record takes the server's names for both pictures.
  EXPECT_EQ(app.shared->portrait, sent[0]["portrait"]);
  EXPECT_EQ(app.shared->visitingCardId, sent[0]["visitingCard"]);
}

TEST(EditBasicInformation, APickedPictureTheServerDidNotConfirmIsNeverReportedSaved) {
  // The upload answers with another name: the portrait would be saved as the old one, so nothing is saved and the
  // user hears the upload failed; the next save sends the picture again.
  const testing_support::PictureFolder folder("itedit-", 1);
  EditApp app(folder.settings());
  int uploads = 0;
  // The first upload answers with an "oldName" that differs from the file sent. The second echoes
  // the sent file's name back. Only a matching "oldName" confirms the picture, and "newName" is
  // what the save sends.
  app.h.server.onPath("/uploadImage.do", [&uploads](const demo::ApiRequest& request) {
    ++uploads;
    const std::string name = uploads == 1 ? "other.jpg" : request.parts.at(0).fileName;
    return demo::ApiReply::json({{"id", "1"}, {"newName", "new-portrait.jpg"}, {"oldName", name}, {"size", 1}});
  });
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
  auto* page = app.open(completeUser());
  app.h.tap("userImage");
  ASSERT_TRUE(app.h.driver.answerAlert(plat::localized("view_photo_album"))) << app.h.screen();
  app.h.settle();
  app.h.tap("a.png");
  // The unconfirmed upload ends in the upload-failure toast. No update is sent and the page stays
  // open with the picture still pending.
  EXPECT_TRUE(shows(app.save(), "tips_base_upload_fail"));
  app.afterToast();
  EXPECT_TRUE(app.sent("userService", "updateEssentialInformation").empty());
  EXPECT_EQ(app.top(), page);

  // The retry uploads again, so two uploads in all, and this time sends "new-portrait.jpg" as the
  // portrait.
  EXPECT_TRUE(shows(app.save(), "tips_base_user_save_success"));
  EXPECT_EQ(uploads, 2);
  const auto sent = app.sent("userService", "updateEssentialInformation");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["portrait"], "new-portrait.jpg");
}

TEST(EditBasicInformation, AUserWithoutRealNameIsOfferedItAfterTheSave) {
  EditApp app;
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
  // An empty "isAuditing" answer and an empty authentication set are what lead to the real-name
  // page here.
  testing_support::answer(app.h.server, "inviteService", "getRealNameAuthentication", json{{"isAuditing", ""}});
  testing_support::answer(app.h.server, "requirementService", "getAuthenticationAll", json::object());
  ITUser user = completeUser();
  // With an empty real-name status, the save is followed by the offer to verify once the toast has
  // gone.
  user.realNameStatus = "";
  app.open(user);
  app.save();
  app.afterToast();
  EXPECT_NE(app.h.screen().find(plat::localized("tips_goto_realnametauthentication_warning")), std::string::npos)
      << app.h.screen();
  // Accepting the offer opens the real-name page with backType "Home".
  ASSERT_TRUE(app.h.driver.answerAlert("现在就去"));
  app.h.settle();
  auto* realName = dynamic_cast<ITRealNameViewController*>(app.top());
  ASSERT_NE(realName, nullptr) << app.h.screen();
  EXPECT_EQ(realName->backType, "Home");
}

TEST(EditBasicInformation, LaterClosesThePage) {
  EditApp app;
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
  // With "isAuditing" set to "notPass", choosing "稍后再说" closes the edit page back to the root.
  testing_support::answer(app.h.server, "inviteService", "getRealNameAuthentication", json{{"isAuditing", "notPass"}});
  ITUser user = completeUser();
  user.realNameStatus = "";
  app.open(user);
  app.save();
  app.afterToast();
  ASSERT_TRUE(app.h.driver.answerAlert("稍后再说")) << app.h.screen();
  app.h.settle();
  EXPECT_EQ(app.top(), app.h.root.get());
}

TEST(IndustryPickers, TheGridStandsFourToARowAndMarksTheCallersChoice) {
  struct Case {
    int count;
    std::vector<int> perRow;
  };
  for (const Case& c : {Case{13, {4, 4, 4, 1}}, Case{8, {4, 4}}}) {
    SCOPED_TRACE(c.count);
    EditApp app;
    testing_support::answer(app.h.server, "userService", "getProfessionList", industries(c.count));
    auto picker = std::make_shared<ITInterestedinIndustryViewController>();
    picker->array = {industry("pf-2", "行业2")};
    app.h.nav->pushViewController(picker, false);
    app.h.settle();
    // On a 375-point width with 54 points taken off, each button side is (375 − 54) / 4 = 80.25,
    // and rows and columns step by side + 8 = 88.25.
    const double side = (375.0 - 54) / 4;
    ASSERT_EQ(picker->btnArray.size(), static_cast<size_t>(c.count));
    std::vector<int> perRow(c.perRow.size(), 0);
    for (size_t i = 0; i < picker->btnArray.size(); ++i) {
      const auto frame = picker->btnArray[i]->frame();
      // Rounds the button's y to the nearest whole step to find its row. For example, the
      // thirteenth button (i = 12) sits at 3 × 88.25 = 264.75, which gives row 3.
      const int row = static_cast<int>(frame.y() / (side + 8) + 0.5);
      ASSERT_LT(row, static_cast<int>(perRow.size()));
      ++perRow[static_cast<size_t>(row)];
      EXPECT_TRUE(testing_support::nearRect(frame, plat::Rect(static_cast<double>(i % 4) * (side + 8),
                                                              static_cast<double>(i / 4) * (side + 8), side, side)));
      // Buttons are tagged from 100 in list order.
      EXPECT_EQ(picker->btnArray[i]->tag(), 100 + static_cast<int>(i));
    }
    EXPECT_EQ(perRow, c.perRow);
    const double rows = static_cast<double>(c.perRow.size());
    // The expected content height is rows × side + 8 × (count / 4). For 13 buttons that is 4 ×
    // 80.25 + 24 = 345, and for 8 it is 2 × 80.25 + 16 = 176.5.
    EXPECT_NEAR(picker->layoutContentViewHeightConstraint, rows * side + 8 * (c.count / 4), 1e-9);
    // The caller's "pf-2" selects button 1 only.
    EXPECT_TRUE(picker->btnArray[1]->isSelected());
    EXPECT_FALSE(picker->btnArray[0]->isSelected());
  }
}

TEST(IndustryPickers, FiveChosenLeaveNoRoomUntilOneIsTakenBack) {
  EditApp app;
  auto picker = std::make_shared<ITInterestedinIndustryViewController>();
  for (int i = 1; i <= 5; ++i) picker->array.push_back(industry("pf-" + std::to_string(i), "行业" + std::to_string(i)));
  app.h.nav->pushViewController(picker, false);
  app.h.settle();
  // Five are already chosen, so the seventh button is refused with the limit toast and the count
  // stays at five.
  picker->rowCellTapClick(*picker->btnArray[6]);
  EXPECT_TRUE(shows(testing_support::toastLine(app.h.screen()), "tips_base_maxSelectindustry_empty"));
  EXPECT_EQ(picker->contentArray.size(), 5u);
  // Taking back the first choice frees a place, and the seventh is then accepted as the last of
  // the five.
  picker->rowCellTapClick(*picker->btnArray[0]);
  EXPECT_FALSE(picker->btnArray[0]->isSelected());
  picker->rowCellTapClick(*picker->btnArray[6]);
  EXPECT_TRUE(picker->btnArray[6]->isSelected());
  ASSERT_EQ(picker->contentArray.size(), 5u);
  EXPECT_EQ(picker->contentArray.back().ids, "pf-7");
  // The picker's working choices are kept apart from array, which still holds the caller's five
  // starting with "pf-1".
  EXPECT_EQ(picker->array.size(), 5u) << "the caller's list is its own";
  EXPECT_EQ(picker->array.front().ids, "pf-1");
}

TEST(IndustryPickers, SubmittingNothingIsRefusedAndAFailedLoadCanBeRetried) {
  EditApp app;
  // A failed load leaves no buttons and shows the error view. After the list is answered,
  // "retryBtn" loads the three buttons and hides the view.
  testing_support::answer(app.h.server, "userService", "getProfessionList", nullptr, "SYSTEM_ERROR");
  auto picker = std::make_shared<ITInterestedinIndustryViewController>();
  app.h.nav->pushViewController(picker, false);
  app.h.settle();
  EXPECT_TRUE(picker->btnArray.empty());
  EXPECT_FALSE(picker->emptyAndErrorView->isHidden());
  testing_support::answer(app.h.server, "userService", "getProfessionList", industries(3));
  app.h.tap("retryBtn");
  EXPECT_EQ(picker->btnArray.size(), 3u);
  EXPECT_TRUE(picker->emptyAndErrorView->isHidden());
  // Submitting with nothing chosen shows the empty-industry toast and keeps the picker open.
  app.h.tap("submitBtn");
  EXPECT_TRUE(shows(testing_support::toastLine(app.h.screen()), "tips_base_Interestedinindustry_empty"));
  EXPECT_EQ(app.top(), picker.get());
}

TEST(IndustryPickers, TheSingleChoiceMarksNoRowWithoutAKnownIndustry) {
  // No incoming industry, and one whose id "pf-99" is not in the list. Neither may tick any row.
  for (std::optional<ITIndustryModel> incoming :
       {std::optional<ITIndustryModel>{}, std::optional<ITIndustryModel>{industry("pf-99", "别的")}}) {
    EditApp app;
    auto picker = std::make_shared<ITSelectTheIndustryViewController>();
    picker->theincoming = incoming;
    app.h.nav->pushViewController(picker, false);
    app.h.settle();
    // The 13 rows come from the list answered in EditApp's constructor.
    ASSERT_EQ(picker->tableView->numberOfRowsInSection(0), 13);
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(picker->tableView->cellForRow(plat::IndexPath{0, row})->accessoryView(), nullptr);
    }
  }
}

TEST(EditBasicInformation, AnIndustryPickerLeftWithItsBackButtonStillLetsTheProfileHearOfTheSave) {
  EditApp app;
  testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
  auto* page = app.open(completeUser());
  app.h.tap("industryView");
  ASSERT_NE(dynamic_cast<ITSelectTheIndustryViewController*>(app.top()), nullptr);
  // Leaving the picker with the navigation's back action sends no update. A save afterwards still
  // reaches the delegate exactly once and closes the page.
  app.h.nav->popViewController(false);
  app.h.settle();
  EXPECT_EQ(app.top(), page);
  EXPECT_TRUE(app.recorder->updates.empty());
  app.save();
  app.afterToast();
  EXPECT_EQ(app.top(), app.h.root.get());
  EXPECT_EQ(app.recorder->updates.size(), 1u);
}
