/*
 * Implements the JSON side of the model mapper: the readers that convert one JSON value into a
 * property under the protocol's rules, the view and builder types that carry values between models
 * and JSON, and ITModelTable's fill and write. fill matches a field table against an object, and
 * each entry's read function calls one of the ITJsonView::read overloads; write lets each entry
 * put its key on an ITJsonBuilder. ITJsonDocument parses outside text through the bounded parser
 * and holds nothing when the parser refuses it.
 */
#include "net/ITBaseModel.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "net/ITModelTable.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/TextValue.h"

using Json = nlohmann::json;

namespace {

// A JSON number as the platform writes a number into text: integers as they are, decimals in their shortest form
// (a decimal with no fraction as an integer).
std::string numberText(const Json& n) {
  // Unsigned is checked first so values above the int64_t maximum keep all their digits.
  if (n.is_number_unsigned()) return std::to_string(n.get<uint64_t>());
  if (n.is_number_integer()) return std::to_string(n.get<int64_t>());
  double d = n.get<double>();
  // A whole double below 1e15 fits int64_t exactly and prints without exponent, so 3.0 gives "3";
  // others take to_chars' shortest form, so 0.5 gives "0.5" and 1e20 gives "1e+20".
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// A number from outside goes into an integer only when it is one the integer holds: an out-of-range, fractional or
// non-numeric value leaves the property unset.
template <class I>
bool readInteger(const Json* n, I& out) {
  if (!n) return false;
  // Booleans are settled here, ahead of the whole-number reader.
  if (n->is_boolean()) {
    out = n->get<bool>() ? 1 : 0;
    return true;
  }
  const auto whole = plat::jsonWholeNumber<I>(*n);
  if (!whole) return false;
  out = *whole;
  return true;
}

bool readDouble(const Json* n, double& out) {
  if (!n) return false;
  if (n->is_number()) {
    out = n->get<double>();
    return true;
  }
  if (n->is_boolean()) {
    out = n->get<bool>() ? 1 : 0;
    return true;
  }
  if (n->is_string()) {
    // Text always counts as read, so "abc" sets 0 through the platform reader rather than leaving
    // the property as it was.
    out = plat::textDoubleValue(n->get_ref<const std::string&>());
    return true;
  }
  return false;
}

// With spent set, a string is moved out and the document keeps an empty string; entries sharing a
// key are therefore read through kept(), so a later entry still sees the text.
bool readText(const Json* n, std::string& out, bool spent = false) {
  if (!n) return false;
  if (n->is_string()) {
    if (spent) {
      // The document is the mapping's own and is read once; its node was never const.
      out = std::move(const_cast<Json*>(n)->get_ref<std::string&>());
    } else {
      out = n->get_ref<const std::string&>();
    }
    return true;
  }
  if (n->is_number()) {
    out = numberText(*n);
    return true;
  }
  if (n->is_boolean()) {
    out.assign(1, n->get<bool>() ? '1' : '0');
    return true;
  }
  return false;
}

// The float closest to what its shortest text says, so 0.1f is written 0.1 and not 0.10000000149011612.
double floatAsDouble(float f) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  if (ec != std::errc()) return f;
  double d = f;
  // If parsing fails, d keeps the plain widening set above.
  std::from_chars(buffer, end, d);
  return d;
}

}  // namespace

// Parses the whole text on each call, so calling size() and toJson() in a loop parses repeatedly.
size_t ITJsonList::size() const { return toJson().size(); }

Json ITJsonList::toJson() const {
  if (text_.empty()) return Json::array();
  // Parsing without exceptions gives a discarded value on bad text, which is no array and so
  // yields an empty array.
  Json parsed = Json::parse(text_, nullptr, false);
  return parsed.is_array() ? parsed : Json::array();
}

bool ITJsonView::isPresent() const { return node_ && !node_->is_null(); }
bool ITJsonView::isObject() const { return node_ && node_->is_object(); }
bool ITJsonView::isArray() const { return node_ && node_->is_array(); }

ITJsonView ITJsonView::member(std::string_view key) const {
  if (!isObject()) return ITJsonView();
  auto it = node_->find(key);
  // A member holding JSON null is treated as missing, so reading it leaves the property unset.
  if (it == node_->end() || it->is_null()) return ITJsonView();
  return child(&*it);
}

