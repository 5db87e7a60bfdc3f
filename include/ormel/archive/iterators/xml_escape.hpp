// xml_escape: replaces the five XML special characters of the base by their entities.
#ifndef ORMEL_ARCHIVE_ITERATORS_XML_ESCAPE_HPP
#define ORMEL_ARCHIVE_ITERATORS_XML_ESCAPE_HPP

#include <ormel/archive/iterators/input_adaptor.hpp>

#include <cstdint>
#include <utility>

namespace ormel {
namespace archive {
namespace iterators {

namespace detail {
// The entity that stands for c, or null when c passes unchanged.
constexpr const char* xml_entity(std::uint32_t c) {
  switch (c) {
  case '<':
    return "&lt;";
  case '>':
    return "&gt;";
  case '&':
    return "&amp;";
  case '"':
    return "&quot;";
  case '\'':
    return "&apos;";
  default:
    return nullptr;
  }
}
} // namespace detail

// Entities are yielded one character at a time; every other character, control characters
// included, passes unchanged. Positions are equal when their bases and their places within an
// entity are.
//   std::copy(xml_escape<const wchar_t*>(s), xml_escape<const wchar_t*>(s + n), out);
template <class Base>
class xml_escape : public detail::input_adaptor<xml_escape<Base>, detail::value_of<Base>> {
  using char_type = detail::value_of<Base>;

public:
  xml_escape() = default;

  template <class... T, detail::if_constructs<Base, T...> = 0>
  explicit xml_escape(T&&... args) : base_(std::forward<T>(args)...) {}

  char_type operator*() const {
    if (!computed_)
      compute();
    return current_;
  }

  xml_escape& operator++() {
    if (!computed_)
      compute();
    if (entity_ != nullptr && entity_[1] != '\0') {
      ++entity_;
    } else {
      ++base_;
      entity_ = nullptr;
    }
    computed_ = false;
    return *this;
  }

  friend bool operator==(const xml_escape& a, const xml_escape& b) {
    return a.entity_ == b.entity_ && a.base_ == b.base_;
  }

private:
  void compute() const {
    if (entity_ == nullptr) {
      const char_type c = *base_;
      entity_ = detail::xml_entity(detail::code_of(c));
      current_ = entity_ == nullptr ? c : static_cast<char_type>(*entity_);
    } else {
      current_ = static_cast<char_type>(*entity_);
    }
    computed_ = true;
  }

  mutable Base base_{};
  mutable const char* entity_ = nullptr; // next character of the entity being emitted
  mutable char_type current_{};
  mutable bool computed_ = false;
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
