/*
 * Posts the token-invalid notification and subscribes to it through the current application's
 * notification centre. The manager itself is kept as a single instance by that application.
 */
#include "net/ITNotificationManager.h"

#include "platform/foundation/Application.h"

std::shared_ptr<ITNotificationManager> ITNotificationManager::shareInstance() {
  // The application makes the instance on first request. Because the constructor is private, the
  // factory uses new rather than make_shared.
  return plat::Application::current().single<ITNotificationManager>(
      [] { return std::shared_ptr<ITNotificationManager>(new ITNotificationManager()); });
}

void ITNotificationManager::postTokenInvalidNotification() {
  plat::Application::current().notificationCenter().post(std::string(kTokenInvalidNotification));
}

void ITNotificationManager::addTokenInvalidNotification(const void* observer,
                                                        plat::NotificationCenter::Handler selector) {
  plat::Application::current().notificationCenter().addObserver(observer, std::string(kTokenInvalidNotification),
                                                                std::move(selector));
}

void ITNotificationManager::removeTokenInvalidNotification(const void* observer) {
  plat::Application::current().notificationCenter().removeObserver(observer, std::string(kTokenInvalidNotification));
}
