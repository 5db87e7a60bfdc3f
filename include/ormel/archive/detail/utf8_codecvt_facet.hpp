// utf8_codecvt_facet: a conversion facet between wide characters (whole code points) and UTF-8.
#ifndef ORMEL_ARCHIVE_DETAIL_UTF8_CODECVT_FACET_HPP
#define ORMEL_ARCHIVE_DETAIL_UTF8_CODECVT_FACET_HPP

#include <ormel/config.hpp>

#include <cstddef>
#include <cwchar>
#include <locale>

namespace ormel {
namespace archive {
namespace detail {

// Encodes each wide character by itself: one to four octets up to U+10FFFF, five and six octets
// for larger values up to 0x7FFFFFFF. Decoding accepts overlong forms and encoded surrogates;
// no other validation is made. Stateless: the state argument is unused.
class ORMEL_ARCHIVE_DECL utf8_codecvt_facet : public std::codecvt<wchar_t, char, std::mbstate_t> {
public:
  explicit utf8_codecvt_facet(std::size_t no_locale_manage = 0)
      : std::codecvt<wchar_t, char, std::mbstate_t>(no_locale_manage) {}
  ~utf8_codecvt_facet() override;

  // Length in octets of the sequence that lead starts; 6 for a continuation octet, 0xFC-0xFF.
  static unsigned int get_octet_count(unsigned char lead);
  // Continuation octets needed to encode w (0 to 5).
  unsigned int get_cont_octet_out_count(wchar_t w) const;

protected:
  // A character above 0x7FFFFFFF has no octet form: error, with from_next at it.
  result do_out(std::mbstate_t& state, const wchar_t* from, const wchar_t* from_end,
                const wchar_t*& from_next, char* to, char* to_end, char*& to_next) const override;
  result do_unshift(std::mbstate_t& state, char* to, char* to_end, char*& to_next) const override;
  result do_in(std::mbstate_t& state, const char* from, const char* from_end,
               const char*& from_next, wchar_t* to, wchar_t* to_end,
               wchar_t*& to_next) const override;
  int do_encoding() const noexcept override;
  bool do_always_noconv() const noexcept override;
  int do_length(std::mbstate_t& state, const char* from, const char* from_end,
                std::size_t max) const override;
  int do_max_length() const noexcept override;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
