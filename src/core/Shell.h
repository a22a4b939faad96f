#pragma once
// The shell as the rest of the client sees it: the window's roots (the login page, the home page, any other page)
// and the routes that pushes and messages open, without including a page. The application delegate implements it
// and registers it at launch in the run's context; before that, and in a run without a launch, the shell of the
// context answers nothing and logs each request. Main thread only.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace plat {
class ViewController;
}

namespace core {

class Shell {
 public:
  virtual ~Shell() = default;

  // The login page as the window's root; the old root goes with its stack.
  virtual void showLogin(bool animated) = 0;
  // A navigation stack over a new home page as the window's root.
  virtual void showHome(bool animated) = 0;
  // Any other page as the window's root (the statement page that follows an outside-account login).
  virtual void showRoot(std::shared_ptr<plat::ViewController> root, bool animated) = 0;
  // True while the login page is the window's root.
  virtual bool isLoginShowing() const = 0;
  // The reaction to an expired login, whichever page on screen heard of it: the stored login is cleared and the
  // login page becomes the root, once; while the login page shows, nothing happens.
  virtual void tokenInvalid() = 0;
  // Opens what the route names with its parameters (kPushRoute: a remote notification's payload for the push
  // router). False, with nothing done, for a route the shell does not know.
  virtual bool openRoute(std::string_view route, const nlohmann::json& params) = 0;

  // The shell of the current run (never null).
  static std::shared_ptr<Shell> current();
  // Makes the shell the current run's; it stays the delegate's, the run only points at it.
  static void install(const std::shared_ptr<Shell>& shell);
};

// A remote notification: the payload as the platform delivered it.
inline constexpr std::string_view kPushRoute = "push";
// The pages a message leads to, pushed on the stack of the page on screen: a user's profile ("userId", and
// "permission" when the message grants it), the publisher's and the attendee's invitation pages, the speaker salon and
// the salon without speaker ("inviteId"), the wallet (no parameters).
inline constexpr std::string_view kUserInfoRoute = "userInfo";
inline constexpr std::string_view kInviteDetailsRoute = "inviteDetails";
inline constexpr std::string_view kAppointmentDetailsRoute = "appointmentDetails";
inline constexpr std::string_view kSalonDetailsRoute = "salonDetails";
inline constexpr std::string_view kNospeakerSalonDetailsRoute = "nospeakerSalonDetails";
inline constexpr std::string_view kWalletRoute = "myWallet";

}  // namespace core
