#include "platform/ui/MemoryWarning.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"

namespace plat {

void postMemoryWarning() {
  Application::current().notificationCenter().post(kApplicationDidReceiveMemoryWarningNotification);
}

}  // namespace plat
