#pragma once
// A self-contained multipart uploader over the platform's URL connection, driven by a delegate: one upload at a
// time, its outcome told to the delegate with the caller's key. Main thread only (the connection reports there).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plat {
class UrlConnection;
struct UrlResponse;
struct Error;
}  // namespace plat

// Every operation is optional; the defaults do nothing.
class ITFileUpLoaderDelegate {
 public:
  virtual ~ITFileUpLoaderDelegate() = default;
  virtual void imageDidUploader(const std::any& /*imageKey*/) {}
  virtual void imageDidUploaderFail(const std::any& /*imageKey*/) {}
  virtual void imageDidUploader(const std::any& /*imageKey*/, int64_t /*bytes*/, int64_t /*total*/) {}
};

class ITFileUpLoader : public std::enable_shared_from_this<ITFileUpLoader> {
 public:
  // The kinds of value a parameter may hold: text, bytes, a file on the device, or a list of texts and bytes. Any
  // other object (Other), or any other element of a list, is left out of the body.
  struct Data {
    std::string bytes;
  };
  struct FileURL {
    std::string path;
  };
  struct Other {};
  using Element = std::variant<std::string, Data, FileURL, Other>;
  using Value = std::variant<std::string, Data, FileURL, std::vector<Element>, Other>;
  // Sent key by key in this order.
  using Parameters = std::vector<std::pair<std::string, Value>>;

  static constexpr const char* kBoundary = "--0xKhTmLbOuNdArY";

  std::shared_ptr<ITFileUpLoaderDelegate> delegate;
  std::any imageKey;
  int64_t fileType = 0;  // 1: a photo
  std::string returnString;

  // Keeps a non-empty file name; for a photo also makes sure Documents/photo exists. Sends nothing.
  void startUploader(const std::string& fileName);
  // Posts the parameters as multipart/form-data to the address. An empty address fails at once.
  void startReceiveWithStream(const std::string& urlString, const Parameters& parameters);
  // Stops without success and without telling anyone, and lets the delegate go.
  void cancelUploader();
  void stopReceive(bool isSuccess, bool broadcast);

  bool isReceiving() const { return receiving_; }
  bool result() const { return result_; }
  const std::string& fileName() const { return fileName_; }

  // The body for these parameters, as sent.
  static std::string multipartBody(const Parameters& parameters);

 private:
  void didReceiveResponse(const plat::UrlResponse& response);
  void didReceiveData(std::string_view data);
  void didSendBodyData(int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite);
  void didFailWithError(const plat::Error& error);
  void connectionDidFinishLoading();

  std::string fileName_;
  bool result_ = false;
  bool receiving_ = false;
  std::shared_ptr<plat::UrlConnection> connection_;
  std::string lastRequestUrl_;
  std::string received_;
  long status_ = 0;
};
