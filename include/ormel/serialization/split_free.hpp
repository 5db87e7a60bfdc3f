// split_free: a free serialize that calls the free save or load.
#ifndef ORMEL_SERIALIZATION_SPLIT_FREE_HPP
#define ORMEL_SERIALIZATION_SPLIT_FREE_HPP

#include <ormel/serialization/serialization.hpp>

namespace ormel {
namespace serialization {

template <class Archive, class T>
inline void split_free(Archive& ar, T& t, const unsigned int version) {
  if constexpr (Archive::is_saving::value)
    save(ar, static_cast<const T&>(t), version);
  else
    load(ar, t, version);
}

} // namespace serialization
} // namespace ormel

// At global scope: a free serialize for T that calls free save(Archive&, const T&, unsigned)
// and load(Archive&, T&, unsigned) declared in T's namespace or in ormel::serialization.
#define ORMEL_SERIALIZATION_SPLIT_FREE(T)                                                          \
  namespace ormel {                                                                                \
  namespace serialization {                                                                        \
  template <class Archive> inline void serialize(Archive& ar, T& t, const unsigned int version) {  \
    split_free(ar, t, version);                                                                    \
  }                                                                                                \
  }                                                                                                \
  }

#endif
