// Hostile object graphs: ids that point nowhere or forward, references to objects of another
// class or held another way, unknown and huge class keys, cycles in trees. Each ends in an
// archive exception with nothing leaked (the sanitized build checks) and nothing half-built.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/export.hpp>
#include <ormel/serialization/utility.hpp>

#include "object_graph_model.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

ORMEL_CLASS_EXPORT(graph::circle)
ORMEL_CLASS_EXPORT(graph::stranger)

namespace oa = ormel::archive;
using oa::archive_exception;
using ormel::serialization::make_nvp;

namespace {

template <class Archive, class T> int load_code(const std::wstring& text, T& target) {
  std::wistringstream is(text);
  try {
    Archive ar(is, oa::omit_header);
    ar >> make_nvp("p", target);
  } catch (const archive_exception& e) {
    return e.code;
  }
  return -1;
}

struct hostile_case {
  const char* what;
  std::wstring text;
  int code;
  std::function<int(const std::wstring&)> load;
};

template <class T> std::function<int(const std::wstring&)> into() {
  return [](const std::wstring& text) {
    T target{};
    return load_code<oa::text_wiarchive>(text, target);
  };
}

using leaf_ptr = std::shared_ptr<graph::leaf>;
using shape_ptr = std::unique_ptr<graph::shape>;

TEST(object_graph_robustness, ends_hostile_text_archives_in_archive_exceptions) {
  const std::wstring huge_key = L"0 10000000 " + std::wstring(10000000, L'k') + L" 1 0\n0 1";
  const hostile_case cases[] = {
      {"class id forward", L"5 1 3\n0 7", archive_exception::class_not_registered,
       into<leaf_ptr>()},
      {"class id negative", L"-2 1 3\n0 7", archive_exception::class_not_registered,
       into<leaf_ptr>()},
      {"object id forward", L"0 1 3\n4 7", archive_exception::pointer_clash, into<leaf_ptr>()},
      {"newer class version", L"0 1 9\n0 7", archive_exception::class_version_error,
       into<leaf_ptr>()},
      {"unknown key", L"0 7 unknown 1 0\n0 1 0\n1 2 3", archive_exception::class_not_registered,
       into<shape_ptr>()},
      {"key of a class not derived from the base", L"0 15 graph::stranger 1 0\n0 3",
       archive_exception::unknown_derived, into<shape_ptr>()},
      {"the abstract base itself", L"0 0  1 0\n0 1", archive_exception::unknown_derived,
       into<shape_ptr>()},
      {"class key of 10 MB", huge_key, archive_exception::class_name_overflow, into<shape_ptr>()},
      {"reference to an object of another class", L"0 1 3\n0 7 1 1 0\n0",
       archive_exception::unknown_derived,
       into<std::pair<leaf_ptr, std::shared_ptr<graph::item>>>()},
      {"unique_ptr to an object owned elsewhere", L"0 1 3\n0 7 0\n0",
       archive_exception::pointer_clash, into<std::pair<leaf_ptr, std::unique_ptr<graph::leaf>>>()},
      {"raw object made, then a bad id", L"0 1 3\n0 7 -5", archive_exception::class_not_registered,
       into<std::pair<graph::leaf*, leaf_ptr>>()},
      {"cycle in a tree", L"1 0\n0 0  -1 1 0\n0", archive_exception::pointer_clash,
       into<graph::node>()},
      {"cycle of shared owners", L"0 1 0\n0 0\n0", archive_exception::pointer_clash,
       into<std::shared_ptr<graph::loop>>()},
      {"truncated pointed-to object", L"0 1 0\n0 1 1 1 0\n1", archive_exception::stream_failed,
       into<std::shared_ptr<graph::holder>>()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.load(c.text), c.code) << c.what;
}

TEST(object_graph_robustness, leaves_nothing_half_built_in_the_target) {
  // The second child fails: the first stays whole, the failed one is not in the tree.
  graph::node root;
  EXPECT_EQ(load_code<oa::text_wiarchive>(L"1 0\n0 4 root -1 2 0\n1 1 a 0\n0 0 0\n2 1 b", root),
            archive_exception::stream_failed);
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0]->name, "a");
  EXPECT_EQ(root.children[0]->parent, &root);
  std::unique_ptr<graph::shape> s;
  EXPECT_EQ(load_code<oa::text_wiarchive>(L"0 13 graph::circle 1 0\n0 1 0\n1 5", s),
            archive_exception::stream_failed);
  EXPECT_EQ(s, nullptr);
}

TEST(object_graph_robustness, ends_hostile_xml_archives_in_archive_exceptions) {
  std::unique_ptr<graph::shape> s;
  EXPECT_EQ(load_code<oa::xml_wiarchive>(
                L"<p class_id=\"0\" class_name=\"graph::stranger\" tracking_level=\"1\" "
                L"version=\"0\" object_id=\"_0\"><x>1</x></p>",
                s),
            archive_exception::unknown_derived);
  // The reference attribute missing: the id of the tag before it is no reference.
  std::pair<leaf_ptr, std::unique_ptr<graph::leaf>> two;
  EXPECT_EQ(load_code<oa::xml_wiarchive>(
                L"<p><first class_id=\"0\" tracking_level=\"1\" version=\"3\" object_id=\"_0\">"
                L"<value>1</value></first><second class_id_reference=\"0\"></second></p>",
                two),
            archive_exception::pointer_clash);
}

} // namespace

namespace {

// A failed load names the item and the place in the input, in every archive form.
TEST(object_graph_robustness, says_where_a_load_failed) {
  std::pair<leaf_ptr, std::unique_ptr<graph::leaf>> two;
  std::wistringstream text(L"0 1 3\n0 7 0\n0");
  try {
    oa::text_wiarchive ar(text, oa::omit_header);
    ar >> make_nvp("pair", two);
    FAIL() << "loaded";
  } catch (const archive_exception& e) {
    EXPECT_STREQ(e.item(), "pair.second");
    EXPECT_STREQ(e.what(), "pointer conflict (item pair.second, line 3, column 2)");
  }
  // The first member of a pair is named first: an end tag of another name fails there.
  std::wistringstream xml(L"<a><b>1</b><c>x</c></a>");
  try {
    oa::xml_wiarchive ar(xml, oa::omit_header);
    std::pair<int, int> p;
    ar >> make_nvp("a", p);
    FAIL() << "loaded";
  } catch (const archive_exception& e) {
    EXPECT_STREQ(e.what(), "stream error (item a.first, line 1, column 12)");
  }
}

} // namespace
