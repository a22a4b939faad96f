#pragma once
// The service pattern every server operation follows: one blocking exchange with the application server's entry
// point, carrying the logged-in user's token, mapped onto the operation's reply class. An operation reads as its wire
// line, `call<Reply>(service, method, {{"key", value}, ...})`, where a value that is nothing leaves its key out; the
// normalisations its values go through are the named helpers below. Called only inside executor tasks, never on the
// main thread.

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ITText.h"
#include "net/ITBaseModel.h"
#include "net/ITHttpConnector.h"

namespace ITServiceCall {

struct Param;

// The value of one parameter: a text, nothing (the key is left out), or an object of parameters. Its texts refer to
// the caller's values, so it lives only as long as the call's line.
class Value {
 public:
  // Defined below Param: a constructor's cleanup destroys the member list, which needs Param whole.
  Value(const Text& text);
  Value(const std::string& text);
  Value(const char* text);
  Value(std::initializer_list<Param> object);

  bool isObject() const { return isObject_; }
  const std::optional<std::string_view>& text() const { return text_; }
  const std::vector<Param>& members() const { return members_; }

 private:
  std::optional<std::string_view> text_;
  bool isObject_ = false;
  std::vector<Param> members_;
};

struct Param {
  std::string_view key;
  Value value;
};

inline Value::Value(const Text& text) {
  if (text) text_ = *text;
}
inline Value::Value(const std::string& text) : text_(text) {}
inline Value::Value(const char* text) {
  if (text) text_ = text;
}
inline Value::Value(std::initializer_list<Param> object) : isObject_(true), members_(object) {}

using Params = std::initializer_list<Param>;

// One call of `service`/`method` with the parameters: the reply parsed once, within the limits of outside JSON, or
// the error reply when the exchange failed, timed out or the reply was refused. An operation whose server pads its
// replies names the cleaner its reply text goes through before the parse (replyWithoutBlanks, replyTrimmed).
ITJsonDocument exchange(std::string_view service, std::string_view method, const nlohmann::json& params,
                        ITReplyCleaner cleaner = nullptr);
ITJsonDocument exchange(std::string_view service, std::string_view method, Params params,
                        ITReplyCleaner cleaner = nullptr);

template <class Reply>
Reply call(std::string_view service, std::string_view method, Params params, ITReplyCleaner cleaner = nullptr) {
  return ITModelMapper::map<Reply>(exchange(service, method, params, cleaner));
}

// Reply cleaners. Every space and line break removed from the whole text, inside its strings too.
std::string replyWithoutBlanks(std::string_view text);
// Spaces and tabs trimmed at both ends.
std::string replyTrimmed(std::string_view text);

// Ids, codes and keywords: every space and line break removed; nothing becomes "", so the key is always sent.
std::string stripped(const Text& value);
// Names and free text: spaces and tabs trimmed at both ends, inner spaces and line breaks kept; nothing becomes "".
std::string trimmed(const Text& value);
// A count or page number as its decimal text.
std::string decimal(int32_t n);
// An amount of yuan with two decimals.
std::string yuan(double money);
// The logged-in user's id; nothing when nobody is logged in, so that its key stays out.
Text currentUserId();
// The phone's clock as a wire time, "yyyy-MM-dd HH:mm:ss".
std::string phoneTime();

// What a person wrote (a comment, a message, an application): trimmed at both ends, inner spaces and line breaks
// kept; nothing when it is blank, which the operation refuses before any call with refusedBlank.
Text userText(const Text& value);
inline constexpr const char* kBlankTextCode = "CONTENT_EMPTY";
template <class Reply>
Reply refusedBlank() {
  Reply reply{};
  reply.code = kBlankTextCode;
  reply.msg = "内容不能为空";
  return reply;
}

}  // namespace ITServiceCall
