// The order of the end-to-end archive scenarios, saved by the text and the XML archive alike.
#ifndef ORMEL_TESTS_E2E_ARCHIVE_ORDER_HPP
#define ORMEL_TESTS_E2E_ARCHIVE_ORDER_HPP

#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/optional.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/vector.hpp>
#include <ormel/serialization/version.hpp>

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

#endif
