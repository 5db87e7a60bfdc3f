// codecvt_null<wchar_t>: a conversion facet that stores each wide character as its native bytes.
#ifndef ORMEL_ARCHIVE_CODECVT_NULL_HPP
#define ORMEL_ARCHIVE_CODECVT_NULL_HPP

#include <ormel/config.hpp>

#include <cstddef>
#include <cwchar>
#include <locale>

namespace ormel {
namespace archive {

template <class Ch> class codecvt_null;

// Each wide character becomes sizeof(wchar_t) octets in the machine's byte order and back, so a
// wide text archive on a byte file holds raw units. Stateless: the state argument is unused.
template <>
class ORMEL_ARCHIVE_DECL codecvt_null<wchar_t>
    : public std::codecvt<wchar_t, char, std::mbstate_t> {
public:
  explicit codecvt_null(std::size_t no_locale_manage = 0)
      : std::codecvt<wchar_t, char, std::mbstate_t>(no_locale_manage) {}
  ~codecvt_null() override;

protected:
  result do_out(std::mbstate_t& state, const wchar_t* from, const wchar_t* from_end,
                const wchar_t*& from_next, char* to, char* to_end, char*& to_next) const override;
  result do_in(std::mbstate_t& state, const char* from, const char* from_end,
               const char*& from_next, wchar_t* to, wchar_t* to_end,
               wchar_t*& to_next) const override;
  int do_encoding() const noexcept override;
  // The base's length would apply the C library's multibyte rules to raw units.
  int do_length(std::mbstate_t& state, const char* from, const char* from_end,
                std::size_t max) const override;
  int do_max_length() const noexcept override;
};

} // namespace archive
} // namespace ormel

#endif
