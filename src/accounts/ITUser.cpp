#include "accounts/ITUser.h"

#include "platform/foundation/Utf.h"

namespace {

constexpr std::string_view kUnset = "未设置";

// No text, or only spaces, line feeds and carriage returns.
bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \n\r") == std::string_view::npos;
}

// The platform's white-space set: the tab and the space separators, but no line breaks.
bool isWhiteSpace(char32_t c) {
  return c == U'\t' || c == U' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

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
  std::u32string chars = plat::decodeUtf8(text);
  size_t begin = 0;
  size_t end = chars.size();
  while (begin < end && isWhiteSpace(chars[begin])) ++begin;
  while (end > begin && isWhiteSpace(chars[end - 1])) --end;
  introduce = plat::toUtf8(std::u32string_view(chars).substr(begin, end - begin));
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
