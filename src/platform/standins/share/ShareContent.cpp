/*
 * Records a share as one JSON line, then answers it with the platform's scripted state, or with
 * success and error 0 when none is set. The answer goes through dispatch::main, so the completion
 * runs after the call returns.
 */
#include "platform/standins/share/ShareContent.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"

namespace plat {

ShareService& ShareService::shared() { return *Application::current().single<ShareService>(); }

void ShareService::shareContent(const ShareContent& content, int platformType, bool statusBarTips,
                                Completion completion) {
  record("shareContent", nlohmann::json{{"platform", platformType},
                                        {"content", content.content},
                                        {"defaultContent", content.defaultContent},
                                        {"image", content.imageUrl},
                                        {"title", content.title},
                                        {"url", content.url},
                                        {"description", content.description},
                                        {"mediaType", content.mediaType},
                                        {"statusBarTips", statusBarTips}}
                             .dump());
  auto found = states_.find(platformType);
  auto answer = found == states_.end() ? std::pair{ShareState::Success, 0} : found->second;
  // Without a completion the share is still recorded; only the answer is skipped.
  if (!completion) return;
  // The answer is captured now, so a later setState does not change it.
  dispatch::main([completion = std::move(completion), platformType, answer] {
    completion(platformType, answer.first, answer.second);
  });
}

}  // namespace plat
