#pragma once
// The root of every model and reply class, and the model mapper that fills models from JSON replies and writes them
// back. Models are plain structs whose field table gives each property's JSON key (the key-rename table); the
// element type of a vector member is its element class. A model's header declares its table and the model's .cpp
// builds it once, so that code using models compiles no mapping machinery. Mapping never throws; safe on any thread.
//
//   struct ITPageModel : ITBaseModel {                          // ITPageModel.h
//     int32_t pageNo = 0;
//     static const ITModelTable& table();
//   };
//   const ITModelTable& ITPageModel::table() {                  // ITPageModel.cpp, with net/ITModelTable.h
//     static const auto table = ITModelTable::of<ITPageModel>(field("pageNo", &ITPageModel::pageNo));
//     return table;
//   }
//   auto page = ITModelMapper::map<ITPageModel>(R"({"pageNo":"2"})");
//
// A subclass that keeps its base's properties extends the base's table: ITModelTable::extending<T, Base>(...).
// One JSON key may appear in several entries; every property named by it is filled.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// One entry of a model's field table: the JSON key and the property it fills.
template <class T, class M>
struct ITField {
  std::string_view key;
  M T::*member;
};

// A property holding a JSON array of values of any kind, as it came (an array that is not mapped to models), kept
// as compact JSON text so that models need no JSON header. Empty text means unset.
class ITJsonList {
 public:
  ITJsonList() = default;
  explicit ITJsonList(std::string jsonText) : text_(std::move(jsonText)) {}
  const std::string& text() const { return text_; }
  bool isUnset() const { return text_.empty(); }
  size_t size() const;
  // The parsed array; an empty array when unset.
  nlohmann::json toJson() const;
  bool operator==(const ITJsonList&) const = default;

 private:
  std::string text_;
};

// A read-only, never-throwing view of one parsed JSON value (or of nothing). The reads follow the mapper's
// conversion rules and leave the target untouched when the value is missing, null or of a kind they do not take.
class ITJsonView {
 public:
  ITJsonView() = default;
  explicit ITJsonView(const nlohmann::json* node) : node_(node) {}
  // A view of a value nobody reads after this mapping (a document being spent): texts are moved out, not copied.
  static ITJsonView spending(nlohmann::json* node) {
    ITJsonView view(node);
    view.spent_ = true;
    return view;
  }
  // The same value, its texts copied: for a value that is read more than once.
  ITJsonView kept() const { return ITJsonView(node_); }

  bool isPresent() const;  // there is a value and it is not JSON null
  bool isObject() const;
  bool isArray() const;
  ITJsonView member(std::string_view key) const;  // empty view when this is not an object or lacks the key
  size_t size() const;                            // elements of an array, else 0
  ITJsonView at(size_t index) const;
  const nlohmann::json* node() const { return node_; }

  void read(std::string& out) const;
  void read(int32_t& out) const;
  void read(int64_t& out) const;
  void read(double& out) const;
  void read(float& out) const;
  void read(bool& out) const;
  void read(ITJsonList& out) const;
  void read(std::vector<std::string>& out) const;

 private:
  friend class ITModelTable;  // reads members found in its own walk of an object
  ITJsonView child(const nlohmann::json* node) const {
    ITJsonView view(node);
    view.spent_ = spent_;
    return view;
  }

  const nlohmann::json* node_ = nullptr;
  bool spent_ = false;  // the node is not const and is read once
};

// Builds one JSON value for the reverse direction (model to JSON). Owns its value; movable.
class ITJsonBuilder {
 public:
  ITJsonBuilder();  // an empty object
  ~ITJsonBuilder();
  ITJsonBuilder(ITJsonBuilder&&) noexcept;
  ITJsonBuilder& operator=(ITJsonBuilder&&) noexcept;
  static ITJsonBuilder array();

  bool has(std::string_view key) const;
  void set(std::string_view key, const std::string& value);
  void set(std::string_view key, int32_t value);
  void set(std::string_view key, int64_t value);
  void set(std::string_view key, double value);
  void set(std::string_view key, float value);
  void set(std::string_view key, bool value);
  void set(std::string_view key, const ITJsonList& value);
  void set(std::string_view key, const std::vector<std::string>& value);
  void set(std::string_view key, ITJsonBuilder&& value);
  void append(ITJsonBuilder&& value);

