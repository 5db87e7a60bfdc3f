// basic_iarchive: the table of the classes an input archive has read the information of.
#include "ormel/archive/detail/basic_iarchive.hpp"

#include <ormel/archive/detail/archive_names.hpp>

#include <typeindex>
#include <unordered_map>

namespace ormel {
namespace archive {
namespace detail {

class basic_iarchive::impl {
public:
  std::unordered_map<std::type_index, class_record> classes;
  const serialization::extended_type_info* last = nullptr;
  const class_record* last_record = nullptr;
};

basic_iarchive::basic_iarchive(unsigned int flags)
    : impl_(new impl), flags_(flags), library_version_(ORMEL_ARCHIVE_VERSION()) {}

basic_iarchive::~basic_iarchive() = default;

const basic_iarchive::class_record&
basic_iarchive::load_class_info(const serialization::extended_type_info& eti) {
  if (&eti == impl_->last)
    return *impl_->last_record;
  const std::type_index key(eti.type());
  auto found = impl_->classes.find(key);
  if (found == impl_->classes.end()) {
    // Read everything before recording the class, so that a failed read leaves no half record.
    class_id_optional_type id(static_cast<int>(impl_->classes.size()));
    vload(id);
    tracking_type tracking;
    vload(tracking);
    version_type version;
    vload(version);
    found = impl_->classes.emplace(key, class_record{version, tracking}).first;
  }
  impl_->last = &eti;
  impl_->last_record = &found->second;
  return found->second;
}

} // namespace detail
} // namespace archive
} // namespace ormel
