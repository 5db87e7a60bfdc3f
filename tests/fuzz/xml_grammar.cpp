// Fuzz target: the XML grammar alone. The first two bytes are a script of up to eight
// operations (start tag, end tag, string, or the header), the rest is the markup, as UTF-8.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/basic_xml_grammar.hpp>

#include "fuzz_text.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  unsigned script = data[0] | (data[1] << 8u);
  std::wistringstream is(fuzz::wide_text(data + 2, size - 2));
  ormel::archive::basic_xml_grammar<wchar_t> grammar;
  try {
    std::wstring text;
    for (int step = 0; step < 8 && is; ++step, script >>= 2) {
      switch (script & 3) {
      case 0:
        grammar.parse_start_tag(is);
        break;
      case 1:
        grammar.parse_end_tag(is);
        break;
      case 2:
        grammar.parse_string(is, text);
        break;
      default:
        grammar.init(is);
        break;
      }
    }
    grammar.windup(is);
  } catch (const ormel::archive::archive_exception&) {
  }
  return 0;
}
