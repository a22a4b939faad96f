#pragma once
// The demo server's wallet: balances, bills, charge orders and their confirmation, the WeChat prepay order, bank
// cards and withdrawals ("balanceOperationService", "tencentPayService"). Only the owner reads or moves his money.
// A balance is what the user may spend, kept in whole fen like every sum of the wallet: a withdrawal takes its amount
// out of it, of which the fee, from the fourth withdrawal of a month on, is kept and the rest paid to the card; a
// salon's leading bid holds its price out of it until another outbids him, and the price the seat went for pays the
// salon's audience its red packets. Every movement leaves its bill, and a seeded balance is the sum of its seeded
// bills, so that each user's statement adds up to his balance.

#include <string>

#include "DemoWire.h"

namespace demo {

class ApiServer;
class WorldStore;

void addWalletService(ApiServer& api, WorldStore& world);

// The hold of a salon's leading bid, under the caller's world lock. The leader's price leaves his balance while he
// leads (a "SalonChargeback" bill, shown as 竞拍冻结); outbid, he gets it back (a "Restitution" bill); a leader who
// raises his own bid holds the difference.
// Whether the user's balance, with what his own lead on the salon holds, covers `price`.
bool canHoldBid(const WorldStore& world, const std::string& inviteId, const std::string& userId, Fen price);
// The user leads the salon at `price` from `date` (a wire time: now for a bid being made, the past for a seeded
// lead): the last leader's hold goes back to him, and the price is held, its bill dated then.
void holdBid(WorldStore& world, const std::string& inviteId, const std::string& userId, Fen price,
             const std::string& date);
// The salon's hold, if any, goes back to its bidder (the salon was cancelled).
void releaseBid(WorldStore& world, const std::string& inviteId);
// Once the salon is over its seat is bought: the held price is no longer the bidder's but its audience's red packets.
// One of them is paid `share` out of what is left of it, or that rest when it is less, into his balance with its
// "Audience" bill (听众红包) dated `date`; what was paid, nothing when there is no price left to pay from. What the
// audience never claims stays with the service. Under the caller's world lock.
Fen payAudienceShare(WorldStore& world, const std::string& inviteId, const std::string& userId, Fen share,
                     const std::string& date);

}  // namespace demo
