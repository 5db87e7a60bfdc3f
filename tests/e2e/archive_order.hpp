// The order book of the end-to-end archive scenarios, saved by the text and the XML archive
// alike, and how a loaded book is shown.
#ifndef ORMEL_TESTS_E2E_ARCHIVE_ORDER_HPP
#define ORMEL_TESTS_E2E_ARCHIVE_ORDER_HPP

#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/optional.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/vector.hpp>
#include <ormel/serialization/version.hpp>

#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct order {
  std::wstring customer;
  std::string note;
  std::vector<int> items;
  std::optional<double> discount; // added in version 1
  template <class Archive> void serialize(Archive& ar, const unsigned int version) {
    ar& ORMEL_SERIALIZATION_NVP(customer) & ORMEL_SERIALIZATION_NVP(note) &
        ORMEL_SERIALIZATION_NVP(items);
    if (version >= 1)
      ar& ORMEL_SERIALIZATION_NVP(discount);
  }
};
ORMEL_CLASS_VERSION(order, 1)

// What a loaded order book holds, one line an order, on the wide standard output.
inline void print_book(const std::map<int, order>& book) {
  for (const auto& [id, o] : book) {
    std::wcout << id << L": [" << o.customer << L"] " << o.note.size() << L" bytes of note, "
               << o.items.size() << L" items";
    if (o.discount)
      std::wcout << L", discount " << *o.discount;
    std::wcout << L"\n";
  }
}

#endif
