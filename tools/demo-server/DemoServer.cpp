#include "DemoServer.h"

#include <nlohmann/json.hpp>

#include "DemoCertifications.h"
#include "DemoComments.h"
#include "DemoFeedback.h"
#include "DemoFinding.h"
#include "DemoHome.h"
#include "DemoInvitations.h"
#include "DemoMessages.h"
#include "DemoPictures.h"
#include "DemoPlaces.h"
#include "DemoPublisher.h"
#include "DemoQuestions.h"
#include "DemoRandom.h"
#include "DemoRequirements.h"
#include "DemoSalons.h"
#include "DemoSellers.h"
#include "DemoShell.h"
#include "DemoSocial.h"
#include "DemoUsers.h"
#include "DemoWallet.h"

namespace demo {

DemoServer::DemoServer(const std::string& uploadFolder) : paymentNoticeKey_(unguessableHex(32)) {
  api_.setUploadFolder(uploadFolder);
  api_.holdCalls();
  seeding_ = std::thread([this] {
    try {
      world_ = WorldStore::seeded();
      addHandlers();
    } catch (...) {
      seedingFailure_ = std::current_exception();
    }
    api_.releaseCalls();
  });
}

DemoServer::~DemoServer() {
  std::call_once(seeded_, [this] { seeding_.join(); });
  stop();
}

void DemoServer::waitForWorld() {
  std::call_once(seeded_, [this] { seeding_.join(); });
  if (seedingFailure_) std::rethrow_exception(seedingFailure_);
}

ApiServer& DemoServer::api() {
  waitForWorld();
  return api_;
}

WorldStore& DemoServer::world() {
  waitForWorld();
  return *world_;
}

bool DemoServer::start() { return api_.start(); }
void DemoServer::stop() { api_.stop(); }

void DemoServer::addHandlers() {
  api_.enableUploads();
  // The caps on the kept uploads drop none that a record names.
  keepNamedPictures(api_.uploads(), *world_);
  // A call no part answers is one the demo does not stand in for yet: the page shows that, not a network failure.
  api_.setUnanswered([](const ApiRequest& request) {
    if (request.path != "/api.do") return ApiReply::text(404, "text/plain", "no handler for " + request.path);
    return ApiReply::envelope("UNANSWERED_BY_SERVER", "演示服务器暂不提供此功能", nullptr);
  });
  // The order is that of the seeds: a later part extends or replaces records an earlier one seeded.
  addUserService(api_, *world_, sms_);
  addCertificationService(api_, *world_);
  addWalletService(api_, *world_, paymentNoticeKey_);
  addQuestionService(api_, *world_);
  addFeedbackService(api_, *world_);
  addSellerService(api_, *world_);
  addInviteService(api_, *world_);
  addSalonService(api_, *world_);
  addCommentService(api_, *world_);
  addRequirementHandlers(api_, *world_);
  addPlaceHandlers(api_, *world_);
  addFindingHandlers(api_, *world_);
  addPublisherWorld(api_, *world_);
  addShellHandlers(api_, *world_);
  addHomeHandlers(api_, *world_);
  addSocialService(api_, *world_);
  addMessageService(api_, *world_);
}

}  // namespace demo
