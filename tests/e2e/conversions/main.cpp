// A program on wscribe's conversion layer alone (facets, data-flow iterators, their exceptions):
// no archive, so it needs nothing of scribe. Without arguments it encodes a text; `decode BASE64`
// decodes the bytes of whole groups of four.
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/iterators/binary_from_base64.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/iterators/encode_base64.hpp>
#include <ormel/archive/iterators/transform_width.hpp>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iostream>
#include <locale>
#include <string>

namespace it = ormel::archive::iterators;

namespace {

// The UTF-8 octets of a wide text, through the facet that a locale owns.
std::string to_utf8(const std::wstring& text) {
  const std::locale utf8(std::locale::classic(), new ormel::archive::detail::utf8_codecvt_facet);
  const auto& facet = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(utf8);
  std::string octets(text.size() * 6, '\0');
  std::mbstate_t state{};
  const wchar_t* from_next = nullptr;
  char* to_next = nullptr;
  facet.out(state, text.data(), text.data() + text.size(), from_next, &octets[0],
            &octets[0] + octets.size(), to_next);
  octets.resize(static_cast<std::size_t>(to_next - octets.data()));
  return octets;
}

std::string base64(const std::string& bytes) {
  using encoder = it::encode_base64<it::transform_width<const char*, 6, 8>>;
  const char* end = bytes.data() + bytes.size();
  std::string text(encoder(bytes.data(), end), encoder(end));
  return text.append((3 - bytes.size() % 3) % 3, '=');
}

std::string from_base64(const std::string& text, std::size_t size) {
  using decoder = it::transform_width<it::binary_from_base64<const char*>, 8, 6, char>;
  std::string bytes(size, '\0');
  std::copy_n(decoder(text.data(), text.data() + text.size()), size, bytes.begin());
  return bytes;
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && std::strcmp(argv[1], "decode") == 0) {
    try {
      std::cout << from_base64(argv[2], std::strlen(argv[2]) / 4 * 3) << '\n';
    } catch (const it::dataflow_exception& e) {
      std::cout << "dataflow_exception " << e.code << ": " << e.what() << '\n';
      return 1;
    }
    return 0;
  }
  // One, two, three and four octets a character.
  const std::wstring text = L"gr\u00FC\u00DF \u20AC\U0001F600";
  const std::string octets = to_utf8(text);
  std::cout << octets.size() << " octets: " << octets << '\n';
  std::cout << "base64: " << base64(octets) << '\n';
  std::cout << "back: " << from_base64(base64(octets), octets.size()) << '\n';
  return 0;
}
