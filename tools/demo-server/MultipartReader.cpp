/*
 * Parses a multipart/form-data body incrementally with a state machine: feed appends each chunk to
 * a pending buffer and runs step until it needs more bytes. The reading moves through the preamble
 * and then, for each part, the rest of the boundary line, the part head and the body, until the
 * closing boundary. Each part head goes through beginPart to the sink's begin, body bytes go to
 * its bytes, and each part's close goes to its end. Malformed framing, or a false from any sink
 * callback, fails the reader for good.
 */
#include "MultipartReader.h"

#include <cctype>
#include <utility>

namespace demo {

namespace {

// A part's head is a few short lines; one beyond this is no form's.
constexpr size_t kMostPartHeadBytes = 8 * 1024;
// What may stand between a boundary and its line's end (transport padding).
constexpr size_t kMostBoundaryPadding = 256;

// Strips only spaces and tabs; callers have already split lines on CRLF.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  // Goes through unsigned char so bytes above 127 never reach std::tolower as negative values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The parameters after a header's first value ("form-data; name=\"a\"; filename=\"b.jpg\""), handed on as name
// (lowercase) and value, quotes taken off.
template <class Each>
void eachParameter(std::string_view value, Each each) {
  // Parsing starts after the first ';', so the leading value such as "form-data" is never
  // reported; with no ';' there are no parameters.
  size_t i = value.find(';');
  while (i != std::string_view::npos && i < value.size()) {
    ++i;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    const size_t equals = value.find('=', i);
    const size_t semicolon = value.find(';', i);
    // A piece with no '=' before the next ';' is skipped; with no '=' left at all, i becomes npos
    // and the loop ends.
    if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
      i = semicolon;
      continue;
    }
    const std::string key = lowered(trimmed(value.substr(i, equals - i)));
    size_t at = equals + 1;
    std::string text;
    // A quoted value runs to the next '"' with no escapes read; an unclosed quote takes the rest,
    // and since find from npos gives npos the loop then ends.
    if (at < value.size() && value[at] == '"') {
      const size_t close = value.find('"', ++at);
      text = std::string(value.substr(at, close == std::string_view::npos ? std::string_view::npos : close - at));
      at = close;
      i = value.find(';', at);
    } else {
      // An unquoted value ends at the next ';' and is trimmed; only the key is lowercased, the
      // value keeps its case.
      const size_t stop = value.find(';', at);
      text =
          std::string(trimmed(value.substr(at, stop == std::string_view::npos ? std::string_view::npos : stop - at)));
      i = stop;
    }
    each(key, std::move(text));
  }
}

}  // namespace

// pending_ starts with a CRLF so that a body opening straight on "--boundary" still matches the
// delimiter "\r\n--boundary" in the preamble.
MultipartReader::MultipartReader(std::string boundary, Sink sink)
    : delimiter_("\r\n--" + std::move(boundary)), sink_(std::move(sink)), pending_("\r\n") {}

std::optional<std::string> MultipartReader::boundaryOf(std::string_view contentType) {
  const size_t semicolon = contentType.find(';');
  // The media type before the first ';' is compared trimmed and case-insensitively.
  if (lowered(trimmed(contentType.substr(0, semicolon))) != "multipart/form-data") return std::nullopt;
  std::optional<std::string> boundary;
  eachParameter(contentType, [&](const std::string& key, std::string value) {
    // An empty boundary or one over 70 characters is refused; when boundary appears twice, the
    // last acceptable one wins.
    if (key == "boundary" && !value.empty() && value.size() <= 70) boundary = std::move(value);
  });
  return boundary;
}

bool MultipartReader::feed(std::string_view chunk) {
  // After the closing boundary, further bytes (the epilogue) are ignored and still answered with
  // success; a failure stays final.
  if (state_ == State::Done) return true;
  if (state_ == State::Failed) return false;
  pending_.append(chunk);
  // step returns true only after moving to another state, so this loop ends once the buffer lacks
  // what the current state needs.
  while (step()) {
  }
  return state_ != State::Failed;
}

