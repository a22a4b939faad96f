/*
 * Keeps sent texts in a bounded outbox, hands each to the registered receiver, and pulls the
 * six-digit code from the newest text sent to a number.
 */
#include "DemoSms.h"

#include <utility>

namespace demo {

namespace {

bool isSmsDigit(char c) { return c >= '0' && c <= '9'; }

// The first run of exactly six digits in the text; "" when none.
std::string oneTimeCodeIn(const std::string& text) {
  // Runs of other lengths are skipped whole: in 订单1234567 验证码654321 the seven-digit run is passed
  // over and 654321 is returned.
  constexpr size_t kCodeLength = 6;
  for (size_t start = 0; start < text.size();) {
    if (!isSmsDigit(text[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < text.size() && isSmsDigit(text[end])) ++end;
    if (end - start == kCodeLength) return text.substr(start, kCodeLength);
    start = end;
  }
  return "";
}

}  // namespace

void SmsGateway::send(const std::string& cellphone, const std::string& text) {
  // handOver_ spans the whole send, so setReceiver, which takes it too, waits until a running
  // hand-over returns.
  std::lock_guard handing(handOver_);
  Receiver receiver;
  {
    std::lock_guard lock(mutex_);
    outbox_.push_back({cellphone, text});
    if (outbox_.size() > kKeptTexts) outbox_.pop_front();
    receiver = receiver_;
  }
  // Called after mutex_ is released, so the receiver may read the outbox.
  if (receiver) receiver(cellphone, text);
}

void SmsGateway::setReceiver(Receiver receiver) {
  std::scoped_lock lock(handOver_, mutex_);
  receiver_ = std::move(receiver);
}

std::vector<std::string> SmsGateway::sentTo(const std::string& cellphone) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const auto& sent : outbox_) {
    if (sent.cellphone == cellphone) texts.push_back(sent.text);
  }
  return texts;
}

std::string SmsGateway::lastCodeTo(const std::string& cellphone) const {
  auto texts = sentTo(cellphone);
  return texts.empty() ? "" : oneTimeCodeIn(texts.back());
}

}  // namespace demo
