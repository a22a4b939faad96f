#pragma once
// The social-sharing library's share operations, beside its registration and login parts (SocialShare): a share of
// one content to one platform, or through the library's own sheet of platforms, and the QQ library's installed test.
// Nothing leaves the machine: each share is recorded ("shareContent" with the content, platform and options as
// JSON) and answered, on the main loop after the call returns as the library does, with the state the test or the
// simulator scripted for that platform (success unless set). One per application context; main thread only.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/standins/CallRecorder.h"

namespace plat {

// The library's platform numbers used for sharing (SocialShare.h has the login ones).
enum ShareTargetType : int {
  kShareTargetSinaWeibo = 1,
  kShareTargetQZone = 6,
  kShareTargetWeChatTimeline = 23,
};

// The library's content kinds (the content's mediaType).
enum ShareMediaType : int {
  kShareMediaTypeText = 0,
  kShareMediaTypeImage = 1,
  kShareMediaTypeNews = 2,
};

// The library's share states.
enum class ShareState : int { Begin = 0, Success = 1, Fail = 2, Cancel = 3 };

struct ShareContent {
  std::string content;
  std::string defaultContent;
  std::string imageUrl;
  // A picture given as data instead of an address: its bytes, file name and type.
  std::string imageData;
  std::string imageName;
  std::string imageMimeType;
  std::string title;
  std::string url;
  std::string description;
  int mediaType = 0;
};

// How a share is made: status-bar notices, the library's own authorisation (automatic, with its callbacks), the
// title of its share editor, and the view a sheet is anchored on where the device shows it as a pop-over.
struct ShareOptions {
  bool statusBarTips = true;
  bool autoAuth = false;
  bool authCallbacks = false;
  std::string editorTitle;
  std::string anchor;  // the identifier of the view
};

class ShareService : public CallRecorder {
 public:
  using Completion = std::function<void(int platform, ShareState state, int errorCode)>;

  static ShareService& shared();

  // The direct share to one platform.
  void shareContent(const ShareContent& content, int platform, bool statusBarTips, Completion completion);
  void shareContent(const ShareContent& content, int platform, const ShareOptions& options, Completion completion);
  // The library's own sheet offering `platforms`; the stand-in picks the first (or the one set by chooseInSheet).
  void showShareActionSheet(const std::vector<int>& platforms, const ShareContent& content, Completion completion);
  void showShareActionSheet(const std::vector<int>& platforms, const ShareContent& content, const ShareOptions& options,
                            Completion completion);

  bool isQQInstalled() const { return qqInstalled_; }

  // For tests and the simulator: the answer of one platform, or of every platform that has none of its own.
  void setState(int platform, ShareState state, int errorCode = 0) { states_[platform] = {state, errorCode}; }
  void setState(ShareState state, int errorCode = 0) { default_ = {state, errorCode}; }
  void chooseInSheet(int platform) { sheetChoice_ = platform; }
  void setQQInstalled(bool installed) { qqInstalled_ = installed; }
  const std::vector<ShareContent>& sharedContents() const { return contents_; }

 private:
  void answer(int platform, const ShareContent& content, const ShareOptions& options, Completion completion);

  std::map<int, std::pair<ShareState, int>> states_;
  std::pair<ShareState, int> default_{ShareState::Success, 0};
  int sheetChoice_ = 0;
  bool qqInstalled_ = true;
  std::vector<ShareContent> contents_;
};

}  // namespace plat
