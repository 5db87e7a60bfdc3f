// basic_iarchive: the tables of the classes and the tracked objects an input archive has read.
#include "ormel/archive/detail/basic_iarchive.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/archive_names.hpp>
#include <ormel/archive/detail/basic_pointer_iserializer.hpp>
#include <ormel/archive/detail/class_export_registry.hpp>

#include <deque>
#include <map>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ormel {
namespace archive {
namespace detail {

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

struct class_entry {
  basic_iarchive::class_record record;
  const std::type_info* type;
  // Found when a pointer first needs it.
  const basic_pointer_iserializer* serializer;
};

// How an object was first loaded; by_value follows the pointer kinds; failed marks an object
// whose loading failed, which nothing may refer to.
enum class holder : unsigned char { raw, unique, shared, weak, by_value, failed };

struct object_entry {
  void* address; // of the most-derived object
  const std::type_info* type;
  const basic_pointer_iserializer* serializer; // null for objects loaded by value
  holder kind;
  bool in_progress;            // its data is being loaded
  std::shared_ptr<void> owner; // shared and weak objects
  std::size_t enclosing;       // by value: the shared object it is part of, or none
};

} // namespace

class basic_iarchive::impl {
public:
  // Records keep their place as classes are added.
  std::deque<class_entry> classes;
  std::unordered_map<std::type_index, std::size_t> by_type;

  std::vector<object_entry> objects;
  // The shared object whose data is being loaded, innermost last (none for other objects).
  std::vector<std::size_t> owners;
  // Objects made for raw pointers during the outermost item being loaded.
  std::vector<std::pair<void*, const basic_pointer_iserializer*>> created;

  std::map<std::pair<const std::type_info*, const basic_pointer_iserializer*>, std::ptrdiff_t>
      upcasts;

