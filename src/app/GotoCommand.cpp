/*
 * Registers `goto`. With no words it prints the table of entries; otherwise it finds an entry by
 * its exact name and checks that the argument count fits the entry. It then requires a logged-in
 * user and a navigation controller at the key window's root, and calls the entry's `open` to build
 * a page, which it pushes animated. Most entries build their page directly. `invitation` first
 * reads the invitation synchronously, by running the main loop until idle, and then picks the
 * publisher's page or the attendee's.
 */
#include "GotoCommand.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appointments/ITkeepanappointmentDetailsController.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "invitations/ITIInvitationViewController.h"
#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITMeetingTimeViewController.h"
#include "invitations/ITSearchinviteController.h"
#include "invitations/ITVarudazConditionViewController.h"
#include "net/ITAsynTaskExcutor.h"
#include "places/ITnearbyMapController.h"
#include "platform/foundation/Application.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "profiles/ITInvitePowderViewController.h"
#include "profiles/ITSeePeopleViewController.h"
#include "profiles/ITUserInfoViewController.h"

namespace app {

namespace {

using Result = plat::CommandShell::Result;
using Page = std::shared_ptr<plat::ViewController>;

// A non-empty `argument` means exactly one non-empty word must follow the name; an empty one means
// no word may follow.
struct Entry {
  const char* name;
  const char* argument;  // what the page needs, "" for nothing
  const char* help;
  // The page to push; none, with `said` telling why. `said` may also carry a line beside a page.
  std::function<Page(const ITUser& user, const std::string& argument, std::string& said)> open;
};

// Null when there is no key window or when its root is not a NavigationController.
plat::NavigationController* visibleStack() {
  auto* window = plat::UiApplication::shared().keyWindow();
  if (!window) return nullptr;
  return dynamic_cast<plat::NavigationController*>(window->rootViewController().get());
}

// For pages that need neither the user nor an argument: a default-constructed T.
template <class T>
Page plain(const ITUser&, const std::string&, std::string&) {
  return std::make_shared<T>();
}

// The publisher's page as the app's own lists hand it out, by the invitation's record: to its publisher alone, since
// its menu acts on the invitation itself; anyone else gets the attendee's page.
Page forItsPublisher(Page own, const ITUser& user, const std::string& id, std::string& said) {
  // The reply is read only after runUntilIdle. If the callback has not run by the time the loop
  // goes idle, `reply` stays empty and the command reports "no reply".
  std::optional<ITkeepanappointmentDetailsResp> reply;
  ITAsynTaskExcutor::executeAsynTask([id] { return ITkeepanappointmentDetailsService::InviteDetailsWithinviteId(id); },
                                     [&reply](ITkeepanappointmentDetailsResp r) { reply = std::move(r); });
  plat::Application::current().mainLoop().runUntilIdle();
  if (!reply) {
    said = "invitation " + id + " could not be read: no reply";
    return nullptr;
  }
  // A successful reply whose record has both ids empty counts as no invitation, just as the
  // not-exist code does.
  const bool known = !reply->result.inviteID.empty() || !reply->result.detailsResultid.empty();
  if (reply->code == ITkeepanappointmentDetailsService::kInviteNotExist || (reply->isSuccessed() && !known)) {
    said = "no invitation " + id;
    return nullptr;
  }
  // Any other failure quotes the code and the message, e.g. `invitation 7 could not be read: CODE
  // "msg"`.
  if (!reply->isSuccessed()) {
    said = "invitation " + id + " could not be read: " + reply->code +
           (reply->msg.empty() ? "" : " \"" + reply->msg + "\"");
    return nullptr;
  }
  // The publisher's page is returned only when the record's userId equals the logged-in user's.
  // Otherwise the attendee's page is returned together with a note in `said`, and the command
  // still pushes it.
  if (reply->result.userId == user.userId) return own;
  said = "invitation " + id + " is not yours: as an attendee sees it";
  auto page = ITkeepanappointmentDetailsController::init();
  page->setInviteId(id);
  return page;
}

// Built once, on the first call; the order here is the order of the listing.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> list = {
      {"publish", "", "the publish wizard for a new invitation",
       [](const ITUser&, const std::string&, std::string&) -> Page { return ITIInvitationViewController::init(); }},
      {"requirements", "", "the standing invitation requirements",
       [](const ITUser& user, const std::string&, std::string&) -> Page {
         return ITVarudazConditionViewController::initWithUser(user);
       }},
      {"nearby", "", "the nearby map around the phone's position",
       [](const ITUser&, const std::string&, std::string&) -> Page {
         auto page = std::make_shared<ITnearbyMapController>();
         // Without a location fix the map keeps its default coordinates.
         if (auto location = ITCommonUtil::getLocationSDK()) {
           page->latitude = location->latitude;
           page->longitude = location->longitude;
         }
         return page;
       }},
      {"meeting-time", "", "an application's steps: a time, a meeting place, the message",
       [](const ITUser&, const std::string&, std::string&) -> Page {
         auto page = std::make_shared<ITMeetingTimeViewController>();
         // An empty details reply, so the steps have a model to fill.
         page->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
         return page;
       }},
      {"invitation", "ID", "the publisher's page of one of his invitations (another's: as an attendee sees it)",
       [](const ITUser& user, const std::string& id, std::string& said) -> Page {
         auto own = std::make_shared<ITInviteDetailsController>();
         own->inviteId = id;
         return forItsPublisher(own, user, id, said);
       }},
      {"appointment", "ID", "an invitation's details as an attendee sees them",
       [](const ITUser&, const std::string& id, std::string&) -> Page {
         auto page = ITkeepanappointmentDetailsController::init();
         page->setInviteId(id);
         return page;
       }},
      {"search-invitations", "KEYWORD", "the invitation search",
       [](const ITUser&, const std::string& keyword, std::string&) -> Page {
         auto page = std::make_shared<ITSearchinviteController>();
         page->setSearchstr(keyword);
         return page;
       }},
      {"follows", "", "the people one follows", plain<ITInvitePowderViewController>},
      {"fans", "", "one's fans",
       [](const ITUser&, const std::string&, std::string&) -> Page {
         auto page = std::make_shared<ITInvitePowderViewController>();
         // Touching view() loads the page so that menuView exists before selectBtn is called.
         page->view();
         page->menuView->selectBtn(std::stol(ITInvitePowderViewController::kFansId));
         return page;
       }},
      {"see-people", "", "the people one may want to see nearby", plain<ITSeePeopleViewController>},
      {"profile", "USERID", "a person's profile",
       [](const ITUser&, const std::string& id, std::string&) -> Page {
         return ITUserInfoViewController::initWithUserId(id);
       }},
  };
  return list;
}

