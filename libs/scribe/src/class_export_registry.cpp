// class_export_registry: the table of exported classes and their keys.
#include "ormel/archive/detail/class_export_registry.hpp"

#include <map>
#include <string>
#include <typeindex>

namespace ormel {
namespace archive {
namespace detail {

namespace {

struct export_table {
  ~export_table() { destroyed = true; }
  std::map<std::type_index, std::string> keys;
  std::map<std::string, const std::type_info*> classes;
  // Static storage outlives the table: registrations of other modules that end later read it.
  static inline bool destroyed = false;
};

export_table& table() {
  static export_table t;
  return t;
}

} // namespace

void register_class_key(const std::type_info& type, const char* key) {
  auto& t = table();
  t.keys.emplace(type, key);
  t.classes.emplace(key, &type);
}

void unregister_class_key(const std::type_info& type, const char* key) {
  if (export_table::destroyed)
    return;
  auto& t = table();
  const auto k = t.keys.find(type);
  if (k != t.keys.end() && k->second == key)
    t.keys.erase(k);
  const auto c = t.classes.find(key);
  if (c != t.classes.end() && c->second == &type)
    t.classes.erase(c);
}

const char* class_key(const std::type_info& type) {
  const auto& keys = table().keys;
  const auto found = keys.find(type);
  return found == keys.end() ? nullptr : found->second.c_str();
}

const std::type_info* class_of_key(const char* key) {
  const auto& classes = table().classes;
  const auto found = classes.find(key);
  return found == classes.end() ? nullptr : found->second;
}

} // namespace detail
} // namespace archive
} // namespace ormel
