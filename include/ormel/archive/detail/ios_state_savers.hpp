// ios_state_savers: put a stream's format flags, precision or locale back when they go.
#ifndef ORMEL_ARCHIVE_DETAIL_IOS_STATE_SAVERS_HPP
#define ORMEL_ARCHIVE_DETAIL_IOS_STATE_SAVERS_HPP

#include <ios>
#include <locale>

namespace ormel {
namespace archive {
namespace detail {

// Takes one part of a stream's state at construction and puts it back at destruction.
template <class Stream, class Part> class ios_state_saver {
public:
  explicit ios_state_saver(Stream& s) : s_(s), saved_(Part::get(s)) {}
  ios_state_saver(const ios_state_saver&) = delete;
  ios_state_saver& operator=(const ios_state_saver&) = delete;
  ~ios_state_saver() { Part::set(s_, saved_); }

private:
  Stream& s_;
  typename Part::type saved_;
};

struct ios_flags_part {
  using type = std::ios_base::fmtflags;
  static type get(const std::ios_base& s) { return s.flags(); }
  static void set(std::ios_base& s, type v) { s.flags(v); }
};
struct ios_precision_part {
  using type = std::streamsize;
  static type get(const std::ios_base& s) { return s.precision(); }
  static void set(std::ios_base& s, type v) { s.precision(v); }
};
// The stream's own imbue, which also imbues its buffer.
struct ios_locale_part {
  using type = std::locale;
  template <class Stream> static type get(const Stream& s) { return s.getloc(); }
  template <class Stream> static void set(Stream& s, const type& v) { s.imbue(v); }
};

template <class Stream> using ios_flags_saver = ios_state_saver<Stream, ios_flags_part>;
template <class Stream> using ios_precision_saver = ios_state_saver<Stream, ios_precision_part>;
template <class Stream> using ios_locale_saver = ios_state_saver<Stream, ios_locale_part>;

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
