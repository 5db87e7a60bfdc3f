// The assertion engine: check_impl, the equality helpers and the value printers.
#include "ormel/test/test_tools.hpp"

#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_log.hpp>

#include <cctype>
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <ios>
#include <stdexcept>

namespace ormel {
namespace test_tools {
namespace tt_detail {

namespace {

using unit_test::unit_test_log_t;

// Indexed by check type minus check_equal.
const char* const relation_in_description[] = {" == ", " != ", " < ", " <= ", " > ", " >= "};
const char* const relation_in_values[] = {" != ", " == ", " >= ", " > ", " <= ", " < "};

// Reads the variable arguments of check_impl in order.
class arguments {
public:
  explicit arguments(std::va_list& args) noexcept : args_(args) {}
  const char* text() { return va_arg(args_, const char*); }
  const lazy_ostream& value() { return *va_arg(args_, const lazy_ostream*); }

private:
  std::va_list& args_;
};

// The log entry of a check, written piece by piece and closed when the object dies: through the
// log's inline operations on the test thread, whole under the log's lock on any other.
class entry {
public:
  entry(const_string file_name, unsigned line_num, unit_test::log_level level, bool foreign)
      : log_(unit_test_log_t::instance()), foreign_(foreign) {
    if (foreign_)
      log_.foreign_begin(file_name, line_num, level);
    else
      log_ << unit_test::log::begin(file_name, line_num) << level;
  }
  ~entry() {
    if (foreign_)
      log_.foreign_end();
    else
      log_ << unit_test::log::end();
  }
  entry(const entry&) = delete;
  entry& operator=(const entry&) = delete;

