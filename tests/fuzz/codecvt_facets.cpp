// Fuzz target: the UTF-8 and identity conversion facets. The first byte picks the facet; the
// rest is converted in (octets to wide characters) and, read as wide units, out, each in one
// call and again through output buffers of every size from 1 to 8 and input cut at every
// length. The pieces must add up to the one-call result, length() must agree with in(), and
// what out() writes must read back.
#include <ormel/archive/codecvt_null.hpp>
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <locale>
#include <string>
#include <vector>

namespace {

using codecvt = std::codecvt<wchar_t, char, std::mbstate_t>;

// One conversion call after another, with output buffers of room elements, until the input is
// taken, an error stops it or a call makes no progress.
template <class From, class To> struct conversion {
  std::basic_string<To> output;
  std::size_t taken = 0;
  bool error = false;
};

template <class From, class To, class Convert>
conversion<From, To> convert(const From* first, const From* last, std::size_t room, Convert step) {
  conversion<From, To> result;
  std::vector<To> buffer(room);
  const From* from = first;
  while (from != last) {
    std::mbstate_t state{};
    const From* from_next = from;
    To* to_next = buffer.data();
    const auto r = step(state, from, last, from_next, buffer.data(), buffer.data() + room, to_next);
    if (from_next < from || from_next > last || to_next < buffer.data() ||
        to_next > buffer.data() + room)
      std::abort(); // next positions outside the buffers
    result.output.append(buffer.data(), to_next);
    const bool progress = from_next != from;
    from = from_next;
    if (r == codecvt::error) {
      result.error = true;
      break;
    }
    if (!progress)
      break;
  }
  result.taken = static_cast<std::size_t>(from - first);
  return result;
}

template <class From, class To>
bool same(const conversion<From, To>& a, const conversion<From, To>& b) {
  return a.output == b.output && a.taken == b.taken && a.error == b.error;
}

void check_in(const codecvt& facet, const char* first, const char* last) {
  const auto in = [&facet](auto&&... args) { return facet.in(args...); };
  const std::size_t size = static_cast<std::size_t>(last - first);
  const auto whole = convert<char, wchar_t>(first, last, size + 1, in);
  for (std::size_t room = 1; room <= 8; ++room)
    if (!same(convert<char, wchar_t>(first, last, room, in), whole))
      std::abort();
  // Input cut short converts to a prefix of the whole output.
  for (std::size_t cut = 0; cut < size; ++cut) {
    const auto part = convert<char, wchar_t>(first, first + cut, size + 1, in);
    if (whole.output.compare(0, part.output.size(), part.output) != 0)
      std::abort();
  }
  // Over valid input, length() counts the octets that one call of in() takes for at most max
  // characters (it does not check continuation octets, so invalid input may count more).
  for (std::size_t max = 1; !whole.error && max <= whole.output.size() + 1; ++max) {
    std::vector<wchar_t> buffer(max);
    std::mbstate_t state{};
    const char* from_next = first;
    wchar_t* to_next = buffer.data();
    facet.in(state, first, last, from_next, buffer.data(), buffer.data() + max, to_next);
    state = std::mbstate_t{};
    if (facet.length(state, first, last, max) != from_next - first)
      std::abort();
  }
}

void check_out(const codecvt& facet, const wchar_t* first, const wchar_t* last) {
  const auto out = [&facet](auto&&... args) { return facet.out(args...); };
  const std::size_t size = static_cast<std::size_t>(last - first);
  const std::size_t room = size * static_cast<std::size_t>(facet.max_length()) + 1;
  const auto whole = convert<wchar_t, char>(first, last, room, out);
  for (std::size_t r = static_cast<std::size_t>(facet.max_length()); r <= 8; ++r)
    if (!same(convert<wchar_t, char>(first, last, r, out), whole))
      std::abort();
  for (std::size_t r = 1; r < static_cast<std::size_t>(facet.max_length()); ++r) {
    const auto part = convert<wchar_t, char>(first, last, r, out);
    if (whole.output.compare(0, part.output.size(), part.output) != 0)
      std::abort();
  }
  // What was written reads back as the characters it came from.
  const auto in = [&facet](auto&&... args) { return facet.in(args...); };
  const auto back = convert<char, wchar_t>(
      whole.output.data(), whole.output.data() + whole.output.size(), whole.output.size() + 1, in);
  if (back.error || back.output != std::wstring(first, first + whole.taken))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 512)
    return 0; // the checks are quadratic in the size
  const ormel::archive::detail::utf8_codecvt_facet utf8(1);
  const ormel::archive::codecvt_null<wchar_t> identity(1);
  const codecvt& facet = data[0] & 1 ? static_cast<const codecvt&>(identity) : utf8;
  const char* first = reinterpret_cast<const char*>(data + 1);
  const char* last = reinterpret_cast<const char*>(data + size);
  check_in(facet, first, last);
  // The same bytes as wide units, in a buffer of exactly their size.
  std::vector<wchar_t> units((size - 1) / sizeof(wchar_t));
  if (!units.empty())
    std::memcpy(units.data(), first, units.size() * sizeof(wchar_t));
  check_out(facet, units.data(), units.data() + units.size());
  return 0;
}
