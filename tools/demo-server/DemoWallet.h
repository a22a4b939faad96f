#pragma once
// The demo server's wallet: balances, bills, charge orders and their confirmation, the WeChat prepay order, bank
// cards and withdrawals ("balanceOperationService", "tencentPayService"). Only the owner reads or moves his money.
// A balance is what the user may spend, kept in whole fen like every sum of the wallet: a withdrawal takes its amount
// out of it, of which the fee, from the fourth withdrawal of a month on, is kept and the rest paid to the card; a
// salon's leading bid holds its price out of it until another outbids him, and the price the seat went for pays the
// salon's audience its red packets. Every movement leaves its bill, and a seeded balance is the sum of its seeded
// bills, so that each user's statement adds up to his balance.
//
// A top-up is credited only once its payment provider said it was paid, as the operator's server hears it: a charge
// order is made "accepted"; the provider's notice of its payment makes it "paid"; the client's confirmation
// ("changeChargeApplicationStatus") then credits a paid order once ("achieve"), and refuses an unpaid one
// ("ORDER_NOT_PAID"). The notices come as form posts to the plain paths "/alipay.do" (the notification address of the
// Alipay order text: "out_trade_no" the order, "total_fee" the yuan paid, which must be the order's, "trade_status"
// "TRADE_SUCCESS") and "/wxpay.do" (WeChat Pay: "prepay_id" of the order's prepay order, "result_code" "SUCCESS").
// Anyone may post one, as a provider has no token, and only a signed one counts: "sign" is the lowercase hex
// HMAC-SHA256, with the server's notice key, of every other field but "sign_type", by name, written "name=value" and
// joined by "&".

#include <string>

#include "DemoWire.h"

namespace demo {

class ApiServer;
class WorldStore;

// `noticeKey`: the key the payment providers sign their notices with (DemoServer::paymentNoticeKey).
void addWalletService(ApiServer& api, WorldStore& world, const std::string& noticeKey);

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
