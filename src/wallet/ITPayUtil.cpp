/*
 * Turns a server charge order into a payment in the Alipay or WeChat app and routes that payment's
 * answer to one delegate. startPayWithOderCode records the open order and saves it before either
 * path starts: Alipay signs an order text built here, while WeChat first asks the server for a
 * prepay order. Answers come through onResp or handleOpenURL, which sets source_ for the length of
 * the hand-off, and answered checks mode, source and order before closeOpen takes the order out. A
 * success moves the order into paid_, and confirmPaid sends it to the server; confirmed removes
 * each settled order, posts a notification and wakes the waiters. Each change to open_ or paid_ is
 * followed by save.
 */
#include "wallet/ITPayUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "core/ITCommonUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TextValue.h"
#include "platform/foundation/Url.h"
#include "platform/standins/alipay/AlipayService.h"
#include "wallet/ITBalanceOperationService.h"
#include "wallet/PayAnswer.h"
#include "wallet/WalletNotifications.h"

namespace {

// Used by orDefault in place of an order code, subject or body that stringIsEmpty calls empty, so
// the order text always has those three pairs.
constexpr const char* kDefaultText = "gatherly";
// The orders in hand: ids and owners only, nothing that pays or signs.
constexpr const char* kOrdersFile = "payment-orders.json";
// Replies that say the server was not reached or did not know the user: the order stays paid for a later try.
constexpr const char* kNotReached[] = {"CUSTOM_SERVER_ERROR", "TOKEN_INVALID"};

// Reads the application's settings; an unset key yields the fallback, which is empty unless one is
// given.
std::string setting(const std::string& key, const std::string& fallback = "") {
  return plat::Application::current().settings().string(key, fallback);
}

// Needs at least one character, and every character must be a letter, digit, "-" or "_": "A-1_b"
// passes, while "A 1" and "A\"" fail.
bool isPlain(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

// Defaulting comes before the plain and quote checks in orderText, so it is the defaulted text
// that gets checked.
std::string orDefault(const Text& text) { return ITPayUtil::stringIsEmpty(text) ? kDefaultText : *text; }

// Made only once the library is loaded.
struct BioFree {
  void operator()(BIO* b) const { plat::cryptoLibrary()->BIO_free(b); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { plat::cryptoLibrary()->EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { plat::cryptoLibrary()->EVP_PKEY_CTX_free(c); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { plat::cryptoLibrary()->EVP_MD_CTX_free(c); }
};

// The application that the answers of a payment mode must come from.
std::string sourceOf(int32_t payMode) {
  // Any mode other than Alipay maps to the WeChat source; answered only ever passes one of the two
  // known modes.
  return payMode == ITPayUtil::kPayModeAlipay ? setting("vendor.alipay.sourceApplication", "com.alipay.iphoneclient")
                                              : setting("vendor.wechat.sourceApplication", "com.tencent.xin");
}

// Lives in the library directory of the application home, next to nothing else this class writes.
std::filesystem::path ordersFile() { return plat::Application::current().home().library() / kOrdersFile; }

}  // namespace

// Loading in the constructor means an open or paid order from an earlier run is known before the
// first answer or confirmPaid.
ITPayUtil::ITPayUtil() { load(); }

std::shared_ptr<ITPayUtil> ITPayUtil::shareInstance() {
  // The application keeps one instance; the constructor is private, so the factory uses new rather
  // than make_shared.
  return plat::Application::current().single<ITPayUtil>([] { return std::shared_ptr<ITPayUtil>(new ITPayUtil()); });
}

bool ITPayUtil::stringIsEmpty(const Text& text) {
  // Only "\n", "\r" and " " count as blank, so a text holding a tab is not empty.
  if (!text) return true;
  return text->find_first_not_of("\n\r ") == std::string::npos;
}

int32_t ITPayUtil::fen(float price) {
  // A price the order cannot carry is no price: 0, which the server refuses.
  return plat::wholeNumber<int32_t>(std::round(static_cast<double>(price) * 100)).value_or(0);
}

std::optional<std::string> ITPayUtil::orderText(const ITAlipayOrder& order) {
  const std::string code = orDefault(order.oderCode), subject = orDefault(order.subject), body = orDefault(order.body);
  // The order code may only hold plain characters, since it goes into the text unquoted-safe;
  // subject and body only have to avoid the double quote.
  if (!isPlain(code) || subject.find('"') != std::string::npos || body.find('"') != std::string::npos) {
    return std::nullopt;
  }
  // Always two decimals: 12.5 becomes "12.50". Even FLT_MAX, with its 39 integer digits, fits in
  // 64 bytes.
  char price[64];
  std::snprintf(price, sizeof price, "%.2f", static_cast<double>(order.price));
  // The pairs keep this fixed order in the text. notify_url is built from server.host and
  // server.port (8080 when unset) only when a host is configured; otherwise it is empty and
  // skipped.
  const std::pair<const char*, std::string> pairs[] = {
      {"partner", setting("vendor.alipay.partner")},
      {"seller_id", setting("vendor.alipay.seller")},
      {"out_trade_no", code},
      {"subject", subject},
      {"body", body},
      {"total_fee", price},
      {"notify_url", setting("server.host").empty()
                         ? std::string()
                         : "http://" + setting("server.host") + ":" + setting("server.port", "8080") + "/alipay.do"},
      {"service", "mobile.securitypay.pay"},
      {"payment_type", "1"},
      {"_input_charset", "utf-8"},
      {"it_b_pay", "30m"},
      {"show_url", setting("vendor.alipay.showUrl")}};
  std::string text;
  for (const auto& [key, value] : pairs) {
    // An unset value of the deployment is absent, not an empty quoted text.
    if (value.empty()) continue;
    if (!text.empty()) text += "&";
    // Each pair is written as key="value" and joined with "&", for example subject="x"&body="y".
    text.append(key).append("=\"").append(value).append("\"");
  }
  return text;
}

std::optional<std::string> ITPayUtil::signText(const std::string& text, const std::string& keyFile) {
  if (keyFile.empty()) return std::nullopt;
  const plat::CryptoLibrary* crypto = plat::cryptoLibrary();
  if (!crypto) return std::nullopt;
  // O_CLOEXEC keeps the key's descriptor out of any child process the client starts.
  const int fd = ::open(keyFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // With BIO_CLOSE the BIO owns the descriptor, so every later early return closes it by freeing
  // the BIO.
  std::unique_ptr<BIO, BioFree> file(crypto->BIO_new_fd(fd, BIO_CLOSE));
  // If the BIO was not made it never took the descriptor, so it has to be closed here.
  if (!file) {
    ::close(fd);
    return std::nullopt;
  }
  struct stat info {};
  // fstat is done on the opened descriptor, not on the path, so the file that is checked is the
  // same one that is read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // Any group or other permission bit refuses the key: 0640 is refused, while 0600 and 0400 pass.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    IT_LOG("the signing key file " + keyFile + " is open to other users; it is not used until only its owner may " +
           "read it (chmod 600)");
    return std::nullopt;
  }
  std::unique_ptr<EVP_PKEY, PkeyFree> key(crypto->PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, nullptr));
  // Only RSA keys are taken, matching the sign_type="RSA" that startAliPayWithOderCode appends.
  if (!key || crypto->EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> check(crypto->EVP_PKEY_CTX_new(key.get(), nullptr));
  if (!check || crypto->EVP_PKEY_check(check.get()) != 1) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> md(crypto->EVP_MD_CTX_new());
  EVP_PKEY_CTX* signCtx = nullptr;
  // signCtx is owned by md and freed along with it, which is why it has no unique_ptr of its own.
  if (!md || crypto->EVP_DigestSignInit(md.get(), &signCtx, crypto->EVP_sha1(), nullptr, key.get()) != 1 ||
      crypto->EVP_PKEY_CTX_set_rsa_padding(signCtx, RSA_PKCS1_PADDING) <= 0) {
    return std::nullopt;
  }
  size_t length = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  // The first call, with no buffer, only reports the largest signature length; the second writes
  // the signature and sets length to the real size.
  if (crypto->EVP_DigestSign(md.get(), nullptr, &length, data, text.size()) != 1) return std::nullopt;
  std::vector<unsigned char> signature(length);
  if (crypto->EVP_DigestSign(md.get(), signature.data(), &length, data, text.size()) != 1) return std::nullopt;
  // Base64 needs 4 characters per 3 bytes, rounded up, plus one for the terminating NUL that
  // EVP_EncodeBlock writes: a 256-byte signature gives 4*86+1 = 345 bytes, of which 344 are
  // written.
  std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
  int written = crypto->EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), signature.data(),
                                        static_cast<int>(length));
  if (written < 0) return std::nullopt;
  // Trims the buffer to the characters written, dropping the NUL.
  encoded.resize(static_cast<size_t>(written));
  return encoded;
}

std::string ITPayUtil::escape(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // The base64 signature's "+", "/" and "=" are escaped: "a+b/c=" becomes "a%2Bb%2Fc%3D".
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void ITPayUtil::startPayWithOderCode(const Text& oderCode, float price, const Text& order, const Text& subject,
                                     const Text& body, int32_t payMode, std::weak_ptr<ITPayUtilDelegate> payer) {
  // Replaces the delegate and the public order id for every call, including one with an unknown
  // mode.
  delegate = std::move(payer);
  orderId = order.value_or("");
  // An earlier open order is forgotten here, so its late answer fails the checks in answered and
  // is dropped.
  open_.reset();
  if (payMode == kPayModeWeChat || payMode == kPayModeAlipay) {
    open_ = OpenOrder{orderId, ITCommonUtil::getUserId(), payMode};
  }
  // The order is saved before either path starts, so an order the payment app may already hold is
  // on disk.
  save();
  if (payMode == kPayModeWeChat) {
    sendPayWithOderCode(oderCode, price, order, subject, body);
  } else if (payMode == kPayModeAlipay) {
    startAliPayWithOderCode(oderCode, price, order, subject, body);
  }
}

void ITPayUtil::startAliPayWithOderCode(const Text& oderCode, float price, const Text&, const Text& subject,
                                        const Text& body) {
  // The id is captured now because a later start may replace orderId before this payment is
  // answered.
  const std::string forOrder = orderId;
  auto text = orderText({oderCode, subject, body, price});
  // The key's path is configuration; the key itself never leaves libcrypto and is never logged.
  auto signature = text ? signText(*text, setting("vendor.alipay.privateKeyFile")) : std::nullopt;
  // reportFail closes the open order only when it is still this one.
  if (!signature) return reportFail(kPayModeAlipay, forOrder, kPayFailed);
  std::string signedText = *text + "&sign=\"" + escape(*signature) + "\"&sign_type=\"RSA\"";
  // From here on dropUnsent leaves the order open, since the Alipay app is about to hold it.
  if (open_ && open_->orderId == forOrder) open_->handedOver = true;
  // The callback keeps the instance alive through shared_from_this until the app answers.
  plat::AlipayService::shared().payOrder(signedText, kAlipayScheme,
                                         [self = shared_from_this()](const nlohmann::json& result) {
                                           self->answered(kPayModeAlipay, wallet::readAlipayResult(result));
                                         });
}

void ITPayUtil::sendPayWithOderCode(const Text&, float price, const Text&, const Text&, const Text&) {
  const std::string forOrder = orderId;
  const int32_t priceFen = fen(price);
  // The first task makes the server call with the values captured now; the second takes its reply.
  ITAsynTaskExcutor::executeAsynTask(
      [forOrder, priceFen] { return ITBalanceOperationService::unificationPayWithOrderId(forOrder, priceFen); },
      [self = shared_from_this(), forOrder](ITWeiXinBeforehandPayResponse reply) {
        if (!reply.isSuccessed()) return self->reportFail(kPayModeWeChat, forOrder, kPrepayFailed);
        const ITWeiXinBeforehandPay& order = reply.result;
        if (order.returnCode != "SUCCESS") return self->reportFail(kPayModeWeChat, forOrder, order.returnCode);
        auto& open = self->open_;
        // While the prepay order was being made, the open order may have been dropped by
        // dropUnsent or replaced by a newer start; that reply must not open a payment.
        if (!open || open->payMode != kPayModeWeChat || open->orderId != forOrder) {
          IT_LOG("prepay order of a payment no longer open dropped");
          return;
        }
        open->handedOver = true;
        plat::WeChatPayReq req;
        req.openID = order.appid;
        req.partnerId = order.partnerid;
        req.prepayId = order.prepayid;
        req.nonceStr = order.noncestr;
        // A timestamp that cannot be read as a uint32_t is sent as 0.
        req.timeStamp = plat::textWholeNumber<uint32_t>(order.timestamp).value_or(0);
        req.package = order.packages;
        req.sign = order.sign;
        plat::WeChatApi::shared().sendReq(req);
      });
}

void ITPayUtil::dropUnsent(const std::string& forOrder) {
  // Once handedOver is set the order is kept for the app's answer; an order that is not open, or
  // is a different one, is left untouched.
  if (!open_ || open_->orderId != forOrder || open_->handedOver) return;
  IT_LOG("payment left before it reached its app; dropped");
  open_.reset();
  save();
}

// Requests that WeChat sends to the client are ignored.
void ITPayUtil::onReq(const plat::WeChatReq&) {}

void ITPayUtil::onResp(const plat::WeChatResp& resp) {
  // Only pay responses are answers; other WeChat responses are ignored.
  if (resp.kind != plat::WeChatResp::Kind::Pay) return;
  answered(kPayModeWeChat, wallet::readWeChatResp(resp));
}

bool ITPayUtil::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
  // The libraries answer before they return, so the source is known for exactly this hand-off.
  source_ = sourceApplication;
  bool taken = true;
  auto parts = plat::parseUrl(url);
  // An address that does not parse also goes to the WeChat library.
  if (parts && parts->host == "safepay") {
    // With no payment open in the library (the client was restarted meanwhile), the result comes here.
    plat::AlipayService::shared().processOrderWithPaymentResult(
        url, [self = shared_from_this()](const nlohmann::json& result) {
          IT_LOG("result = " + result.dump());
          self->answered(kPayModeAlipay, wallet::readAlipayResult(result));
        });
  } else {
    // The WeChat library gets this object as its delegate, so its answer reaches onResp and
    // answered while source_ is still set.
    taken = plat::WeChatApi::shared().handleOpenURL(url, this);
  }
  // Cleared so that any answer arriving outside a hand-off carries no source.
  source_.reset();
  return taken;
}

void ITPayUtil::answered(int32_t payMode, const wallet::PayAnswer& answer) {
  if (!open_ || open_->payMode != payMode) {
    IT_LOG("pay reply without its payment dropped");
    return;
  }
  // Anyone can open the client's address; only the app that holds the order speaks for it.
  if (source_.value_or("") != sourceOf(payMode)) {
    IT_LOG("pay reply from " + (source_ ? "\"" + *source_ + "\"" : std::string("no application")) +
           " dropped: the order went to \"" + sourceOf(payMode) + "\"");
    return;
  }
  // An answer that names no order is taken as the answer for the open one.
  if (answer.order && *answer.order != open_->orderId) {
    IT_LOG("pay reply for another order dropped");
    return;
  }
  // Closing takes the order out of open_ before the delegate hears anything, so a repeated answer
  // finds nothing open.
  auto order = closeOpen(payMode, open_->orderId);
  if (!order) return;
  // A failure or cancel closes the order and saves, but never adds it to paid_, so it is never
  // confirmed.
  if (answer.outcome != wallet::PayOutcome::Success) {
    save();
    auto payer = target();
    if (!payer) return;
    if (answer.outcome == wallet::PayOutcome::Cancel) return payer->payCancel(std::any(), answer.message);
    return payer->payFail(std::any(), answer.message);
  }
  // The paid order is stored with its owner and saved before confirmation starts, so it survives a
  // crash and can be confirmed later.
  paid_.push_back({order->orderId, order->userId});
  save();
  confirmPaid();
  // The delegate hears this only after confirmPaid has put the order into confirming_, so a
  // whenConfirmed call made from paySuccess waits for the server's reply.
  if (auto payer = target()) payer->paySuccess(order->orderId);
}

void ITPayUtil::reportFail(int32_t payMode, const std::string& forOrder, const std::string& errorMsg) {
  // A failure for an order that is no longer open tells nobody.
  if (!closeOpen(payMode, forOrder)) return;
  save();
  if (auto payer = target()) payer->payFail(std::any(), errorMsg);
}

std::optional<ITPayUtil::OpenOrder> ITPayUtil::closeOpen(int32_t payMode, const std::string& forOrder) {
  // A late reply of an earlier payment, or one of the other app, is not this payment's outcome.
  if (!open_ || open_->payMode != payMode || open_->orderId != forOrder) {
    IT_LOG("pay reply without its payment dropped");
    return std::nullopt;
  }
  // A moved-from optional still holds a value, so the reset is what empties open_ and makes
  // hasOpenOrder false.
  auto order = std::move(open_);
  open_.reset();
  return order;
}

std::shared_ptr<ITPayUtilDelegate> ITPayUtil::target() {
  // The delegate is held weakly; when the page has gone, this returns null and the outcome is only
  // logged.
  auto payer = delegate.lock();
  if (!payer) IT_LOG("pay delegate is nil");
  return payer;
}

void ITPayUtil::confirmPaid(std::function<void()> settled) {
  const std::string user = ITCommonUtil::getUserId();
  for (const auto& order : paid_) {
    // The server credits the order's owner; it is confirmed with its owner's token only.
    if (user.empty() || order.userId != user || confirming_.count(order.orderId)) continue;
    confirming_.insert(order.orderId);
    ITAsynTaskExcutor::executeAsynTask(
        [id = order.orderId] { return ITBalanceOperationService::changeChargeApplicationStatusWithOrderId(id); },
        [self = shared_from_this(), id = order.orderId](ITBaseResultResp reply) {
          // Success with the result "SUCCESS" means Confirmed; a failure whose code is in
          // kNotReached means Later; everything else, including a success with any other result,
          // is Refused.
          Confirmation confirmation = Confirmation::Refused;
          if (reply.isSuccessed() && reply.result == "SUCCESS") {
            confirmation = Confirmation::Confirmed;
          } else if (!reply.isSuccessed() &&
                     std::find(std::begin(kNotReached), std::end(kNotReached), reply.code) != std::end(kNotReached)) {
            confirmation = Confirmation::Later;
          }
          self->confirmed(id, confirmation);
        });
  }
  if (!settled) return;
  // settled waits for every confirmation in flight, including those started by earlier calls.
  if (confirming_.empty()) return settled();
  settledWaiters_.push_back(std::move(settled));
}

void ITPayUtil::whenConfirmed(const std::string& paidOrderId, std::function<void(Confirmation)> done) {
  // An order that is not in flight answers Later at once, for example when the user was logged out
  // and confirmPaid skipped it.
  if (!confirming_.count(paidOrderId)) return done(Confirmation::Later);
  confirmationWaiters_[paidOrderId].push_back(std::move(done));
}

void ITPayUtil::confirmed(const std::string& paidOrderId, Confirmation confirmation) {
  // Erased first, so a Later order is sent again by the next confirmPaid and the waiters see it as
  // no longer in flight.
  confirming_.erase(paidOrderId);
  if (confirmation == Confirmation::Later) {
    IT_LOG("paid order " + paidOrderId + " not confirmed yet; it is confirmed again when the wallet loads");
  } else {
    if (confirmation == Confirmation::Refused) IT_LOG("paid order " + paidOrderId + " refused by the server");
    // A refused order is removed like a confirmed one and is never sent again.
    std::erase_if(paid_, [&](const PaidOrder& order) { return order.orderId == paidOrderId; });
    save();
  }
  if (confirmation == Confirmation::Confirmed) {
    plat::Application::current().notificationCenter().post(wallet::kTopUpConfirmedNotification);
  }
  // The waiters are taken out of the map before they are called, so each one runs once.
  auto waiting = confirmationWaiters_.extract(paidOrderId);
  if (!waiting.empty()) {
    for (auto& done : waiting.mapped()) done(confirmation);
  }
  if (confirming_.empty()) {
    // The list is moved out and cleared before the calls, so a settled callback that calls
    // confirmPaid again adds to a fresh list.
    auto settled = std::move(settledWaiters_);
    settledWaiters_.clear();
    for (auto& done : settled) done();
  }
}

void ITPayUtil::load() {
  std::ifstream in(ordersFile());
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json stored;
  // An unreadable or non-object file is ignored as a whole, leaving no open order and no paid
  // orders.
  if (plat::parseBoundedJson(text.str(), stored) != plat::JsonRefusal::None || !stored.is_object()) {
    IT_LOG("stored payment orders unreadable; ignored");
    return;
  }
  auto textOf = [](const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (const auto open = stored.find("open"); open != stored.end() && open->is_object()) {
    const auto mode = open->find("payMode");
    // An order kept across a run was in its app's hands: no prepay reply of that run can come any more.
    OpenOrder order{textOf(*open, "orderId"), textOf(*open, "userId"),
                    mode != open->end() && mode->is_number() ? plat::jsonWholeNumber<int32_t>(*mode).value_or(-1) : -1,
                    true};
    // A missing or non-numeric payMode becomes -1 and is refused here, just like an empty order
    // id.
    if (!order.orderId.empty() && (order.payMode == kPayModeWeChat || order.payMode == kPayModeAlipay)) {
      // The public orderId follows the restored open order.
      orderId = order.orderId;
      open_ = std::move(order);
    }
  }
  if (const auto paid = stored.find("paid"); paid != stored.end() && paid->is_array()) {
    for (const auto& entry : *paid) {
      // Entries without an order id are skipped. A missing userId is stored as empty, and
      // confirmPaid never matches that to a logged-in user.
      if (!entry.is_object() || textOf(entry, "orderId").empty()) continue;
      paid_.push_back({textOf(entry, "orderId"), textOf(entry, "userId")});
    }
  }
}

void ITPayUtil::save() const {
  nlohmann::json stored = {{"open", nullptr}, {"paid", nlohmann::json::array()}};
  // handedOver is not stored, because load always restores it as true.
  if (open_) stored["open"] = {{"orderId", open_->orderId}, {"userId", open_->userId}, {"payMode", open_->payMode}};
  for (const auto& order : paid_) stored["paid"].push_back({{"orderId", order.orderId}, {"userId", order.userId}});
  // Failure is only logged; the state in memory stays as it is.
  if (!plat::writeFileAtomically(ordersFile(), stored.dump(), true)) IT_LOG("payment orders could not be stored");
}
