#pragma once
// The notifications the wallet posts, with the readers of their payloads: what the server now holds, for the pages
// that show it whichever page asked. Main thread only.

#include <string>

namespace plat {
struct Notification;
}

namespace wallet {

// The server took a paid top-up, whichever page (or none) started it. No payload.
inline constexpr const char* kTopUpConfirmedNotification = "ITPayUtilTopUpConfirmed";

// The server took a withdrawal, whether or not its page still shows. No payload.
inline constexpr const char* kWithdrawalTakenNotification = "ITWithdrawalTaken";

// The server deleted one of the user's bank cards.
inline constexpr const char* kBankCardDeletedNotification = "ITBankCardDeleted";
void postBankCardDeleted(const std::string& cardId);
// The id of the deleted card; empty when the payload has none.
std::string deletedBankCardId(const plat::Notification& notification);

}  // namespace wallet
