#pragma once
// Uploads one picture as a multipart POST (one part "file", type "image/jpeg") and maps the flat JSON reply onto a
// model. Each upload runs on the background pool; exactly one completion runs later on the main loop. No state.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "net/ITBaseModel.h"
#include "platform/foundation/Error.h"
#include "platform/graphics/Image.h"

class ITHttpUpLoader {
 public:
  using ErrorCallback = std::function<void(const plat::Error&)>;

  // The file's bytes as they lie on disk, under `fileName` ("filename.jpg" when blank).
  template <class Model>
  static void uploadFileWithFilePath(const std::string& filePath, const std::string& userverURLrl,
                                     const std::string& fileName, ErrorCallback error,
                                     std::function<void(Model)> uploadDoneCallBack) {
    uploadPath(filePath, userverURLrl, fileName, std::move(error),
               [done = std::move(uploadDoneCallBack)](const nlohmann::json& reply) {
                 done(ITModelMapper::map<Model>(reply));
               });
  }

  // The JPEG encoding of the image at quality 0.1 instead of a file; otherwise the same.
  template <class Model>
  static void uploadFileWithFileImage(std::shared_ptr<const plat::Image> image, const std::string& userverURLrl,
                                      const std::string& fileName, ErrorCallback error,
                                      std::function<void(Model)> uploadDoneCallBack) {
    uploadImage(std::move(image), userverURLrl, fileName, std::move(error),
                [done = std::move(uploadDoneCallBack)](const nlohmann::json& reply) {
                  done(ITModelMapper::map<Model>(reply));
                });
  }

  // The same upload of a file named "filename.jpg" whose outcome is only logged.
  static void uploadFileWithFilePath(const std::string& filePath, const std::string& userverURLrl);

  // The strings-table key of what a failed upload tells its user: the server's refusal of a picture it cannot keep
  // now (its room for new pictures full, 507) or at all (too large, 413), else the general failure.
  static std::string failureTextKey(const plat::Error& error);
  static constexpr const char* kUploadFailedKey = "tips_base_upload_fail";

 private:
  using ReplyCallback = std::function<void(const nlohmann::json&)>;
  static void uploadPath(const std::string& filePath, const std::string& url, const std::string& fileName,
                         ErrorCallback error, ReplyCallback done);
  static void uploadImage(std::shared_ptr<const plat::Image> image, const std::string& url, const std::string& fileName,
                          ErrorCallback error, ReplyCallback done);
};
