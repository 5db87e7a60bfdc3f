// basic_binary_iprimitive: values read back from their fixed little-endian form in a byte stream.
#ifndef ORMEL_ARCHIVE_BASIC_BINARY_IPRIMITIVE_HPP
#define ORMEL_ARCHIVE_BASIC_BINARY_IPRIMITIVE_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/binary_format.hpp>
#include <ormel/config.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace ormel {
namespace archive {

// Reads through the buffer the stream has when the archive is made. Every operation first throws
// archive_exception code 8
// ("stream error") if the stream has failed; input that ends early fails the stream and throws
// code 8. Every length is checked against what the input can still hold before anything is
// allocated: exactly when the stream can tell its size (files, string streams), else by reading
// in bounded steps, so that memory grows only with the bytes that really arrive.
class ORMEL_ARCHIVE_DECL basic_binary_iprimitive {
public:
  using elem_type = char;

  // bool from one byte, which must be 0 or 1 (else code 8); every other arithmetic type from
  // its wire form (binary_format.hpp).
  void load(bool& t);
  template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> void load(T& t) {
    if constexpr (std::is_same_v<T, long double>) {
      const auto low = get_unsigned<8>();
      const auto high = get_unsigned<8>();
      t = detail::from_binary128(low, high);
    } else if constexpr (std::is_floating_point_v<T>) {
      const auto bits = get_unsigned<sizeof(T)>();
      std::memcpy(&t, &bits, sizeof t);
    } else {
      t = static_cast<T>(
          static_cast<std::make_unsigned_t<T>>(get_unsigned<detail::wire_size<T>::value>()));
    }
  }
  // Strings: the 8-byte length, then the bytes or the 4-byte characters.
  void load(std::string& s);
  void load(std::wstring& ws);
  // Bounded forms, used for fixed arrays: a stored length above size is code 7 ("array size too
  // short") and nothing more is read; a NUL follows the characters when there is room.
  void load(char* s, std::size_t size);
  void load(wchar_t* ws, std::size_t size);
  // Unbounded forms: as many characters as the archive says, and a NUL. Only for callers who
  // know that the buffer holds the stored length plus one.
  void load(char* s);
  void load(wchar_t* ws);
  void load_binary(void* address, std::size_t count);
  // A vector of n values of T in their wire forms: one block where that is the machine's own
  // form. A count beyond what the input holds is code 8 before anything is allocated.
  template <class T, class Allocator> void load_array(std::vector<T, Allocator>& v, std::size_t n) {
    require(n, detail::wire_size<T>::value);
    v.clear();
    while (v.size() < n) {
      const std::size_t old = v.size();
      v.resize(old + std::min(n - old, step_for(sizeof(T))));
      if constexpr (detail::wire_is_native<T>()) {
        load_binary(v.data() + old, (v.size() - old) * sizeof(T));
      } else {
        for (std::size_t i = old; i < v.size(); ++i)
          load(v[i]);
      }
    }
  }

  // Throws archive_exception code 8 ("stream error") if the stream has failed.
  void check_stream() const {
    if (state_.fail())
      throw archive_exception(archive_exception::stream_failed);
  }
  // The bytes read so far, and the bytes the input still holds (0 when the stream cannot tell).
  std::uint64_t position() const { return position_; }
  std::uint64_t input_left() const {
    return size_ == unknown_size || size_ < position_ ? 0 : size_ - position_;
  }

  // Adds to a failure of loading the byte offset the stream stands at, when it can tell.
  void locate(archive_exception& e) const {
    const auto state = is_.rdstate();
    is_.clear();
    const auto here = is_.tellg();
    is_.clear(state);
    if (here != decltype(here)(-1))
      e.set_offset(static_cast<unsigned long long>(here));
  }

protected:
  explicit basic_binary_iprimitive(std::istream& is);
  // A string of at most size bytes into s, with a NUL after it; returns its length. A longer
  // one is code 7 and is not read.
  std::size_t load_name(char* s, std::size_t size);
  basic_binary_iprimitive(const basic_binary_iprimitive&) = delete;
  basic_binary_iprimitive& operator=(const basic_binary_iprimitive&) = delete;
  ~basic_binary_iprimitive() = default;

  std::istream& is_;

private:
  template <std::size_t N> typename detail::wire_unsigned<N>::type get_unsigned() {
    unsigned char bytes[N];
    read(bytes, N);
    typename detail::wire_unsigned<N>::type value = 0;
    for (std::size_t i = N; i-- > 0;)
      value = static_cast<typename detail::wire_unsigned<N>::type>(value << 8 | bytes[i]);
    return value;
  }
  // Inline: every value goes through it.
  void read(void* data, std::size_t count) {
    check_stream();
    const auto n = static_cast<std::streamsize>(count);
    std::streamsize got = 0;
    try {
      got = buffer_ == nullptr ? 0 : buffer_->sgetn(static_cast<char*>(data), n);
    } catch (...) {
      got = 0; // a stream buffer that throws is a failed read
    }
    position_ += static_cast<std::uint64_t>(got);
    if (got != n)
      detail::fail_stream(state_, std::ios_base::eofbit | std::ios_base::failbit);
  }
  // Code 8 unless the input can still hold count items of size bytes each.
  void require(std::uint64_t count, std::size_t size) const {
    if (size_ != unknown_size && count > input_left() / size)
      throw archive_exception(archive_exception::stream_failed);
  }
  // How many items of size bytes one bounded step reads.
  static std::size_t step_for(std::size_t size) { return size >= step ? 1 : step / size; }
  // A length of items of unit bytes; above limit it is code 7, beyond the input code 8.
  std::size_t load_length(std::size_t unit, std::size_t limit);
  template <class Ch> void load_chars(Ch* s, std::size_t length);
  template <class Ch> std::size_t load_string(Ch* s, std::size_t size);

  static constexpr std::size_t step = std::size_t{1} << 16;
  // The stream's state and buffer, found once: every value goes through them.
  std::ios& state_;
  std::streambuf* const buffer_;
  std::uint64_t position_ = 0;
  static constexpr std::uint64_t unknown_size = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t size_ = unknown_size; // the input's, if it tells
};

} // namespace archive
} // namespace ormel

#endif
