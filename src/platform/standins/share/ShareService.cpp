#include "platform/standins/share/ShareService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"

namespace plat {

ShareService& ShareService::shared() { return *Application::current().single<ShareService>(); }

void ShareService::shareContent(int platform, const ShareContent& content, Result result) {
  record("shareContent", std::to_string(platform));
  answer(platform, content, result);
}

void ShareService::showShareActionSheet(const std::vector<int>& platforms, const ShareContent& content, Result result) {
  record("showShareActionSheet", nlohmann::json(platforms).dump());
  if (platforms.empty()) return;
  bool offered = std::find(platforms.begin(), platforms.end(), sheetChoice_) != platforms.end();
  answer(offered ? sheetChoice_ : platforms.front(), content, result);
}

void ShareService::answer(int platform, const ShareContent& content, const Result& result) {
  contents_.push_back(content);
  if (result) result(platform, state_);
}

}  // namespace plat