  nlohmann::json take();
  std::string dump() const;

 private:
  std::unique_ptr<nlohmann::json> json_;
};

// One parsed JSON value from outside (or nothing), read with the limits every outside JSON obeys: text too large, too
// deeply nested or not wholly one JSON value gives nothing. Owns its value; movable; safe to pass between threads.
class ITJsonDocument {
 public:
  ITJsonDocument();
  explicit ITJsonDocument(std::string_view text);
  explicit ITJsonDocument(nlohmann::json&& value);
  ~ITJsonDocument();
  ITJsonDocument(ITJsonDocument&&) noexcept;
  ITJsonDocument& operator=(ITJsonDocument&&) noexcept;

  bool isEmpty() const { return !json_; }
  ITJsonView root() const { return ITJsonView(json_.get()); }
  // The root of a document read once, for the last time: its texts are moved out as they are read.
  ITJsonView spendRoot() { return ITJsonView::spending(json_.get()); }
  const nlohmann::json* json() const { return json_.get(); }

 private:
  std::unique_ptr<nlohmann::json> json_;
};

// The root of every model. It stores nothing.
struct ITBaseModel {
  template <class T, class M>
  static constexpr ITField<T, M> field(std::string_view key, M T::*member) {
    return ITField<T, M>{key, member};
  }

  // The dictionary's value for the key, or null when the key is missing, holds JSON null, or the value is no
  // dictionary.
  const nlohmann::json* objectOrNilForKey(std::string_view key, const nlohmann::json& dictionary) const;
};

class ITModelTable;  // built once per model class in its .cpp (net/ITModelTable.h)

namespace net::detail {

void fillWith(const ITModelTable& table, ITBaseModel& model, ITJsonView object);
ITJsonBuilder writeWith(const ITModelTable& table, const ITBaseModel& model);

template <class T>
void fill(T& model, ITJsonView object) {
  fillWith(T::table(), model, object);
}

template <class T>
ITJsonBuilder write(const T& model) {
  return writeWith(T::table(), model);
}

}  // namespace net::detail

// Fills models from JSON by their field tables, with the conversion rules of the service protocol:
// - a missing key or JSON null leaves the property unset (empty, 0, false);
// - a JSON number into a text property becomes its decimal text (true and false become "1" and "0");
// - a JSON number or numeric text into an integer property goes in when it is a whole number within the property's
//   range ("12", 12.0, "1e3"); an out-of-range, fractional or non-numeric value ("1e30", 1.5, "12abc") leaves it
//   unset;
// - JSON text into a decimal property is read by its leading number (else 0);
// - into a boolean: JSON true, a non-zero number, or text that the platform reads as yes (after blanks, a sign and
//   zeros, the next character is Y, y, T, t or 1-9: "true", "yes", "1");
// - an object into a model property maps by the same rules; an array into a vector of models maps each object;
//   any other array into a plain list (ITJsonList, or std::vector<std::string> taking its texts and numbers);
// - a value of a kind the property cannot take (an object into text, a string into a model) leaves it unset;
// - a std::optional property is engaged exactly when the key holds a non-null value;
// - text that is not a JSON object gives a model with every property unset.
// Writing back gives every property under its key (the first property named by a key wins); an unset optional or
// plain list is left out.
class ITModelMapper {
 public:
  template <class T>
  static T map(std::string_view jsonText) {
    return map<T>(ITJsonDocument(jsonText));
  }

  // The entry of a reply already parsed once (the service call's): no second parse.
  template <class T>
  static T map(const ITJsonDocument& document) {
    T model{};
    net::detail::fill(model, document.root());
    return model;
  }

  // The same from a document given up to the mapping: its texts move into the model instead of being copied.
  template <class T>
  static T map(ITJsonDocument&& document) {
    T model{};
    net::detail::fill(model, document.spendRoot());
    return model;
  }

  template <class T, class Json>
  requires std::is_same_v<Json, nlohmann::json>
  static T map(const Json& parsed) {
    T model{};
    net::detail::fill(model, ITJsonView(&parsed));
    return model;
  }

  template <class T>
  static auto toJson(const T& model) {  // a nlohmann::json
    return net::detail::write(model).take();
  }

  template <class T>
  static std::string toJsonText(const T& model) {
    return net::detail::write(model).dump();
  }
};
