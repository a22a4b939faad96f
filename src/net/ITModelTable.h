#pragma once
// A model class's field table, built once (on first use, thread-safe) by the model's .cpp and shared by every
// mapping of that class. Each entry keeps the JSON key and a reader and writer made for the property's type, so the
// mapper walks a plain array instead of instantiating a tuple in every file that maps. Immutable once built; any
// thread.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/ITBaseModel.h"

namespace net::detail {

template <class T>
inline constexpr bool kIsModel = std::is_base_of_v<ITBaseModel, T>;

template <class T>
struct IsModelVector : std::false_type {};
template <class E, class A>
struct IsModelVector<std::vector<E, A>> : std::bool_constant<kIsModel<E>> {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {
  using Value = E;
};

template <class M>
void readInto(M& out, ITJsonView value) {
  if constexpr (kIsModel<M>) {
    if (value.isObject()) fill(out, value);
  } else if constexpr (IsOptional<M>::value) {
    if (!value.isPresent()) return;
    typename IsOptional<M>::Value inner{};
    readInto(inner, value);
    out = std::move(inner);
  } else if constexpr (IsModelVector<M>::value) {
    // The element-class table: every object of the array becomes a model of the element type.
    if (!value.isArray()) return;
    M list;
    size_t n = value.size();
    list.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      ITJsonView element = value.at(i);
      if (!element.isObject()) continue;
      fill(list.emplace_back(), element);
    }
    out = std::move(list);
  } else {
    value.read(out);
  }
}

template <class M>
void writeInto(ITJsonBuilder& out, std::string_view key, const M& value) {
  if (out.has(key)) return;  // the first property named by a key is the one written
  if constexpr (kIsModel<M>) {
    out.set(key, write(value));
  } else if constexpr (IsOptional<M>::value) {
    if (value) writeInto(out, key, *value);
  } else if constexpr (IsModelVector<M>::value) {
    ITJsonBuilder list = ITJsonBuilder::array();
    for (const auto& element : value) list.append(write(element));
    out.set(key, std::move(list));
  } else if constexpr (std::is_same_v<M, ITJsonList>) {
    if (!value.isUnset()) out.set(key, value);
  } else {
    out.set(key, value);
  }
}

}  // namespace net::detail

class ITModelTable {
 public:
  // The table of T from its entries, in order. Each entry names a property of T or of a base of T.
  template <class T, class... Fields>
  static ITModelTable of(const Fields&... fields) {
    ITModelTable table;
    table.entries_.reserve(sizeof...(fields));
    (table.entries_.push_back(entry<T>(fields)), ...);
    table.index();
    return table;
  }

  // The table of T that keeps the properties of its base: Base's entries first, then T's own.
  template <class T, class Base, class... Fields>
  static ITModelTable extending(const Fields&... fields) {
    static_assert(std::is_base_of_v<Base, T> && net::detail::kIsModel<Base>);
    ITModelTable table;
    const auto& inherited = Base::table().entries_;
    table.entries_.reserve(inherited.size() + sizeof...(fields));
    table.entries_.insert(table.entries_.end(), inherited.begin(), inherited.end());
    (table.entries_.push_back(entry<T>(fields)), ...);
    table.index();
    return table;
  }

  // `model` is of the class this table was built for (or of a class derived from it).
  void fill(ITBaseModel& model, ITJsonView object) const;
  ITJsonBuilder write(const ITBaseModel& model) const;

 private:
  using AnyMember = int ITBaseModel::*;

  struct Entry {
    std::string_view key;
    void (*read)(const Entry&, ITBaseModel&, ITJsonView);
    void (*write)(const Entry&, const ITBaseModel&, ITJsonBuilder&);
    // The property's member pointer, kept as its bytes: every entry has one layout whatever the property's type.
    alignas(AnyMember) unsigned char member[sizeof(AnyMember)];
    bool sharedKey = false;  // another entry reads the same key, so its value is read more than once
  };

  ITModelTable() = default;
  // Orders the entries by key for filling.
  void index();

  template <class T, class M>
  static M T::*memberOf(const Entry& e) {
    M T::*member;
    std::memcpy(&member, e.member, sizeof member);
    return member;
  }

  template <class T, class M>
  static void readEntry(const Entry& e, ITBaseModel& model, ITJsonView value) {
    net::detail::readInto(static_cast<T&>(model).*memberOf<T, M>(e), value);
  }

  template <class T, class M>
  static void writeEntry(const Entry& e, const ITBaseModel& model, ITJsonBuilder& out) {
    net::detail::writeInto(out, e.key, static_cast<const T&>(model).*memberOf<T, M>(e));
  }

  template <class T, class Owner, class M>
  static Entry entry(const ITField<Owner, M>& field) {
    static_assert(std::is_base_of_v<Owner, T> && net::detail::kIsModel<T>);
    M T::*member = field.member;
    static_assert(sizeof member == sizeof(AnyMember));
    Entry e{field.key, &readEntry<T, M>, &writeEntry<T, M>, {}, false};
    std::memcpy(e.member, &member, sizeof member);
    return e;
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> byKey_;  // entry positions in key order
  bool inKeyOrder_ = true;       // entries may be filled in key order (no property is filled by two)
};
