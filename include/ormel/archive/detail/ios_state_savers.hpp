// ios_state_savers: put a stream's format flags, precision or locale back when they go.
#ifndef ORMEL_ARCHIVE_DETAIL_IOS_STATE_SAVERS_HPP
#define ORMEL_ARCHIVE_DETAIL_IOS_STATE_SAVERS_HPP

#include <ios>
#include <locale>

namespace ormel {
namespace archive {
namespace detail {

template <class Stream> class ios_flags_saver {
public:
  explicit ios_flags_saver(Stream& s) : s_(s), flags_(s.flags()) {}
  ios_flags_saver(const ios_flags_saver&) = delete;
  ios_flags_saver& operator=(const ios_flags_saver&) = delete;
  ~ios_flags_saver() { s_.flags(flags_); }

private:
  Stream& s_;
  std::ios_base::fmtflags flags_;
};

template <class Stream> class ios_precision_saver {
public:
  explicit ios_precision_saver(Stream& s) : s_(s), precision_(s.precision()) {}
  ios_precision_saver(const ios_precision_saver&) = delete;
  ios_precision_saver& operator=(const ios_precision_saver&) = delete;
  ~ios_precision_saver() { s_.precision(precision_); }

private:
  Stream& s_;
  std::streamsize precision_;
};

template <class Stream> class ios_locale_saver {
public:
  explicit ios_locale_saver(Stream& s) : s_(s), locale_(s.getloc()) {}
  ios_locale_saver(const ios_locale_saver&) = delete;
  ios_locale_saver& operator=(const ios_locale_saver&) = delete;
  ~ios_locale_saver() { s_.imbue(locale_); }

private:
  Stream& s_;
  std::locale locale_;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
