// utf8_text: wide characters as UTF-8 bytes and back, for the narrow archives.
#ifndef ORMEL_ARCHIVE_DETAIL_UTF8_TEXT_HPP
#define ORMEL_ARCHIVE_DETAIL_UTF8_TEXT_HPP

#include <ormel/config.hpp>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace ormel {
namespace archive {
namespace detail {

// The forms are those of utf8_codecvt_facet, so that a narrow archive's bytes are what a wide
// archive writes and reads through that facet. A character above 0x7FFFFFFF has no form and an
// invalid sequence no character: both raise dataflow_exception bad_mb_conversion.

// Writes the UTF-8 form of count wide characters.
ORMEL_ARCHIVE_DECL void write_utf8(std::ostream& os, const wchar_t* first, std::size_t count);
// Appends the UTF-8 form of one character given by its value; false when it has none.
ORMEL_ARCHIVE_DECL bool append_utf8(std::string& out, std::uint32_t value);
// Decodes whole sequences from [first, last) into at most max characters at to, and moves first
// past them; a sequence cut by last stays there. Returns the number of characters stored.
ORMEL_ARCHIVE_DECL std::size_t decode_utf8(const char*& first, const char* last, wchar_t* to,
                                           std::size_t max);
// Decodes the one character at first and moves first past it; false, with first unchanged, when
// the bytes there are not a whole sequence.
ORMEL_ARCHIVE_DECL bool next_utf8(const char*& first, const char* last, std::uint32_t& value);
// Appends the characters of a whole UTF-8 text; a sequence cut by the end is invalid.
ORMEL_ARCHIVE_DECL void append_wide(std::wstring& out, const char* first, const char* last);
// The number of bytes of the sequence that lead starts (1 to 6).
ORMEL_ARCHIVE_DECL std::size_t utf8_length(unsigned char lead);

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
