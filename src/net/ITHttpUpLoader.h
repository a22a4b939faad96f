#pragma once
// Uploads one picture as a multipart POST (one part "file", type "image/jpeg") and maps the flat JSON reply onto a
// model. Each upload runs on the background pool; exactly one completion runs later on the main loop. No state.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/ITBaseModel.h"
#include "platform/foundation/Error.h"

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

  // The same upload of a file named "filename.jpg" whose outcome is only logged.
  static void uploadFileWithFilePath(const std::string& filePath, const std::string& userverURLrl);

 private:
  using ReplyCallback = std::function<void(const nlohmann::json&)>;
  static void uploadPath(const std::string& filePath, const std::string& url, const std::string& fileName,
                         ErrorCallback error, ReplyCallback done);
};