  entry& operator<<(const_string text) {
    if (foreign_)
      log_.foreign_value(text);
    else
      log_ << text;
    return *this;
  }
  entry& operator<<(const lazy_ostream& value) {
    if (foreign_)
      log_.foreign_value(value);
    else
      log_ << value;
    return *this;
  }

private:
  unit_test_log_t& log_;
  const bool foreign_;
};

void write_pieces(entry& out, arguments& args, const predicate_result& pr,
                  const lazy_ostream& check_descr, tool_level tl, check_type ct,
                  unsigned num_of_args, const char* prefix, const char* suffix) {
  const bool passed = tl == pass;
  switch (ct) {
  case check_pred:
    out << prefix << check_descr << suffix;
    break;
  case check_msg:
    if (passed)
      out << prefix << "'" << check_descr << "'" << suffix;
    else
      out << check_descr;
    break;
  case check_equal:
  case check_ne:
  case check_lt:
  case check_le:
  case check_gt:
  case check_ge: {
    const char* const left_text = args.text();
    const lazy_ostream& left = args.value();
    const char* const right_text = args.text();
    const lazy_ostream& right = args.value();
    out << prefix << left_text << relation_in_description[ct - check_equal] << right_text << suffix;
    if (!passed)
      out << " [" << left << relation_in_values[ct - check_equal] << right << "]";
    break;
  }
  case check_close:
  case check_close_fraction: {
    const char* const left_text = args.text();
    const lazy_ostream& left = args.value();
    const char* const right_text = args.text();
    const lazy_ostream& right = args.value();
    args.text();
    const lazy_ostream& tolerance = args.value();
    out << "difference between " << left_text << "{" << left << "}"
        << " and " << right_text << "{" << right << "}"
        << (passed ? " doesn't exceed " : " exceeds ") << tolerance;
    if (ct == check_close)
      out << "%";
    break;
  }
  case check_small: {
    const char* const value_text = args.text();
    const lazy_ostream& value = args.value();
    args.text();
    const lazy_ostream& tolerance = args.value();
    out << "absolute value of " << value_text << "{" << value << "}"
        << (passed ? " doesn't exceed " : " exceeds ") << tolerance;
    break;
  }
  case check_bitwise_equal: {
    const char* const left_text = args.text();
    const char* const right_text = args.text();
    out << prefix << left_text << " =.= " << right_text << suffix;
    break;
  }
  case check_pred_with_args: {
    out << prefix << check_descr << "( ";
    // The texts and values alternate in the arguments; the values are written after the texts.
    const lazy_ostream* values[max_predicate_args] = {};
    for (unsigned i = 0; i < num_of_args; ++i) {
      out << (i == 0 ? "" : ", ") << args.text();
      const lazy_ostream& value = args.value();
      if (i < max_predicate_args)
        values[i] = &value;
    }
    out << " )" << suffix;
    if (!passed) {
      out << " for ( ";
      for (unsigned i = 0; i < num_of_args && i < max_predicate_args; ++i)
        out << (i == 0 ? "" : ", ") << *values[i];
      out << " )";
    }
    break;
  }
  case check_equal_coll: {
    const char* const left_begin = args.text();
    const char* const left_end = args.text();
    const char* const right_begin = args.text();
    const char* const right_end = args.text();
    out << prefix << "{ " << left_begin << ", " << left_end << " } == { " << right_begin << ", "
        << right_end << " }" << suffix;
    break;
  }
  }
  if (!pr.has_empty_message())
    out << ". " << pr.message_text();
}

struct va_list_end {
  std::va_list& args;
  ~va_list_end() { va_end(args); }
};

} // namespace

bool check_impl(const predicate_result& pr, const lazy_ostream& check_descr, const_string file_name,
                unsigned int line_num, tool_level tl, check_type ct, unsigned int num_of_args,
                ...) {
  using namespace unit_test;
  if (!framework::is_initialized())
    throw std::runtime_error("can't use testing tools before framework is initialized");

  if (pr.p_predicate_value)
    tl = pass;

  log_level level;
  const char* prefix;
  const char* suffix;
  switch (tl) {
  case pass:
    level = log_successes;
    prefix = "check ";
    suffix = " passed";
    break;
  case warn:
    level = log_warnings;
    prefix = "condition ";
    suffix = " is not satisfied";
    break;
  case check:
    level = log_errors;
    prefix = "check ";
    suffix = " failed";
    break;
  case require:
    level = log_fatal_errors;
    prefix = "critical check ";
    suffix = " failed";
    break;
  default:
    return true;
  }

  const bool foreign = !ut_detail::on_test_thread();
  if (ct >= check_pred && ct <= check_equal_coll) {
    std::va_list va;
    va_start(va, num_of_args);
    const va_list_end va_guard{va};
    arguments args(va);
    entry out(file_name, line_num, level, foreign);
    write_pieces(out, args, pr, check_descr, tl, ct, num_of_args, prefix, suffix);
  }

  // Another thread's results wait for the test thread, which charges them to the running case.
  if (foreign) {
    if (tl != warn)
      ut_detail::foreign_assertion_result(tl == pass);
    if (tl == require) {
      ut_detail::foreign_test_case_aborted();
      throw execution_aborted();
    }
    return tl == pass;
  }

  switch (tl) {
  case pass:
    framework::assertion_result(true);
    return true;
  case warn:
    return false;
  case check:
    framework::assertion_result(false);
    return false;
  default:
    framework::assertion_result(false);
    framework::test_unit_aborted(framework::current_test_case());
    throw execution_aborted();
  }
}

bool check_values_impl(const predicate_result& pr, const lazy_ostream& check_descr,
                       const_string file_name, unsigned line_num, tool_level tl, check_type ct,
                       const char* const* texts,
                       std::initializer_list<const lazy_ostream*> values) {
  const char* t[max_predicate_args] = {};
  const lazy_ostream* v[max_predicate_args] = {};
  unsigned count = 0;
  for (const lazy_ostream* value : values) {
    t[count] = texts[count];
    v[count] = value;
    ++count;
  }
  return check_impl(pr, check_descr, file_name, line_num, tl, ct, count, t[0], v[0], t[1], v[1],
                    t[2], v[2], t[3], v[3], t[4], v[4], t[5], v[5], t[6], v[6], t[7], v[7]);
}

void log_message(const_string file_name, unsigned line_num, const lazy_ostream& message) {
  using namespace unit_test;
  if (ut_detail::on_test_thread()) {
    unit_test_log << log::begin(file_name, line_num);
    unit_test_log(log_messages) << message;
  } else {
    unit_test_log.foreign_begin(file_name, line_num, log_messages);
    struct end_entry {
      ~end_entry() { unit_test_log.foreign_end(); }
    } const end;
    unit_test_log.foreign_value(message);
  }
}

const lazy_chain_start lazy_start;

std::ostream& text_descr::operator()(std::ostream& ostr) const { return ostr << text_; }

void check_reached(const check_site& site) noexcept {
  if (unit_test::ut_detail::on_test_thread())
    unit_test::ut_detail::s_log_hot.checkpoint = &site;
}

bool check_passed_at(const check_site& site) {
  return pass_inline(site, unit_test::ut_detail::on_test_thread()) ||
         check_passed(site.file_name(), site.line);
}

bool check_pred_impl(const check_site& site, bool value, const char* text, tool_level tl,
                     check_type ct) {
  return check_impl(predicate_result(value), text_descr(text), site.file_name(), site.line, tl, ct,
                    0u);
}

bool check_pred_impl(const check_site& site, bool value, const lazy_ostream& check_descr,
                     tool_level tl, check_type ct) {
  return check_impl(predicate_result(value), check_descr, site.file_name(), site.line, tl, ct, 0u);
}

bool check_pred_impl(const check_site& site, const predicate_result& pr, const char* text,
                     tool_level tl, check_type ct) {
  return check_impl(pr, text_descr(text), site.file_name(), site.line, tl, ct, 0u);
}

bool check_pred_impl(const check_site& site, const predicate_result& pr,
                     const lazy_ostream& check_descr, tool_level tl, check_type ct) {
  return check_impl(pr, check_descr, site.file_name(), site.line, tl, ct, 0u);
}

bool is_defined_impl(const_string symbol_name, const_string expansion) {
  expansion.trim_left(2);
  return expansion.size() != symbol_name.size() ||
         std::char_traits<char>::compare(expansion.begin(), symbol_name.begin(),
                                         symbol_name.size()) != 0;
}

predicate_result equal_impl(const char* left, const char* right) {
  return left && right ? std::strcmp(left, right) == 0 : left == right;
}

predicate_result equal_impl(const wchar_t* left, const wchar_t* right) {
  return left && right ? std::wcscmp(left, right) == 0 : left == right;
}

predicate_result equal_impl(const_string left, const_string right) {
  return left.size() == right.size() &&
         std::char_traits<char>::compare(left.begin(), right.begin(), left.size()) == 0;
}

template bool check_frwd<equal_impl_frwd, const_string, const_string>(
    equal_impl_frwd, const lazy_ostream&, const_string, unsigned, tool_level, check_type,
    const const_string&, const char*, const const_string&, const char*);

} // namespace tt_detail

namespace {

// Writes value in hexadecimal, with the base prefix or not, and puts the stream's flags back.
void print_hex(std::ostream& ostr, std::uint32_t value, bool prefix = true) {
  const std::ios_base::fmtflags flags = ostr.flags();
  ostr << std::hex << (prefix ? std::showbase : std::noshowbase) << value;
  ostr.flags(flags);
}

} // namespace

void print_log_value<char>::operator()(std::ostream& ostr, char t) const {
  if (std::isprint(static_cast<unsigned char>(t)))
    ostr << '\'' << t << '\'';
  else
    print_hex(ostr, static_cast<std::uint32_t>(static_cast<int>(t)));
}

void print_log_value<unsigned char>::operator()(std::ostream& ostr, unsigned char t) const {
  print_hex(ostr, t);
}

void print_log_value<const char*>::operator()(std::ostream& ostr, const char* t) const {
  ostr << (t ? t : "null string");
}

void print_log_value<const wchar_t*>::operator()(std::ostream& ostr, const wchar_t* t) const {
  if (t)
    tt_detail::print_wide(ostr, t, t + std::wcslen(t));
  else
    ostr << "null string";
}

namespace tt_detail {

// Printable ASCII as 'c', anything else by its code, so that the log stays text in every
// encoding and well-formed in XML.
void print_character(std::ostream& ostr, char32_t c) {
  if (c < 0x80 && std::isprint(static_cast<int>(c)))
    ostr << '\'' << static_cast<char>(c) << '\'';
  else
    print_hex(ostr, static_cast<std::uint32_t>(c));
}

// Each wide character goes through the process's multibyte locale; one that it cannot
// represent (and a null one, which would end the text) is written as \x and its code in
// hexadecimal.
void print_wide(std::ostream& ostr, const wchar_t* begin, const wchar_t* end) {
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  for (const wchar_t* p = begin; p != end; ++p) {
    const std::size_t n =
        *p == L'\0' ? static_cast<std::size_t>(-1) : std::wcrtomb(buffer, *p, &state);
    if (n == static_cast<std::size_t>(-1)) {
      state = std::mbstate_t{};
      ostr << "\\x";
      print_hex(ostr, static_cast<std::uint32_t>(*p), false);
    } else {
      ostr.write(buffer, static_cast<std::streamsize>(n));
    }
  }
}

} // namespace tt_detail

} // namespace test_tools
} // namespace ormel
