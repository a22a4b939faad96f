#pragma once
// The demo server's "userService" (accounts, profiles, permissions, the people one might want to see) and the
// "smsService" whose codes its registration, reset and binding calls check. Seeds the demo users and professions.
// Each code is sent through the SMS gateway to the number it was asked for: six random digits, for one purpose, good
// for a few minutes and a few tries, and used up once accepted.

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

}  // namespace demo
