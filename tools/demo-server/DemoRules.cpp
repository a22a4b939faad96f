#include "DemoRules.h"

#ifdef IT_DEMO_RULE_SWITCHES
#include <atomic>

namespace demo::rules {
namespace {

constexpr int kRules = static_cast<int>(Rule::AcceptedRequestReads) + 1;
// Read by the handler threads, set by the test's thread between calls.
std::atomic<bool> switchedOff[kRules] = {};

}  // namespace

bool on(Rule rule) { return !switchedOff[static_cast<int>(rule)].load(); }
void set(Rule rule, bool holds) { switchedOff[static_cast<int>(rule)].store(!holds); }

}  // namespace demo::rules
#endif
