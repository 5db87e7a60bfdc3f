// utf8_text: conversions through one shared utf8_codecvt_facet.
#include "ormel/archive/detail/utf8_text.hpp"

#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>

#include <cwchar>

namespace ormel {
namespace archive {
namespace detail {

namespace {

// Converts between wide characters and UTF-8 through one facet, built on first use and shared by
// the functions below. Each conversion call starts from a fresh mbstate_t, so progress is carried
// by the advancing pointers alone. The bulk functions work in fixed local buffers and throw
// dataflow_exception on bad input, while append_utf8 and next_utf8 return false.
const utf8_codecvt_facet& facet() {
  static const utf8_codecvt_facet instance(1); // not owned by a locale
  return instance;
}

[[noreturn]] void bad_conversion() {
  throw iterators::dataflow_exception(iterators::dataflow_exception::bad_mb_conversion);
}

} // namespace

void write_utf8(std::ostream& os, const wchar_t* first, std::size_t count) {
  const wchar_t* const last = first + count;
  char bytes[1024];
  while (first != last) {
    std::mbstate_t state{};
    char* next = bytes;
    // first is also the facet's next-input pointer, so each pass resumes where the last one
    // stopped. Bytes converted before an error are written before the throw.
    const auto r = facet().out(state, first, last, first, bytes, bytes + sizeof bytes, next);
    os.write(bytes, next - bytes);
    if (r == std::codecvt_base::error)
      bad_conversion();
  }
}

bool append_utf8(std::string& out, std::uint32_t value) {
  // Values that need more than 31 bits are refused with out untouched; 31 bits are what six bytes
  // can hold. For example, 0x20AC appends E2 82 AC.
  if (value > 0x7FFFFFFF)
    return false;
  const wchar_t c = static_cast<wchar_t>(value);
  const wchar_t* next_in = nullptr;
  char bytes[6];
  char* next = bytes;
  std::mbstate_t state{};
  facet().out(state, &c, &c + 1, next_in, bytes, bytes + sizeof bytes, next);
  out.append(bytes, next);
  return true;
}

// Moves first past the bytes used and returns how many wide characters were stored, at most max.
// An incomplete sequence at the end is not an error here: first stays in front of it.
std::size_t decode_utf8(const char*& first, const char* last, wchar_t* to, std::size_t max) {
  std::mbstate_t state{};
  wchar_t* next = to;
  if (facet().in(state, first, last, first, to, to + max, next) == std::codecvt_base::error)
    bad_conversion();
  return static_cast<std::size_t>(next - to);
}

bool next_utf8(const char*& first, const char* last, std::uint32_t& value) {
  std::mbstate_t state{};
  wchar_t c = 0;
  wchar_t* next = &c;
  const char* after = first;
  // Room for a single wide character makes the facet stop after one. Its end position goes to
  // after, so first stays put when nothing was decoded.
  facet().in(state, first, last, after, &c, &c + 1, next);
  if (next == &c)
    return false;
  value = static_cast<std::uint32_t>(c);
  first = after;
  return true;
}

void append_wide(std::wstring& out, const char* first, const char* last) {
  wchar_t chars[512];
  while (first != last) {
    const char* const before = first;
    const std::size_t n = decode_utf8(first, last, chars, sizeof chars / sizeof *chars);
    // Without this check the loop would never end, because decode_utf8 makes no progress on an
    // incomplete sequence.
    if (first == before)
      bad_conversion(); // a sequence cut by the end
    out.append(chars, n);
  }
}

std::size_t utf8_length(unsigned char lead) { return utf8_codecvt_facet::get_octet_count(lead); }

} // namespace detail
} // namespace archive
} // namespace ormel