std::string listing() {
  std::string text = "pages (goto NAME [ARGUMENT]):";
  for (const auto& e : entries()) {
    // Each usage is padded to 28 columns with at least one space: "invitation ID", 13 characters,
    // gets 15 spaces, and a usage of 28 or more characters gets 1.
    std::string usage = std::string(e.name) + (*e.argument ? std::string(" ") + e.argument : "");
    text += "\n  " + usage + std::string(usage.size() < 28 ? 28 - usage.size() : 1, ' ') + e.help;
  }
  return text;
}

}  // namespace

void addGotoCommand(plat::CommandShell& shell) {
  shell.addCommand(
      "goto", "goto [NAME [ARGUMENT]]", "list the pages it opens by name (some have no other way in), or open one",
      [](const std::vector<std::string>& args) {
        // Bare `goto` succeeds with the listing.
        if (args.empty()) return Result{true, false, false, listing()};
        const Entry* entry = nullptr;
        for (const auto& e : entries()) {
          // The names in the table are distinct, so at most one entry matches.
          if (args[0] == e.name) entry = &e;
        }
        if (!entry) return Result{false, false, false, "no page named " + args[0] + "; goto lists them"};
        const bool needsArgument = *entry->argument != '\0';
        // "goto invitation", "goto publish x" and an argument that stringIsEmpty counts as empty
        // all get the entry's usage line.
        if (args.size() != (needsArgument ? 2u : 1u) || (needsArgument && ITStringUtil::stringIsEmpty(args[1]))) {
          return Result{false, false, false,
                        std::string("usage: goto ") + entry->name + (needsArgument ? " " : "") + entry->argument};
        }
        auto user = ITCommonUtil::getUser();
        auto* nav = visibleStack();
        // Checked only after the name and the arguments, so a usage error is reported even when
        // nobody is logged in.
        if (!user || !nav) return Result{false, false, false, "log in first: the pages open over the home hub"};
        std::string said;
        Page page = entry->open(*user, needsArgument ? args[1] : std::string(), said);
        // No page: the command fails with the reason the entry put in `said`.
        if (!page) return Result{false, false, false, said};
        nav->pushViewController(page, true);
        // `said` is empty or carries a note, such as the attendee's view of another's invitation.
        return Result{true, false, true, said};
      });
}

}  // namespace app
