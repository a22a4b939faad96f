/*
 * Converts libplist node trees to JSON and back by recursion. parsePlist hands the bytes to
 * plist_from_memory, which takes XML or binary, converts the tree and frees it; writePlist builds
 * a tree, serialises it as XML and writes it with writeFileAtomically. Strings that libplist
 * returns are released with free here. Node types without a case become JSON null, and JSON values
 * with no plist form give a null node that is left out of its array or dictionary.
 */
#include "platform/foundation/Plist.h"

#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/foundation/AppHome.h"

namespace plat {

namespace {

nlohmann::json toJson(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b != 0;
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      // The cast keeps the bits, so a stored value above the int64 maximum reads back negative.
      return static_cast<int64_t>(v);
    }
    case PLIST_REAL: {
      double v = 0;
      plist_get_real_val(node, &v);
      return v;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      char* s = nullptr;
      if (plist_get_node_type(node) == PLIST_STRING) {
        plist_get_string_val(node, &s);
      } else {
        plist_get_key_val(node, &s);
      }
      std::string out = s ? s : "";
      std::free(s);
      return out;
    }
    case PLIST_DATA: {
      char* d = nullptr;
      uint64_t len = 0;
      plist_get_data_val(node, &d, &len);
      // Construction by length keeps data with zero bytes whole; missing data gives an empty text.
      std::string out(d ? d : "", d ? len : 0);
      std::free(d);
      return out;
    }
    case PLIST_ARRAY: {
      nlohmann::json arr = nlohmann::json::array();
      uint32_t n = plist_array_get_size(node);
      for (uint32_t i = 0; i < n; ++i) arr.push_back(toJson(plist_array_get_item(node, i)));
      return arr;
    }
    case PLIST_DICT: {
      nlohmann::json obj = nlohmann::json::object();
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        // A null value ends the iteration; the key is freed on that path too.
        if (!value) {
          std::free(key);
          break;
        }
        obj[key ? key : ""] = toJson(value);
        std::free(key);
      }
      std::free(it);
      return obj;
    }
    default:
      return nullptr;
  }
}

plist_t fromJson(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::boolean:
      return plist_new_bool(v.get<bool>() ? 1 : 0);
    case nlohmann::json::value_t::number_integer:
      // A negative integer is stored as its two's-complement bits in an unsigned node.
      return plist_new_uint(static_cast<uint64_t>(v.get<int64_t>()));
    case nlohmann::json::value_t::number_unsigned:
      return plist_new_uint(v.get<uint64_t>());
    case nlohmann::json::value_t::number_float:
      return plist_new_real(v.get<double>());
    case nlohmann::json::value_t::string:
      return plist_new_string(v.get_ref<const std::string&>().c_str());
    case nlohmann::json::value_t::array: {
      plist_t arr = plist_new_array();
      for (const auto& e : v) {
        // Skipped items shorten the array: [1, null, 2] becomes two items.
        if (plist_t item = fromJson(e)) plist_array_append_item(arr, item);
      }
      return arr;
    }
    case nlohmann::json::value_t::object: {
      plist_t dict = plist_new_dict();
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (plist_t item = fromJson(it.value())) plist_dict_set_item(dict, it.key().c_str(), item);
      }
      return dict;
    }
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<nlohmann::json> parsePlist(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  plist_t root = nullptr;
  // The parser's return code is not checked; success is judged by a non-null root.
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  if (!root) return std::nullopt;
  nlohmann::json out = toJson(root);
  plist_free(root);
  return out;
}

std::optional<nlohmann::json> readPlist(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parsePlist(buffer.str());
}

bool writePlist(const std::filesystem::path& file, const nlohmann::json& value, bool ownerOnly) {
  plist_t root = fromJson(value);
  // A top-level value with no plist form writes nothing and returns false.
  if (!root) return false;
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  plist_free(root);
  if (!xml) return false;
  bool ok = writeFileAtomically(file, std::string_view(xml, length), ownerOnly);
  plist_to_xml_free(xml);
  return ok;
}

}  // namespace plat
