#pragma once
// The one place where the client pays: a charge order of the server becomes an Alipay payment (the order text signed
// on the device with the merchant's key) or a WeChat Pay payment (the server's prepay order), and the outcome goes to
// one delegate. It owns the open order, not the page that started it: an exact success of that order, answered by
// the payment app it was sent to, is kept as paid (on disk, owner-only) and confirmed to the server, whichever page
// shows, even after the page has gone or the user logged out and in again; what the server could not take yet is
// confirmed when the wallet next loads. Every other answer is a failure or a cancel and is never confirmed. One
// payment is open at a time; an answer that comes when none is, for another order, or from another application, is
// dropped. The single instance of the context takes the payment apps' callback addresses. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ITText.h"
#include "platform/standins/wechat/WeChatApi.h"

namespace wallet {
struct PayAnswer;
}

class ITPayUtilDelegate {
 public:
  virtual ~ITPayUtilDelegate() = default;
  // The payment app reported the order paid; the server has not confirmed it yet.
  virtual void paySuccess(const std::string& orderId) = 0;
  // `object` is always empty.
  virtual void payFail(const std::any& object, const std::string& errorMsg) = 0;
  // The user cancelled in the payment app; a delegate that does not tell a cancel apart hears a failure.
  virtual void payCancel(const std::any& object, const std::string& errorMsg) { payFail(object, errorMsg); }
};

// The values of an Alipay order text, before the defaults for empty texts are applied.
struct ITAlipayOrder {
  std::optional<std::string> oderCode, subject, body;
  float price = 0;
};

class ITPayUtil : public plat::WeChatApiDelegate, public std::enable_shared_from_this<ITPayUtil> {
 public:
  static std::shared_ptr<ITPayUtil> shareInstance();

  static constexpr int32_t kPayModeWeChat = 0;
  static constexpr int32_t kPayModeAlipay = 1;
  // The scheme through which the Alipay app returns to the client.
  static constexpr const char* kAlipayScheme = "zavuzededuduro";
  static constexpr const char* kPayFailed = "支付失败";
  static constexpr const char* kPrepayFailed = "服务器返回错误，未获取到json对象";
  // What the server made of a paid order's confirmation: taken, refused, or not reached (it stays paid and is
  // confirmed again when the wallet next loads).
  enum class Confirmation { Confirmed, Refused, Later };

  // Stores the delegate and the order id, then starts WeChat Pay (mode 0) or Alipay (mode 1); any other mode
  // starts nothing. Returns at once; the outcome comes through the delegate.
  void startPayWithOderCode(const Text& oderCode, float price, const Text& orderId, const Text& subject,
                            const Text& body, int32_t payMode, std::weak_ptr<ITPayUtilDelegate> delegate);
  void startAliPayWithOderCode(const Text& oderCode, float price, const Text& orderId, const Text& subject,
                               const Text& body);
  void sendPayWithOderCode(const Text& oderCode, float price, const Text& orderId, const Text& subject,
                           const Text& body);

  void onReq(const plat::WeChatReq& req) override;
  void onResp(const plat::WeChatResp& resp) override;

  // A callback address opened by another application (`sourceApplication`, empty when unknown): a result address
  // (host "safepay") goes to the Alipay library's processing, every other one to the WeChat library. True when taken.
  bool handleOpenURL(const std::string& url, const std::string& sourceApplication);
  // Confirms every paid order of the logged-in user that the server has not confirmed yet, then runs `settled` once
  // no confirmation is in flight (at once when there is nothing to confirm).
  void confirmPaid(std::function<void()> settled = nullptr);
  // `done` hears how the confirmation of the paid order ends; Later at once when it is not being confirmed.
  void whenConfirmed(const std::string& paidOrderId, std::function<void(Confirmation)> done);
  // The page that started the payment of `forOrder` has gone. A payment that has not reached its app yet (WeChat's
  // prepay order still being made) is dropped: its prepay reply opens nothing and nobody is told. One the app holds
  // stays open for the app's answer.
  void dropUnsent(const std::string& forOrder);
  bool hasOpenOrder() const { return open_.has_value(); }
  size_t paidCount() const { return paid_.size(); }

  // True for nothing and for a text of only line feeds, carriage returns and spaces.
  static bool stringIsEmpty(const Text& text);
  // The unsigned order text, without the pairs whose configured value is empty; nothing when the order code is not
  // plain (letters, digits, "-", "_") or the subject or body holds a double quote, which would end its quoted value.
  static std::optional<std::string> orderText(const ITAlipayOrder& order);
  // The base64 RSA PKCS#1 v1.5 signature over SHA-1 of the text with the PEM key of the file; nothing when the file
  // is no regular file or others than its owner may read or write it (as ssh refuses such keys), when the key cannot
  // be read, is no RSA key, fails its check, or signing fails.
  static std::optional<std::string> signText(const std::string& text, const std::string& keyFile);
  // Percent-escapes all but letters, digits and "-._~".
  static std::string escape(const std::string& text);
  // The price in whole fen, rounded.
  static int32_t fen(float price);

  std::string orderId;
  std::weak_ptr<ITPayUtilDelegate> delegate;

 private:
  struct OpenOrder {
    std::string orderId, userId;
    int32_t payMode = 0;
    // Whether the payment app has the order: only then may its answer come.
    bool handedOver = false;
  };
  struct PaidOrder {
    std::string orderId, userId;
  };

  ITPayUtil();
  void answered(int32_t payMode, const wallet::PayAnswer& answer);
  void reportFail(int32_t payMode, const std::string& forOrder, const std::string& errorMsg);
  // The open order of `payMode` named `forOrder`, taken out of the open place; nothing (logged) when there is none.
  std::optional<OpenOrder> closeOpen(int32_t payMode, const std::string& forOrder);
  std::shared_ptr<ITPayUtilDelegate> target();
  void confirmed(const std::string& paidOrderId, Confirmation confirmation);
  void load();
  void save() const;

  std::optional<OpenOrder> open_;
  std::vector<PaidOrder> paid_;
  std::set<std::string> confirming_;
  std::map<std::string, std::vector<std::function<void(Confirmation)>>> confirmationWaiters_;
  std::vector<std::function<void()>> settledWaiters_;
  // The application that opened the callback address being handled; none outside such a hand-off.
  std::optional<std::string> source_;
};
