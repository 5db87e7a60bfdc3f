// Conversions of codecvt_null<wchar_t>: wide characters as their native bytes.
#include "ormel/archive/codecvt_null.hpp"

#include <cstring>

namespace ormel {
namespace archive {

namespace {
// Copies wide characters to and from a byte stream unchanged, each taking sizeof(wchar_t) octets
// in native byte order. The conversions move whole units only and keep nothing in the state
// argument, so a split unit is left unread for the caller to offer again. The width and length
// queries rest on the same fixed unit.
constexpr std::size_t unit = sizeof(wchar_t);
}

codecvt_null<wchar_t>::~codecvt_null() = default;

std::codecvt_base::result codecvt_null<wchar_t>::do_out(std::mbstate_t&, const wchar_t* from,
                                                        const wchar_t* from_end,
                                                        const wchar_t*& from_next, char* to,
                                                        char* to_end, char*& to_next) const {
  // With a 4-octet unit, three characters and room for 10 octets, two are written and the result
  // is partial.
  for (; from != from_end && static_cast<std::size_t>(to_end - to) >= unit; ++from, to += unit)
    std::memcpy(to, from, unit);
  from_next = from;
  to_next = to;
  return from == from_end ? ok : partial;
}

std::codecvt_base::result codecvt_null<wchar_t>::do_in(std::mbstate_t&, const char* from,
                                                       const char* from_end, const char*& from_next,
                                                       wchar_t* to, wchar_t* to_end,
                                                       wchar_t*& to_next) const {
  // memcpy is needed because the octets may not be aligned for wchar_t.
  for (; to != to_end && static_cast<std::size_t>(from_end - from) >= unit; ++to, from += unit)
    std::memcpy(to, from, unit);
  from_next = from;
  to_next = to;
  // Octets too few for a unit wait for more input; a full output with input left is still ok.
  return to != to_end && from != from_end ? partial : ok;
}

int codecvt_null<wchar_t>::do_encoding() const noexcept { return static_cast<int>(unit); }

// max counts wide characters but the result counts octets: with a 4-octet unit, 10 octets and a
// max of 5 give 8.
int codecvt_null<wchar_t>::do_length(std::mbstate_t&, const char* from, const char* from_end,
                                     std::size_t max) const {
  const std::size_t whole = static_cast<std::size_t>(from_end - from) / unit;
  return static_cast<int>((whole < max ? whole : max) * unit);
}

int codecvt_null<wchar_t>::do_max_length() const noexcept { return do_encoding(); }

} // namespace archive
} // namespace ormel
