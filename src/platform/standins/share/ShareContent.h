#pragma once
// Sharing a piece of content to one platform through the social-sharing library's stand-in, and the QQ library's
// installed test. Nothing leaves the machine: the share is recorded ("shareContent" with the content, platform and
// options as JSON) and answered, on the main loop after the call returns as the library does, with the state the
// test or the simulator scripted for that platform (success unless set). One per application context; main thread.

#include <functional>
#include <map>
#include <string>

#include "platform/standins/CallRecorder.h"

namespace plat {

// The library's share states.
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
  static ShareService& shared();

  using Completion = std::function<void(int platformType, ShareState state, int errorCode)>;
  void shareContent(const ShareContent& content, int platformType, bool statusBarTips, Completion completion);

  bool isQQInstalled() const { return qqInstalled_; }

  // For tests and the simulator.
  void setState(int platformType, ShareState state, int errorCode = 0) { states_[platformType] = {state, errorCode}; }
  void setQQInstalled(bool installed) { qqInstalled_ = installed; }

 private:
  std::map<int, std::pair<ShareState, int>> states_;
  bool qqInstalled_ = true;
};

}  // namespace plat
