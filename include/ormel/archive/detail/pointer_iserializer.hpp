// pointer_iserializer: creates and loads, with one archive type, the object of class T a pointer
// will point to; load_pointer: a pointer's bookkeeping and the conversion to the pointer's class.
#ifndef ORMEL_ARCHIVE_DETAIL_POINTER_ISERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_POINTER_ISERIALIZER_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/archive_pointer_iserializer.hpp>
#include <ormel/archive/detail/basic_iarchive.hpp>
#include <ormel/archive/detail/serializer_registration.hpp>
#include <ormel/serialization/access.hpp>
#include <ormel/serialization/extended_type_info.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/serialization.hpp>
#include <ormel/serialization/version.hpp>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive, class T> void load_item(Archive& ar, T& t);

template <class Archive, class T>
class pointer_iserializer : public archive_pointer_iserializer<Archive> {
public:
  pointer_iserializer()
      : archive_pointer_iserializer<Archive>(
            serialization::extended_type_info_typeid<T>::get_const_instance()) {}

  void load_object_ptr(basic_iarchive& ar, void* x, unsigned int file_version) const override {
    auto& archive = static_cast<Archive&>(ar);
    T& t = *static_cast<T*>(x);
    if constexpr (serialization::implementation_level<T>::value == serialization::object_class_info)
      serialization::serialize_adl(archive, t, file_version);
    else
      load_item(archive, t);
  }
  void* create() const override {
    // No object's most-derived class is abstract: an archive that says so is hostile.
    if constexpr (std::is_abstract<T>::value)
      throw archive_exception(archive_exception::unknown_derived);
    else
      return serialization::access::construct<T>();
  }
  void destroy(void* x) const override { delete static_cast<T*>(x); }
  std::shared_ptr<void> share(void* x) const override {
    return std::shared_ptr<T>(static_cast<T*>(x));
  }
  [[noreturn]] void throw_pointer(void* x) const override { throw static_cast<T*>(x); }
  unsigned int class_version() const override { return serialization::version<T>::value; }
};

// The T part of an object whose most-derived class is the serializer's. A handler for T* finds
// it in the thrown pointer; the offset is then known for the archive's lifetime.
template <class T>
void* upcast_to(basic_iarchive& ar, void* object, const basic_pointer_iserializer& serializer) {
  if (serializer.get_eti().type() == typeid(T))
    return object;
  if constexpr (std::is_polymorphic<T>::value) {
    std::ptrdiff_t offset = 0;
    if (!ar.find_upcast(typeid(T), serializer, offset)) {
      T* base = nullptr;
      try {
        serializer.throw_pointer(object);
      } catch (T* part) {
        base = part;
      } catch (...) {
      }
      if (base == nullptr)
        throw archive_exception(archive_exception::unknown_derived);
      offset = reinterpret_cast<char*>(base) - static_cast<char*>(object);
      ar.store_upcast(typeid(T), serializer, offset);
    }
    return static_cast<char*>(object) + offset;
  } else {
    throw archive_exception(archive_exception::unknown_derived);
  }
}

template <class Archive, class T>
basic_iarchive::loaded_pointer load_pointer(Archive& ar, pointer_kind kind) {
  using serializer = pointer_iserializer<Archive, T>;
  registered<serializer>::require();
  using find_type = const basic_pointer_iserializer* (*)(const std::type_info&);
  const basic_iarchive::pointer_request request{
      typeid(T),
      std::is_polymorphic<T>::value,
      kind,
      registered<serializer>::get(),
      static_cast<find_type>(&archive_pointer_iserializer<Archive>::find),
      &upcast_to<T>};
  return ar.load_pointer(request);
}

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
