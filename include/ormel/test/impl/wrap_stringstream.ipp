// basic_wrap_stringstream: the members that need the string stream's definition.
#ifndef ORMEL_TEST_IMPL_WRAP_STRINGSTREAM_IPP
#define ORMEL_TEST_IMPL_WRAP_STRINGSTREAM_IPP

#include "ormel/test/utils/wrap_stringstream.hpp"

#include <memory>
#include <utility>

namespace ormel {

template <typename CharT>
basic_wrap_stringstream<CharT>::basic_wrap_stringstream()
    : stream_(std::make_unique<out_stream>()), str_() {}

template <typename CharT> basic_wrap_stringstream<CharT>::~basic_wrap_stringstream() = default;

// Not noexcept: it allocates the moved-from wrapper's new stream.
// NOLINTBEGIN(performance-noexcept-move-constructor)
template <typename CharT>
basic_wrap_stringstream<CharT>::basic_wrap_stringstream(basic_wrap_stringstream&& other)
    : stream_(std::make_unique<out_stream>()), str_(std::move(other.str_)) {
  std::swap(stream_, other.stream_);
}
// NOLINTEND(performance-noexcept-move-constructor)

template <typename CharT>
basic_wrap_stringstream<CharT>&
basic_wrap_stringstream<CharT>::operator=(basic_wrap_stringstream&& other) noexcept {
  std::swap(stream_, other.stream_);
  str_.swap(other.str_);
  return *this;
}

template <typename CharT>
std::basic_ostream<CharT>& basic_wrap_stringstream<CharT>::ostream() noexcept {
  return *stream_;
}

template <typename CharT>
const typename basic_wrap_stringstream<CharT>::string_type& basic_wrap_stringstream<CharT>::str() {
  str_ = stream_->str();
  return str_;
}

template class basic_wrap_stringstream<char>;
template class basic_wrap_stringstream<wchar_t>;

} // namespace ormel

#endif