size_t ITJsonView::size() const { return isArray() ? node_->size() : 0; }

ITJsonView ITJsonView::at(size_t index) const {
  if (!isArray() || index >= node_->size()) return ITJsonView();
  // The child inherits spent_, so texts deep in a spent document are moved too.
  return child(&(*node_)[index]);
}

void ITJsonView::read(std::string& out) const { readText(node_, out, spent_); }
void ITJsonView::read(int32_t& out) const { readInteger(node_, out); }
void ITJsonView::read(int64_t& out) const { readInteger(node_, out); }
void ITJsonView::read(double& out) const { readDouble(node_, out); }

// Read as double first so text and booleans follow readDouble's rules; out changes only when that
// read succeeds.
void ITJsonView::read(float& out) const {
  double d = 0;
  if (readDouble(node_, d)) out = static_cast<float>(d);
}

void ITJsonView::read(bool& out) const {
  if (!node_) return;
  switch (node_->type()) {
    case Json::value_t::boolean:
      out = node_->get<bool>();
      break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      out = node_->get<int64_t>() != 0;
      break;
    case Json::value_t::number_float:
      out = node_->get<double>() != 0.0;
      break;
    case Json::value_t::string:
      out = plat::textBoolValue(node_->get_ref<const std::string&>());
      break;
    default:
      break;
  }
}

void ITJsonView::read(ITJsonList& out) const {
  // A non-array leaves out unchanged; an array is kept as its compact dump.
  if (isArray()) out = ITJsonList(node_->dump());
}

void ITJsonView::read(std::vector<std::string>& out) const {
  if (!isArray()) return;
  std::vector<std::string> list;
  list.reserve(node_->size());
  for (const auto& element : *node_) {
    std::string text;
    // Elements of other kinds are dropped, so ["a", 2, null, true] gives {"a", "2", "1"}; any
    // array replaces out, even an empty one.
    if (readText(&element, text, spent_)) list.push_back(std::move(text));
  }
  out = std::move(list);
}

ITJsonBuilder::ITJsonBuilder() : json_(std::make_unique<Json>(Json::object())) {}
ITJsonBuilder::~ITJsonBuilder() = default;
ITJsonBuilder::ITJsonBuilder(ITJsonBuilder&&) noexcept = default;
ITJsonBuilder& ITJsonBuilder::operator=(ITJsonBuilder&&) noexcept = default;

ITJsonBuilder ITJsonBuilder::array() {
  ITJsonBuilder b;
  *b.json_ = Json::array();
  return b;
}

bool ITJsonBuilder::has(std::string_view key) const { return json_->is_object() && json_->contains(key); }

void ITJsonBuilder::set(std::string_view key, const std::string& value) { (*json_)[std::string(key)] = value; }
void ITJsonBuilder::set(std::string_view key, int32_t value) { (*json_)[std::string(key)] = value; }
void ITJsonBuilder::set(std::string_view key, int64_t value) { (*json_)[std::string(key)] = value; }
void ITJsonBuilder::set(std::string_view key, double value) { (*json_)[std::string(key)] = value; }
void ITJsonBuilder::set(std::string_view key, float value) { (*json_)[std::string(key)] = floatAsDouble(value); }
void ITJsonBuilder::set(std::string_view key, bool value) { (*json_)[std::string(key)] = value; }
void ITJsonBuilder::set(std::string_view key, const ITJsonList& value) { (*json_)[std::string(key)] = value.toJson(); }
void ITJsonBuilder::set(std::string_view key, const std::vector<std::string>& value) {
  (*json_)[std::string(key)] = value;
}
void ITJsonBuilder::set(std::string_view key, ITJsonBuilder&& value) { (*json_)[std::string(key)] = value.take(); }
void ITJsonBuilder::append(ITJsonBuilder&& value) { json_->push_back(value.take()); }

// Leaves the builder holding an empty object so it stays usable; the builder-taking set and append
// consume their argument this way.
Json ITJsonBuilder::take() {
  Json out = std::move(*json_);
  *json_ = Json::object();
  return out;
}

// Text that came in as invalid UTF-8 is written with replacement characters rather than throwing.
std::string ITJsonBuilder::dump() const { return json_->dump(-1, ' ', false, Json::error_handler_t::replace); }

