// output_test_stream: the pattern file, the comparisons and the mismatch report.
#include "ormel/test/output_test_stream.hpp"

#include <ormel/test/detail/own_positions.hpp>
#include <ormel/test/test_tools.hpp>
#include <ormel/test/unit_test_log.hpp>

#include <algorithm>
#include <fstream>
#include <string>

namespace ormel {
namespace test_tools {

struct output_test_stream::impl {
  std::fstream pattern_to_match_or_save;
  bool match_or_save = true;
  bool text_or_binary = true;
  std::string synced_string;

  // The next pattern character, carriage returns skipped in text mode; EOF when the file has
  // failed or ended.
  int get_char() {
    int c = pattern_to_match_or_save.get();
    if (text_or_binary)
      while (c == '\r' && pattern_to_match_or_save)
        c = pattern_to_match_or_save.get();
    return pattern_to_match_or_save ? c : std::char_traits<char>::eof();
  }
};

output_test_stream::output_test_stream(unit_test::const_string pattern_file_name,
                                       bool match_or_save, bool text_or_binary)
    : pimpl_(std::make_unique<impl>()) {
  if (!pattern_file_name.is_empty()) {
    std::ios::openmode mode = match_or_save ? std::ios::in : std::ios::out | std::ios::trunc;
    if (!text_or_binary)
      mode |= std::ios::binary;
    pimpl_->pattern_to_match_or_save.open(pattern_file_name.str(), mode);

    const unit_test::ut_detail::own_position& at =
        unit_test::ut_detail::own_positions::output_test_stream::pattern_file_open;
    unit_test::unit_test_log.set_checkpoint(at.file_name(), at.line);
    tt_detail::check_pred_frwd(pimpl_->pattern_to_match_or_save.is_open(),
                               tt_detail::lazy_start << "Couldn't open pattern file "
                                                     << pattern_file_name << " for "
                                                     << (match_or_save ? "reading" : "writing"),
                               at.file_name(), at.line, tt_detail::warn, tt_detail::check_msg);
  }
  pimpl_->match_or_save = match_or_save;
  pimpl_->text_or_binary = text_or_binary;
}

output_test_stream::~output_test_stream() = default;

predicate_result output_test_stream::answer(bool verdict, bool flush_stream) {
  predicate_result res(verdict);
  if (!verdict)
    res.message() << "Output content: \"" << pimpl_->synced_string << '\"';
  if (flush_stream)
    flush();
  return res;
}

predicate_result output_test_stream::is_empty(bool flush_stream) {
  sync();
  return answer(pimpl_->synced_string.empty(), flush_stream);
}

predicate_result output_test_stream::check_length(unsigned int length_, bool flush_stream) {
  sync();
  return answer(pimpl_->synced_string.length() == length_, flush_stream);
}

predicate_result output_test_stream::is_equal(unit_test::const_string arg, bool flush_stream) {
  sync();
  return answer(unit_test::const_string(pimpl_->synced_string) == arg, flush_stream);
}

predicate_result output_test_stream::match_pattern(bool flush_stream) {
  sync();
  predicate_result result(true);
  impl& d = *pimpl_;
  const std::string& text = d.synced_string;

  if (!d.pattern_to_match_or_save.is_open()) {
    result = false;
    result.message() << "Pattern file could not be opened!";
  } else if (!d.match_or_save) {
    d.pattern_to_match_or_save.write(text.data(), static_cast<std::streamsize>(text.size()));
    d.pattern_to_match_or_save.flush();
  } else {
    for (std::size_t i = 0; i != text.size(); ++i) {
      const int c = d.get_char();
      if (c != std::char_traits<char>::eof() && text[i] == static_cast<char>(c))
        continue;

      result = false;
      const std::size_t n = std::min<std::size_t>(5, text.size() - i);
      wrap_stringstream& msg = result.message();
      msg << "Mismatch at position " << i << '\n'
          << "..." << text.substr(i, n) << "..." << '\n'
          << "...";
      // An exhausted pattern shows no character here.
      if (c != std::char_traits<char>::eof())
        msg << static_cast<char>(c);
      for (std::size_t j = 1; j < n; ++j) {
        const int next = d.get_char();
        if (next == std::char_traits<char>::eof())
          break;
        msg << static_cast<char>(next);
      }
      msg << "...";
      // The rest of this output's stretch, so that the next call starts at the next stretch.
      d.pattern_to_match_or_save.ignore(static_cast<std::streamsize>(text.size() - i - n));
      break;
    }
  }

  if (flush_stream)
    flush();
  return result;
}

void output_test_stream::flush() {
  pimpl_->synced_string.erase();
  str(std::string());
}

unsigned int output_test_stream::length() {
  sync();
  return static_cast<unsigned int>(pimpl_->synced_string.length());
}

void output_test_stream::sync() { pimpl_->synced_string = str(); }

} // namespace test_tools
} // namespace ormel
