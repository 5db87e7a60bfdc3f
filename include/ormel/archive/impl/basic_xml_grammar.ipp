// basic_xml_grammar: the rules, the reading of pieces and the header.
#include "ormel/archive/detail/basic_xml_grammar.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/archive_names.hpp>
#include <ormel/archive/detail/stream_get_area.hpp>
#include <ormel/archive/detail/utf8_text.hpp>
#include <ormel/archive/detail/xml_character_classes.hpp>
#include <ormel/archive/xml_archive_exception.hpp>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>

namespace ormel {
namespace archive {

namespace detail {

// Whether c lies in one of the sorted, disjoint ranges.
template <std::size_t N> bool in_class(const xml_char_range (&ranges)[N], std::uint32_t c) {
  const auto* next =
      std::upper_bound(std::begin(ranges), std::end(ranges), c,
                       [](std::uint32_t v, const xml_char_range& r) { return v < r.low; });
  return next != std::begin(ranges) && c <= next[-1].high;
}

// The classes of the ASCII characters, looked up in one step: white space, the characters that
// may begin a name, those that may follow in one.
enum ascii_class : unsigned char { xml_space = 1, name_start = 2, name_part = 4 };
struct ascii_class_table {
  unsigned char bits[128];
};
constexpr ascii_class_table make_ascii_classes() {
  ascii_class_table t{};
  for (int c = 0; c < 128; ++c) {
    const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    if (c == 0x20 || c == 0x09 || c == 0x0D || c == 0x0A)
      t.bits[c] |= xml_space;
    if (letter || c == '_' || c == ':')
      t.bits[c] |= name_start | name_part;
    if ((c >= '0' && c <= '9') || c == '.' || c == '-')
      t.bits[c] |= name_part;
  }
  return t;
}
inline constexpr ascii_class_table ascii_classes = make_ascii_classes();

inline bool ascii_in(std::uint32_t c, ascii_class cls) {
  return c < 0x80 && (ascii_classes.bits[c] & cls) != 0;
}

// Appends to buffer the characters of the stream buffer up to the first delimiter, at most max
// of them; returns the next character (not taken), or eof.
template <class CharType, class String>
typename std::char_traits<CharType>::int_type gather_until(String& buffer,
                                                           std::basic_streambuf<CharType>& sb,
                                                           std::size_t max, CharType delimiter) {
  std::size_t count = 0;
  return stream_get_area<CharType>::read_while(
      sb, max, count, [delimiter](CharType ch) { return ch == delimiter; },
      [&buffer](const CharType* run, const CharType* run_end) {
        buffer.append(run, static_cast<std::size_t>(run_end - run));
      });
}

} // namespace detail

// The rules over one piece of input. Each rule either matches and moves past what it took, or
// fails and leaves the position where it was; stores happen as the parts that make them match.
template <class CharType> class ORMEL_SYMBOL_LOCAL basic_xml_grammar<CharType>::parser {
public:
  parser(const basic_xml_grammar& g, const CharType* first, const CharType* last)
      : g_(g), r_(g.results), p_(first), end_(last) {}

  bool start_tag() {
    return attempt([&] {
      opt_spaces();
      if (!lit('<') || !name(&r_.element_name))
        return false;
      while (attempt([&] { return spaces() && attribute(); })) {
      }
      opt_spaces();
      return lit('>');
    });
  }

  bool end_tag() {
    return attempt([&] {
      opt_spaces();
      if (!lit("</") || !name(&r_.element_name))
        return false;
      opt_spaces();
      return lit('>');
    });
  }

  // As much of (reference | char_data)* as the piece holds: where it stopped.
  const CharType* content_prefix() {
    while (reference() || char_data()) {
    }
    return p_;
  }

  bool xml_decl() {
    return attempt([&] {
      opt_spaces();
      if (!lit("<?xml") || !spaces() || !lit("version") || !eq() || !lit('"') || !lit("1.0") ||
          !lit('"'))
        return false;
      while (p_ != end_ && *p_ != '?' && *p_ != '>')
        ++p_;
      opt_spaces();
      return lit("?>");
    });
  }

  bool doctype_decl() {
    return attempt([&] {
      opt_spaces();
      if (!lit("<!DOCTYPE"))
        return false;
      while (p_ != end_ && *p_ != '>')
        ++p_;
      return lit('>');
    });
  }

  bool root_start_tag() {
    return attempt([&] {
      opt_spaces();
      if (!lit("<ormel_serialization") || !spaces() || !signature_attr() || !spaces() ||
          !version_attr())
        return false;
      opt_spaces();
      return lit('>');
    });
  }

private:
  using uchar = std::make_unsigned_t<CharType>;
  static std::uint32_t code(CharType c) { return static_cast<uchar>(c); }

  template <class Rule> bool attempt(Rule rule) {
    const CharType* const start = p_;
    if (rule())
      return true;
    p_ = start;
    return false;
  }

  bool lit(char c) {
    if (p_ == end_ || code(*p_) != static_cast<unsigned char>(c))
      return false;
    ++p_;
    return true;
  }
  // A narrow text, matched character by character by value.
  bool lit(const char* s) {
    return attempt([&] {
      for (; *s != '\0'; ++s)
        if (!lit(*s))
          return false;
      return true;
    });
  }

  static bool space_char(std::uint32_t c) { return detail::ascii_in(c, detail::xml_space); }
  static bool name_start_char(std::uint32_t c) {
    return c < 0x80 ? detail::ascii_in(c, detail::name_start)
                    : detail::in_class(detail::xml_letter, c);
  }
  static bool name_char(std::uint32_t c) {
    return c < 0x80 ? detail::ascii_in(c, detail::name_part)
                    : detail::in_class(detail::xml_name_char, c);
  }

  bool spaces() {
    const CharType* const start = p_;
    while (p_ != end_ && space_char(code(*p_)))
      ++p_;
    return p_ != start;
  }
  void opt_spaces() { spaces(); }
  bool eq() {
    return attempt([&] {
      opt_spaces();
      if (!lit('='))
        return false;
      opt_spaces();
      return true;
    });
  }

  // The character at the position and the position after it; in narrow input a character of
  // a name above U+007F is a UTF-8 sequence. False at the end or at bytes that are not one.
  bool peek(std::uint32_t& c, const CharType*& next) const {
    if (p_ == end_)
      return false;
    c = code(*p_);
    next = p_ + 1;
    if constexpr (sizeof(CharType) == 1) {
      if (c >= 0x80) {
        next = p_;
        return detail::next_utf8(next, end_, c);
      }
    }
    return true;
  }

  void name_tail() {
    // Names are mostly ASCII: a run of it first, a character at a time after that.
    while (p_ != end_ && detail::ascii_in(code(*p_), detail::name_part))
      ++p_;
    std::uint32_t c = 0;
    const CharType* next = p_;
    while (peek(c, next) && name_char(c))
      p_ = next;
  }
  bool name(StringType* into) {
    std::uint32_t head = 0;
    const CharType* next = p_;
    if (!peek(head, next) || !name_start_char(head))
      return false;
    const CharType* const start = p_;
    p_ = next;
    name_tail();
    // An end tag mostly repeats the name just stored. Clearing and appending keeps the
    // string's room and takes fewer steps than assign.
    const auto size = static_cast<std::size_t>(p_ - start);
    if (into != nullptr && !same_name(*into, start, size)) {
      into->clear();
      into->append(start, size);
    }
    return true;
  }
  // Names are short: a loop compares them faster than a call of the library's compare.
  static bool same_name(const StringType& name, const CharType* first, std::size_t size) {
    if (name.size() != size)
      return false;
    for (std::size_t i = 0; i < size; ++i)
      if (name[i] != first[i])
        return false;
    return true;
  }

  // Decimal digits into a 32-bit value; a value that overflows does not match.
  bool digits(std::uint32_t& value, unsigned int base) {
    return attempt([&] {
      std::uint64_t v = 0;
      bool any = false;
      for (; p_ != end_; ++p_) {
        const std::uint32_t c = code(*p_);
        unsigned int d;
        if (c >= '0' && c <= '9')
          d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
          d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
          d = c - 'A' + 10;
        else
          break;
        v = v * base + d;
        if (v > std::numeric_limits<std::uint32_t>::max())
          return false;
        any = true;
      }
      if (any)
        value = static_cast<std::uint32_t>(v);
      return any;
    });
  }
  bool signed_int(int& value) {
    return attempt([&] {
      const bool negative = lit('-');
      if (!negative)
        lit('+');
      std::uint32_t magnitude = 0;
      if (!digits(magnitude, 10))
        return false;
      const std::uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
      if (magnitude > limit)
        return false;
      value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                       : static_cast<int>(magnitude);
      return true;
    });
  }

  // name eq '"' value '"', with the value's own rule.
  template <class Value> bool quoted(Value value) {
    return attempt([&] { return eq() && lit('"') && value() && lit('"'); });
  }

  bool attribute() {
    return class_id_attr() || object_id_attr() || class_name_attr() || tracking_attr() ||
           version_attr() || other_attr();
  }
  bool class_id_attr() {
    return attempt([&] {
      if (!lit(g_.class_id_name_))
        return false;
      name_tail();
      return quoted([&] { return signed_int(r_.class_id); });
    });
  }
  bool object_id_attr() {
    return attempt([&] {
      if (!lit(g_.object_id_name_) && !lit(g_.object_reference_name_))
        return false;
      name_tail();
      return quoted([&] { return lit('_') && digits(r_.object_id, 10); });
    });
  }
  bool class_name_attr() {
    return attempt([&] {
      return lit(g_.class_name_name_) && quoted([&] {
               while (p_ != end_ && *p_ != '"') {
                 if (lit("&amp;"))
                   r_.class_name += '&';
                 else if (lit("&lt;"))
                   r_.class_name += '<';
                 else if (lit("&gt;"))
                   r_.class_name += '>';
                 else
                   r_.class_name += *p_++;
               }
               return true;
             });
    });
  }
  bool tracking_attr() {
    std::uint32_t value = 0;
    return attempt([&] {
      if (!lit(g_.tracking_name_) || !quoted([&] { return digits(value, 10); }))
        return false;
      r_.tracking = value != 0;
      return true;
    });
  }

  bool version_attr() {
    return attempt([&] {
      std::uint32_t value = 0;
      if (!lit(g_.version_name_) || !quoted([&] { return digits(value, 10); }))
        return false;
      r_.version = value;
      return true;
    });
  }

  bool other_attr() {
    return attempt([&] {
      return name(nullptr) && quoted([&] {
               while (p_ != end_ && *p_ != '"' && *p_ != '&' && *p_ != '<')
                 ++p_;
               return true;
             });
    });
  }
  bool signature_attr() {
    return attempt(
        [&] { return lit("signature") && quoted([&] { return name(&r_.class_name); }); });
  }

  bool char_data() {
    const CharType* const start = p_;
    while (p_ != end_ && *p_ != '&' && *p_ != '<')
      ++p_;
    r_.text.append(start, p_);
    return p_ != start;
  }
  bool reference() {
    if (p_ == end_ || *p_ != '&')
      return false;
    static constexpr struct {
      const char* entity;
      char value;
    } entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
    for (const auto& e : entities)
      if (lit(e.entity)) {
        r_.text += static_cast<CharType>(e.value);
        return true;
      }
    return char_ref();
  }
  // Wide characters are 32 bits here: the whole number becomes the character. Narrow text
  // takes its UTF-8 form; a number that has none does not match.
  bool char_ref() {
    std::uint32_t value = 0;
    const CharType* const start = p_;
    const bool matched = attempt([&] { return lit("&#") && digits(value, 10) && lit(';'); }) ||
                         attempt([&] { return lit("&#x") && digits(value, 16) && lit(';'); });
    if (!matched)
      return false;
    if constexpr (sizeof(CharType) == 1) {
      if (!detail::append_utf8(r_.text, value)) {
        p_ = start;
        return false;
      }
    } else {
      r_.text += static_cast<CharType>(value);
    }
    return true;
  }

  const basic_xml_grammar& g_;
  return_values& r_;
  const CharType* p_;
  const CharType* const end_;
};

template <class CharType>
basic_xml_grammar<CharType>::basic_xml_grammar()
    : class_id_name_(ORMEL_ARCHIVE_XML_CLASS_ID()), object_id_name_(ORMEL_ARCHIVE_XML_OBJECT_ID()),
      object_reference_name_(ORMEL_ARCHIVE_XML_OBJECT_REFERENCE()),
      class_name_name_(ORMEL_ARCHIVE_XML_CLASS_NAME()),
      tracking_name_(ORMEL_ARCHIVE_XML_TRACKING()), version_name_(ORMEL_ARCHIVE_XML_VERSION()) {}

template <class CharType>
template <class Read>
bool basic_xml_grammar<CharType>::read_input(IStream& is, Read&& read) {
  std::ios_base::iostate state = std::ios_base::goodbit;
  bool found = false;
  if (!is.good()) {
    state = std::ios_base::failbit;
  } else {
    if (is.tie() != nullptr)
      is.tie()->flush();
    try {
      found = read(*is.rdbuf());
      if (!found)
        state = std::ios_base::eofbit | std::ios_base::failbit;
    } catch (...) {
      // A stream buffer that throws (a file with a broken byte sequence) is a failed read.
      state = std::ios_base::badbit | std::ios_base::failbit;
    }
  }
  if (state != std::ios_base::goodbit) {
    try {
      is.setstate(state);
    } catch (...) {
      // The stream's exception mask asked for this; its state tells the next check.
    }
  }
  return found;
}

template <class CharType>
bool basic_xml_grammar<CharType>::read_piece(IStream& is, const CharType*& first,
                                             const CharType*& last) const {
  using traits = typename IStream::traits_type;
  using area = detail::stream_get_area<CharType>;
  buffer_.clear();
  return read_input(is, [&](std::basic_streambuf<CharType>& sb) {
    const CharType* const next = area::next(sb);
    const auto ready = static_cast<std::size_t>(area::end(sb) - next);
    if (const CharType* const close = traits::find(next, ready, CharType('>'))) {
      // The whole piece lies in the get area: it is parsed there.
      first = next;
      last = close + 1;
      area::consume(sb, static_cast<std::size_t>(last - next));
      return true;
    }
    // Else it is gathered in buffer_, up to the ">" and then the ">" itself.
    const auto c = detail::gather_until(buffer_, sb, buffer_.max_size(), CharType('>'));
    if (traits::eq_int_type(c, traits::eof()))
      return false;
    buffer_.push_back(traits::to_char_type(sb.sbumpc()));
    first = buffer_.data();
    last = first + buffer_.size();
    return true;
  });
}

template <class CharType>
template <typename basic_xml_grammar<CharType>::rule_id Rule>
bool basic_xml_grammar<CharType>::my_parse(IStream& is) const {
  if (is.fail())
    throw archive_exception(archive_exception::stream_failed);
  const CharType* first = nullptr;
  const CharType* last = nullptr;
  if (!read_piece(is, first, last))
    return false;
  parser p(*this, first, last);
  switch (Rule) {
  case start_tag_rule:
    return p.start_tag();
  case end_tag_rule:
    return p.end_tag();
  case xml_decl_rule:
    return p.xml_decl();
  case doctype_rule:
    return p.doctype_decl();
  case root_start_tag_rule:
    return p.root_start_tag();
  }
  return false;
}

template <class CharType> bool basic_xml_grammar<CharType>::parse_start_tag(IStream& is) {
  if (is.fail())
    throw archive_exception(archive_exception::stream_failed);
  results.class_name.clear();
  return my_parse<start_tag_rule>(is);
}

template <class CharType> bool basic_xml_grammar<CharType>::parse_end_tag(IStream& is) const {
  return my_parse<end_tag_rule>(is);
}

template <class CharType>
int basic_xml_grammar<CharType>::read_content(IStream& is, std::size_t max, const CharType*& first,
                                              const CharType*& last) const {
  using traits = typename IStream::traits_type;
  using area = detail::stream_get_area<CharType>;
  int ended = -1;
  read_input(is, [&](std::basic_streambuf<CharType>& sb) {
    if (buffer_.empty()) {
      // The piece lies in the get area, followed by the "<" or by a character past max: it is
      // parsed there.
      const CharType* const next = area::next(sb);
      const auto ready = static_cast<std::size_t>(area::end(sb) - next);
      const CharType* const open = traits::find(next, std::min(ready, max + 1), CharType('<'));
      if (open != nullptr || ready > max) {
        first = next;
        last = open != nullptr ? open : next + max;
        area::consume(sb, static_cast<std::size_t>(last - next));
        ended = open != nullptr ? 1 : 0;
        return true;
      }
    }
    const auto c = detail::gather_until(buffer_, sb, max, CharType('<'));
    if (traits::eq_int_type(c, traits::eof()))
      return false;
    first = buffer_.data();
    last = first + buffer_.size();
    ended = traits::eq_int_type(c, traits::to_int_type('<')) ? 1 : 0;
    return true;
  });
  return ended;
}

template <class CharType>
bool basic_xml_grammar<CharType>::parse_string(IStream& is, text_sink& sink) {
  if (is.fail())
    throw archive_exception(archive_exception::stream_failed);
  // A piece of content holds this many characters at most, beside a reference cut by its end.
  constexpr std::size_t piece_size = 16384;
  buffer_.clear();
  for (;;) {
    const CharType* first = nullptr;
    const CharType* last = nullptr;
    const int ended = read_content(is, piece_size, first, last);
    if (ended < 0)
      return false;
    results.text.clear();
    parser p(*this, first, last);
    const CharType* const stop = p.content_prefix();
    sink.append(results.text.data(), results.text.data() + results.text.size());
    // What did not decode is a reference cut by the end of the piece, completed by the next
    // one; at the end of the content it is an error.
    if (ended > 0)
      return stop == last;
    buffer_.assign(stop, static_cast<std::size_t>(last - stop));
  }
}

template <class CharType>
bool basic_xml_grammar<CharType>::parse_string(IStream& is, StringType& s) {
  struct string_sink final : text_sink {
    void append(const CharType* first, const CharType* last) override { text.append(first, last); }
    StringType text;
  } sink;
  if (!parse_string(is, sink))
    return false;
  s = std::move(sink.text);
  return true;
}

template <class CharType> void basic_xml_grammar<CharType>::init(IStream& is) {
  if (!my_parse<xml_decl_rule>(is) || !my_parse<doctype_rule>(is) ||
      !my_parse<root_start_tag_rule>(is))
    throw xml_archive_exception(xml_archive_exception::xml_syntax_error);
  const char* signature = ORMEL_ARCHIVE_SIGNATURE();
  const StringType& found = results.class_name;
  std::size_t i = 0;
  for (; signature[i] != '\0'; ++i)
    if (i == found.size() || static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<CharType>>(
                                 found[i])) != static_cast<unsigned char>(signature[i]))
      throw archive_exception(archive_exception::bad_signature);
  if (i != found.size())
    throw archive_exception(archive_exception::bad_signature);
}

template <class CharType> void basic_xml_grammar<CharType>::windup(IStream& is) {
  if (!is.fail())
    my_parse<end_tag_rule>(is);
}

} // namespace archive
} // namespace ormel
