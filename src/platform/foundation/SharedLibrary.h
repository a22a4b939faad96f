#pragma once
// A library opened when first needed rather than mapped before main (libcurl, libcrypto, the QR and demo modules),
// and its functions. Opened with every symbol bound at once and kept to the end of the process: the libraries opened
// so keep state until then. Any thread.

#include <dlfcn.h>

#include <string>

namespace plat {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* path) : handle_(::dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) return;
    const char* why = ::dlerror();
    error_ = why ? why : std::string(path) + " cannot be loaded";
  }

  bool isOpen() const { return handle_ != nullptr; }
  // The loader's words when it could not be opened.
  const std::string& error() const { return error_; }

  // Points `function` at the library's function `name`: false, and a null `function`, when it has none.
  template <typename Function>
  bool bind(Function& function, const char* name) const {
    function = handle_ ? reinterpret_cast<Function>(::dlsym(handle_, name)) : nullptr;
    return function != nullptr;
  }

 private:
  void* handle_;
  std::string error_;
};

}  // namespace plat
