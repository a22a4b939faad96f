#pragma once
// The client's one way to the application server's services: a blocking GET per call against "api.do", with the
// parameters as escaped JSON text and the token header. A failed exchange becomes the error reply; nothing throws.
// Stateless. The blocking calls run on background threads only (inside executor tasks), never on the main thread.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "net/ITBaseModel.h"

enum class ITStringEncoding { UTF8 };

// A clean-up of a reply's raw text before it is parsed, for the few operations whose server pads its replies.
using ITReplyCleaner = std::string (*)(std::string_view text);

class ITHttpConnector {
 public:
  // One service call: the server's reply text when it is a JSON object or array (whatever its HTTP status),
  // otherwise the error reply.
  static std::string getContent(std::string_view base, std::string_view serviceName, std::string_view methodName,
                                const nlohmann::json& params, std::string_view tokenId);
  // The same call parsed once, with the limits of every outside JSON (size, depth, one whole value): the reply's
  // document, or the error reply's when the exchange failed, timed out or the reply was refused. A cleaner, when
  // given, rewrites the reply's text first (the log keeps the text as it came).
  static ITJsonDocument getDocument(std::string_view base, std::string_view serviceName, std::string_view methodName,
                                    const nlohmann::json& params, std::string_view tokenId,
                                    ITReplyCleaner cleaner = nullptr);
  // The raw GET: the reply as text, or nothing when no reply came or it is not UTF-8. The "x_access_token" header
  // always goes, empty without a token and empty to any host but the configured server's.
  static std::optional<std::string> getContent(const std::string& url, std::string_view tokenId);
  static std::optional<std::string> getContent(const std::string& url);

  // Percent-escapes everything but ASCII letters, digits, "-", "_", "." and "~", byte by byte in UTF-8.
  static std::string urlEncoding(std::string_view text, ITStringEncoding encoding);

  // {"code":"CUSTOM_SERVER_ERROR","msg":"网络不给力噢！"}: for an unreadable reply and for an empty one.
  static std::string getErrorContent();
  static std::string getErrorDomain();

  // The form-encoded POST of the same services: the reply text unchecked ("" when none came).
  static std::string getContenWithPOST(const std::string& url, const nlohmann::json& params, std::string_view tokenId);
  // The same POST judged by its envelope: exactly one completion runs, on the main loop, with the "result" (its
  // text, or its JSON text when it is no string) or the failing code; a "TOKEN_INVALID" code also posts the
  // token-invalid notification there, after the failure completion. Blocks the calling thread for the exchange.
  static void getContenWithPOST(const std::string& url, const nlohmann::json& params, std::string_view tokenId,
                                std::function<void(std::string)> success, std::function<void(std::string)> fail);
};
