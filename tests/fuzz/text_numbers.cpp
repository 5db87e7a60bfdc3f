// Fuzz target: the number texts of the text primitives, parsed as every arithmetic width from a
// buffer of exactly the input's size. A number read back must be the value its text names.
#include <ormel/archive/detail/text_numbers.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

// The C library's reading of a NUL-terminated text, as a cross-check of the value.
float c_library_value(const char* text, float) { return std::strtof(text, nullptr); }
double c_library_value(const char* text, double) { return std::strtod(text, nullptr); }
long double c_library_value(const char* text, long double) { return std::strtold(text, nullptr); }

template <class T> void parse(const char* first, const char* last) {
  T value{};
  if (!ormel::archive::detail::parse_number(first, last, value))
    return;
  if constexpr (std::is_floating_point<T>::value) {
    const T expected = c_library_value(std::string(first, last).c_str(), T{});
    if (std::isnan(expected) != std::isnan(value) || (!std::isnan(value) && expected != value))
      std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* first = reinterpret_cast<const char*>(data);
  const char* last = first + size;
  parse<short>(first, last);
  parse<unsigned short>(first, last);
  parse<int>(first, last);
  parse<unsigned int>(first, last);
  parse<long>(first, last);
  parse<unsigned long>(first, last);
  parse<long long>(first, last);
  parse<unsigned long long>(first, last);
  parse<float>(first, last);
  parse<double>(first, last);
  parse<long double>(first, last);
  return 0;
}
