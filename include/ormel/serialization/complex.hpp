// complex: std::complex, as its real and imaginary parts.
#ifndef ORMEL_SERIALIZATION_COMPLEX_HPP
#define ORMEL_SERIALIZATION_COMPLEX_HPP

#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

#include <complex>

namespace ormel {
namespace serialization {

// Carries both parts through local copies, and being object_serializable it writes no class
// information or version, so the order real, imag is the format.
template <class T>
struct implementation_level<std::complex<T>> : std::integral_constant<int, object_serializable> {};

template <class Archive, class T>
void serialize(Archive& ar, std::complex<T>& c, const unsigned int) {
  T real = c.real();
  T imag = c.imag();
  ar& make_nvp("real", real) & make_nvp("imag", imag);
  // Assigned only once both parts have loaded, so an exception from either leaves c unchanged.
  if constexpr (Archive::is_loading::value)
    c = std::complex<T>(real, imag);
}

} // namespace serialization
} // namespace ormel

#endif
