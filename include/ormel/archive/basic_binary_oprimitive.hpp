// basic_binary_oprimitive: values written in their fixed little-endian form to a byte stream.
#ifndef ORMEL_ARCHIVE_BASIC_BINARY_OPRIMITIVE_HPP
#define ORMEL_ARCHIVE_BASIC_BINARY_OPRIMITIVE_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/binary_format.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>

namespace ormel {
namespace archive {

// Writes through the buffer the stream has when the archive is made. Every operation first throws
// archive_exception code 8
// ("stream error") if the stream has failed; a write that the buffer refuses fails the stream
// and throws code 8.
class ORMEL_ARCHIVE_DECL basic_binary_oprimitive {
public:
  using elem_type = char;

  // bool as one byte, 0 or 1; every other arithmetic type in its wire form (binary_format.hpp).
  void save(bool t) { put_unsigned<1>(t ? 1u : 0u); }
  template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> void save(T t) {
    if constexpr (std::is_same_v<T, long double>) {
      std::uint64_t low = 0, high = 0;
      detail::to_binary128(t, low, high);
      put_unsigned<8>(low);
      put_unsigned<8>(high);
    } else if constexpr (std::is_floating_point_v<T>) {
      typename detail::wire_unsigned<sizeof(T)>::type bits;
      static_assert(sizeof bits == detail::wire_size<T>::value && std::numeric_limits<T>::is_iec559,
                    "float and double must be IEEE 754 binary32 and binary64");
      std::memcpy(&bits, &t, sizeof bits);
      put_unsigned<sizeof bits>(bits);
    } else {
      put_unsigned<detail::wire_size<T>::value>(
          static_cast<std::make_unsigned_t<T>>(t)); // two's complement
    }
  }
  // Strings: the length as 8 bytes (bytes for narrow strings, characters for wide ones), then
  // the bytes as they are, or each wide character in 4 bytes.
  void save(const char* s);
  void save(const std::string& s);
  void save(const wchar_t* ws);
  void save(const std::wstring& ws);
  // The bytes as they are; the reader knows their count.
  void save_binary(const void* address, std::size_t count);
  // n values of T, in their wire forms: one block where that is the machine's own form.
  template <class T> void save_array(const T* values, std::size_t n) {
    if constexpr (detail::wire_is_native<T>()) {
      save_binary(values, n * sizeof(T));
    } else {
      for (std::size_t i = 0; i < n; ++i)
        save(values[i]);
    }
  }

  // Throws archive_exception code 8 ("stream error") if the stream has failed.
  void check_stream() const {
    if (state_.fail())
      throw archive_exception(archive_exception::stream_failed);
  }

protected:
  explicit basic_binary_oprimitive(std::ostream& stream)
      : os_(stream), state_(stream), buffer_(stream.rdbuf()) {}
  basic_binary_oprimitive(const basic_binary_oprimitive&) = delete;
  basic_binary_oprimitive& operator=(const basic_binary_oprimitive&) = delete;
  // Flushes the stream; never throws.
  ~basic_binary_oprimitive();

  std::ostream& os_;

private:
  template <std::size_t N, class U> void put_unsigned(U value) {
    unsigned char bytes[N];
    for (std::size_t i = 0; i < N; ++i)
      bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
    write(bytes, N);
  }
  // Inline: every value goes through it.
  void write(const void* data, std::size_t count) {
    check_stream();
    const auto n = static_cast<std::streamsize>(count);
    if (buffer_ == nullptr || buffer_->sputn(static_cast<const char*>(data), n) != n)
      detail::fail_stream(state_, std::ios_base::badbit);
  }
  template <class Ch> void save_string(const Ch* s, std::size_t size);

  // The stream's state and buffer, found once: every value goes through them.
  std::ios& state_;
  std::streambuf* const buffer_;
};

} // namespace archive
} // namespace ormel

#endif
