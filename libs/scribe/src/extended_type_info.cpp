// extended_type_info: comparison of type records across modules.
#include "ormel/serialization/extended_type_info.hpp"

#include <typeindex>

namespace ormel {
namespace serialization {

// Orders and compares type records by the C++ type they point to, never by the records' own
// addresses, so two separate records of one class are equal and neither sorts before the other.
extended_type_info::extended_type_info(const std::type_info& type) : type_(&type) {}

extended_type_info::~extended_type_info() = default;

bool extended_type_info::operator<(const extended_type_info& other) const {
  return std::type_index(*type_) < std::type_index(*other.type_);
}

bool extended_type_info::operator==(const extended_type_info& other) const {
  return *type_ == *other.type_;
}

} // namespace serialization
} // namespace ormel
