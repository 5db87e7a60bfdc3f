// extended_type_info: the type record by which archives know a serialized class.
#ifndef ORMEL_SERIALIZATION_EXTENDED_TYPE_INFO_HPP
#define ORMEL_SERIALIZATION_EXTENDED_TYPE_INFO_HPP

#include <ormel/config.hpp>

#include <typeinfo>

namespace ormel {
namespace serialization {

// One record per class. Records made in different modules for the same class compare equal:
// they are told apart by the class's exported name when both have one, else by its type_info.
class ORMEL_SERIALIZATION_DECL extended_type_info {
public:
  extended_type_info(const std::type_info& type, const char* key);
  extended_type_info(const extended_type_info&) = delete;
  extended_type_info& operator=(const extended_type_info&) = delete;
  virtual ~extended_type_info();

  const std::type_info& type() const { return *type_; }
  // The exported name of the class, or null while the class has none.
  const char* get_key() const { return key_; }

  bool operator<(const extended_type_info& other) const;
  bool operator==(const extended_type_info& other) const;
  bool operator!=(const extended_type_info& other) const { return !(*this == other); }

private:
  const std::type_info* type_;
  const char* key_;
};

// The record of T, one per module.
template <class T> class extended_type_info_typeid : public extended_type_info {
public:
  static const extended_type_info& get_const_instance() {
    static const extended_type_info_typeid record;
    return record;
  }

private:
  extended_type_info_typeid() : extended_type_info(typeid(T), nullptr) {}
};

} // namespace serialization
} // namespace ormel

#endif
