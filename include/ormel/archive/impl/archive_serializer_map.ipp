// archive_serializer_map: the registry object and its destroyed flag.
#include "ormel/archive/detail/archive_serializer_map.hpp"

#include <map>
#include <typeindex>

namespace ormel {
namespace archive {
namespace detail {

namespace {

// Ordered by the class of the type record, which is each serializer's first datum.
template <class Archive> class serializer_registry {
public:
  ~serializer_registry() { destroyed = true; }
  std::map<std::type_index, const basic_serializer*> entries;
  // Static storage outlives the registry, so the flag can still be read after it is gone.
  static inline bool destroyed = false;
};

template <class Archive> serializer_registry<Archive>& registry() {
  static serializer_registry<Archive> r;
  return r;
}

} // namespace

template <class Archive> void archive_serializer_map<Archive>::insert(const basic_serializer* s) {
  registry<Archive>().entries.emplace(s->get_eti().type(), s);
}

template <class Archive> void archive_serializer_map<Archive>::erase(const basic_serializer* s) {
  if (serializer_registry<Archive>::destroyed)
    return;
  auto& entries = registry<Archive>().entries;
  const auto found = entries.find(s->get_eti().type());
  if (found != entries.end() && found->second == s)
    entries.erase(found);
}

template <class Archive>
const basic_serializer*
archive_serializer_map<Archive>::find(const serialization::extended_type_info& eti) {
  return find(eti.type());
}

template <class Archive>
const basic_serializer* archive_serializer_map<Archive>::find(const std::type_info& type) {
  const auto& entries = registry<Archive>().entries;
  const auto found = entries.find(type);
  return found == entries.end() ? nullptr : found->second;
}

} // namespace detail
} // namespace archive
} // namespace ormel
