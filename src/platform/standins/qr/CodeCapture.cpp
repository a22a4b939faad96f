#include "platform/standins/qr/CodeCapture.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/qr/QRCode.h"

namespace plat {

std::shared_ptr<CodeCapture> CodeCapture::create() { return std::shared_ptr<CodeCapture>(new CodeCapture()); }

CodeCapture::~CodeCapture() { stop(); }

void CodeCapture::start() {
  if (timer_) return;
  timer_ = Application::current().mainLoop().schedule(kFrameInterval, true, [weak = weak_from_this()] {
    if (auto capture = weak.lock()) capture->frame();
  });
}

void CodeCapture::stop() {
  if (!timer_) return;
  // A capture outliving its context has no loop left to leave.
  if (auto* app = Application::currentOrNull()) app->mainLoop().cancel(timer_);
  timer_ = 0;
}

void CodeCapture::frame() {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  auto& camera = Camera::shared();
  auto picture = camera.liveFrame();
  if (!picture) return;
  ++decoded_;
  if (picture != lastFrame_) {
    auto text = readQRCode(*picture);
    lastFrame_ = picture;
    lastHadCode_ = text.has_value();
    lastText_ = text.value_or("");
  }
  if (!lastHadCode_) return;
  camera.countCodeRead();
  // The text is copied: the delegate may clear itself, or drop the capture, while it is told.
  auto keep = shared_from_this();
  std::string text = lastText_;
  delegate->captureDidReadCode(*this, text);
}

}  // namespace plat
