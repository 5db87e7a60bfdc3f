// basic_binary_oprimitive: writing through the stream's buffer, strings and binary blocks.
#include "ormel/archive/basic_binary_oprimitive.hpp"

#include <cwchar>

namespace ormel {
namespace archive {

basic_binary_oprimitive::~basic_binary_oprimitive() {
  // Destructors never throw, whatever exceptions the user enabled on the stream.
  try {
    os_.flush();
  } catch (...) {
  }
}

template <class Ch> void basic_binary_oprimitive::save_string(const Ch* s, std::size_t size) {
  save(static_cast<std::uint64_t>(size));
  save_array(s, size);
}

void basic_binary_oprimitive::save(const char* s) { save_string(s, std::strlen(s)); }
void basic_binary_oprimitive::save(const std::string& s) { save_string(s.data(), s.size()); }
void basic_binary_oprimitive::save(const wchar_t* ws) { save_string(ws, std::wcslen(ws)); }
void basic_binary_oprimitive::save(const std::wstring& ws) { save_string(ws.data(), ws.size()); }

void basic_binary_oprimitive::save_binary(const void* address, std::size_t count) {
  if (count > 0)
    write(address, count);
}

} // namespace archive
} // namespace ormel
