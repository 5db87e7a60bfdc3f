// The listing of the test tree, as indented text or as a Graphviz graph.
#ifndef ORMEL_TEST_IMPL_CONTENT_LISTING_IPP
#define ORMEL_TEST_IMPL_CONTENT_LISTING_IPP

#include "ormel/test/detail/content_listing.hpp"

#include <ormel/test/framework.hpp>

#include <string>

namespace ormel {
namespace unit_test {
namespace ut_detail {

namespace {

// Calls f(unit, depth, runs, parent) for every unit in registration order, parents first; runs
// says whether the unit and every suite above it are enabled.
template <typename F>
void walk_listing(const test_unit& unit, unsigned depth, bool runs, const test_unit* parent, F& f) {
  runs = runs && unit.enabled;
  f(unit, depth, runs, parent);
  if (unit.type != unit_type_suite)
    return;
  for (unsigned long member : static_cast<const test_suite&>(unit).members)
    walk_listing(framework::get<test_unit>(member), depth + 1, runs, &unit, f);
}

// Text inside a Graphviz string: quotes and backslashes escaped, so that a name cannot end the
// string or start an escape of its own.
std::string dot_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

std::string position(const test_unit& unit) {
  return unit.file_name.str() + ":" + std::to_string(unit.line_num);
}

} // namespace

void list_content(std::ostream& output, const test_suite& root,
                  runtime_config::content_format format) {
  if (format == runtime_config::content_format::dot) {
    output << "digraph \"" << dot_escaped(root.name.get()) << "\" {\n"
           << "  node [shape=box];\n";
    auto node = [&output](const test_unit& unit, unsigned, bool runs, const test_unit* parent) {
      output << "  u" << unit.id << " [label=\"" << dot_escaped(unit.name.get());
      if (!unit.file_name.is_empty())
        output << "\\n" << dot_escaped(position(unit));
      output << '"';
      if (unit.type == unit_type_suite)
        output << ", shape=folder";
      if (!runs)
        output << ", style=dashed, color=gray, fontcolor=gray";
      output << "];\n";
      if (parent)
        output << "  u" << parent->id << " -> u" << unit.id << ";\n";
    };
    walk_listing(root, 0, true, nullptr, node);
    output << "}\n";
  } else {
    auto line = [&output](const test_unit& unit, unsigned depth, bool runs, const test_unit*) {
      output << std::string(std::size_t{2} * depth, ' ') << unit.name.get();
      if (!unit.file_name.is_empty())
        output << " (" << position(unit) << ')';
      if (!runs)
        output << " [disabled]";
      output << '\n';
    };
    walk_listing(root, 0, true, nullptr, line);
  }
  output.flush();
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