const Json* ITBaseModel::objectOrNilForKey(std::string_view key, const Json& dictionary) const {
  if (!dictionary.is_object()) return nullptr;
  auto it = dictionary.find(key);
  if (it == dictionary.end() || it->is_null()) return nullptr;
  return &*it;
}

void ITModelTable::index() {
  // stable_sort keeps entries that share a key in table order, so fill applies them in that order;
  // adjacent equal keys are marked sharedKey so fill reads them through kept() and copies texts
  // instead of moving them.
  byKey_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) byKey_[i] = static_cast<uint32_t>(i);
  std::stable_sort(byKey_.begin(), byKey_.end(),
                   [&](uint32_t a, uint32_t b) { return entries_[a].key < entries_[b].key; });
  for (size_t i = 1; i < byKey_.size(); ++i) {
    Entry& a = entries_[byKey_[i - 1]];
    Entry& b = entries_[byKey_[i]];
    if (a.key == b.key) a.sharedKey = b.sharedKey = true;
  }
  // Entries apply in table order, so that of two entries filling one property the later wins; walking the object
  // in key order keeps that only when no property is filled twice.
  inKeyOrder_ = true;
  // Two entries fill the same property when their member pointers have identical bytes; the check
  // compares every pair, quadratic in the entry count.
  for (size_t i = 0; i < entries_.size() && inKeyOrder_; ++i) {
    for (size_t j = i + 1; j < entries_.size(); ++j) {
      if (std::memcmp(entries_[i].member, entries_[j].member, sizeof entries_[i].member) == 0) {
        inKeyOrder_ = false;
        break;
      }
    }
  }
}

void ITModelTable::fill(ITBaseModel& model, ITJsonView object) const {
  if (!object.isObject()) return;
  auto read = [&](const Entry& e, ITJsonView value) { e.read(e, model, e.sharedKey ? value.kept() : value); };
  const auto& members = object.node()->get_ref<const Json::object_t&>();
  // A wide record is read in one walk of both key orders; an object far wider than the table, or a table that fills
  // a property twice, by a look-up per entry.
  if (!inKeyOrder_ || members.size() > 2 * entries_.size() + 8) {
    for (const Entry& e : entries_) read(e, object.member(e.key));
    return;
  }
  // Both sides are sorted by key, so this merge visits each member and entry once: members {a, b,
  // d} against entries {b, c, d} skip a, read b, skip c and read d.
  auto it = members.begin();
  size_t i = 0;
  while (i < byKey_.size() && it != members.end()) {
    const Entry& e = entries_[byKey_[i]];
    int order = std::string_view(it->first).compare(e.key);
    if (order < 0) {
      ++it;
    } else if (order > 0) {
      ++i;
    } else {
      // The next entry may name the same key.
      if (!it->second.is_null()) read(e, object.child(&it->second));
      ++i;
    }
  }
}

ITJsonBuilder ITModelTable::write(const ITBaseModel& model) const {
  ITJsonBuilder out;
  for (const Entry& e : entries_) e.write(e, model, out);
  return out;
}

namespace net::detail {

void fillWith(const ITModelTable& table, ITBaseModel& model, ITJsonView object) { table.fill(model, object); }

ITJsonBuilder writeWith(const ITModelTable& table, const ITBaseModel& model) { return table.write(model); }

}  // namespace net::detail

ITJsonDocument::ITJsonDocument() = default;

ITJsonDocument::ITJsonDocument(std::string_view text) {
  Json parsed;
  // A refused text leaves json_ null, so isEmpty() is true and root() is an empty view, which maps
  // to a model with every property unset.
  if (plat::parseBoundedJson(text, parsed) == plat::JsonRefusal::None)
    json_ = std::make_unique<Json>(std::move(parsed));
}

ITJsonDocument::ITJsonDocument(Json&& value) : json_(std::make_unique<Json>(std::move(value))) {}
ITJsonDocument::~ITJsonDocument() = default;
ITJsonDocument::ITJsonDocument(ITJsonDocument&&) noexcept = default;
ITJsonDocument& ITJsonDocument::operator=(ITJsonDocument&&) noexcept = default;
