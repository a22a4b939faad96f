#pragma once
// The social-sharing library's share operations, beside its registration and login parts (SocialShare): a share of
// one content to one platform, or through the library's own sheet of platforms. The stand-in answers each share at
// once with the state the test or the simulator set (success unless told otherwise) and records the content. Whether
// the QQ app is installed (the QQ library's test) is settable too. One per application context; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/standins/CallRecorder.h"

namespace plat {

// The library's platform numbers used for sharing (SocialShare.h has the login ones).
enum ShareTargetType : int {
  kShareTargetSinaWeibo = 1,
  kShareTargetQZone = 6,
  kShareTargetWeChatTimeline = 23,
};

enum class ShareState : int { Begin = 0, Success = 1, Fail = 2, Cancel = 3 };

struct ShareContent {
  std::string content;
  std::string defaultContent;
  std::string imageUrl;
  std::string title;
  std::string url;
  std::string description;
  int mediaType = 0;
};

class ShareService : public CallRecorder {
 public:
  using Result = std::function<void(int platform, ShareState state)>;

  static ShareService& shared();

  // The direct share to one platform.
  void shareContent(int platform, const ShareContent& content, Result result);
  // The library's own sheet offering `platforms`; the stand-in picks the first (or the one set by chooseInSheet).
  void showShareActionSheet(const std::vector<int>& platforms, const ShareContent& content, Result result);

  // For tests and the simulator.
  void setNextState(ShareState state) { state_ = state; }
  void chooseInSheet(int platform) { sheetChoice_ = platform; }
  void setQQInstalled(bool installed) { qqInstalled_ = installed; }
  bool isQQInstalled() const { return qqInstalled_; }
  const std::vector<ShareContent>& sharedContents() const { return contents_; }

 private:
  void answer(int platform, const ShareContent& content, const Result& result);

  ShareState state_ = ShareState::Success;
  int sheetChoice_ = 0;
  bool qqInstalled_ = true;
  std::vector<ShareContent> contents_;
};

}  // namespace plat
