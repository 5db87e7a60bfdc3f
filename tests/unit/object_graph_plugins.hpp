// Two shared libraries that each export a shape of their own.
#ifndef ORMEL_TESTS_OBJECT_GRAPH_PLUGINS_HPP
#define ORMEL_TESTS_OBJECT_GRAPH_PLUGINS_HPP

#include "object_graph_model.hpp"

#include <memory>
#include <string>

#define PLUGIN_API __attribute__((visibility("default")))

namespace plugins {

PLUGIN_API std::shared_ptr<graph::shape> make_hexagon(double side);
PLUGIN_API std::shared_ptr<graph::shape> make_pentagon(double side);
// The key the process registered for the object's class.
PLUGIN_API std::string name_of(const graph::shape& s);

} // namespace plugins

#endif