// One move of the reading; false when it needs more bytes or has ended.
bool MultipartReader::step() {
  switch (state_) {
    case State::Preamble: {
      const size_t at = pending_.find(delimiter_);
      if (at == std::string::npos) {
        // Keeps the last delimiter length less one bytes, which could start a delimiter split
        // across chunks: with boundary "xyz" the delimiter "\r\n--xyz" is 7 bytes, so 6 stay.
        if (pending_.size() >= delimiter_.size()) pending_.erase(0, pending_.size() - (delimiter_.size() - 1));
        return false;
      }
      pending_.erase(0, at + delimiter_.size());
      state_ = State::AfterBoundary;
      return true;
    }
    case State::AfterBoundary: {
      if (pending_.size() < 2) return false;
      // "--" right after a delimiter marks the closing boundary; whatever follows is dropped.
      if (pending_.compare(0, 2, "--") == 0) {
        state_ = State::Done;
        pending_.clear();
        return false;
      }
      const size_t end = pending_.find("\r\n");
      if (end == std::string::npos) {
        // Only spaces or tabs may stand between a boundary and its CRLF, and no more than 256
        // bytes are waited for.
        if (pending_.size() > kMostBoundaryPadding) state_ = State::Failed;
        return false;
      }
      if (!trimmed(std::string_view(pending_).substr(0, end)).empty()) {
        state_ = State::Failed;
        return false;
      }
      pending_.erase(0, end + 2);
      state_ = State::Head;
      return true;
    }
    case State::Head: {
      size_t end = 0;
      size_t skip = 2;
      // A CRLF straight after the boundary line means a head with no lines (end 0, skip 2);
      // otherwise the head ends at the blank line, and its four CRLF CRLF bytes are skipped.
      if (pending_.compare(0, 2, "\r\n") != 0) {
        end = pending_.find("\r\n\r\n");
        skip = 4;
      }
      if (end == std::string::npos) {
        if (pending_.size() > kMostPartHeadBytes) state_ = State::Failed;
        return false;
      }
      // A head over 8 KiB fails even when it arrived whole in one chunk.
      if (end > kMostPartHeadBytes || !beginPart(std::string_view(pending_).substr(0, end))) {
        state_ = State::Failed;
        return false;
      }
      pending_.erase(0, end + skip);
      state_ = State::Body;
      return true;
    }
    case State::Body: {
      const size_t at = pending_.find(delimiter_);
      if (at == std::string::npos) {
        // Only the bytes that could begin the delimiter are held back; everything before them goes
        // to the sink now.
        const size_t keep = delimiter_.size() - 1;
        if (pending_.size() > keep) {
          const size_t ready = pending_.size() - keep;
          if (!sink_.bytes(std::string_view(pending_).substr(0, ready))) {
            state_ = State::Failed;
            return false;
          }
          pending_.erase(0, ready);
        }
        return false;
      }
      // The CRLF before "--boundary" belongs to the delimiter, not the part; a part with no bytes
      // gets only end.
      if ((at > 0 && !sink_.bytes(std::string_view(pending_).substr(0, at))) || !sink_.end()) {
        state_ = State::Failed;
        return false;
      }
      pending_.erase(0, at + delimiter_.size());
      state_ = State::AfterBoundary;
      return true;
    }
    case State::Done:
    case State::Failed:
      return false;
  }
  return false;
}

bool MultipartReader::beginPart(std::string_view head) {
  PartHead part;
  bool disposition = false;
  while (!head.empty()) {
    // Head lines split on CRLF; a line without ':' is skipped, and a repeated header's later value
    // wins.
    const size_t end = head.find("\r\n");
    const std::string_view line = head.substr(0, end);
    head = end == std::string_view::npos ? std::string_view() : head.substr(end + 2);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = lowered(trimmed(line.substr(0, colon)));
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (name == "content-type") {
      part.contentType = std::string(value);
    } else if (name == "content-disposition") {
      disposition = true;
      eachParameter(value, [&](const std::string& key, std::string text) {
        if (key == "name") part.name = std::move(text);
        if (key == "filename") part.fileName = std::move(text);
      });
    }
  }
  // A part without a Content-Disposition header fails the reading before the sink sees it.
  return disposition && sink_.begin(part);
}

}  // namespace demo
