// Conversions of utf8_codecvt_facet between wide characters and UTF-8 octets.
#include "ormel/archive/detail/utf8_codecvt_facet.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ormel {
namespace archive {
namespace detail {

namespace {
// Lead-octet modifiers, indexed by the number of continuation octets.
constexpr std::uint32_t modifier[6] = {0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

// Continuation octets have the form 10xxxxxx. do_in uses this test both to refuse one in the lead
// position and to check those after a lead.
bool is_continuation(unsigned char octet) { return octet >= 0x80 && octet <= 0xBF; }

// Copies the run of ASCII characters at from, as far as both ranges reach: ASCII is its own
// form, and most text is ASCII.
template <class From, class To>
void copy_ascii(const From*& from, const From* from_end, To*& to, const To* to_end) {
  // The shorter range sets the limit: with 10 characters left and room for 4, n is 4. It is 0 when
  // either range is empty.
  const auto n = static_cast<std::size_t>(std::min<std::ptrdiff_t>(from_end - from, to_end - to));
  std::size_t i = 0;
  // The cast makes a negative char or wchar_t a large value, so it ends the run as any non-ASCII
  // character does.
  for (; i != n && static_cast<std::uint32_t>(from[i]) < 0x80; ++i)
    to[i] = static_cast<To>(from[i]);
  from += i;
  to += i;
}
} // namespace

utf8_codecvt_facet::~utf8_codecvt_facet() = default;

// Counts the lead itself. The final return also catches continuation octets, 0xFE and 0xFF, which
// do_in refuses before it calls this.
unsigned int utf8_codecvt_facet::get_octet_count(unsigned char lead) {
  if (lead <= 0x7F)
    return 1;
  if (lead >= 0xC0 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  if (lead >= 0xF0 && lead <= 0xF7)
    return 4;
  if (lead >= 0xF8 && lead <= 0xFB)
    return 5;
  return 6;
}

// With n continuation octets, n from 1 to 5, the sequence holds 6n bits plus 6-n in the lead. For
// n = 2 that is 16 bits, hence the limit 0x10000.
unsigned int utf8_codecvt_facet::get_cont_octet_out_count(wchar_t w) const {
  const std::uint32_t value = static_cast<std::uint32_t>(w);
  if (value < 0x80)
    return 0;
  if (value < 0x800)
    return 1;
  if (value < 0x10000)
    return 2;
  if (value < 0x200000)
    return 3;
  if (value < 0x4000000)
    return 4;
  return 5;
}

std::codecvt_base::result utf8_codecvt_facet::do_out(std::mbstate_t&, const wchar_t* from,
                                                     const wchar_t* from_end,
                                                     const wchar_t*& from_next, char* to,
                                                     char* to_end, char*& to_next) const {
  // Sets the next positions and gives back the result.
  const auto stop = [&](const wchar_t* f, char* t, result r) {
    from_next = f;
    to_next = t;
    return r;
  };
  for (;; ++from) {
    copy_ascii(from, from_end, to, to_end);
    if (from == from_end || to == to_end)
      break;
    const std::uint32_t value = static_cast<std::uint32_t>(*from);
    // Six octets carry at most 31 bits. The input position stays on the refused character.
    if (value > 0x7FFFFFFF)
      return stop(from, to, error);
    // For 0x20AC n is 2: the lead is 0xE0 + 2 = 0xE2, then the lower groups of six bits give 0x82
    // and 0xAC.
    const unsigned int n = get_cont_octet_out_count(*from);
    char* const lead = to;
    *to++ = static_cast<char>(modifier[n] + (value >> (6 * n)));
    unsigned int written = 0;
    for (; written < n && to != to_end; ++written)
      *to++ = static_cast<char>(0x80 + ((value >> (6 * (n - 1 - written))) & 0x3F));
    // Going back to lead drops the octets already written, so the caller can convert the whole
    // character again with more room.
    if (written < n)
      return stop(from, lead, partial);
  }
  // Input used up is ok even if the output is exactly full; input left over means the output ran
  // out.
  return stop(from, to, from == from_end ? ok : partial);
}

std::codecvt_base::result utf8_codecvt_facet::do_unshift(std::mbstate_t&, char* to, char*,
                                                         char*& to_next) const {
  // The encoding keeps no shift state, so there is nothing to write.
  to_next = to;
  return ok;
}

std::codecvt_base::result utf8_codecvt_facet::do_in(std::mbstate_t&, const char* from,
                                                    const char* from_end, const char*& from_next,
                                                    wchar_t* to, wchar_t* to_end,
                                                    wchar_t*& to_next) const {
  // Sets the next positions and gives back the result.
  const auto stop = [&](const char* f, wchar_t* t, result r) {
    from_next = f;
    to_next = t;
    return r;
  };
  for (;;) {
    copy_ascii(from, from_end, to, to_end);
    if (from == from_end || to == to_end)
      break;
    const unsigned char lead = static_cast<unsigned char>(*from);
    if (is_continuation(lead) || lead == 0xFE || lead == 0xFF)
      return stop(from, to, error);
    const unsigned int n = get_octet_count(lead) - 1;
    // Taking off the modifier leaves the lead's value bits; each continuation octet then appends
    // six. E2 82 AC gives 2, 130, then 8364, which is 0x20AC.
    std::uint32_t value = lead - modifier[n];
    const char* next = from + 1;
    unsigned int consumed = 0;
    for (; consumed < n && next != from_end; ++consumed, ++next) {
      const unsigned char octet = static_cast<unsigned char>(*next);
      // The input position is the offending octet, not the lead, and no character is written for
      // the broken sequence.
      if (!is_continuation(octet))
        return stop(next, to, error);
      value = value * 64 + (octet - 0x80u);
    }
    // The input ended inside a character: from still points at its lead, so the caller can pass it
    // again with the missing octets.
    if (consumed < n)
      return stop(from, to, partial);
    *to++ = static_cast<wchar_t>(value);
    from = next;
  }
  return stop(from, to, from == from_end ? ok : partial);
}

// Zero tells the stream that the number of octets per character varies.
int utf8_codecvt_facet::do_encoding() const noexcept { return 0; }

bool utf8_codecvt_facet::do_always_noconv() const noexcept { return false; }

// Gives octets, not characters: with max 2, an ASCII letter followed by a three-octet character
// gives 4.
int utf8_codecvt_facet::do_length(std::mbstate_t&, const char* from, const char* from_end,
                                  std::size_t max) const {
  const char* next = from;
  for (std::size_t chars = 0; chars < max && next != from_end; ++chars) {
    const std::size_t count = get_octet_count(static_cast<unsigned char>(*next));
    // A character cut off by the end is left out, and next never moves beyond from_end.
    if (static_cast<std::size_t>(from_end - next) < count)
      break;
    next += count;
  }
  return static_cast<int>(next - from);
}

int utf8_codecvt_facet::do_max_length() const noexcept { return 6; }

} // namespace detail
} // namespace archive
} // namespace ormel
