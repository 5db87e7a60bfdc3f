// The current interaction manager and the conversions the interaction testers share.
#include "ormel/test/interaction_manager.hpp"

#include <ormel/test/framework.hpp>

#include <limits>
#include <new>

namespace ormel {
namespace itest {

namespace {
// The inert manager: nothing of its own to do, never registered.
class inert_manager final : public manager {
public:
  inert_manager() noexcept : manager(inert_tag()) {}
};
} // namespace

manager::manager() { instance_ptr(true, this); }

// NOLINTNEXTLINE(bugprone-exception-escape): clearing the current manager never throws
manager::~manager() { instance_ptr(true, nullptr); }

manager* manager::instance_ptr(bool reset, manager* new_manager) {
  // The inert manager is never destroyed: replaced operator delete reaches it during the
  // destruction of other statics at exit.
  alignas(inert_manager) static unsigned char storage[sizeof(inert_manager)];
  static manager* const inert = new (storage) inert_manager;
  static manager* current = inert;
  if (reset) {
    if (!new_manager)
      current = inert;
    else if (current != inert)
      throw unit_test::framework::setup_error(
          "Couldn't run two interation based test the same time");
    else
      current = new_manager;
  }
  return current;
}

bad_conversion::bad_conversion(const_string token, const char* type_name)
    : what_("can't convert \"" + token.str() + "\" to " + type_name) {}

const char* bad_conversion::what() const noexcept { return what_.c_str(); }

namespace detail {

unsigned int to_unsigned(const_string token) {
  if (token.is_empty())
    throw bad_conversion(token, "unsigned int");
  unsigned long long value = 0;
  for (char c : token) {
    if (c < '0' || c > '9')
      throw bad_conversion(token, "unsigned int");
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > std::numeric_limits<unsigned int>::max())
      throw bad_conversion(token, "unsigned int");
  }
  return static_cast<unsigned int>(value);
}

bool to_bool(const_string token) {
  if (token == const_string("true"))
    return true;
  if (token == const_string("false"))
    return false;
  throw bad_conversion(token, "bool");
}

} // namespace detail

} // namespace itest
} // namespace ormel
