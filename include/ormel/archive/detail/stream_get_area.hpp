// stream_get_area: reading the characters a stream buffer holds ready, in runs, not one by one.
#ifndef ORMEL_ARCHIVE_DETAIL_STREAM_GET_AREA_HPP
#define ORMEL_ARCHIVE_DETAIL_STREAM_GET_AREA_HPP

#include <algorithm>
#include <climits>
#include <cstddef>
#include <streambuf>

namespace ormel {
namespace archive {
namespace detail {

// A stream buffer's get area, the characters it holds ready to read, seen in place. Taking
// characters from it is what sbumpc does while it is not empty, so a reader that takes runs
// from it reads exactly what reading character by character would, and calls the buffer's own
// underflow and uflow at the same points: where the get area is empty. What was taken stays
// where it is until the buffer is next read.
template <class CharType> class stream_get_area : private std::basic_streambuf<CharType> {
  using buffer = std::basic_streambuf<CharType>;

public:
  using traits = typename buffer::traits_type;
  using int_type = typename traits::int_type;

  // The ready characters, [next(sb), end(sb)).
  static const CharType* next(buffer& sb) { return (sb.*&stream_get_area::gptr)(); }
  static const CharType* end(buffer& sb) { return (sb.*&stream_get_area::egptr)(); }
  // Takes the first n ready characters.
  static void consume(buffer& sb, std::size_t n) {
    for (; n > INT_MAX; n -= INT_MAX)
      (sb.*&stream_get_area::gbump)(INT_MAX);
    (sb.*&stream_get_area::gbump)(static_cast<int>(n));
  }

  // Reads characters for which stop(c) does not hold, at most limit of them, handing them to
  // put(first, last) in runs, as a loop of sgetc and sbumpc would: stops before the first for
  // which stop(c) holds, after limit characters or at the end of the input. Returns the next
  // character (not taken), or eof; count is how many were read.
  template <class Stop, class Put>
  static int_type read_while(buffer& sb, std::size_t limit, std::size_t& count, Stop stop,
                             Put put) {
    count = 0;
    for (;;) {
      const CharType* const first = next(sb);
      const auto ready = static_cast<std::size_t>(end(sb) - first);
      const CharType* const last =
          std::find_if(first, first + std::min(ready, limit - count), stop);
      const auto n = static_cast<std::size_t>(last - first);
      if (n != 0) {
        put(first, last);
        consume(sb, n);
        count += n;
      }
      const int_type c = sb.sgetc();
      if (traits::eq_int_type(c, traits::eof()) || count == limit || stop(traits::to_char_type(c)))
        return c;
      // A buffer without a get area hands out one character at a time.
      if (next(sb) == end(sb)) {
        const CharType ch = traits::to_char_type(c);
        put(&ch, &ch + 1);
        ++count;
        sb.sbumpc();
      }
    }
  }
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
