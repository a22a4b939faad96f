#include "DemoSchema.h"

#include "WorldStore.h"

namespace demo {

std::vector<std::string> schemaFaults(const WorldStore& /*world*/) { return {}; }

}  // namespace demo
