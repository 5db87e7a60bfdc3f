// Tests of the test tree: ids, membership, expected failures, walks, shuffling, abort unwinding,
// generators, static registration and name normalisation.
#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include "test_tree_helpers.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace ut = ormel::unit_test;
namespace fw = ormel::unit_test::framework;
using ormel_test::fresh_framework;
using ormel_test::make_case;
using ormel_test::recording_observer;
using ormel_test::recording_visitor;
using strings = std::vector<std::string>;

namespace {

using test_tree = fresh_framework;

// The names of the test cases in the order a walk of ts visits them.
strings walk_order(const ut::test_suite& ts) {
  strings journal;
  recording_visitor visitor(journal);
  ut::traverse_test_tree(ts, visitor);
  strings names;
  // The journal also takes start and finish entries for suites. Searching with rfind from position
  // 0 can match only at the very front, so it works as a prefix test, and 6 is the length of
  // "visit:". The entry "visit:c0" gives "c0", while "start:s" is passed over.
  for (const std::string& entry : journal)
    if (entry.rfind("visit:", 0) == 0)
      names.push_back(entry.substr(6));
  return names;
}

// A suite of n test cases named c0, c1, ...
ut::test_suite* suite_of(const char* name, int n) {
  // An n of 0 gives an empty suite, which the draw-counting test below relies on. The suite is
  // linked to no parent, so a walk must start from the returned pointer unless the caller adds it
  // somewhere.
  auto* ts = new ut::test_suite(name);
  for (int i = 0; i < n; ++i)
    ts->add(make_case(("c" + std::to_string(i)).c_str()));
  return ts;
}

} // namespace

// Suites and cases are numbered from separate ranges, each by its own counter. The +1 checks hold
// because no other unit of the same kind is created between the two being compared.
TEST_F(test_tree, ids_follow_the_ranges_and_are_never_reused) {
  auto* s1 = new ut::test_suite("s1");
  auto* s2 = new ut::test_suite("s2");
  auto* c1 = make_case("c1");
  auto* c2 = make_case("c2");
  EXPECT_GE(s1->id, ut::first_test_suite_id);
  EXPECT_LT(s2->id, ut::test_suite_id_limit);
  EXPECT_EQ(s2->id, s1->id + 1);
  EXPECT_GE(c1->id, ut::first_test_case_id);
  EXPECT_EQ(c2->id, c1->id + 1);
  EXPECT_EQ(s1->type, ut::unit_type_suite);
  EXPECT_EQ(s1->type_name, "suite");
  EXPECT_EQ(c1->type, ut::unit_type_case);
  EXPECT_EQ(c1->type_name, "case");
  // A parent_id of 0 marks a unit that no suite has taken in yet.
  EXPECT_EQ(c1->parent_id, 0u);
  EXPECT_EQ(c1->expected_failures, 0u);
  EXPECT_EQ(c1->timeout, 0u);
  EXPECT_TRUE(c1->enabled);

  // The ids are copied out before clear(), so the checks after it do not have to read s2 and c2
  // again.
  const unsigned long last_suite = s2->id;
  const unsigned long last_case = c2->id;
  fw::clear();
  // The new suite gets the very next number, which also shows that clear() uses up no suite id
  // itself. A master suite created inside clear() would make this last_suite + 2.
  EXPECT_EQ((new ut::test_suite("s3"))->id, last_suite + 1);
  EXPECT_EQ(make_case("c3")->id, last_case + 1);
}

// The rows sit on both sides of the 16-bit boundary: 0xFFFF has nothing above its low 16 bits and
// is a suite, 0x10000 has the first higher bit set and is a case. No unit is created, so the kind
// is worked out from the number alone.
TEST_F(test_tree, the_kind_of_an_id_follows_from_its_upper_bits) {
  struct {
    unsigned long id;
    ut::test_unit_type type;
  } const cases[] = {{1, ut::unit_type_suite},
                     {0xFEFF, ut::unit_type_suite},
                     {0xFFFF, ut::unit_type_suite},
                     {0x10000, ut::unit_type_case},
                     {0xFFFFFFFD, ut::unit_type_case}};
  for (const auto& c : cases)
    EXPECT_EQ(ut::unit_type_of(c.id), c.type) << std::hex << c.id;
}

