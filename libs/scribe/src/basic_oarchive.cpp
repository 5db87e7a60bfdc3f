// basic_oarchive: the table of the classes an output archive has met.
#include "ormel/archive/detail/basic_oarchive.hpp"

#include <typeindex>
#include <unordered_map>

namespace ormel {
namespace archive {
namespace detail {

class basic_oarchive::impl {
public:
  // Class ids in the order the classes were first met; the reader counts them the same way.
  std::unordered_map<std::type_index, int> class_ids;
  // Most archives save runs of objects of one class: skip the lookup for a repeat.
  const serialization::extended_type_info* last = nullptr;
};

basic_oarchive::basic_oarchive(unsigned int flags) : impl_(new impl), flags_(flags) {}

basic_oarchive::~basic_oarchive() = default;

void basic_oarchive::save_class_info(const serialization::extended_type_info& eti,
                                     unsigned int version) {
  if (&eti == impl_->last)
    return;
  const auto id = static_cast<int>(impl_->class_ids.size());
  const bool first = impl_->class_ids.emplace(std::type_index(eti.type()), id).second;
  impl_->last = &eti;
  if (!first)
    return;
  vsave(class_id_optional_type(id));
  // Objects are tracked only once they can be saved through pointers.
  vsave(tracking_type(false));
  vsave(version_type(version));
}

} // namespace detail
} // namespace archive
} // namespace ormel
