#pragma once
// The demo server's accounts and wallet: users with their certifications, photos, education and work entries,
// profile questions, SMS codes, wallets with bills, charge orders and bank cards. Seeds its part of the world and
// registers the handlers of "userService", "smsService", the certification calls, "balanceOperationService",
// "tencentPayService", "userQuestionService", "userPermissionQuestionService" and "feedbackService".

namespace demo {

class ApiServer;
class WorldStore;

// Every SMS code the demo server sends is this one, so that a walk through registration can type it.
inline constexpr const char* kDemoVeriCode = "123456";

void addAccountHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