TEST_F(test_tree, add_links_the_member_and_sets_a_non_zero_timeout) {
  auto* ts = new ut::test_suite("s");
  auto* tc = make_case("c");
  ts->add(tc, 0, 10);
  EXPECT_EQ(tc->timeout, 10u);
  EXPECT_EQ(tc->parent_id, ts->id);
  // A timeout of 0 means "leave it as it is", so the 10 from the first add survives. Adding the
  // same unit again is accepted and puts its id in the member list a second time.
  ts->add(tc, 0, 0);
  EXPECT_EQ(tc->timeout, 10u);
  EXPECT_EQ(ts->members, (std::vector<unsigned long>{tc->id, tc->id}));

  auto* other = new ut::test_suite("other");
  other->add(tc);
  EXPECT_EQ(tc->parent_id, other->id); // the suite it was last added to
}

TEST_F(test_tree, expected_failures_reach_every_linked_ancestor) {
  ut::test_suite& master = fw::master_test_suite();
  auto* s = new ut::test_suite("S");
  // The suite is linked to the master first, so the 2 given with the case below can climb from c
  // through S to the master in one go.
  master.add(s);
  auto* tc = make_case("c");
  s->add(tc, 2);
  EXPECT_EQ(tc->expected_failures, 2u);
  EXPECT_EQ(s->expected_failures, 2u);
  EXPECT_EQ(master.expected_failures, 2u);

  // A suite filled before it is linked brings its total along when it is added.
  auto* later = new ut::test_suite("later");
  // This suite has no parent yet, so the 3 stops here and the master stays at 2 until later is
  // added, when it becomes 2 + 3 = 5.
  later->add(make_case("d"), 3);
  EXPECT_EQ(later->expected_failures, 3u);
  EXPECT_EQ(master.expected_failures, 2u);
  master.add(later);
  EXPECT_EQ(master.expected_failures, 5u);

  // A unit's own number and the number given to add both count.
  auto* e = make_case("e");
  // The unit is still unlinked, so this 1 is held by e alone. The add then brings e to 1 + 4 = 5
  // and passes the whole 5 upwards: S goes from 2 to 7 and the master from 5 to 10.
  e->increase_exp_fail(1);
  s->add(e, 4);
  EXPECT_EQ(e->expected_failures, 5u);
  EXPECT_EQ(s->expected_failures, 7u);
  EXPECT_EQ(master.expected_failures, 10u);
}

TEST_F(test_tree, remove_erases_the_first_occurrence_only) {
  auto* ts = new ut::test_suite("s");
  auto* a = make_case("a");
  auto* b = make_case("b");
  ts->add(a);
  ts->add(b);
  ts->add(a);
  // The list a, b, a becomes b, a: the later entry for the same unit stays, and the order of the
  // rest is kept.
  ts->remove(a->id);
  EXPECT_EQ(ts->members, (std::vector<unsigned long>{b->id, a->id}));
  // Removing an id the suite does not hold is no error and changes nothing.
  ts->remove(0x12345);
  EXPECT_EQ(ts->members.size(), 2u);
  ts->remove(b->id);
  // Removal edits the member list and nothing else here: b keeps its old parent_id and can still
  // be looked up in the framework by id.
  EXPECT_EQ(b->parent_id, ts->id);
  EXPECT_EQ(&fw::get<ut::test_case>(b->id), b);
}

TEST_F(test_tree, get_finds_the_first_member_with_exactly_that_name) {
  auto* ts = new ut::test_suite("s");
  auto* abc = make_case("abc");
  auto* sub = new ut::test_suite("sub");
  ts->add(abc);
  ts->add(sub);
  ts->add(make_case("abc"));
  struct {
    const char* name;
    unsigned long id;
  } const cases[] = {{"abc", abc->id},
                     {"sub", sub->id},
                     {"ABC", ut::invalid_test_unit_id},
                     {"ab", ut::invalid_test_unit_id},
                     {"abcd", ut::invalid_test_unit_id},
                     {"", ut::invalid_test_unit_id}};
  for (const auto& c : cases)
    EXPECT_EQ(ts->get(c.name), c.id) << c.name;
}

