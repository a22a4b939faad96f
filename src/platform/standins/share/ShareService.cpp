/*
 * Every share path, direct or through the sheet, ends in answer. answer records the share as JSON,
 * keeps its content for sharedContents, and posts the scripted answer through dispatch::main so
 * the completion runs after the call returns. The bool overload and the sheet overload without
 * options fill the rest of ShareOptions with its defaults.
 */
#include "platform/standins/share/ShareService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"

namespace plat {

ShareService& ShareService::shared() { return *Application::current().single<ShareService>(); }

void ShareService::shareContent(const ShareContent& content, int platform, bool statusBarTips, Completion completion) {
  ShareOptions options;
  options.statusBarTips = statusBarTips;
  answer(platform, content, options, std::move(completion));
}

void ShareService::shareContent(const ShareContent& content, int platform, const ShareOptions& options,
                                Completion completion) {
  answer(platform, content, options, std::move(completion));
}

void ShareService::showShareActionSheet(const std::vector<int>& platforms, const ShareContent& content,
                                        Completion completion) {
  showShareActionSheet(platforms, content, ShareOptions{}, std::move(completion));
}

void ShareService::showShareActionSheet(const std::vector<int>& platforms, const ShareContent& content,
                                        const ShareOptions& options, Completion completion) {
  record("showShareActionSheet", nlohmann::json(platforms).dump());
  // An empty offer is recorded as a sheet but makes no share, and the completion is never called.
  if (platforms.empty()) return;
  // The scripted choice wins only when it is offered; otherwise the first platform is taken. With
  // platforms {6, 23}, choice 23 shares to 23, while the default choice 0, or choice 1, shares to
  // 6.
  bool offered = std::find(platforms.begin(), platforms.end(), sheetChoice_) != platforms.end();
  answer(offered ? sheetChoice_ : platforms.front(), content, options, std::move(completion));
}

void ShareService::answer(int platform, const ShareContent& content, const ShareOptions& options,
                          Completion completion) {
  record("shareContent", nlohmann::json{{"platform", platform},
                                        {"content", content.content},
                                        {"defaultContent", content.defaultContent},
                                        {"image", content.imageUrl},
                                        {"title", content.title},
                                        {"url", content.url},
                                        {"description", content.description},
                                        {"mediaType", content.mediaType},
                                        {"statusBarTips", options.statusBarTips},
                                        {"autoAuth", options.autoAuth},
                                        {"authCallbacks", options.authCallbacks},
                                        {"editorTitle", options.editorTitle},
                                        {"anchor", options.anchor}}
                             .dump());
  // The content is stored before the completion check, so every answered share is kept.
  contents_.push_back(content);
  auto found = states_.find(platform);
  // A platform's own state wins over default_, which starts as success with error 0.
  auto state = found == states_.end() ? default_ : found->second;
  if (!completion) return;
  // The state is copied into the task, so a later setState does not change this answer.
  dispatch::main(
      [completion = std::move(completion), platform, state] { completion(platform, state.first, state.second); });
}

}  // namespace plat
