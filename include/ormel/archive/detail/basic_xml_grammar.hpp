// basic_xml_grammar: recognises the markup the XML output archive writes, piece by piece.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_XML_GRAMMAR_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_XML_GRAMMAR_HPP

#include <ormel/config.hpp>

#include <cstdint>
#include <istream>
#include <string>

namespace ormel {
namespace archive {

// Each operation reads one piece of the stream (a tag up to its first ">", a string up to the
// next "<"), no further, and matches it against its rule with a backtracking recursive
// descent: ordered choice, greedy repetition that never gives back, no implicit white space. A
// piece is matched where the stream buffer holds it, or else gathered in a buffer first.
// What a piece holds is left in results. Every operation that checks the stream throws
// archive_exception code 8 ("stream error") when it has failed. One grammar belongs to one
// input archive.
template <class CharType> class ORMEL_ARCHIVE_DECL basic_xml_grammar {
public:
  using IStream = std::basic_istream<CharType>;
  using StringType = std::basic_string<CharType>;

  struct return_values {
    StringType element_name; // of the last start or end tag
    StringType text;         // the decoded text of the last piece of a string
    int class_id = 0;
    std::uint32_t object_id = 0; // an object id or an object reference
    unsigned int version = 0;
    bool tracking = false;
    StringType class_name; // or, after the header, the signature
  };
  // Fields that a tag does not mention keep the values of earlier tags, except class_name,
  // which each start tag empties first.
  mutable return_values results;

  basic_xml_grammar();

  // Receives a string's decoded text in pieces, in order.
  class text_sink {
  public:
    virtual void append(const CharType* first, const CharType* last) = 0;

  protected:
    ~text_sink() = default;
  };

  bool parse_start_tag(IStream& is);
  bool parse_end_tag(IStream& is) const;
  // The content up to the next "<", entities and character references decoded into s, which is
  // left as it was when the content does not parse. The "<" stays in the stream for the end tag.
  bool parse_string(IStream& is, StringType& s);
  // The same, the decoded text handed to sink as the content is read, in pieces of a bounded
  // size: a long string is never held whole as markup or as decoded text besides its
  // destination. When the content does not parse, sink may have received a part of it.
  bool parse_string(IStream& is, text_sink& sink);
  // Reads the XML declaration, the document type and the root tag: xml_archive_exception
  // xml_syntax_error if one does not parse, archive_exception code 3 for another signature.
  // The root tag's version is left in results.version.
  void init(IStream& is);
  // Consumes the closing root tag, unless the stream has failed; the outcome is ignored.
  void windup(IStream& is);

private:
  enum rule_id { start_tag_rule, end_tag_rule, xml_decl_rule, doctype_rule, root_start_tag_rule };

  // Reads up to the delimiter ">" (consumed) and applies the rule; false when the stream ends
  // first or the rule fails.
  template <rule_id Rule> ORMEL_SYMBOL_LOCAL bool my_parse(IStream& is) const;
  // Reads one piece up to its ">" into [first, last): where it lies in the stream buffer when
  // it can, else gathered in buffer_. Valid until the stream is read again.
  ORMEL_SYMBOL_LOCAL bool read_piece(IStream& is, const CharType*& first,
                                     const CharType*& last) const;
  // Runs read on the stream buffer under the rules of the stream's own unformatted input:
  // nothing is read from a stream that is not good (failbit), a tied stream is flushed first,
  // the end of the input gives eofbit and failbit, an exception from the stream buffer badbit;
  // the exceptions of the stream's mask are swallowed, its state tells the next check. read
  // returns false at the end of the input; read_input returns what it returned. Inlined into
  // each reader, as it runs for every tag.
  template <class Read>
  ORMEL_SYMBOL_LOCAL ORMEL_FORCE_INLINE static bool read_input(IStream& is, Read&& read);
  // Reads up to max characters of a string's content, stopping before the "<" that ends it,
  // after what buffer_ holds: [first, last) is that whole piece, in the stream buffer when
  // buffer_ was empty and the piece lies there, else in buffer_; valid until the stream is read
  // again. 1 when that "<" was reached, 0 when there is more content, -1 when the stream ended
  // or failed first (with failbit set).
  ORMEL_SYMBOL_LOCAL int read_content(IStream& is, std::size_t max, const CharType*& first,
                                      const CharType*& last) const;

  // The attribute names of the base library, taken once.
  const char* const class_id_name_;
  const char* const object_id_name_;
  const char* const object_reference_name_;
  const char* const class_name_name_;
  const char* const tracking_name_;
  const char* const version_name_;

  mutable StringType buffer_; // one piece of input, reused
  class ORMEL_SYMBOL_LOCAL parser;
};

} // namespace archive
} // namespace ormel

#endif
