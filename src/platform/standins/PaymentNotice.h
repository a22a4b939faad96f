#pragma once
// What a payment provider's server does once the user paid an order in its app, for the stand-ins of the payment
// libraries: it tells the merchant's server, at the notification address the merchant gave, in a form post signed with
// the key the merchant registered with it (the setting "vendor.<provider>.noticeKey", never in the repository): the
// fields, and "sign", the lowercase hex HMAC-SHA256 with the key of every other field but "sign_type", by name, written
// "name=value" and joined by "&". Only that signature makes the merchant's server take an order as paid; the client
// has no part in it. The provider tells the merchant before its app returns to the client, so that the confirmation the
// client sends on the return finds the order paid: the call waits for the merchant's answer (a few seconds at most) on
// a thread of its own. Main thread.

#include <map>
#include <string>

namespace plat {

// The notice sent to the address, signed with the key; false when there was no key or no address, or the merchant's
// server did not answer that it took it.
bool sendPaymentNotice(const std::string& url, const std::map<std::string, std::string>& fields,
                       const std::string& key);

}  // namespace plat
