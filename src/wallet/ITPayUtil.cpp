#include "wallet/ITPayUtil.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TextValue.h"
#include "platform/standins/alipay/AlipayService.h"
#include "wallet/ITBalanceOperationService.h"

namespace {

constexpr const char* kDefaultText = "gatherly";

std::string setting(const std::string& key, const std::string& fallback = "") {
  return plat::Application::current().settings().string(key, fallback);
}

bool isPlain(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

std::string orDefault(const Text& text) { return ITPayUtil::stringIsEmpty(text) ? kDefaultText : *text; }

struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

std::shared_ptr<ITPayUtil> ITPayUtil::shareInstance() {
  return plat::Application::current().single<ITPayUtil>([] { return std::shared_ptr<ITPayUtil>(new ITPayUtil()); });
}

bool ITPayUtil::stringIsEmpty(const Text& text) {
  if (!text) return true;
  return text->find_first_not_of("\n\r ") == std::string::npos;
}

int32_t ITPayUtil::fen(float price) { return static_cast<int32_t>(std::lround(static_cast<double>(price) * 100)); }

std::optional<std::string> ITPayUtil::orderText(const ITAlipayOrder& order) {
  const std::string code = orDefault(order.oderCode), subject = orDefault(order.subject), body = orDefault(order.body);
  if (!isPlain(code) || subject.find('"') != std::string::npos || body.find('"') != std::string::npos) {
    return std::nullopt;
  }
  char price[64];
  std::snprintf(price, sizeof price, "%.2f", static_cast<double>(order.price));
  const std::pair<const char*, std::string> pairs[] = {
      {"partner", setting("vendor.alipay.partner")},
      {"seller_id", setting("vendor.alipay.seller")},
      {"out_trade_no", code},
      {"subject", subject},
      {"body", body},
      {"total_fee", price},
      {"notify_url", "http://" + setting("server.host") + ":" + setting("server.port", "8080") + "/alipay.do"},
      {"service", "mobile.securitypay.pay"},
      {"payment_type", "1"},
      {"_input_charset", "utf-8"},
      {"it_b_pay", "30m"},
      {"show_url", setting("vendor.alipay.showUrl")}};
  std::string text;
  for (const auto& [key, value] : pairs) {
    if (!text.empty()) text += "&";
    text.append(key).append("=\"").append(value).append("\"");
  }
  return text;
}

std::optional<std::string> ITPayUtil::signText(const std::string& text, const std::string& keyFile) {
  if (keyFile.empty()) return std::nullopt;
  std::unique_ptr<BIO, BioFree> file(BIO_new_file(keyFile.c_str(), "r"));
  if (!file) return std::nullopt;
  std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> check(EVP_PKEY_CTX_new(key.get(), nullptr));
  if (!check || EVP_PKEY_check(check.get()) != 1) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> md(EVP_MD_CTX_new());
  EVP_PKEY_CTX* signCtx = nullptr;
  if (!md || EVP_DigestSignInit(md.get(), &signCtx, EVP_sha1(), nullptr, key.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(signCtx, RSA_PKCS1_PADDING) <= 0) {
    return std::nullopt;
  }
  size_t length = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  if (EVP_DigestSign(md.get(), nullptr, &length, data, text.size()) != 1) return std::nullopt;
  std::vector<unsigned char> signature(length);
  if (EVP_DigestSign(md.get(), signature.data(), &length, data, text.size()) != 1) return std::nullopt;
  std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
  int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), signature.data(), static_cast<int>(length));
  if (written < 0) return std::nullopt;
  encoded.resize(static_cast<size_t>(written));
  return encoded;
}

std::string ITPayUtil::escape(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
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
  delegate = std::move(payer);
  orderId = order.value_or("");
  payingMode_ = kNoPayment;
  if (payMode == kPayModeWeChat) {
    payingMode_ = payMode;
    sendPayWithOderCode(oderCode, price, order, subject, body);
  } else if (payMode == kPayModeAlipay) {
    payingMode_ = payMode;
    startAliPayWithOderCode(oderCode, price, order, subject, body);
  }
}

void ITPayUtil::startAliPayWithOderCode(const Text& oderCode, float price, const Text&, const Text& subject,
                                        const Text& body) {
  const std::string forOrder = orderId;
  auto text = orderText({oderCode, subject, body, price});
  // The key's path is configuration; the key itself never leaves libcrypto and is never logged.
  auto signature = text ? signText(*text, setting("vendor.alipay.privateKeyFile")) : std::nullopt;
  if (!signature) return reportFail(kPayModeAlipay, forOrder, kPayFailed);
  std::string signedText = *text + "&sign=\"" + escape(*signature) + "\"&sign_type=\"RSA\"";
  plat::AlipayService::shared().payOrder(
      signedText, kAlipayScheme, [self = shared_from_this(), forOrder](const nlohmann::json& result) {
        const auto status = result.is_object() ? result.find("resultStatus") : result.end();
        if (status != result.end() &&
            plat::textIntValue(status->is_string() ? status->get<std::string>() : status->dump()) == 9000) {
          return self->reportSuccess(kPayModeAlipay, forOrder);
        }
        std::string memo;
        if (result.is_object() && result.contains("memo") && result["memo"].is_string()) memo = result["memo"];
        self->reportFail(kPayModeAlipay, forOrder, memo);
      });
}

void ITPayUtil::sendPayWithOderCode(const Text&, float price, const Text&, const Text&, const Text&) {
  const std::string forOrder = orderId;
  const int32_t priceFen = fen(price);
  ITAsynTaskExcutor::executeAsynTask(
      [forOrder, priceFen] { return ITBalanceOperationService::unificationPayWithOrderId(forOrder, priceFen); },
      [self = shared_from_this(), forOrder](ITWeiXinBeforehandPayResponse reply) {
        if (!reply.isSuccessed()) return self->reportFail(kPayModeWeChat, forOrder, kPrepayFailed);
        const ITWeiXinBeforehandPay& order = reply.result;
        if (order.returnCode != "SUCCESS") return self->reportFail(kPayModeWeChat, forOrder, order.returnCode);
        plat::WeChatPayReq req;
        req.openID = order.appid;
        req.partnerId = order.partnerid;
        req.prepayId = order.prepayid;
        req.nonceStr = order.noncestr;
        req.timeStamp = static_cast<uint32_t>(plat::textIntValue(order.timestamp));
        req.package = order.packages;
        req.sign = order.sign;
        plat::WeChatApi::shared().sendReq(req);
      });
}

void ITPayUtil::onReq(const plat::WeChatReq&) {}

void ITPayUtil::onResp(const plat::WeChatResp& resp) {
  if (resp.kind != plat::WeChatResp::Kind::Pay) return;
  if (resp.errCode == 0) return reportSuccess(kPayModeWeChat, orderId);
  reportFail(kPayModeWeChat, orderId,
             "支付结果：失败！retcode = " + std::to_string(resp.errCode) + ", retstr = " + resp.errStr);
}

std::shared_ptr<ITPayUtilDelegate> ITPayUtil::activeDelegate(int32_t payMode, const std::string& forOrder) {
  // A late reply of an earlier payment, one from the other app, or one with no payment in progress, is not this
  // payment's outcome.
  if (payingMode_ != payMode || forOrder != orderId) {
    IT_LOG("pay reply without its payment dropped");
    return nullptr;
  }
  payingMode_ = kNoPayment;
  auto target = delegate.lock();
  if (!target) IT_LOG("pay delegate is nil");
  return target;
}

void ITPayUtil::reportSuccess(int32_t payMode, const std::string& forOrder) {
  if (auto target = activeDelegate(payMode, forOrder)) target->paySuccess(forOrder);
}

void ITPayUtil::reportFail(int32_t payMode, const std::string& forOrder, const std::string& errorMsg) {
  if (auto target = activeDelegate(payMode, forOrder)) target->payFail(std::any(), errorMsg);
}
