// Tests of the small core utilities: lookup tables, callbacks, properties, lazy chains, the wrap
// string stream, XML escaping, delimiter policies and singletons.
#include <ormel/test/utils/callback.hpp>
#include <ormel/test/utils/class_properties.hpp>
#include <ormel/test/utils/delim_policy.hpp>
#include <ormel/test/utils/fixed_mapping.hpp>
#include <ormel/test/utils/lazy_ostream.hpp>
#include <ormel/test/utils/singleton.hpp>
#include <ormel/test/utils/wrap_stringstream.hpp>
#include <ormel/test/utils/xml_printer.hpp>

#include <gtest/gtest.h>
#include <sstream>

namespace ut = ormel::unit_test;
using ut::const_string;

TEST(case_ins_less, orders_by_length_then_upper_cased_characters) {
  ut::case_ins_less<const char> less;
  // False in both directions means the two keys are equivalent, which is how a lookup comes to
  // ignore case.
  EXPECT_FALSE(less("xml", "XML"));
  EXPECT_FALSE(less("XML", "xml"));
  // Length decides first: two characters sort before three, although 'n' comes after 'a'.
  EXPECT_TRUE(less("no", "all"));
  EXPECT_FALSE(less("all", "no"));
  EXPECT_TRUE(less("abc", "ABD"));
  // Compared after toupper: 'a' becomes 'A' (0x41), which is below '[' (0x5B).
  EXPECT_TRUE(less("a", "["));
  EXPECT_FALSE(less("[", "a"));
}

TEST(fixed_mapping, finds_keys_case_insensitively_and_returns_the_missing_value) {
  // The pairs are deliberately not in the comparator's order, which is no, short, detailed, so the
  // lookups also show that the caller need not sort them. The -1 is what a missing key returns.
  const ut::fixed_mapping<const_string, int, ut::case_ins_less<const char>> table(
      {{"short", 1}, {"detailed", 2}, {"no", 3}}, -1);
  EXPECT_EQ(table["Short"], 1);
  EXPECT_EQ(table["DETAILED"], 2);
  EXPECT_EQ(table["no"], 3);
  // Six characters long, so it falls between "short" and "detailed": a miss in the middle of the
  // table. The next two keys miss past its end and before its start.
  EXPECT_EQ(table["absent"], -1);
  EXPECT_EQ(table["zzzzzzzzzzzz"], -1); // sorts after the last pair
  EXPECT_EQ(table[""], -1);

  const ut::fixed_mapping<char, const char*> chars({{'b', "B"}, {'a', "A"}}, nullptr);
  EXPECT_STREQ(chars['a'], "A");
  EXPECT_EQ(chars['z'], nullptr);
}

TEST(callback, copies_share_one_implementation) {
  int calls = 0;
  // The counter is captured by reference, so calls through f and its copy g raise the same
  // variable, giving 1 and then 2.
  const ut::callback0<int> f([&calls] { return ++calls; });
  const ut::callback0<int> g = f;
  EXPECT_EQ(f(), 1);
  EXPECT_EQ(g(), 2);

  ut::callback0<> body([&calls] { calls = 100; });
  body();
  EXPECT_EQ(calls, 100);
  // A callback built without a function converts to false, so callers can test it before calling.
  EXPECT_FALSE(static_cast<bool>(ut::callback0<>()));

  // The argument type comes first and the result type second; sink below leaves the result type
  // out and wraps a function that returns nothing.
  ut::callback1<const int&, int> twice([](const int& x) { return 2 * x; });
  EXPECT_EQ(twice(21), 42);
  ut::callback1<int> sink([&calls](int x) { calls = x; });
  sink(7);
  EXPECT_EQ(calls, 7);
}

namespace {
int s_plain_calls = 0;
void plain_body() { ++s_plain_calls; }
int forty_two() { return 42; }
} // namespace

// A plain function is held as it is, by every copy; one whose result a callback drops is a
// callable like any other.
TEST(callback, plain_functions_with_and_without_their_result) {
  s_plain_calls = 0;
  const ut::callback0<> body(&plain_body);
  const ut::callback0<> copy = body;
  ASSERT_TRUE(static_cast<bool>(body));
  body();
  copy();
  EXPECT_EQ(s_plain_calls, 2);
  EXPECT_EQ(ut::callback0<int>(&forty_two)(), 42);
  const ut::callback0<> dropped(&forty_two);
  ASSERT_TRUE(static_cast<bool>(dropped));
  dropped();
}

