#pragma once
// The demo server's "userService" (accounts, profiles, permissions, the people one might want to see) and the
// "smsService" whose codes its registration, reset and binding calls check. Seeds the demo users and professions.
// Each code is sent through the SMS gateway to the number it was asked for: six random digits, for one purpose, good
// for a few minutes and a few tries, and used up once accepted.

#include <string>

namespace demo {

class ApiServer;
class SmsGateway;
class WorldStore;

// The world's own audience, seeded with the users: certified people of the city who join the salons published there.
// No demo account logs in as one of them.
inline constexpr const char* kDemoAudience[] = {"u-1005", "u-1006", "u-1007", "u-1008", "u-1009"};
// The rival bidder of the Beijing password salon, a certified user of the world with a balance of his own. No demo
// account logs in as him, so no demo user finds a bid he never made in his wallet.
inline constexpr const char* kDemoRival = "u-1010";

void addUserService(ApiServer& api, WorldStore& world, SmsGateway& sms);

// What the ways in hold against a caller who tries secret after secret. A number gets, for each purpose, at most one
// code every kCodeInterval seconds and kCodesAnHour an hour ("VERICODE_TOO_OFTEN"); kCodeTriesInARow wrong codes in a
// row for that number and purpose, whatever code they were meant for, pause both its codes and its tries for
// kCodeTriesPause seconds ("VERICODE_TRIES_EXCEEDED"), the code then live used up. kLoginTriesInARow wrong passwords
// in a row at the login pause the account for kLoginPause seconds, its right password too ("LOGIN_TRIES_EXCEEDED").
// Both are records of the world, with the count and pause of DemoTries.h: kCodeGuards keyed "key" (codeGuardKey),
// which also keeps "sentAt", the wire times of the codes sent within the hour; kLoginTries keyed "userId".
inline constexpr long long kCodeInterval = 60;
inline constexpr int kCodesAnHour = 5;
inline constexpr int kCodeTriesInARow = 5;
inline constexpr long long kCodeTriesPause = 15 * 60;
inline constexpr const char* kCodeGuards = "codeGuards";
inline std::string codeGuardKey(const std::string& cellphone, const std::string& veriType) {
  return cellphone + "/" + veriType;
}
// A code's records go once they can no longer be used, so that the world keeps no more of them than its users ask
// for: the code once it expired or was used up, the guard once no code was sent within the hour and no pause runs (its
// count of wrong tries in a row goes with it: every try it counted was at a code that is gone). Looked for at most
// every kSpentCodesLookEvery seconds, before a call, under the world's call lock.
inline constexpr long long kSpentCodesLookEvery = 60;
void dropSpentCodes(WorldStore& world);
inline constexpr int kLoginTriesInARow = 5;
inline constexpr long long kLoginPause = 15 * 60;
inline constexpr const char* kLoginTries = "loginTries";

}  // namespace demo
