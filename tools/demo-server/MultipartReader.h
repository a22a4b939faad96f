#pragma once
// Reads a multipart/form-data body as it arrives, chunk by chunk, handing each part's head and bytes on at once: it
// keeps no more than a part's head and a boundary's length of the body, whatever the body's size. One request's,
// on whichever thread feeds it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace demo {

class MultipartReader {
 public:
  // The head of one part: its field name, its file name and its type ("" when absent).
  struct PartHead {
    std::string name;
    std::string fileName;
    std::string contentType;
  };
  // Each returns false to stop the reading (a part the reader's owner refuses).
  struct Sink {
    std::function<bool(const PartHead&)> begin;
    std::function<bool(std::string_view bytes)> bytes;
    std::function<bool()> end;
  };

  MultipartReader(std::string boundary, Sink sink);

  // The boundary of a "multipart/form-data; boundary=..." type, or none for any other type.
  static std::optional<std::string> boundaryOf(std::string_view contentType);

  // Takes the next bytes of the body: false once the body is malformed or a sink stopped it (nothing more is read).
  bool feed(std::string_view chunk);
  // Whether the closing boundary came.
  bool finished() const { return state_ == State::Done; }

 private:
  enum class State { Preamble, Head, Body, AfterBoundary, Done, Failed };
  bool step();
  bool beginPart(std::string_view head);

  std::string delimiter_;  // CRLF "--" boundary
  Sink sink_;
  State state_ = State::Preamble;
  std::string pending_;
};

}  // namespace demo