TEST_F(test_tree, walks_show_enabled_units_only) {
  strings journal;
  auto* root = new ut::test_suite("root");
  auto* off = new ut::test_suite("off");
  auto* refused = new ut::test_suite("refused");
  auto* on = new ut::test_suite("on");
  auto* hidden = make_case("hidden");
  root->add(make_case("a"));
  root->add(off);
  off->add(make_case("in_off"));
  root->add(refused);
  refused->add(make_case("in_refused"));
  root->add(on);
  on->add(hidden);
  on->add(make_case("b"));
  // The flags are cleared after the tree is built, so it is the walk, not add, that has to look at
  // them.
  off->enabled = false;
  static_cast<const ut::test_unit*>(hidden)->enabled = false; // mutable through a const unit

  recording_visitor visitor(journal);
  // Refusing a suite differs from disabling it. The refused suite still logs its start, but its
  // members and its finish are skipped; the disabled suite leaves no trace at all.
  visitor.refuse = {"refused"};
  ut::traverse_test_tree(root->id, visitor);
  EXPECT_EQ(journal, (strings{"start:root", "visit:a", "start:refused", "start:on", "visit:b",
                              "finish:on", "finish:root"}));

  // The counter refuses nothing, so it goes into the refused suite and finds one case more than
  // the two visited above. The disabled case and the case inside the disabled suite stay
  // uncounted.
  ut::test_case_counter counter;
  ut::traverse_test_tree(*root, counter);
  EXPECT_EQ(counter.count, 3u); // a, in_refused, b
}

TEST_F(test_tree, a_member_listed_twice_is_walked_twice) {
  auto* ts = new ut::test_suite("s");
  auto* tc = make_case("twice");
  ts->add(tc);
  ts->add(make_case("once"));
  ts->add(tc);
  // The walk follows the member list entry by entry and does not filter repeats, so two distinct
  // cases yield three visits and a count of 3.
  EXPECT_EQ(walk_order(*ts), (strings{"twice", "once", "twice"}));
  ut::test_case_counter counter;
  ut::traverse_test_tree(*ts, counter);
  EXPECT_EQ(counter.count, 3u);
}

TEST_F(test_tree, an_unregistered_id_fails_the_walk) {
  strings journal;
  recording_visitor visitor(journal);
  // This number lies in the range of test cases, but no unit was registered under it, so the
  // lookup fails before the visitor is told anything useful.
  EXPECT_THROW(ut::traverse_test_tree(0x12345, visitor), fw::internal_error);
}

TEST_F(test_tree, a_shuffled_walk_draws_rand_once_per_member_after_the_first) {
  configure({"--random=7"});
  for (int n : {0, 1, 2, 3, 8}) {
    ut::test_suite* ts = suite_of("s", n);
    // Seeding comes after the suite is built, so that only the walk stands between the seed and
    // the number read next. The option given to configure turns shuffling on, but the walk must
    // not reseed, or this seed would have no effect.
    std::srand(42);
    walk_order(*ts);
    const int next = std::rand();
    std::srand(42);
    // Replays the expected n - 1 draws from the same seed. With 3 members, next must be the third
    // number of the sequence; with 0 or 1 member nothing is drawn and it must be the first.
    for (int i = 1; i < n; ++i)
      std::rand();
    EXPECT_EQ(std::rand(), next) << n << " members";
  }
}

TEST_F(test_tree, an_unshuffled_walk_keeps_the_member_order_and_draws_nothing) {
  ut::test_suite* ts = suite_of("s", 5);
  std::srand(42);
  const int first = std::rand();
  // Seeding again puts the sequence back to its start, so the walk must leave first as the next
  // number to come.
  std::srand(42);
  EXPECT_EQ(walk_order(*ts), (strings{"c0", "c1", "c2", "c3", "c4"}));
  EXPECT_EQ(std::rand(), first);
}

TEST_F(test_tree, the_shuffled_order_depends_only_on_the_seed) {
  configure({"--random=3"});
  ut::test_suite* ts = suite_of("s", 8);
  // Kept for comparison after the walks: shuffling must rearrange a copy, never the member list of
  // the suite.
  const std::vector<unsigned long> members = ts->members;
  const strings declared{"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"};

  std::vector<strings> orders;
  for (unsigned seed : {11u, 12u, 13u}) {
    std::srand(seed);
    const strings order = walk_order(*ts);
    std::srand(seed);
    EXPECT_EQ(walk_order(*ts), order) << "seed " << seed;
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), declared.begin()));
    orders.push_back(order);
  }
  EXPECT_EQ(ts->members, members);
  // One seed could by chance give the declared order, so it is enough that one of the three
  // differs. The next check likewise fails only if all three orders are equal, as they would be if
  // the seed were ignored.
  EXPECT_TRUE(orders[0] != declared || orders[1] != declared || orders[2] != declared);
  EXPECT_TRUE(orders[0] != orders[1] || orders[1] != orders[2]);

  // Nested suites are shuffled too, each when it is entered: still every case once.
  auto* root = new ut::test_suite("root");
  root->add(ts);
  root->add(suite_of("t", 4));
  std::srand(5);
  EXPECT_EQ(walk_order(*root).size(), 12u);
}

