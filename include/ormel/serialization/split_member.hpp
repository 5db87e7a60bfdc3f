// split_member: a member serialize that calls the member save or load.
#ifndef ORMEL_SERIALIZATION_SPLIT_MEMBER_HPP
#define ORMEL_SERIALIZATION_SPLIT_MEMBER_HPP

#include <ormel/serialization/access.hpp>

namespace ormel {
namespace serialization {

template <class Archive, class T>
inline void split_member(Archive& ar, T& t, const unsigned int version) {
  if constexpr (Archive::is_saving::value)
    access::member_save(ar, static_cast<const T&>(t), version);
  else
    access::member_load(ar, t, version);
}

} // namespace serialization
} // namespace ormel

// In a class body that declares template<class Archive> void save(Archive&, unsigned) const
// and template<class Archive> void load(Archive&, unsigned).
#define ORMEL_SERIALIZATION_SPLIT_MEMBER()                                                         \
  template <class Archive> void serialize(Archive& ar, const unsigned int version) {               \
    ::ormel::serialization::split_member(ar, *this, version);                                      \
  }

#endif
