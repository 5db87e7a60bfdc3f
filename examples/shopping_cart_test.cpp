// An example test program: a small shopping cart tested with suites, fixtures, a global
// fixture, a check that fails on purpose and a test case with an expected failure.
#define ORMEL_TEST_MAIN
#define ORMEL_TEST_MODULE shopping_cart
#include <ormel/test/unit_test.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The code under test.
class cart {
public:
  void add(const std::string& item, int quantity, double unit_price) {
    if (quantity <= 0)
      throw std::invalid_argument("quantity must be positive");
    line& l = lines_[item];
    l.quantity += quantity;
    l.unit_price = unit_price;
  }
  void remove(const std::string& item) {
    if (lines_.erase(item) == 0)
      throw std::out_of_range("no such item: " + item);
  }
  int count() const {
    int n = 0;
    for (const auto& entry : lines_)
      n += entry.second.quantity;
    return n;
  }
  double total() const {
    double sum = 0;
    for (const auto& entry : lines_)
      sum += entry.second.quantity * entry.second.unit_price;
    return sum;
  }
  // A discount in percent, rounded down to whole cents (the rounding is the known issue below).
  double total_after_discount(double percent) const {
    return static_cast<double>(static_cast<long>(total() * (100 - percent))) / 100.0;
  }
  std::vector<std::string> items() const {
    std::vector<std::string> names;
    for (const auto& entry : lines_)
      names.push_back(entry.first);
    return names;
  }

private:
  struct line {
    int quantity = 0;
    double unit_price = 0;
  };
  std::map<std::string, line> lines_;
};

// Set up once for the whole run.
struct price_list {
  price_list() { prices() = {{"apple", 0.40}, {"bread", 2.15}, {"coffee", 7.99}}; }
  ~price_list() { prices().clear(); }
  static std::map<std::string, double>& prices() {
    static std::map<std::string, double> table;
    return table;
  }
};
ORMEL_GLOBAL_FIXTURE(price_list);

// A fresh cart with a few items for every test case that uses it.
struct filled_cart {
  filled_cart() {
    c.add("apple", 3, price_list::prices()["apple"]);
    c.add("bread", 1, price_list::prices()["bread"]);
  }
  cart c;
};

} // namespace

ORMEL_AUTO_TEST_SUITE(adding)

ORMEL_AUTO_TEST_CASE(an_empty_cart_costs_nothing) {
  cart c;
  ORMEL_CHECK_EQUAL(c.count(), 0);
  ORMEL_CHECK_SMALL(c.total(), 1e-12);
}

ORMEL_AUTO_TEST_CASE(adding_the_same_item_twice_adds_up) {
  cart c;
  c.add("coffee", 1, 7.99);
  c.add("coffee", 2, 7.99);
  ORMEL_REQUIRE_EQUAL(c.items().size(), 1u);
  ORMEL_CHECK_EQUAL(c.count(), 3);
  ORMEL_CHECK_CLOSE(c.total(), 23.97, 1e-9);
}

ORMEL_AUTO_TEST_CASE(quantities_must_be_positive) {
  cart c;
  ORMEL_CHECK_THROW(c.add("apple", 0, 0.40), std::invalid_argument);
  ORMEL_CHECK_NO_THROW(c.add("apple", 1, 0.40));
}

ORMEL_AUTO_TEST_SUITE_END()

ORMEL_FIXTURE_TEST_SUITE(removing, filled_cart)

ORMEL_AUTO_TEST_CASE(removing_an_item_drops_all_of_it) {
  c.remove("apple");
  const std::vector<std::string> expected{"bread"};
  const std::vector<std::string> items = c.items();
  ORMEL_CHECK_EQUAL_COLLECTIONS(items.begin(), items.end(), expected.begin(), expected.end());
}

ORMEL_AUTO_TEST_CASE(removing_a_missing_item_fails) {
  ORMEL_CHECK_EXCEPTION(c.remove("milk"), std::out_of_range, [](const std::out_of_range& e) {
    return std::string(e.what()) == "no such item: milk";
  });
  ORMEL_CHECK_EQUAL(c.count(), 4);
}

ORMEL_AUTO_TEST_SUITE_END()

ORMEL_FIXTURE_TEST_SUITE(pricing, filled_cart)

ORMEL_AUTO_TEST_CASE(total_adds_every_line) {
  ORMEL_TEST_MESSAGE("cart of " << c.count() << " items costs " << c.total());
  ORMEL_CHECK_CLOSE_FRACTION(c.total(), 3.35, 1e-12);
}

// Fails on purpose, to show what a failing check looks like: the bread price is wrong.
ORMEL_AUTO_TEST_CASE(bread_is_cheap) {
  ORMEL_CHECK_MESSAGE(price_list::prices()["bread"] < 2.0,
                      "bread costs " << price_list::prices()["bread"]);
}

// The rounding of discounts loses a cent; known and tolerated until it is fixed.
ORMEL_AUTO_TEST_CASE_EXPECTED_FAILURES(discount_keeps_every_cent, 1) {
  ORMEL_CHECK_CLOSE(c.total_after_discount(10), 3.015, 0.001);
  ORMEL_CHECK_LT(c.total_after_discount(10), c.total());
}

ORMEL_AUTO_TEST_SUITE_END()
