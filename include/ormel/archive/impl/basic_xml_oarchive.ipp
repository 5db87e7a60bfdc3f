// basic_xml_oarchive: elements, attributes, indentation and the document frame.
#include "ormel/archive/basic_xml_oarchive.hpp"

#include <ormel/archive/detail/archive_names.hpp>
#include <ormel/archive/xml_archive_exception.hpp>

namespace ormel {
namespace archive {

namespace detail {

// The reader's grammar takes names that start with a letter, "_" or ":"; names starting
// otherwise could be written but never read back. True when the name is all ASCII, so that
// escaping and conversion leave it as it is.
inline bool check_element_name(const char* name) {
  const auto tail = [](unsigned char c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (c >= 'a' && c <= 'z') || c >= 0x80;
  };
  const auto head = static_cast<unsigned char>(name[0]);
  if (!tail(head) || head == '-' || head == '.' || (head >= '0' && head <= '9'))
    throw xml_archive_exception(xml_archive_exception::xml_tag_name_error);
  bool ascii = head < 0x80;
  for (const char* p = name + 1; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (!tail(c))
      throw xml_archive_exception(xml_archive_exception::xml_tag_name_error);
    ascii = ascii && c < 0x80;
  }
  return ascii;
}

// Writes an element name checked by check_element_name.
template <class Archive> void write_element_name(Archive& ar, const char* name, bool ascii) {
  if (ascii)
    ar.put(name);
  else
    ar.save(name);
}

} // namespace detail

template <class Archive> void basic_xml_oarchive<Archive>::save_override(const class_name_type& t) {
  if (t.t != nullptr)
    write_attribute(ORMEL_ARCHIVE_XML_CLASS_NAME(), t.t);
}

template <class Archive> void basic_xml_oarchive<Archive>::indent() {
  auto& ar = *this->This();
  for (int i = 0; i < nesting_; ++i) {
    ar.check_stream();
    ar.put('\t');
  }
}

template <class Archive> void basic_xml_oarchive<Archive>::end_preamble() {
  if (!start_tag_pending_)
    return;
  auto& ar = *this->This();
  ar.check_stream();
  ar.put('>');
  start_tag_pending_ = false;
}

template <class Archive> void basic_xml_oarchive<Archive>::save_start(const char* name) {
  if (name == nullptr)
    return;
  const bool ascii = detail::check_element_name(name);
  end_preamble();
  auto& ar = *this->This();
  if (nesting_ > 0) {
    ar.check_stream();
    ar.put('\n');
    indent();
  }
  ++nesting_;
  ar.check_stream();
  ar.put('<');
  detail::write_element_name(ar, name, ascii);
  start_tag_pending_ = true;
  end_tag_on_new_line_ = false;
}

template <class Archive> void basic_xml_oarchive<Archive>::save_end(const char* name) {
  if (name == nullptr)
    return;
  const bool ascii = detail::check_element_name(name);
  end_preamble();
  --nesting_;
  auto& ar = *this->This();
  if (end_tag_on_new_line_) {
    ar.check_stream();
    ar.put('\n');
    indent();
  }
  end_tag_on_new_line_ = true;
  ar.check_stream();
  ar.put("</");
  detail::write_element_name(ar, name, ascii);
  ar.put('>');
  if (nesting_ == 0) {
    ar.put('\n');
    ar.flush_gathered();
  }
}

template <class Archive>
void basic_xml_oarchive<Archive>::write_attribute(const char* name, long long value,
                                                  const char* conjunction) {
  auto& ar = *this->This();
  ar.check_stream();
  ar.put(' ');
  ar.put(name);
  ar.put(conjunction);
  ar.save(value);
  ar.put('"');
}

template <class Archive>
void basic_xml_oarchive<Archive>::write_attribute(const char* name, const char* text) {
  auto& ar = *this->This();
  ar.check_stream();
  ar.put(' ');
  ar.put(name);
  ar.put("=\"");
  ar.save(text);
  ar.put('"');
}

template <class Archive> void basic_xml_oarchive<Archive>::init() {
  auto& ar = *this->This();
  ar.check_stream();
  ar.put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n");
  ar.check_stream();
  ar.put("<!DOCTYPE ormel_serialization>\n");
  ar.check_stream();
  ar.put("<ormel_serialization");
  write_attribute("signature", ORMEL_ARCHIVE_SIGNATURE());
  write_attribute("version", ORMEL_ARCHIVE_VERSION());
  ar.check_stream();
  ar.put(">\n");
}

} // namespace archive
} // namespace ormel
