#pragma once
// One prepared SQLite statement: bound values in, a row cursor out. Handed out by store::Database; a cached
// statement goes back to its connection's cache (reset, bindings cleared) when this object is destroyed. Used on the
// sequence of its database only, and never outlives it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3_stmt;

namespace store {

class Database;
struct CachedStatement;

enum class Step { Row, Done, Error };

class Statement {
 public:
  Statement() = default;  // an invalid statement: every step is an error
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // False when the text did not compile (the database's lastError says why).
  bool isValid() const { return stmt_ != nullptr; }

  // Binding; indexes count from 0 in the order of the "?" marks.
  bool bindNull(int index);
  bool bindText(int index, std::string_view text);
  bool bindInt64(int index, int64_t value);
  bool bindDouble(int index, double value);
  // Any of: nullptr, bool, an integer, a floating point number, text, or std::optional of these (empty binds NULL).
  template <class T>
  bool bind(int index, const T& value);
  // Binds the values to the marks 0, 1, 2, ... in order.
  template <class... Args>
  bool bindAll(const Args&... values) {
    [[maybe_unused]] int index = 0;
    return (bind(index++, values) && ...);
  }

  Step step();
  // Steps until the statement is done, skipping any rows. False on an error.
  bool run();
  // Ready to step again from the start; bindings are cleared too.
  void reset();

  // Columns of the current row, by index (from 0) or by name (ASCII case-insensitive). A column that is missing
  // reads as NULL: empty text, 0, false.
  int columnCount() const;
  std::string columnName(int index) const;
  int columnIndex(std::string_view name) const;  // -1 when the row has no such column
  bool hasColumn(std::string_view name) const { return columnIndex(name) >= 0; }
  bool isNull(int index) const;
  std::string text(int index) const;
  int64_t integer(int index) const;
  double real(int index) const;
  bool boolean(int index) const { return integer(index) != 0; }
  bool isNull(std::string_view name) const { return isNull(columnIndex(name)); }
  std::string text(std::string_view name) const { return text(columnIndex(name)); }
  int64_t integer(std::string_view name) const { return integer(columnIndex(name)); }
  double real(std::string_view name) const { return real(columnIndex(name)); }
  bool boolean(std::string_view name) const { return boolean(columnIndex(name)); }
  // Keeps string literals from choosing the index overloads through pointer-to-bool.
  bool isNull(const char* name) const { return isNull(std::string_view(name)); }
  std::string text(const char* name) const { return text(std::string_view(name)); }
  int64_t integer(const char* name) const { return integer(std::string_view(name)); }
  double real(const char* name) const { return real(std::string_view(name)); }
  bool boolean(const char* name) const { return boolean(std::string_view(name)); }

 private:
  friend class Database;
  Statement(Database* db, sqlite3_stmt* stmt, CachedStatement* cached) : db_(db), stmt_(stmt), cached_(cached) {}
  void release();
  bool checkBind(int rc);
  bool inRow(int index) const;

  Database* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  CachedStatement* cached_ = nullptr;  // null for a one-off statement, finalized when released
  bool hasRow_ = false;
};

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <class T>
bool Statement::bind(int index, const T& value) {
  if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
    return bindNull(index);
  } else if constexpr (std::is_same_v<T, bool>) {
    return bindInt64(index, value ? 1 : 0);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return bindInt64(index, static_cast<int64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return bindDouble(index, static_cast<double>(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return bindText(index, std::string_view(value));
  } else if constexpr (detail::IsOptional<T>::value) {
    return value ? bind(index, *value) : bindNull(index);
  } else {
    static_assert(sizeof(T) == 0, "no SQLite binding for this type");
  }
}

}  // namespace store
