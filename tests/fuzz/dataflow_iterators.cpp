// Fuzz target: the data-flow iterator pipelines over buffers of exactly the input's size. The
// first byte picks the pipeline: base64 text to bytes (bounded and from a stream), bytes to
// base64 and back, XML escaping, or multibyte text to wide and back in the "C" or a UTF-8
// locale. Round trips must give back what went in.
#include <ormel/archive/iterators/binary_from_base64.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/iterators/encode_base64.hpp>
#include <ormel/archive/iterators/istream_iterator.hpp>
#include <ormel/archive/iterators/narrow_from_wchar.hpp>
#include <ormel/archive/iterators/remove_whitespace.hpp>
#include <ormel/archive/iterators/save_iterator.hpp>
#include <ormel/archive/iterators/transform_width.hpp>
#include <ormel/archive/iterators/wchar_from_mb.hpp>
#include <ormel/archive/iterators/wrap_lines.hpp>
#include <ormel/archive/iterators/xml_escape.hpp>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace it = ormel::archive::iterators;

namespace {

using base64_bytes =
    it::transform_width<it::binary_from_base64<it::remove_whitespace<const wchar_t*>, wchar_t>, 8,
                        6, char>;

// Base64 text to bytes, every stage bounded by the end of the text.
std::string decode(const std::vector<wchar_t>& text) {
  const wchar_t* const first = text.data();
  const wchar_t* const last = first + text.size();
  return std::string(base64_bytes(first, last), base64_bytes(last, last));
}

void decode_text(const std::uint8_t* data, std::size_t size) {
  const std::vector<wchar_t> text(data, data + size);
  try {
    decode(text);
  } catch (const it::dataflow_exception&) {
  }
  // From a stream, as the archives read binary blocks: as many bytes as the characters hold.
  const auto digits = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](wchar_t c) { return !std::iswspace(c); }));
  std::wistringstream is(std::wstring(text.begin(), text.end()));
  using stream_bytes = it::transform_width<
      it::binary_from_base64<it::remove_whitespace<it::istream_iterator<wchar_t>>, wchar_t>, 8, 6,
      char>;
  std::string bytes;
  try {
    std::copy_n(stream_bytes(is), digits * 6 / 8, std::back_inserter(bytes));
  } catch (const it::dataflow_exception&) {
  }
}

void encode_and_decode(const std::uint8_t* data, std::size_t size) {
  const std::vector<char> bytes(data, data + size);
  using base64_text = it::wrap_lines<it::encode_base64<it::transform_width<const char*, 6, 8>>, 72>;
  const char* const first = bytes.data();
  const char* const last = first + bytes.size();
  const std::string encoded(base64_text(first, last), base64_text(last));
  const std::vector<wchar_t> text(encoded.begin(), encoded.end());
  if (decode(text).compare(0, size, first, size) != 0)
    std::abort();
}

// The text with the five entities replaced by their characters again.
template <class Ch> std::basic_string<Ch> unescape(const std::basic_string<Ch>& text) {
  static const char* const entities[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;"};
  static const char characters[] = "<>&\"'";
  std::basic_string<Ch> plain;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      const auto match = std::find_if(std::begin(entities), std::end(entities), [&](const char* e) {
        return text.compare(i, std::char_traits<char>::length(e),
                            std::basic_string<Ch>(e, e + std::char_traits<char>::length(e))) == 0;
      });
      if (match == std::end(entities))
        std::abort(); // a bare "&" in escaped text
      plain += static_cast<Ch>(characters[match - std::begin(entities)]);
      i += std::char_traits<char>::length(*match);
    } else {
      if (text[i] == '<' || text[i] == '>' || text[i] == '"' || text[i] == '\'')
        std::abort();
      plain += text[i++];
    }
  }
  return plain;
}

template <class Ch> void escape(const std::vector<Ch>& text) {
  const Ch* const first = text.data();
  const Ch* const last = first + text.size();
  const std::basic_string<Ch> escaped{it::xml_escape<const Ch*>(first),
                                      it::xml_escape<const Ch*>(last)};
  if (unescape(escaped) != std::basic_string<Ch>(first, last))
    std::abort();
}

void multibyte(const std::uint8_t* data, std::size_t size, bool utf8) {
  std::setlocale(LC_CTYPE, utf8 ? "C.UTF-8" : "C");
  const std::vector<char> bytes(data, data + size);
  const char* const first = bytes.data();
  const char* const last = first + bytes.size();
  try {
    const std::vector<wchar_t> wide(it::wchar_from_mb<const char*>(first, last),
                                    it::wchar_from_mb<const char*>(last));
    const std::string narrow(it::narrow_from_wchar<const wchar_t*>(wide.data()),
                             it::narrow_from_wchar<const wchar_t*>(wide.data() + wide.size()));
    if (narrow != std::string(first, last))
      std::abort();
  } catch (const it::dataflow_exception&) {
  }
  std::wostringstream os;
  try {
    it::save_iterator(os, first, last);
  } catch (const it::dataflow_exception&) {
  }
  std::setlocale(LC_CTYPE, "C");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  const std::uint8_t* const rest = data + 1;
  const std::size_t rest_size = size - 1;
  switch (data[0] % 5) {
  case 0:
    decode_text(rest, rest_size);
    break;
  case 1:
    encode_and_decode(rest, rest_size);
    break;
  case 2:
    escape(std::vector<char>(rest, rest + rest_size));
    escape(std::vector<wchar_t>(rest, rest + rest_size));
    break;
  default:
    multibyte(rest, rest_size, data[0] % 5 == 4);
    break;
  }
  return 0;
}
