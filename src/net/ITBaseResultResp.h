#pragma once
// A reply whose result is a plain string (an order id, a count, a flag such as "0"). A plain value; any thread.

#include <string>

#include "net/ITResultReply.h"

using ITBaseResultResp = ITResultReply<std::string>;
