#pragma once
// The one place where the client pays: a charge order of the server becomes an Alipay payment (the order text signed
// on the device with the merchant's key) or a WeChat Pay payment (the server's prepay order), and the outcome goes to
// one delegate. One payment is in progress at a time; a reply that comes when none is, or for an earlier order, is
// dropped. The single instance of the context also receives what the WeChat app sends back. Main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ITText.h"
#include "platform/standins/wechat/WeChatApi.h"

class ITPayUtilDelegate {
 public:
  virtual ~ITPayUtilDelegate() = default;
  // The payment app reported the order paid; the server has not confirmed it yet.
  virtual void paySuccess(const std::string& orderId) = 0;
  // `object` is always empty.
  virtual void payFail(const std::any& object, const std::string& errorMsg) = 0;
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

  // True for nothing and for a text of only line feeds, carriage returns and spaces.
  static bool stringIsEmpty(const Text& text);
  // The unsigned order text; nothing when the order code is not plain (letters, digits, "-", "_") or the subject or
  // body holds a double quote, which would end its quoted value.
  static std::optional<std::string> orderText(const ITAlipayOrder& order);
  // The base64 RSA PKCS#1 v1.5 signature over SHA-1 of the text with the PEM key of the file; nothing when the key
  // cannot be read, is no RSA key, fails its check, or signing fails.
  static std::optional<std::string> signText(const std::string& text, const std::string& keyFile);
  // Percent-escapes all but letters, digits and "-._~".
  static std::string escape(const std::string& text);
  // The price in whole fen, rounded.
  static int32_t fen(float price);

  std::string orderId;
  std::weak_ptr<ITPayUtilDelegate> delegate;

 private:
  ITPayUtil() = default;
  void reportSuccess(int32_t payMode, const std::string& forOrder);
  void reportFail(int32_t payMode, const std::string& forOrder, const std::string& errorMsg);
  std::shared_ptr<ITPayUtilDelegate> activeDelegate(int32_t payMode, const std::string& forOrder);

  static constexpr int32_t kNoPayment = -1;
  int32_t payingMode_ = kNoPayment;
};
