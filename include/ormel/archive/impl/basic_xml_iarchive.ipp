// basic_xml_iarchive: tags, their checks and the bookkeeping values.
#include "ormel/archive/basic_xml_iarchive.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/iterators/input_adaptor.hpp>
#include <ormel/archive/iterators/narrow_from_wchar.hpp>

#include <cstring>
#include <string>
#include <type_traits>

namespace ormel {
namespace archive {

template <class Archive> void basic_xml_iarchive<Archive>::load_override(version_type& t) {
  t = version_type(this->This()->gimpl_->results.version);
}
template <class Archive> void basic_xml_iarchive<Archive>::load_override(class_id_type& t) {
  t = class_id_type(this->This()->gimpl_->results.class_id);
}
template <class Archive> void basic_xml_iarchive<Archive>::load_override(tracking_type& t) {
  t = tracking_type(this->This()->gimpl_->results.tracking);
}
template <class Archive> void basic_xml_iarchive<Archive>::load_override(object_id_type& t) {
  t = object_id_type(this->This()->gimpl_->results.object_id);
}

template <class Archive> void basic_xml_iarchive<Archive>::load_override(class_name_type& t) {
  const auto& name = this->This()->gimpl_->results.class_name;
  if (name.size() > class_name_type::max_size - 1)
    throw archive_exception(archive_exception::class_name_overflow);
  std::string bytes;
  if constexpr (std::is_same_v<std::decay_t<decltype(name[0])>, char>) {
    bytes = name;
  } else {
    // In a multibyte locale 127 characters can take more bytes than the buffer holds.
    using narrow = iterators::narrow_from_wchar<const wchar_t*>;
    bytes.assign(narrow(name.data()), narrow(name.data() + name.size()));
    if (bytes.size() > class_name_type::max_size - 1)
      throw archive_exception(archive_exception::class_name_overflow);
  }
  std::memcpy(t.t, bytes.c_str(), bytes.size() + 1);
}

template <class Archive> void basic_xml_iarchive<Archive>::load_start(const char* name) {
  if (name == nullptr)
    return;
  auto& ar = *this->This();
  if (!ar.gimpl_->parse_start_tag(ar.is_))
    throw archive_exception(archive_exception::stream_failed);
  ++nesting_;
}

template <class Archive> void basic_xml_iarchive<Archive>::load_end(const char* name) {
  if (name == nullptr)
    return;
  auto& ar = *this->This();
  if (!ar.gimpl_->parse_end_tag(ar.is_))
    throw archive_exception(archive_exception::stream_failed);
  if (--nesting_ == 0 || (this->get_flags() & skip_tag_check) != 0)
    return;
  const auto& found = ar.gimpl_->results.element_name;
  std::size_t i = 0;
  while (i < found.size() && name[i] != '\0' &&
         iterators::detail::code_of(found[i]) == static_cast<unsigned char>(name[i]))
    ++i;
  if (i != found.size() || name[i] != '\0')
    throw archive_exception(archive_exception::stream_failed);
}

} // namespace archive
} // namespace ormel
