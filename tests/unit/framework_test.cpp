// Tests of the framework registry: ids and limits with their errors, lookups, clear(), the
// current test case and the order in which observers are told.
#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include "test_tree_helpers.hpp"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ut = ormel::unit_test;
namespace fw = ormel::unit_test::framework;
using ormel_test::error_of;
using ormel_test::fresh_framework;
using ormel_test::make_case;
using ormel_test::recording_observer;
using strings = std::vector<std::string>;

namespace {

using framework_registry = fresh_framework;

} // namespace

// Runs in a fresh process, so the first ids handed out and the suite limit can be seen.
TEST(framework_registry_fresh, first_ids_and_the_suite_limit) {
  // The threadsafe style runs the statement in a new process of the test binary, so no id has been
  // handed out by tests that ran earlier.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::ostringstream out;
        out << "master " << fw::master_test_suite().id << " case " << make_case("c")->id;
        unsigned long last = 0;
        try {
          // The loop ends only when a registration throws. The assignment happens after the
          // constructor has returned, so last keeps the id of the last suite that was accepted:
          // 0xFEFF. The id after it, 0xFF00, is looked up below and must have no entry.
          for (;;)
            last = (new ut::test_suite("s"))->id;
        } catch (const fw::setup_error& e) {
          // The ids above are written in decimal, so the first case shows as 65536, which is
          // 0x10000. From here on the stream writes hexadecimal.
          out << " last " << std::hex << last << " error " << e.what();
        }
        out << " lookup "
            << error_of<fw::internal_error>([] { fw::get(0xFF00, ut::unit_type_any); });
        std::cerr << out.str() << std::endl;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "master 1 case 65536 last feff error too many test suites lookup Invalid test unit id");
}

// The constructors register their units themselves, so each explicit call here is a second
// registration.
TEST_F(framework_registry, registering_a_unit_twice_is_a_setup_error) {
  auto* ts = new ut::test_suite("s");
  auto* tc = make_case("c");
  EXPECT_EQ(error_of<fw::setup_error>([&] { fw::register_test_unit(ts); }),
            "test suite already registered");
  EXPECT_EQ(error_of<fw::setup_error>([&] { fw::register_test_unit(tc); }),
            "test case already registered");
  // The refused call must leave the first entry in place.
  EXPECT_EQ(&fw::get<ut::test_suite>(ts->id), ts);
}

// A lookup as test_unit accepts both kinds. Asking for the wrong kind gives a type error, which
// differs from the id error for a unit that does not exist.
TEST_F(framework_registry, get_checks_the_type_bits) {
  auto* ts = new ut::test_suite("s");
  auto* tc = make_case("c");
  EXPECT_EQ(&fw::get<ut::test_unit>(ts->id), ts);
  EXPECT_EQ(&fw::get<ut::test_unit>(tc->id), tc);
  EXPECT_EQ(&fw::get(tc->id, ut::unit_type_case), tc);
  EXPECT_EQ(error_of<fw::internal_error>([&] { fw::get<ut::test_suite>(tc->id); }),
            "Invalid test unit type");
  EXPECT_EQ(error_of<fw::internal_error>([&] { fw::get<ut::test_case>(ts->id); }),
            "Invalid test unit type");
}

TEST_F(framework_registry, looking_up_an_unregistered_id_adds_no_entry) {
  // Suites and cases take their ids from separate ranges, so both are tried.
  for (bool suites : {true, false}) {
    auto build = [suites]() -> ut::test_unit* {
      if (suites)
        return new ut::test_suite("u");
      return make_case("u");
    };
    // Ids of one kind are consecutive, so the one after the unit just built is still free.
    const unsigned long next = build()->id + 1;
    EXPECT_EQ(error_of<fw::internal_error>([&] { fw::get(next, ut::unit_type_any); }),
              "Invalid test unit id");
    // The id is handed out next and must find the new unit, not a placeholder.
    ut::test_unit* unit = build();
    // If the ids differ, the lookup below would say nothing about a leftover entry, so the test
    // stops here.
    ASSERT_EQ(unit->id, next);
    EXPECT_EQ(&fw::get(next, ut::unit_type_any), unit);
  }
  EXPECT_EQ(
      error_of<fw::internal_error>([] { fw::get(ut::invalid_test_unit_id, ut::unit_type_any); }),
      "Invalid test unit id");
}

