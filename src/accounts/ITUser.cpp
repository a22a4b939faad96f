#include "accounts/ITUser.h"

#include "net/TextChecks.h"

namespace {

constexpr std::string_view kUnset = "未设置";

bool isBlank(std::string_view text) { return it_net::isBlankText(text); }

}  // namespace

std::string ITUser::getterNewSex() const {
  if (isBlank(sex)) return "未知";
  if (sex == "MALE") return "男";
  if (sex == "FEMALE") return "女";
  if (sex == "SECRET") return "未知";
  return sex;
}

void ITUser::setIntroduce(std::string_view text) {
  if (isBlank(text)) {
    introduce = std::string(text);
    return;
  }
  introduce = it_net::trimmedText(text);
}

std::string ITUser::getterUserName() const { return isBlank(userName) ? std::string(kUnset) : userName; }

std::string ITUser::getSexBySevice(std::string_view sex) {
  if (isBlank(sex)) return "SECRET";
  if (sex == "MALE" || sex == "男") return "MALE";
  if (sex == "FEMALE" || sex == "女") return "FEMALE";
  if (sex == "SECRET" || sex == "未知") return "SECRET";
  return "";
}

std::string ITUser::getNameByService(std::string_view name) {
  if (isBlank(name) || name == kUnset) return "";
  return std::string(name);
}
