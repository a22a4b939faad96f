#pragma once
// What a merchant registers with the payment providers, and how a demo merchant's server that one program embeds
// registers with the providers' stand-ins of the other programs its user runs (a second simulator started against
// that server): the program that embeds it publishes the registration in a file only that user can read, in his
// private runtime folder ($XDG_RUNTIME_DIR/itclient, else a folder "itclient-UID" of his own under the temp folder),
// named by the server's host and port, and removes it when the server stops. A folder or file that is not his alone
// (another owner, a link, open to others) is neither written nor read. The key is a secret: it is never logged, and
// nothing here says it. Any thread.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace plat {

class Settings;

struct PaymentRegistration {
  // The key the providers sign their notices of paid orders with (PaymentNotice.h).
  std::string noticeKey;
  // Where WeChat Pay tells the merchant of a paid order (Alipay's address travels in each order text).
  std::string wechatNotifyUrl;
  // The merchant's order-signing key file, when the demo made one (readable by its owner only).
  std::string alipayPrivateKeyFile;
};

// The settings the stand-ins read a registration from, by key: "vendor.alipay.noticeKey", "vendor.wechat.noticeKey",
// "vendor.wechat.notifyUrl" and, when there is one, "vendor.alipay.privateKeyFile".
std::map<std::string, std::string> paymentSettings(const PaymentRegistration& registration);

// The file that holds the registration of the server at host:port; nothing when the host or port cannot name one or
// the user has no private runtime folder (made when `create`, never otherwise).
std::optional<std::filesystem::path> paymentRegistrationFile(const std::string& host, const std::string& port,
                                                             bool create = false);

// Drops each registration file in the user's private runtime folder whose server does not take a connection within
// `answerTime` (one left by a program that ended without removing it: killed, or crashed), sparing those of servers
// that still listen. It waits for each server in turn: not on the main loop.
void dropUnansweredPaymentRegistrations(std::chrono::milliseconds answerTime);

// A registration published for the server at host:port while this lives.
class PublishedPaymentRegistration {
 public:
  PublishedPaymentRegistration(const std::string& host, int port, const PaymentRegistration& registration);
  ~PublishedPaymentRegistration();
  PublishedPaymentRegistration(const PublishedPaymentRegistration&) = delete;
  PublishedPaymentRegistration& operator=(const PublishedPaymentRegistration&) = delete;

  // Where it was written; empty when it could not be.
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// The registration published for the server at host:port, when there is one its user alone can read.
std::optional<PaymentRegistration> publishedPaymentRegistration(const std::string& host, const std::string& port);

// For a program talking to a server another program embeds: the payment settings the configuration leaves empty are
// taken from that server's published registration when a payment first reads one (the other program may start
// later than this one); a setting the configuration names keeps its value.
void usePublishedPaymentRegistration(Settings& settings, const std::string& host, const std::string& port);

}  // namespace plat
