#pragma once
// What a payment provider's server does once the user paid an order in its app, for the stand-ins of the payment
// libraries: it tells the merchant's server, at the notification address the merchant gave, in a form post signed with
// the key the merchant registered with it (the setting "vendor.<provider>.noticeKey", never in the repository): the
// fields, and "sign", the lowercase hex HMAC-SHA256 with the key of every other field but "sign_type", by name, written
// "name=value" and joined by "&". Only that signature makes the merchant's server take an order as paid; the client
// has no part in it. The provider tells the merchant before its app returns to the client, so that the confirmation the
// client sends on the return finds the order paid: the exchange runs on the global queue, and the return is handed on
// to the main loop once the merchant answered (a few seconds at most), so the main loop never waits on it. Main thread.

#include <functional>
#include <map>
#include <string>

namespace plat {

// Sends the notice to the address, signed with the key, then runs `then` on the main loop, whether the merchant's
// server took it or not (the log says which). Without a key or an address nothing is sent and `then` runs at once.
void sendPaymentNotice(const std::string& url, const std::map<std::string, std::string>& fields, const std::string& key,
                       std::function<void()> then);

}  // namespace plat
