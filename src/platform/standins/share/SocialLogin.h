#pragma once
// The outside-account authorisation of the social-login library's stand-in: asking a platform (the numbers of
// SocialShare.h) for the user's profile. No outside service is reached: the answer is the profile the test or the
// simulator scripted for that platform, or a failure (code -1) when none was. The answer comes on the main loop,
// after the call returns, as the library's does. Withdrawal of an authorisation stays with SocialShare. One per
// application context; main thread only.

#include <functional>
#include <map>
#include <string>

#include "platform/standins/CallRecorder.h"

namespace plat {

struct SocialProfile {
  std::string uid;
  std::string icon;
  std::string nickname;
  int gender = 2;  // 0 man, 1 woman, anything else undisclosed
};

class SocialLogin : public CallRecorder {
 public:
  static SocialLogin& shared();

  using Completion =
      std::function<void(bool success, const SocialProfile& profile, int errorCode, const std::string& description)>;
  // Records "getUserInfo" with the platform number.
  void getUserInfo(int platformType, Completion completion);

  // For tests and the simulator.
  void setProfile(int platformType, SocialProfile profile) { profiles_[platformType] = std::move(profile); }
  void removeProfile(int platformType) { profiles_.erase(platformType); }

 private:
  std::map<int, SocialProfile> profiles_;
};

}  // namespace plat
