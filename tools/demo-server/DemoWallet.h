#pragma once
// The demo server's wallet: balances, bills, charge orders and their confirmation, the WeChat prepay order, bank
// cards and withdrawals ("balanceOperationService", "tencentPayService"). Only the owner reads or moves his money.

namespace demo {

class ApiServer;
class WorldStore;

void addWalletService(ApiServer& api, WorldStore& world);

}  // namespace demo
