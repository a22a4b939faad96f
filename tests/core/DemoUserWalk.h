#pragma once
// The demo users as the random walk plays them: each step an action one of them could take now, on the records he
// holds, as his pages would send it (publish, apply and withdraw, decide the applications to his invitations, sign
// in with the codes the world shows him, evaluate once he met, publish a salon on a free slot of a venue, join it,
// bid on it and check in, top up through the provider's signed notice, withdraw to his card, register a new number
// with its SMS code, answer the requests his messages carry). Besides the calls, the steps no call makes: time passing
// for a meeting, a salon or a proposal still waiting (its times moved back, as the clock would move on) and a reviewer
// passing a real name the user submitted. Half the steps carry the walk's own meetings, salons and top-ups on at their
// furthest step, so that they are held to their end. Main thread; reads the world directly, as the user reads it on
// his pages.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoServer.h"
#include "core/DemoRouteCalls.h"

namespace demo_user_walk_test {

// A small generator whose sequence is the same on every machine and library.
class WalkRandom {
 public:
  explicit WalkRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }
  bool oneIn(std::uint64_t n) { return next() % n == 0; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[below(from.size())];
  }

 private:
  std::uint64_t state_;
};

// One demo user of the walk: who he is and his number (nobody logged in: an empty id).
struct Player {
  std::string userId;
  std::string phone;
};

// What a step of a user does: a call (the route, its parameters, by which player), or a change of the world no call
// makes, already made (`moved` names the record, `shiftedBy` how far its times moved, in seconds).
struct UserStep {
  std::string action;  // what the user does, as the reach counts it ("apply", "time passes", ...)
  demo::Route route;
  nlohmann::json params;
  size_t player = 0;
  bool call = true;
  std::string moved;
  long long shiftedBy = 0;
};

class UserWalk {
 public:
  UserWalk(demo::DemoServer& server, std::vector<Player> players);

  // The next step of a player who has something to do, drawn among the actions open to him now and the records they
  // apply to; nothing when no player has any.
  std::optional<UserStep> next(WalkRandom& random);
  // What the call of a step answered, which the user reads (a free slot, a right password, an order).
  void heard(const UserStep& step, const demo_routes_test::RouteReply& reply);

 private:
  using Json = nlohmann::json;
  using Action = std::optional<UserStep> (UserWalk::*)(WalkRandom&, size_t);

  std::optional<UserStep> publish(WalkRandom& random, size_t player);
  std::optional<UserStep> certify(WalkRandom& random, size_t player);
  // A meeting, or a salon, carried on at its furthest step that some player can take.
  std::optional<UserStep> playMeetingOn(WalkRandom& random);
  std::optional<UserStep> playSalonOn(WalkRandom& random);
  // A top-up a player began carried on, else his card added, a withdrawal or a new top-up.
  std::optional<UserStep> playWalletOn(WalkRandom& random);
  // The first of the actions, in their order, that some player can take on the walk's own records, the players
  // tried from one drawn.
  std::optional<UserStep> furthestFirst(WalkRandom& random, const std::vector<Action>& actions);
  std::optional<UserStep> apply(WalkRandom& random, size_t player);
  // An application to one the walk published, or to a free seat of a meeting of several seats another took already.
  std::optional<UserStep> applyToTheWalks(WalkRandom& random, size_t player);
  std::optional<UserStep> fillSeat(WalkRandom& random, size_t player);
  enum class Among { Any, TheWalks, TakenSeats };
  std::optional<UserStep> applyAmong(WalkRandom& random, size_t player, Among among);
  std::optional<UserStep> withdraw(WalkRandom& random, size_t player);
  std::optional<UserStep> decide(WalkRandom& random, size_t player);
  std::optional<UserStep> deleteRow(WalkRandom& random, size_t player);
  std::optional<UserStep> signIn(WalkRandom& random, size_t player);
  std::optional<UserStep> evaluate(WalkRandom& random, size_t player);
  std::optional<UserStep> meetingEnds(WalkRandom& random, size_t player);
  // The start of a time he proposed, or was proposed, for an invitation that left it open passes before the
  // publisher decided.
  std::optional<UserStep> proposalPasses(WalkRandom& random, size_t player);
  // The end of a meeting of several seats he takes part in passes while one of its members met and another did not.
  std::optional<UserStep> noShow(WalkRandom& random, size_t player);
  std::optional<UserStep> answerMessage(WalkRandom& random, size_t player);
  std::optional<UserStep> lookForSlots(WalkRandom& random, size_t player);
  std::optional<UserStep> publishSalon(WalkRandom& random, size_t player);
  std::optional<UserStep> answerPassword(WalkRandom& random, size_t player);
  std::optional<UserStep> joinSalon(WalkRandom& random, size_t player);
  std::optional<UserStep> bid(WalkRandom& random, size_t player);
  std::optional<UserStep> salonComes(WalkRandom& random, size_t player);
  std::optional<UserStep> checkIn(WalkRandom& random, size_t player);
  std::optional<UserStep> topUp(WalkRandom& random, size_t player);
  std::optional<UserStep> addCard(WalkRandom& random, size_t player);
  std::optional<UserStep> withdrawMoney(WalkRandom& random, size_t player);
  std::optional<UserStep> register_(WalkRandom& random, size_t player);
  std::optional<UserStep> viewProfile(WalkRandom& random, size_t player);

  // The times of the record of the kind (a meeting's, a salon's, a proposal's) moved by `shift` seconds, as the clock
  // would move the other way.
  UserStep timePasses(const char* action, size_t player, const char* kind, Json r, long long shift);
  UserStep call(const char* action, size_t player, const std::string& service, const std::string& method, Json params);
  UserStep post(const char* action, const std::string& path, Json fields);
  // The world's applications and invitations as the step began, read once for all its actions.
  void readStep();
  // The invitation (or salon) of the application as the step began; none when it is gone.
  const nlohmann::json* inviteOf(const nlohmann::json& application) const;
  const std::string& me(size_t player) const { return players_[player].userId; }
  // The records of the meetings the player is a side of: his invitations, and those whose application of his took
  // part (accepted, or at a later step of it).
  std::vector<Json> meetingsOf(const std::string& userId) const;
  Json applicationOf(const std::string& inviteId, const std::string& userId) const;
  std::string meetingTime(WalkRandom& random) const;
  // A meeting of several seats (two to nine sought).
  static bool severalSeats(const Json& r);
  // Whether he signed in at the meeting at all.
  bool came(const std::string& inviteId, const std::string& userId) const;
  // Mostly one of the walk's own (published during the walk), so that the meetings it starts are played on.
  const Json& pickOwnFirst(WalkRandom& random, const std::vector<Json>& records, const char* inviteKey) const;

  demo::DemoServer& server_;
  std::vector<Player> players_;
  std::set<std::string> seeded_;  // the seed's invitations and salons
  std::vector<Json> applications_, invites_;
  std::map<std::string, Json> applicationByParties_;  // "invite/applicant" -> his application
  std::map<std::string, size_t> inviteAt_;            // invitation id -> its place in invites_
  std::map<std::string, Json> freeSlots_;             // slot id -> {sellerId, day}, as a venue list showed them
  std::set<std::string> rightAnswers_;                // "salon/user": a password he answered rightly
  std::vector<std::string> numbersToRegister_;        // sent a registration code, not registered yet
  bool theWalksOnly_ = false;  // the meetings and salons the walk published alone, not the seed's
  // Whether the record is the seed's while the walk's own alone are played.
  bool notTheWalks(const Json& r) const;
  int freshNumbers_ = 0;
  int titles_ = 0;
};

}  // namespace demo_user_walk_test