TEST_F(test_tree, an_abort_finishes_and_reports_every_enclosing_suite) {
  strings journal;
  recording_observer observer(journal);
  // The observer and the visitor write to one journal, which makes the order between their entries
  // visible: a suite is first finished and then reported as aborted.
  fw::register_observer(observer);
  auto* root = new ut::test_suite("root");
  auto* inner = new ut::test_suite("inner");
  root->add(inner);
  inner->add(make_case("c1"));
  inner->add(make_case("c2"));
  inner->add(make_case("c3"));
  root->add(make_case("c4"));

  recording_visitor visitor(journal);
  // The visit of c2 is logged before it throws. Unwinding then goes from the inside out, inner
  // before root, and c3 and c4 are never reached. The exception still leaves the walk, so the
  // caller sees it too.
  visitor.abort_at = {"c2"};
  EXPECT_THROW(ut::traverse_test_tree(*root, visitor), ut::test_being_aborted);
  EXPECT_EQ(journal, (strings{"start:root", "start:inner", "visit:c1", "visit:c2", "finish:inner",
                              "aborted:inner", "finish:root", "aborted:root"}));
}

TEST_F(test_tree, other_exceptions_leave_the_walk_untouched) {
  strings journal;
  recording_observer observer(journal);
  // The observer is registered so that an abort report would show up in the journal. For an
  // ordinary exception there is neither a finish nor an abort entry, and c2 is not visited.
  fw::register_observer(observer);
  auto* root = new ut::test_suite("root");
  root->add(make_case("c1"));
  root->add(make_case("c2"));

  recording_visitor visitor(journal);
  visitor.fail_at = {"c1"};
  EXPECT_THROW(ut::traverse_test_tree(*root, visitor), std::runtime_error);
  EXPECT_EQ(journal, (strings{"start:root", "visit:c1"}));
}

namespace {

// Builds count test cases named g0, g1, ..., then reports the end.
class counting_generator : public ut::test_unit_generator {
public:
  explicit counting_generator(int count) : count_(count) {}
  ut::test_unit* next_unit() const override {
    // The counter moves on as the name is built: with a count of 1 the first call returns g0 and
    // the second returns null, as does every later one.
    return built_ < count_ ? make_case(("g" + std::to_string(built_++)).c_str()) : nullptr;
  }

private:
  int count_;
  // Mutable because next_unit is const, yet each call has to move on to the next number.
  mutable int built_ = 0;
};

} // namespace

TEST_F(test_tree, a_generator_fills_the_suite_until_it_returns_null) {
  auto* ts = new ut::test_suite("s");
  // The second argument is a timeout and is given to each generated unit, not to the suite as a
  // whole.
  ts->add(counting_generator(3), 5);
  EXPECT_EQ(walk_order(*ts), (strings{"g0", "g1", "g2"}));
  for (unsigned long id : ts->members)
    EXPECT_EQ(fw::get<ut::test_case>(id).timeout, 5u);
  // A generator that returns null on its first call leaves the suite as it was.
  ts->add(counting_generator(0));
  EXPECT_EQ(ts->members.size(), 3u);
}

TEST_F(test_tree, depends_on_records_the_current_id) {
  auto* a = make_case("a");
  auto* s = new ut::test_suite("s");
  // A dependency is stored as an id in the order given. Any kind of unit is accepted, even the
  // unit itself, without a check.
  a->depends_on(s);
  a->depends_on(a);
  EXPECT_EQ(a->dependencies, (std::vector<unsigned long>{s->id, a->id}));
}

