#include "core/SendOnce.h"

std::vector<send_once::Case> send_once::accountCases() { return {}; }
