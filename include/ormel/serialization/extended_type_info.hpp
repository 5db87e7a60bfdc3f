// extended_type_info: the type record by which archives know a serialized class.
#ifndef ORMEL_SERIALIZATION_EXTENDED_TYPE_INFO_HPP
#define ORMEL_SERIALIZATION_EXTENDED_TYPE_INFO_HPP

#include <ormel/config.hpp>

#include <typeinfo>

namespace ormel {
namespace serialization {

// One record per class and module. Records made in different modules for the same class
// compare equal: they compare by the class's type_info.
class ORMEL_SERIALIZATION_DECL extended_type_info {
public:
  explicit extended_type_info(const std::type_info& type);
  extended_type_info(const extended_type_info&) = delete;
  extended_type_info& operator=(const extended_type_info&) = delete;
  virtual ~extended_type_info();

  const std::type_info& type() const { return *type_; }

  bool operator<(const extended_type_info& other) const;
  bool operator==(const extended_type_info& other) const;
  bool operator!=(const extended_type_info& other) const { return !(*this == other); }

private:
  const std::type_info* type_;
};

// The record of T, one per module.
template <class T> class extended_type_info_typeid : public extended_type_info {
public:
  static const extended_type_info& get_const_instance() {
    static const extended_type_info_typeid record;
    return record;
  }

private:
  extended_type_info_typeid() : extended_type_info(typeid(T)) {}
};

} // namespace serialization
} // namespace ormel

#endif