TEST_F(test_tree, registrars_fill_the_suite_on_top_of_the_stack) {
  using ut::ut_detail::auto_test_unit_registrar;
  ut::test_suite& master = fw::master_test_suite();
  auto* c0 = make_case("c0");
  auto* c1 = make_case("c1");
  auto* c2 = make_case("c2");

  // Each registrar does its work in its constructor, so a temporary is enough. A name opens a
  // suite and pushes it, a lone 0 pops one, and cases and generators go into the suite on top.
  // Here c0 lands in the master suite, as nothing else is open yet.
  auto_test_unit_registrar{c0, 0};
  auto_test_unit_registrar{"s"};
  auto_test_unit_registrar{c1, 2};
  auto_test_unit_registrar{counting_generator(1)};
  auto_test_unit_registrar{0};
  auto_test_unit_registrar{"s"}; // reopened from another place: the same suite
  auto_test_unit_registrar{c2, 0};
  auto_test_unit_registrar{0};

  ASSERT_EQ(master.members.size(), 2u);
  EXPECT_EQ(master.members[0], c0->id);
  auto& s = fw::get<ut::test_suite>(master.members[1]);
  EXPECT_EQ(s.name, "s");
  EXPECT_EQ(walk_order(s), (strings{"c1", "g0", "c2"}));
  // The 2 comes from c1 and reaches the master through s, which was linked before c1 was added.
  EXPECT_EQ(master.expected_failures, 2u);
  EXPECT_EQ(auto_test_unit_registrar::curr_ts_store(), (std::list<ut::test_suite*>{&master}));
}

TEST_F(test_tree, opening_a_suite_named_like_a_test_case_is_a_type_error) {
  using ut::ut_detail::auto_test_unit_registrar;
  auto_test_unit_registrar{make_case("x"), 0};
  try {
    // Opening looks for an existing member of that name and expects it to be a suite. The check
    // comes before the push, so after the failure only the master suite is on the stack.
    auto_test_unit_registrar{"x"};
    ADD_FAILURE() << "no error";
  } catch (const fw::internal_error& e) {
    EXPECT_STREQ(e.what(), "Invalid test unit type");
  }
  EXPECT_EQ(auto_test_unit_registrar::curr_ts_store().size(), 1u);
}

TEST_F(test_tree, registrations_on_an_empty_stack_go_into_the_master_suite) {
  using ut::ut_detail::auto_test_unit_registrar;
  ut::test_suite& master = fw::master_test_suite();
  // With no suite open, this close takes the master suite itself off the stack.
  auto_test_unit_registrar{0};
  EXPECT_TRUE(auto_test_unit_registrar::curr_ts_store().empty());
  auto_test_unit_registrar{0}; // closing on an empty stack does nothing
  EXPECT_TRUE(auto_test_unit_registrar::curr_ts_store().empty());

  auto* c = make_case("c");
  auto_test_unit_registrar{c, 1};
  auto_test_unit_registrar{counting_generator(1)};
  auto_test_unit_registrar{"late"};
  auto* d = make_case("d");
  auto_test_unit_registrar{d, 0};
  auto_test_unit_registrar{0};
  EXPECT_EQ(walk_order(master), (strings{"c", "g0", "d"}));
  EXPECT_EQ(master.members.size(), 3u); // c, g0 and the suite late
  EXPECT_EQ(master.expected_failures, 1u);
}

TEST_F(test_tree, clear_restarts_registration_from_a_new_master_suite) {
  using ut::ut_detail::auto_test_unit_registrar;
  auto_test_unit_registrar{"open"};
  const unsigned long old_master = fw::master_test_suite().id;
  // A suite is still open at this point. Clearing must empty the stack as well, or c would be
  // added to a suite of the old tree.
  fw::clear();
  auto* c = make_case("c");
  auto_test_unit_registrar{c, 0};
  ut::test_suite& master = fw::master_test_suite();
  EXPECT_NE(master.id, old_master);
  EXPECT_EQ(c->parent_id, master.id);
  EXPECT_EQ(auto_test_unit_registrar::curr_ts_store(), (std::list<ut::test_suite*>{&master}));
}

// At most one ampersand is removed, and only from the front: "&&x" keeps its second one, and "&"
// alone gives an empty name.
TEST(normalize_test_case_name, drops_only_a_leading_ampersand) {
  struct {
    const char* name;
    const char* normalized;
  } const cases[] = {
      {"&my_test", "my_test"},
      {"my_test", "my_test"},
      {"a&b", "a&b"},
      {"&&x", "&x"},
      {"&", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ut::ut_detail::normalize_test_case_name(c.name), c.normalized) << c.name;
}
