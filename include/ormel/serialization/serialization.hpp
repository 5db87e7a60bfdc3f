// serialize: the default free serialize, which calls the member, and the point that finds the
// overloads for a type wherever they are declared.
#ifndef ORMEL_SERIALIZATION_SERIALIZATION_HPP
#define ORMEL_SERIALIZATION_SERIALIZATION_HPP

#include <ormel/serialization/access.hpp>

namespace ormel {
namespace serialization {

// Every archive derives from this empty class, which makes ormel::serialization an associated
// namespace of the archive: serialize, save and load overloads declared here for standard or
// user types after this header are then found by argument-dependent lookup.
struct archive_lookup {};

template <class Archive, class T>
inline void serialize(Archive& ar, T& t, const unsigned int version) {
  access::serialize(ar, t, version);
}

template <class Archive, class T>
inline void serialize_adl(Archive& ar, T& t, const unsigned int version) {
  serialize(ar, t, version);
}

} // namespace serialization
} // namespace ormel

#endif
