// string: std::string and std::wstring, saved by the archive itself as length and characters.
#ifndef ORMEL_SERIALIZATION_STRING_HPP
#define ORMEL_SERIALIZATION_STRING_HPP

#include <ormel/serialization/level.hpp>

#include <string>

namespace ormel {
namespace serialization {

template <class Traits, class Allocator>
struct implementation_level<std::basic_string<char, Traits, Allocator>>
    : std::integral_constant<int, primitive_type> {};
template <class Traits, class Allocator>
struct implementation_level<std::basic_string<wchar_t, Traits, Allocator>>
    : std::integral_constant<int, primitive_type> {};

} // namespace serialization
} // namespace ormel

#endif
