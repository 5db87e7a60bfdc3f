// extended_type_info: comparison of type records across modules.
#include <ormel/serialization/extended_type_info.hpp>

#include <cstring>
#include <typeindex>

namespace ormel {
namespace serialization {

// Identifies a class by its key when both records have one, and otherwise by its C++ type. Both
// comparisons choose in this same way. Only the key's pointer is kept, so the string must outlive
// the record.
extended_type_info::extended_type_info(const std::type_info& type, const char* key)
    : type_(&type), key_(key) {}

extended_type_info::~extended_type_info() = default;

bool extended_type_info::operator<(const extended_type_info& other) const {
  if (key_ != nullptr && other.key_ != nullptr)
    return std::strcmp(key_, other.key_) < 0;
  return std::type_index(*type_) < std::type_index(*other.type_);
}

bool extended_type_info::operator==(const extended_type_info& other) const {
  if (key_ != nullptr && other.key_ != nullptr)
    return std::strcmp(key_, other.key_) == 0;
  return *type_ == *other.type_;
}

} // namespace serialization
} // namespace ormel
