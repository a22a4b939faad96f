/*
 * Answers a profile request from the profiles set for each platform number, delivering the outcome
 * on the main loop after the call returns, never inside it.
 */
#include "platform/standins/share/SocialLogin.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"

namespace plat {

SocialLogin& SocialLogin::shared() { return *Application::current().single<SocialLogin>(); }

void SocialLogin::getUserInfo(int platformType, Completion completion) {
  record("getUserInfo", std::to_string(platformType));
  auto found = profiles_.find(platformType);
  const bool success = found != profiles_.end();
  SocialProfile profile = success ? found->second : SocialProfile{};
  // The profile is captured by value, so a later setProfile or removeProfile cannot change an
  // answer already queued; an unknown platform gets an empty profile and code -1.
  dispatch::main([completion = std::move(completion), success, profile] {
    if (completion) completion(success, profile, success ? 0 : -1, success ? "" : "authorisation refused");
  });
}

}  // namespace plat
