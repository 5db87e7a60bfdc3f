// The JUnit log: what the collector records, what the formatter captures, and the document.
#ifndef ORMEL_TEST_IMPL_JUNIT_LOG_FORMATTER_IPP
#define ORMEL_TEST_IMPL_JUNIT_LOG_FORMATTER_IPP

#include "ormel/test/output/junit_log_formatter.hpp"

#include <ormel/test/framework.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ormel {
namespace unit_test {

namespace {

constexpr char replacement_character[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// Whether XML 1.0 may carry the code point (tab, line feed and carriage return aside).
bool xml_char(std::uint32_t cp) {
  return (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence at text[i] and its code point; 0 when the bytes
// there do not start one (a stray continuation byte, an overlong form, a surrogate, too short).
std::size_t utf8_sequence(const std::string& text, std::size_t i, std::uint32_t& cp) {
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t n;
  std::uint32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, cp = lead & 0x1Fu, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, cp = lead & 0x0Fu, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, cp = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > text.size())
    return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u)
      return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

// Text as XML character data or, with attribute, as an attribute value in double quotes.
void write_xml_text(std::ostream& output, const std::string& text, bool attribute) {
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    const std::size_t n = utf8_sequence(text, i, cp);
    if (n == 0) {
      output << replacement_character;
      ++i;
      continue;
    }
    switch (cp) {
    case '<':
      output << "&lt;";
      break;
    case '>':
      output << "&gt;";
      break;
    case '&':
      output << "&amp;";
      break;
    case '"':
      output << (attribute ? "&quot;" : "\"");
      break;
    case '\t':
    case '\n':
    case '\r':
      if (attribute)
        output << "&#" << cp << ';';
      else
        output << static_cast<char>(cp);
      break;
    default:
      if (xml_char(cp))
        output.write(text.data() + i, static_cast<std::streamsize>(n));
      else
        output << replacement_character;
    }
    i += n;
  }
}

void write_attribute(std::ostream& output, const char* name, const std::string& value) {
  output << ' ' << name << "=\"";
  write_xml_text(output, value, true);
  output << '"';
}

// Microseconds as seconds with six decimals, exactly.
std::string seconds(unsigned long microseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lu.%06lu", microseconds / 1000000, microseconds % 1000000);
  return text;
}

// Why a case that was to run did not: its own reason, being disabled, a failed dependency of it or
// of a suite above it, or the run having been aborted before it.
std::string skip_reason(const test_case& tc) {
  const std::string& own = results_collector.skip_reason(tc.id);
  if (!own.empty())
    return own;
  for (const test_unit* unit = &tc;;) {
    if (unit->disabled_by_default && !unit->enabled)
      return "disabled";
    if (!unit->check_dependencies())
      return "skipped due to failed dependency";
    if (unit->parent_id == 0 || unit->id == framework::master_test_suite().id)
      return "skipped due to test aborting";
    unit = &framework::get<test_unit>(unit->parent_id);
  }
}

} // namespace

namespace ut_detail {

void junit_collector::test_start(unsigned long) {
  cases_.clear();
  current_ = 0;
}

void junit_collector::test_finish() { write_files(); }

void junit_collector::test_unit_start(const test_unit& unit) {
  if (unit.type == unit_type_case)
    current_ = unit.id;
}

void junit_collector::test_unit_finish(const test_unit& unit, unsigned long elapsed) {
  if (unit.type != unit_type_case)
    return;
  cases_[unit.id].elapsed = elapsed;
  current_ = 0;
}

void junit_collector::exception_caught(const execution_exception& ex) {
  if (current_ == 0)
    return;
  case_record& record = cases_[current_];
  record.has_exception = true;
  if (record.exception.empty())
    record.exception = ex.what().is_empty() ? std::string("uncaught exception, system error or "
                                                          "abort requested")
                                            : ex.what().str();
}

void junit_collector::add_file(std::ostream& output) {
  // framework::init may run more than once; the document goes to each file once.
  if (std::find(files_.begin(), files_.end(), &output) == files_.end())
    files_.push_back(&output);
}

void junit_collector::write_files() const {
  for (std::ostream* file : files_) {
    write(*file);
    file->flush();
  }
}

void junit_collector::add_text(const std::string& text, bool failed, const std::string& message) {
  if (current_ == 0)
    return;
  case_record& record = cases_[current_];
  record.out += text;
  if (failed)
    record.failures += text;
  if (failed && record.message.empty())
    record.message = message;
}

void junit_collector::write(std::ostream& output) const {
  enum outcome { passed, failed, error, skipped };
  struct listed_case {
    const test_case* tc;
    outcome result;
    const case_record* record;
  };
  struct listed_suite {
    std::string path;
    std::vector<listed_case> cases;
    unsigned long counts[4] = {0, 0, 0, 0};
    unsigned long elapsed = 0;
  };

  static const case_record no_record;
  std::vector<listed_suite> suites;
  const test_suite& master = framework::master_test_suite();

  // Suites with the cases that were to run, parents before their member suites.
  struct walker {
    const junit_collector& self;
    std::vector<listed_suite>& suites;

    // Disabled units are listed (as skipped); those left out by --run_test are not.
    void walk(const test_suite& ts, const std::string& path) {
      if (!ts.enabled && !ts.disabled_by_default)
        return;
      listed_suite listed;
      listed.path = path;
      std::vector<std::pair<const test_suite*, std::string>> inner;
      for (unsigned long member : ts.members) {
        const test_unit& unit = framework::get<test_unit>(member);
        if (!unit.enabled && !unit.disabled_by_default)
          continue;
        if (unit.type == unit_type_suite) {
          const std::string& name = unit.name.get();
          inner.emplace_back(static_cast<const test_suite*>(&unit),
                             ts.id == framework::master_test_suite().id
                                 ? name
                                 : std::string(path).append("/").append(name));
          continue;
        }
        const test_case& tc = static_cast<const test_case&>(unit);
        const auto it = self.cases_.find(tc.id);
        const case_record& record = it == self.cases_.end() ? no_record : it->second;
        const test_results& tr = results_collector.results(tc.id);
        const outcome result = tr.skipped             ? skipped
                               : tr.passed()          ? passed
                               : record.has_exception ? error
                                                      : failed;
        listed.cases.push_back({&tc, result, &record});
        ++listed.counts[result];
        listed.elapsed += record.elapsed;
      }
      if (!listed.cases.empty())
        suites.push_back(std::move(listed));
      for (const auto& suite_path : inner)
        walk(*suite_path.first, suite_path.second);
    }
  } w{*this, suites};
  w.walk(master, master.name.get());

  unsigned long totals[4] = {0, 0, 0, 0};
  unsigned long elapsed = 0;
  unsigned long tests = 0;
  for (const listed_suite& s : suites) {
    for (int k = 0; k < 4; ++k)
      totals[k] += s.counts[k];
    elapsed += s.elapsed;
    tests += s.cases.size();
  }

  auto counts = [&output](unsigned long n, const unsigned long* c, unsigned long us) {
    output << " tests=\"" << n << "\" failures=\"" << c[failed] << "\" errors=\"" << c[error]
           << "\" skipped=\"" << c[skipped] << "\" time=\"" << seconds(us) << '"';
  };

  output << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites";
  write_attribute(output, "name", master.name.get());
  counts(tests, totals, elapsed);
  output << ">\n";
  for (const listed_suite& s : suites) {
    output << "  <testsuite";
    write_attribute(output, "name", s.path);
    counts(s.cases.size(), s.counts, s.elapsed);
    output << ">\n";
    for (const listed_case& c : s.cases) {
      output << "    <testcase";
      write_attribute(output, "classname", s.path);
      write_attribute(output, "name", c.tc->name.get());
      output << " time=\"" << seconds(c.record->elapsed) << '"';
      if (!c.tc->file_name.is_empty()) {
        write_attribute(output, "file", c.tc->file_name.str());
        output << " line=\"" << c.tc->line_num << '"';
      }
      const case_record& r = *c.record;
      if (c.result == passed && r.out.empty()) {
        output << "/>\n";
        continue;
      }
      output << ">\n";
      if (c.result == failed) {
        const test_results& tr = results_collector.results(c.tc->id);
        output << "      <failure";
        write_attribute(output, "message",
                        r.message.empty()
                            ? std::to_string(tr.assertions_failed) + " assertion(s) failed"
                            : r.message);
        output << " type=\"failure\">";
        write_xml_text(output, r.failures, false);
        output << "</failure>\n";
      } else if (c.result == error) {
        output << "      <error";
        write_attribute(output, "message", r.exception);
        output << " type=\"exception\">";
        write_xml_text(output, r.failures, false);
        output << "</error>\n";
      } else if (c.result == skipped) {
        output << "      <skipped";
        write_attribute(output, "message", skip_reason(*c.tc));
        output << "/>\n";
      }
      if (!r.out.empty()) {
        output << "      <system-out>";
        write_xml_text(output, r.out, false);
        output << "</system-out>\n";
      }
      output << "    </testcase>\n";
    }
    output << "  </testsuite>\n";
  }
  output << "</testsuites>\n";
}

} // namespace ut_detail

namespace output {

junit_log_formatter::junit_log_formatter(std::unique_ptr<unit_test_log_formatter> inner)
    : inner_(std::move(inner)) {}

void junit_log_formatter::log_start(std::ostream& output, unsigned long case_count) {
  if (inner_)
    inner_->log_start(output, case_count);
}

void junit_log_formatter::log_finish(std::ostream& output) {
  if (inner_)
    inner_->log_finish(output);
  else
    ut_detail::junit_collector::instance().write(output);
}

void junit_log_formatter::log_build_info(std::ostream& output) {
  if (inner_)
    inner_->log_build_info(output);
}

void junit_log_formatter::test_unit_start(std::ostream& output, const test_unit& unit) {
  if (inner_)
    inner_->test_unit_start(output, unit);
}

void junit_log_formatter::test_unit_finish(std::ostream& output, const test_unit& unit,
                                           unsigned long elapsed) {
  if (inner_)
    inner_->test_unit_finish(output, unit, elapsed);
}

void junit_log_formatter::test_unit_skipped(std::ostream& output, const test_unit& unit) {
  if (inner_)
    inner_->test_unit_skipped(output, unit);
}

void junit_log_formatter::test_case_skipped(std::ostream& output, const test_unit& unit,
                                            const_string reason) {
  if (inner_)
    inner_->test_case_skipped(output, unit, reason);
}

void junit_log_formatter::log_exception(std::ostream& output, const log_checkpoint_data& checkpoint,
                                        const_string text) {
  if (inner_)
    inner_->log_exception(output, checkpoint, text);
  std::ostringstream rendered;
  text_.log_exception(rendered, checkpoint, text);
  ut_detail::junit_collector::instance().add_text(rendered.str(), true);
}

void junit_log_formatter::log_entry_start(std::ostream& output, const log_entry_data& entry,
                                          log_entry_types kind) {
  if (inner_)
    inner_->log_entry_start(output, entry, kind);
  entry_.str(std::string());
  values_.clear();
  entry_failed_ = kind >= entry_error;
  text_.log_entry_start(entry_, entry, kind);
}

void junit_log_formatter::log_entry_value(std::ostream& output, const_string value) {
  if (inner_)
    inner_->log_entry_value(output, value);
  text_.log_entry_value(entry_, value);
  values_.append(value.begin(), value.end());
}

void junit_log_formatter::log_entry_value(std::ostream& output, const lazy_ostream& value) {
  if (inner_)
    inner_->log_entry_value(output, value);
  std::ostringstream rendered;
  value(rendered);
  const std::string text = rendered.str();
  text_.log_entry_value(entry_, const_string(text));
  values_ += text;
}

void junit_log_formatter::log_entry_context(std::ostream& output, const_string message) {
  if (inner_)
    inner_->log_entry_context(output, message);
  text_.log_entry_context(entry_, message);
}

void junit_log_formatter::log_entry_finish(std::ostream& output) {
  if (inner_)
    inner_->log_entry_finish(output);
  text_.log_entry_finish(entry_);
  ut_detail::junit_collector::instance().add_text(entry_.str(), entry_failed_, values_);
}

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
