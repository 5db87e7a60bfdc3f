// basic_oarchive: the tables of the classes and the tracked objects an output archive has met.
#include "ormel/archive/detail/basic_oarchive.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/basic_pointer_oserializer.hpp>
#include <ormel/archive/detail/class_export_registry.hpp>
#include <ormel/serialization/tracking.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace ormel {
namespace archive {
namespace detail {

namespace {

// A tracked object is known by its address and its class: a class and its first member share
// an address.
struct object_key {
  const void* address;
  const std::type_info* type;
  bool operator==(const object_key& other) const {
    return address == other.address && *type == *other.type;
  }
};
struct object_key_hash {
  std::size_t operator()(const object_key& key) const {
    return std::hash<const void*>()(key.address);
  }
};

// How an object was first saved; by_value follows the pointer kinds.
enum class holder : unsigned char { raw, unique, shared, weak, by_value };

struct object_entry {
  std::uint32_t id;
  holder kind;
  bool in_progress; // its data is being saved: a shared owner here would close a cycle
};

struct class_entry {
  int id;
  bool tracking;
};

} // namespace

class basic_oarchive::impl {
public:
  // Class ids in the order the classes were first met; the reader counts them the same way.
  std::unordered_map<std::type_index, class_entry> classes;
  // Most archives save runs of objects of one class: skip the lookup for a repeat.
  const std::type_info* last_type = nullptr;
  class_entry last_class{};
  std::unordered_map<object_key, object_entry, object_key_hash> objects;

  // The entry of the class, and whether it is new; tracking() decides a new class's tracking.
  template <class Tracking>
  std::pair<class_entry, bool> find_class(const std::type_info& type, Tracking tracking) {
    if (last_type != nullptr && *last_type == type)
      return {last_class, false};
    auto found = classes.find(type);
    const bool fresh = found == classes.end();
    if (fresh)
      found =
          classes.emplace(type, class_entry{static_cast<int>(classes.size()), tracking()}).first;
    last_type = &type;
    last_class = found->second;
    return {last_class, fresh};
  }

  std::uint32_t next_object_id() const { return static_cast<std::uint32_t>(objects.size()); }
};

basic_oarchive::basic_oarchive(unsigned int flags) : impl_(new impl), flags_(flags) {}

basic_oarchive::~basic_oarchive() = default;

bool basic_oarchive::save_class_info(
    const serialization::extended_type_info& eti, unsigned int version, int tracking_level,
    const basic_pointer_oserializer* (*find)(const std::type_info&)) {
  const auto found = impl_->find_class(eti.type(), [&] {
    return tracking_level == serialization::track_always ||
           (tracking_level == serialization::track_selectively && find(eti.type()) != nullptr);
  });
  if (found.second) {
    const bool tracking = found.first.tracking;
    vsave(class_id_optional_type(found.first.id));
    vsave(tracking_type(tracking));
    vsave(version_type(version));
  }
  return found.first.tracking;
}

void basic_oarchive::save_object_id(const void* address, const std::type_info& type) {
  const object_entry entry{impl_->next_object_id(), holder::by_value, false};
  if (!impl_->objects.try_emplace(object_key{address, &type}, entry).second)
    throw archive_exception(archive_exception::pointer_clash);
  vsave(object_id_type(entry.id));
}

void basic_oarchive::save_null_pointer() { vsave(class_id_type(-1)); }

namespace {

// Whether a pointer of the kind may refer to an object first saved as the entry says.
bool may_refer(pointer_kind kind, const object_entry& entry) {
  switch (kind) {
  case pointer_kind::raw:
    return true;
  case pointer_kind::unique:
    return false;
  case pointer_kind::shared:
    return entry.kind == holder::by_value ||
           ((entry.kind == holder::shared || entry.kind == holder::weak) && !entry.in_progress);
  case pointer_kind::weak:
    return entry.kind == holder::by_value || entry.kind == holder::shared ||
           entry.kind == holder::weak;
  }
  return false;
}

} // namespace

void basic_oarchive::save_pointer(const void* address, const basic_pointer_oserializer& serializer,
                                  const std::type_info* polymorphic_base, pointer_kind kind) {
  const std::type_info& type = serializer.get_eti().type();
  const auto found =
      impl_->find_class(type, [&] { return serializer.tracking() != serialization::track_never; });
  if (found.second) {
    const bool tracking = found.first.tracking;
    vsave(class_id_type(found.first.id));
    // The reader of a pointer to a polymorphic class learns the most-derived class from its key;
    // the empty key stands for the pointer's own class.
    if (polymorphic_base != nullptr) {
      const char* key = class_key(type);
      if (key == nullptr && type != *polymorphic_base)
        throw archive_exception(archive_exception::class_not_registered);
      std::string name = key != nullptr ? key : "";
      if (name.size() >= class_name_type::max_size)
        throw archive_exception(archive_exception::class_name_overflow);
      vsave(class_name_type(name.data()));
    }
    vsave(tracking_type(tracking));
    vsave(version_type(serializer.class_version()));
  } else {
    vsave(class_id_reference_type(found.first.id));
  }
  object_entry* entry = nullptr;
  if (found.first.tracking) {
    const object_entry fresh{impl_->next_object_id(), static_cast<holder>(kind), true};
    const auto inserted = impl_->objects.try_emplace(object_key{address, &type}, fresh);
    if (!inserted.second) {
      if (!may_refer(kind, inserted.first->second))
        throw archive_exception(archive_exception::pointer_clash);
      vsave(object_reference_type(inserted.first->second.id));
      return;
    }
    vsave(object_id_type(fresh.id));
    entry = &inserted.first->second;
  }
  serializer.save_object_ptr(*this, address);
  // Unordered-map entries keep their place while others are added.
  if (entry != nullptr)
    entry->in_progress = false;
}

} // namespace detail
} // namespace archive
} // namespace ormel