namespace {

// Journals its own deletion. It holds the journal by reference, so the journal must outlive the
// suite.
class noted_suite : public ut::test_suite {
public:
  noted_suite(const char* name, strings& journal) : test_suite(name), journal_(journal) {}
  // The base class is destroyed after this body has run, so name can still be read here.
  ~noted_suite() override { journal_.push_back(name.get()); }

private:
  strings& journal_;
};

// A test case whose body, shared with nothing else, journals the case's deletion.
ut::test_case* noted_case(const char* name, strings& journal) {
  struct note {
    // Only the pointer is kept, so the text must live as long as the test case; the callers pass
    // literals.
    const char* name;
    strings* journal;
  };
  struct body {
    std::shared_ptr<note> n;
    // All copies of a body share one note, and n is released only after this code has run. A use
    // count of 1 therefore marks the last copy: of two copies, the first to go sees 2 and stays
    // silent, the second sees 1 and journals the name. The name is thus written once, however
    // often the callback is copied.
    ~body() {
      if (n && n.use_count() == 1)
        n->journal->push_back(n->name);
    }
    void operator()() const {}
  };
  return new ut::test_case(name, ut::callback0<ut::ut_detail::unused>(
                                     body{std::make_shared<note>(note{name, &journal})}));
}

} // namespace

