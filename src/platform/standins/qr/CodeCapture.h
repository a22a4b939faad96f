#pragma once
// The QR reader's live capture of the back camera: while it runs it takes a frame every kFrameInterval on the main
// loop and, while it has a delegate, decodes the frame and hands every code it reads to the delegate (the same code
// again on each frame that still shows it, as a camera does; a page that wants one result keeps count). With the
// delegate cleared no frame is decoded and nothing more is handed on. The frames are what is held before the
// camera stand-in; none come while the app may not use the camera. Main thread only.

#include <memory>
#include <string>

#include "platform/foundation/Clock.h"

namespace plat {

class CodeCapture;
class Image;

class CodeCaptureDelegate {
 public:
  virtual ~CodeCaptureDelegate() = default;
  virtual void captureDidReadCode(CodeCapture& capture, const std::string& text) = 0;
};

class CodeCapture : public std::enable_shared_from_this<CodeCapture> {
 public:
  static std::shared_ptr<CodeCapture> create();
  ~CodeCapture();
  CodeCapture(const CodeCapture&) = delete;
  CodeCapture& operator=(const CodeCapture&) = delete;

  // Held weakly; null clears it.
  void setDelegate(std::weak_ptr<CodeCaptureDelegate> delegate) { delegate_ = std::move(delegate); }
  bool hasDelegate() const { return !delegate_.expired(); }

  void start();
  void stop();
  bool isRunning() const { return timer_ != 0; }
  // Frames decoded so far (only frames taken while there was a delegate and the camera showed something).
  int framesDecoded() const { return decoded_; }

  static constexpr Duration kFrameInterval = std::chrono::milliseconds(100);

 private:
  CodeCapture() = default;
  void frame();

  std::weak_ptr<CodeCaptureDelegate> delegate_;
  uint64_t timer_ = 0;
  int decoded_ = 0;
  // The last frame decoded and what it held: a picture held still is read once, then its reading is reused.
  std::shared_ptr<const Image> lastFrame_;
  std::string lastText_;
  bool lastHadCode_ = false;
};

}  // namespace plat