TEST(readwrite_property, reads_as_its_value_and_can_be_assigned) {
  ut::readwrite_property<std::string> name(std::string("first"));
  EXPECT_EQ(name, "first");
  name = "second";
  const std::string& value = name;
  EXPECT_EQ(value, "second");
  std::ostringstream os;
  os << name;
  EXPECT_EQ(os.str(), "second");
  // Built without a value, the property must still hold a definite false and not an indeterminate
  // bool.
  ut::readwrite_property<bool> flag;
  EXPECT_FALSE(flag);
}

TEST(lazy_ostream, renders_front_to_back_only_when_written) {
  EXPECT_TRUE(ut::lazy_ostream::instance().empty());
  std::ostringstream empty;
  empty << ut::lazy_ostream::instance();
  EXPECT_EQ(empty.str(), "");

  // A chain lives within the full expression that built it.
  std::ostringstream os;
  const int n = 42;
  EXPECT_FALSE((ut::lazy_ostream::instance() << "n=" << n).empty());
  // The inner parentheses build the whole chain before os sees it. Without them, os would take
  // instance() first and then each value directly, and the chain would go untested.
  os << (ut::lazy_ostream::instance() << "n=" << n << ' ' << 1.5 << std::endl);
  EXPECT_EQ(os.str(), "n=42 1.5\n");
}

TEST(wrap_stringstream, collects_streamed_values) {
  ormel::wrap_stringstream w;
  w << "a" << 1 << ' ' << 2.5;
  EXPECT_EQ(w.str(), "a1 2.5");
  w << "!";
  // str() does not empty the buffer, so later output is added to the earlier text.
  EXPECT_EQ(w.str(), "a1 2.5!");
  // ref() lets a chain start on a temporary, and its result still offers str(), so the text can be
  // built in one expression.
  EXPECT_EQ((ormel::wrap_stringstream().ref() << "x" << 3).str(), "x3");
}

// The string stream is held through a pointer: a move hands it over, and the moved-from wrapper
// keeps a stream of its own that can be written to again.
TEST(wrap_stringstream, moves_hand_over_the_stream) {
  ormel::wrap_wstringstream first;
  first << L"ab" << 1 << std::endl;
  ormel::wrap_wstringstream second(std::move(first));
  EXPECT_EQ(second.str(), L"ab1\n");
  first << L"again"; // NOLINT(bugprone-use-after-move): the moved-from wrapper stays usable
  EXPECT_EQ(first.str(), L"again");

  ormel::wrap_wstringstream third;
  third << L"old";
  third = std::move(second);
  third << L'+';
  EXPECT_EQ(third.str(), L"ab1\n+");
  EXPECT_EQ(third.stream().str(), L"ab1\n+");
}

TEST(print_escaped, replaces_the_five_special_characters_only) {
  struct row {
    const char* in;
    const char* out;
  };
  // The ampersand of an inserted entity is not escaped again: "a<b&c" gives "a&lt;b&amp;c". Tabs
  // and bytes above 0x7F pass through unchanged.
  for (row r : {row{"a<b&c", "a&lt;b&amp;c"}, row{"\"q\"", "&quot;q&quot;"}, row{"'", "&apos;"},
                row{"x>y", "x&gt;y"}, row{"tab\there\xE9", "tab\there\xE9"}, row{"", ""}}) {
    std::ostringstream os;
    ut::print_escaped(os, r.in);
    EXPECT_EQ(os.str(), r.out) << r.in;
  }
}

TEST(delim_policy, kinds_of_delimiters) {
  using policy = ut::ut_detail::delim_policy<char>;
  policy chars(ut::ut_detail::dt_none, ",;");
  EXPECT_TRUE(chars(','));
  EXPECT_TRUE(chars(';'));
  EXPECT_FALSE(chars('.'));

  policy punct(ut::ut_detail::dt_ispunct);
  EXPECT_TRUE(punct('.'));
  EXPECT_FALSE(punct(' '));

  policy space(ut::ut_detail::dt_isspace);
  EXPECT_TRUE(space('\t'));
  EXPECT_FALSE(space('a'));

  // Without a character list, dt_none matches neither a space nor a comma, so there is no hidden
  // default delimiter.
  policy none(ut::ut_detail::dt_none);
  EXPECT_FALSE(none(' '));
  EXPECT_FALSE(none(','));
}

namespace {
class service : public ut::singleton<service> {
public:
  int value = 0;

private:
  // The constructor is private, so the base needs friendship to create the object, and other code
  // cannot make a second one.
  friend class ut::singleton<service>;
  service() = default;
};
// Calls instance() during static initialisation, before the tests run, so the singleton must
// already be usable then.
service& bound_service = service::instance();
} // namespace

TEST(singleton, one_object_bound_at_static_initialisation) {
  bound_service.value = 5;
  // Comparing addresses proves that it is the same object; equal values alone would not.
  EXPECT_EQ(&service::instance(), &bound_service);
  EXPECT_EQ(service::instance().value, 5);
}