// Cases and suites are created alternately, so the expected journal can't be the plain order of
// creation.
TEST_F(framework_registry, clear_deletes_suites_then_test_cases_in_id_order) {
  strings journal;
  noted_case("c1", journal);
  new noted_suite("s1", journal);
  noted_case("c2", journal);
  // The id is saved now because the suite no longer exists after clear().
  const unsigned long s2 = (new noted_suite("s2", journal))->id;
  fw::clear();
  EXPECT_EQ(journal, (strings{"s1", "s2", "c1", "c2"}));
  EXPECT_EQ(error_of<fw::internal_error>([&] { fw::get(s2, ut::unit_type_any); }),
            "Invalid test unit id");
  fw::clear(); // nothing left: nothing happens
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(framework_registry, clear_takes_the_master_suite_and_a_new_one_follows) {
  ut::master_test_suite_t& first = fw::master_test_suite();
  EXPECT_EQ(&fw::master_test_suite(), &first);
  // The reference first dangles after clear(), so its id is copied beforehand.
  const unsigned long first_id = first.id;
  fw::clear();
  EXPECT_EQ(error_of<fw::internal_error>([&] { fw::get(first_id, ut::unit_type_any); }),
            "Invalid test unit id");
  ut::master_test_suite_t& second = fw::master_test_suite();
  // Ids are compared, not addresses, since the new suite may be allocated where the old one lay. A
  // greater id shows that clear() does not start the numbering again.
  EXPECT_GT(second.id, first_id);
  EXPECT_EQ(second.name, "Master Test Suite");
  EXPECT_EQ(second.argc, 0);
  EXPECT_EQ(second.argv, nullptr);
  EXPECT_EQ(second.parent_id, 0u);
}

// Without an open scope there is no current case, and asking for it throws.
TEST_F(framework_registry, the_current_test_case_is_set_by_a_scope) {
  EXPECT_EQ(error_of<fw::internal_error>([] { fw::current_test_case(); }), "Invalid test unit id");
  auto* outer = make_case("outer");
  auto* inner = make_case("inner");
  {
    ut::ut_detail::current_test_case_scope running(*outer);
    EXPECT_EQ(&fw::current_test_case(), outer);
    {
      ut::ut_detail::current_test_case_scope nested(*inner);
      EXPECT_EQ(&fw::current_test_case(), inner);
    }
    // The end of the nested scope brings back the outer case instead of leaving none.
    EXPECT_EQ(&fw::current_test_case(), outer);
  }
  EXPECT_EQ(error_of<fw::internal_error>([] { fw::current_test_case(); }), "Invalid test unit id");

  // A current case that is deleted is current no longer.
  {
    ut::ut_detail::current_test_case_scope running(*outer);
    {
      ut::ut_detail::current_test_case_scope nested(*inner);
      // Both cases are deleted while their scopes are still open.
      fw::clear();
      EXPECT_EQ(error_of<fw::internal_error>([] { fw::current_test_case(); }),
                "Invalid test unit id");
    }
    // The nested scope has ended and must not bring back outer, which was deleted too.
    EXPECT_EQ(error_of<fw::internal_error>([] { fw::current_test_case(); }),
              "Invalid test unit id");
  }
}

TEST_F(framework_registry, observers_hear_in_priority_then_address_order) {
  strings journal;
  // Array elements lie at increasing addresses.
  std::array<recording_observer, 5> obs{
      recording_observer(journal, "a", 1), recording_observer(journal, "b", 0),
      recording_observer(journal, "c", 0x7FFFFFFF), recording_observer(journal, "d", 0),
      recording_observer(journal, "e", -1)};
  // The order of registration is c, d, a, e, b, unlike the order expected below. Priorities -1, 0,
  // 0, 1 and 0x7FFFFFFF give e, then b and d, then a and c. The tie at 0 is settled by address: b
  // is obs[1] and d is obs[3].
  fw::register_observer(obs[2]);
  fw::register_observer(obs[3]);
  auto* tc = make_case("tc");
  fw::register_observer(obs[0]);
  fw::register_observer(obs[4]);
  fw::register_observer(obs[1]);
  // d is registered a second time, yet it must hear each event once.
  fw::register_observer(obs[3]);
  // A unit created while observers are registered adds nothing to the journal, as the exact list
  // below shows.
  new ut::test_suite("later");

  fw::assertion_result(false);
  EXPECT_EQ(journal, (strings{"e assertion:fail", "b assertion:fail", "d assertion:fail",
                              "a assertion:fail", "c assertion:fail"}));

  journal.clear();
  fw::deregister_observer(obs[1]);
  fw::deregister_observer(obs[1]); // not registered: nothing happens
  fw::test_unit_aborted(*tc);
  fw::exception_caught(ormel::execution_exception(ormel::execution_exception::system_error, "x"));
  EXPECT_EQ(journal, (strings{"e aborted:tc", "d aborted:tc", "a aborted:tc", "c aborted:tc",
                              "e caught:210", "d caught:210", "a caught:210", "c caught:210"}));

  journal.clear();
  // The four observers still registered are dropped together, so the next event reaches none of
  // them.
  fw::reset_observers();
  fw::assertion_result(true);
  EXPECT_TRUE(journal.empty());
}

namespace {

// Counts passed and failed assertions alike.
struct counting_fixture : ut::global_fixture {
  void assertion_result(bool) override { ++assertions; }
  int assertions = 0;
};

} // namespace

TEST_F(framework_registry, a_global_fixture_registers_itself) {
  // Construction alone must register the fixture; no call to register_observer follows.
  counting_fixture fixture;
  fw::assertion_result(true);
  fw::assertion_result(false);
  EXPECT_EQ(fixture.assertions, 2);
  fw::deregister_observer(fixture); // it does not do so itself
}

// A const_string only views its characters, so an error that kept the view would change along with
// text.
TEST_F(framework_registry, errors_copy_their_message) {
  std::string text = "temporary text";
  fw::setup_error setup{ut::const_string(text)};
  fw::internal_error internal{ut::const_string(text)};
  // The new text has the same 14 characters in length, so the buffer is overwritten in place and a
  // kept view would read as 14 '#'.
  text.assign(text.size(), '#');
  EXPECT_STREQ(setup.what(), "temporary text");
  EXPECT_STREQ(internal.what(), "temporary text");
  EXPECT_FALSE(fw::is_initialized());
}