  std::size_t add_class(const class_record& record, const std::type_info& type) {
    const std::size_t id = classes.size();
    classes.push_back({record, &type, nullptr});
    by_type.emplace(type, id);
    return id;
  }
};

basic_iarchive::basic_iarchive(unsigned int flags)
    : impl_(new impl), flags_(flags), library_version_(ORMEL_ARCHIVE_VERSION()) {}

basic_iarchive::~basic_iarchive() = default;

const basic_iarchive::class_record&
basic_iarchive::find_class_info(const serialization::extended_type_info& eti) {
  auto found = impl_->by_type.find(eti.type());
  std::size_t id;
  if (found == impl_->by_type.end()) {
    // Read everything before recording the class, so that a failed read leaves no half record.
    class_id_optional_type optional_id(static_cast<int>(impl_->classes.size()));
    vload(optional_id);
    tracking_type tracking;
    vload(tracking);
    version_type version;
    vload(version);
    id = impl_->add_class(class_record{version, tracking}, eti.type());
  } else {
    id = found->second;
  }
  last_class_ = &eti;
  last_record_ = &impl_->classes[id].record;
  return *last_record_;
}

void basic_iarchive::load_object_id(void* address, const std::type_info& type) {
  object_id_type id;
  vload(id);
  if (id.t != impl_->objects.size())
    throw archive_exception(archive_exception::pointer_clash);
  const std::size_t enclosing = impl_->owners.empty() ? none : impl_->owners.back();
  impl_->objects.push_back({address, &type, nullptr, holder::by_value, false, {}, enclosing});
}

std::size_t basic_iarchive::object_mark() const { return impl_->objects.size(); }

void basic_iarchive::reset_object_address(const void* new_address, const void* old_address,
                                          std::size_t size, std::size_t mark) {
  const auto* from = static_cast<const char*>(old_address);
  const std::ptrdiff_t shift = static_cast<const char*>(new_address) - from;
  for (std::size_t i = mark; i < impl_->objects.size(); ++i) {
    auto& entry = impl_->objects[i];
    const auto* at = static_cast<const char*>(entry.address);
    if (entry.kind == holder::by_value && at >= from && at < from + size)
      entry.address = const_cast<char*>(at + shift);
  }
}

bool basic_iarchive::find_upcast(const std::type_info& base,
                                 const basic_pointer_iserializer& derived,
                                 std::ptrdiff_t& offset) const {
  const auto found = impl_->upcasts.find({&base, &derived});
  if (found == impl_->upcasts.end())
    return false;
  offset = found->second;
  return true;
}

void basic_iarchive::store_upcast(const std::type_info& base,
                                  const basic_pointer_iserializer& derived, std::ptrdiff_t offset) {
  impl_->upcasts.emplace(std::make_pair(&base, &derived), offset);
}

namespace {

// A reference to an object loaded before, for a pointer of the request's kind: the kinds that
// cannot both hold one object are code 5, and so is a shared owner of an object whose data is
// still loading (a cycle of owners, which would never be freed).
basic_iarchive::loaded_pointer refer(basic_iarchive& ar, const std::vector<object_entry>& objects,
                                     const object_entry& entry,
                                     const basic_iarchive::pointer_request& request) {
  if (entry.kind == holder::failed)
    throw archive_exception(archive_exception::pointer_clash);
  void* target = entry.address;
  if (*entry.type != request.type) {
    const basic_pointer_iserializer* serializer =
        entry.serializer != nullptr ? entry.serializer : request.find(*entry.type);
    if (!request.polymorphic || serializer == nullptr)
      throw archive_exception(archive_exception::unknown_derived);
    target = request.upcast(ar, entry.address, *serializer);
  }
  const auto owner_of_part = [&](bool allow_in_progress) -> std::shared_ptr<void> {
    if (entry.enclosing == none || (!allow_in_progress && objects[entry.enclosing].in_progress))
      throw archive_exception(archive_exception::pointer_clash);
    return objects[entry.enclosing].owner;
  };
  const bool shared = entry.kind == holder::shared || entry.kind == holder::weak;
  switch (request.kind) {
  case pointer_kind::raw:
    return {target, nullptr};
  case pointer_kind::unique:
    break;
  case pointer_kind::shared:
    if (entry.kind == holder::by_value)
      return {target, owner_of_part(false)};
    if (shared && !entry.in_progress)
      return {target, entry.owner};
    break;
  case pointer_kind::weak:
    if (entry.kind == holder::by_value)
      return {target, owner_of_part(true)};
    if (shared)
      return {target, entry.owner};
    break;
  }
  throw archive_exception(archive_exception::pointer_clash);
}

} // namespace

basic_iarchive::loaded_pointer basic_iarchive::load_pointer(const pointer_request& request) {
  auto& m = *impl_;
  class_id_type class_id;
  vload(class_id);
  if (class_id.t == -1)
    return {nullptr, nullptr};
  if (class_id.t < 0 || static_cast<std::size_t>(class_id.t) > m.classes.size())
    throw archive_exception(archive_exception::class_not_registered);
  if (static_cast<std::size_t>(class_id.t) == m.classes.size()) {
    const std::type_info* type = &request.type;
    if (request.polymorphic) {
      char key[class_name_type::max_size] = {};
      class_name_type name(key);
      vload(name);
      if (key[0] != '\0') {
        type = class_of_key(key);
        if (type == nullptr)
          throw archive_exception(archive_exception::class_not_registered);
      }
    }
    tracking_type tracking;
    vload(tracking);
    version_type version;
    vload(version);
    m.add_class(class_record{version, tracking}, *type);
  }
  class_entry& cls = m.classes[static_cast<std::size_t>(class_id.t)];
  if (cls.serializer == nullptr) {
    cls.serializer = *cls.type == request.type ? &request.own : request.find(*cls.type);
    if (cls.serializer == nullptr)
      throw archive_exception(archive_exception::class_not_registered);
  }
  const basic_pointer_iserializer& serializer = *cls.serializer;
  // Data of a newer class version than this program knows cannot be read correctly.
  if (cls.record.version > serializer.class_version())
    throw archive_exception(archive_exception::class_version_error);

  std::size_t index = none;
  if (cls.record.tracking) {
    object_id_type object_id;
    vload(object_id);
    if (object_id.t < m.objects.size())
      return refer(*this, m.objects, m.objects[object_id.t], request);
    if (object_id.t != m.objects.size())
      throw archive_exception(archive_exception::pointer_clash);
    index = m.objects.size();
  }

  // The new object: deleted again if anything fails before it is handed over.
  const bool shared = request.kind == pointer_kind::shared || request.kind == pointer_kind::weak;
  struct object_guard {
    const basic_pointer_iserializer& serializer;
    void* object;
    ~object_guard() {
      if (object != nullptr)
        serializer.destroy(object);
    }
  } guard{serializer, serializer.create()};
  void* const object = guard.object;
  std::shared_ptr<void> owner;
  if (shared) {
    guard.object = nullptr;
    owner = serializer.share(object);
  }
  void* const target = request.upcast(*this, object, serializer);
  if (index != none)
    m.objects.push_back({object, &serializer.get_eti().type(), &serializer,
                         static_cast<holder>(request.kind), true, owner, none});
  m.owners.push_back(shared ? index : none);
  try {
    serializer.load_object_ptr(*this, object, cls.record.version);
  } catch (...) {
    m.owners.pop_back();
    if (index != none) {
      m.objects[index].kind = holder::failed;
      m.objects[index].owner.reset();
    }
    throw;
  }
  m.owners.pop_back();
  if (index != none)
    m.objects[index].in_progress = false;
  if (request.kind == pointer_kind::raw)
    m.created.emplace_back(object, &serializer);
  guard.object = nullptr;
  return {target, owner};
}

void basic_iarchive::end_outermost(bool failed) {
  auto& m = *impl_;
  if (failed) {
    for (auto it = m.created.rbegin(); it != m.created.rend(); ++it)
      it->second->destroy(it->first);
    // The archive cannot go on: nothing may refer to what was loaded.
    for (auto& entry : m.objects) {
      entry.kind = holder::failed;
      entry.owner.reset();
    }
  }
  m.created.clear();
}

} // namespace detail
} // namespace archive
} // namespace ormel
