#pragma once
// The service pattern every server operation follows: one blocking exchange with the application server's entry
// point, carrying the logged-in user's token, mapped onto the operation's reply class. Called only inside executor
// tasks, never on the main thread.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "net/ITBaseModel.h"

namespace ITServiceCall {

// One call of `service`/`method` with the parameters: the reply parsed once, within the limits of outside JSON, or
// the error reply when the exchange failed, timed out or the reply was refused.
ITJsonDocument exchange(std::string_view service, std::string_view method, const nlohmann::json& params);

template <class Reply>
Reply call(std::string_view service, std::string_view method, const nlohmann::json& params) {
  return ITModelMapper::map<Reply>(exchange(service, method, params));
}

// Sets the parameter only when there is a value: an absent value is left out of the request.
void put(nlohmann::json& params, const char* key, const std::optional<std::string>& value);

}  // namespace ITServiceCall
