// Object graphs through the text and XML archives: every pointer kind, shared and cyclic
// graphs, polymorphic classes, versions of pointed-to objects, the standard types, the forms
// as written, and what hostile archives end in.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/binary_iarchive.hpp>
#include <ormel/archive/binary_oarchive.hpp>
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/array.hpp>
#include <ormel/serialization/bitset.hpp>
#include <ormel/serialization/chrono.hpp>
#include <ormel/serialization/complex.hpp>
#include <ormel/serialization/export.hpp>
#include <ormel/serialization/forward_list.hpp>
#include <ormel/serialization/map.hpp>
#include <ormel/serialization/optional.hpp>
#include <ormel/serialization/set.hpp>
#include <ormel/serialization/tuple.hpp>
#include <ormel/serialization/unordered_map.hpp>
#include <ormel/serialization/unordered_set.hpp>
#include <ormel/serialization/variant.hpp>

#include "object_graph_model.hpp"
#include "object_graph_plugins.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// Sends object graphs through five pairs of archives and checks that they come back with the same
// values and the same sharing. The round trips use through_file, which saves to a real file, ends
// the archive and loads with the matching one; refusals use save_code, which turns an exception
// into its code. The form tests compare the exact output that scene_form returns for one fixed
// scene. Saving a class through its base needs a registered key, which these export lines supply;
// triangle gets none here, and the refusal test depends on that.
ORMEL_CLASS_EXPORT(graph::circle)
ORMEL_CLASS_EXPORT_KEY(graph::square, "square")
ORMEL_CLASS_EXPORT(graph::stranger)

namespace oa = ormel::archive;
using oa::archive_exception;
using ormel::serialization::make_nvp;

namespace {

// Ties a saving archive to its loading partner and to streams of the same character type, so one
// type parameter is enough for a typed test. Ch must fit both archives, because the streams are
// handed straight to their constructors.
template <class O, class I, class Ch> struct form {
  using oarchive = O;
  using iarchive = I;
  using ofstream = std::basic_ofstream<Ch>;
  using ifstream = std::basic_ifstream<Ch>;
  using ostringstream = std::basic_ostringstream<Ch>;
};
using text_form = form<oa::text_woarchive, oa::text_wiarchive, wchar_t>;
using xml_form = form<oa::xml_woarchive, oa::xml_wiarchive, wchar_t>;
using narrow_text_form = form<oa::text_oarchive, oa::text_iarchive, char>;
using narrow_xml_form = form<oa::xml_oarchive, oa::xml_iarchive, char>;
using binary_form = form<oa::binary_oarchive, oa::binary_iarchive, char>;

// Saves through a real file and loads back from it.
template <class Form, class Save, class Load> void through_file(Save save, Load load) {
  // The process id keeps test processes that run at the same time from sharing a file. Within one
  // process the tests reuse the name one after another.
  const std::string path = testing::TempDir() + "object_graph_" + std::to_string(getpid());
  {
    // The archive is declared after the stream and so destroyed before it: what it writes at its
    // end still reaches the stream, which then closes before the load opens the file. POSIX text
    // mode changes no bytes, so binary_form can use the same open call.
    typename Form::ofstream os(path);
    typename Form::oarchive ar(os);
    save(ar);
  }
  {
    typename Form::ifstream is(path);
    typename Form::iarchive ar(is);
    load(ar);
  }
  std::remove(path.c_str());
}

template <class Form, class Save> int save_code(Save save) {
  typename Form::ostringstream os;
  try {
    // The archive is built inside the try block, so an archive exception from its constructor is
    // reported as a code too. Other exceptions pass through to the test.
    typename Form::oarchive ar(os, oa::omit_header);
    save(ar);
  } catch (const archive_exception& e) {
    return e.code;
  }
  // -1 means that the save went through without an archive exception.
  return -1;
}

// A document whose pieces share objects in every way the pointer kinds allow.
struct document {
  graph::node tree;
  std::shared_ptr<graph::holder> holder;
  std::shared_ptr<graph::leaf> alias; // to holder->inline_leaf
  std::vector<std::unique_ptr<graph::shape>> shapes;
  graph::shape* favourite = nullptr; // one of shapes
  graph::leaf* none = nullptr;
  std::unique_ptr<int> number;
  std::shared_ptr<std::string> text;
  std::shared_ptr<std::string> same_text;
  std::shared_ptr<graph::token> token;
  std::shared_ptr<graph::token> same_token; // untracked: loads as a copy
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    // The order matters. holder comes before alias because a leaf saved through a pointer and then
    // by value is a pointer_clash; shapes comes before favourite because an object reached by a
    // raw pointer and only then owned by a unique_ptr is one as well.
    ar& make_nvp("tree", tree) & make_nvp("holder", holder) & make_nvp("alias", alias) &
        make_nvp("shapes", shapes) & make_nvp("favourite", favourite) & make_nvp("none", none) &
        make_nvp("number", number) & make_nvp("text", text) & make_nvp("same_text", same_text) &
        make_nvp("token", token) & make_nvp("same_token", same_token);
  }
};

document sample_document() {
  document d;
  d.tree.name = "root";
  for (const char* name : {"a", "b"}) {
    d.tree.children.push_back(std::make_unique<graph::node>());
    d.tree.children.back()->name = name;
    d.tree.children.back()->parent = &d.tree;
  }
  // The grandchild makes the tree two levels deep, so one parent pointer leads to a node on the
  // heap instead of the root held by value.
  auto& grandchild = d.tree.children[1]->children.emplace_back(std::make_unique<graph::node>());
  grandchild->name = "b1";
  grandchild->parent = d.tree.children[1].get();
  d.holder = std::make_shared<graph::holder>();
  // One leaf for all three items: the first item brings the object itself into the archive, the
  // other two must become references to it.
  auto shared_leaf = std::make_shared<graph::leaf>();
  shared_leaf->value = 42;
  for (int i = 0; i < 3; ++i) {
    d.holder->items.push_back(std::make_shared<graph::item>());
    d.holder->items.back()->shared = shared_leaf;
    // owner is a weak pointer. A strong one would make holder and items own each other, the kind
    // of cycle that the refusal test expects to be rejected.
    d.holder->items.back()->owner = d.holder;
  }
  d.holder->inline_leaf.value = 7;
  // The aliasing constructor shares the holder's control block but points at its member, so alias
  // keeps the whole holder alive and never deletes the leaf by itself.
  d.alias = std::shared_ptr<graph::leaf>(d.holder, &d.holder->inline_leaf);
  auto c = std::make_unique<graph::circle>();
  c->id = 1;
  c->r = 2;
  auto s = std::make_unique<graph::square>();
  s->id = 2;
  s->side = 3;
  // Taken before the move below, after which s would be null. Moving a unique_ptr leaves the
  // object at its address, so favourite stays valid.
  d.favourite = s.get();
  d.shapes.push_back(std::move(c));
  d.shapes.push_back(std::move(s));
  // A null owner inside a container has to keep its place, hence the expected size of 3 after
  // loading.
  d.shapes.push_back(nullptr);
  d.number = std::make_unique<int>(-5);
  d.text = std::make_shared<std::string>("shared text");
  d.same_text = d.text;
  d.token = std::make_shared<graph::token>();
  d.token->n = 9;
  d.same_token = d.token;
  return d;
}

template <class Form> class object_graph : public testing::Test {};
using forms = testing::Types<text_form, xml_form, narrow_text_form, narrow_xml_form, binary_form>;
// Each TYPED_TEST body below is compiled and run once per form, with TypeParam as that form.
TYPED_TEST_SUITE(object_graph, forms);

TYPED_TEST(object_graph, loads_every_pointer_kind_with_the_shape_it_was_saved_with) {
  const document original = sample_document();
  document d;
  // The lambdas are generic because the archive type changes with the form. They capture by
  // reference so that d is filled in place; the parent pointers checked below must equal the
  // address of d.tree itself.
  through_file<TypeParam>([&](auto& ar) { ar << make_nvp("document", original); },
                          [&](auto& ar) { ar >> make_nvp("document", d); });
  // The tree: owned children, raw pointers back to the parents (the root was saved by value).
  EXPECT_EQ(d.tree.name, "root");
  // Sizes are asserted, not just expected, wherever indexing follows: a wrong size ends the test
  // before an element out of range is touched.
  ASSERT_EQ(d.tree.children.size(), 2u);
  EXPECT_EQ(d.tree.children[0]->name, "a");
  EXPECT_EQ(d.tree.children[0]->parent, &d.tree);
  EXPECT_EQ(d.tree.children[1]->parent, &d.tree);
  ASSERT_EQ(d.tree.children[1]->children.size(), 1u);
  EXPECT_EQ(d.tree.children[1]->children[0]->parent, d.tree.children[1].get());
  // Shared owners of one leaf, weak pointers back to their holder, an aliasing pointer.
  ASSERT_TRUE(d.holder);
  ASSERT_EQ(d.holder->items.size(), 3u);
  const auto& leaf = d.holder->items[0]->shared;
  EXPECT_EQ(leaf->value, 42);
  // 3 is the class version that the archive stores for leaf, as the documented forms below show.
  // It must reach the load function of an object created through a pointer too.
  EXPECT_EQ(leaf->loaded_version, 3u);
  for (const auto& item : d.holder->items) {
    EXPECT_EQ(item->shared, leaf);
    EXPECT_EQ(item->owner.lock(), d.holder);
  }
  EXPECT_EQ(d.alias.get(), &d.holder->inline_leaf);
  EXPECT_EQ(d.alias->value, 7);
  // Neither pointer ordering before the other means that both share one control block. Comparing
  // addresses could not show this, since alias points at a member.
  EXPECT_FALSE(d.alias.owner_before(d.holder) || d.holder.owner_before(d.alias));
  // Polymorphic objects through their base, and a raw pointer to one of them.
  ASSERT_EQ(d.shapes.size(), 3u);
  // The casts succeed only if the load built the derived class named by the key, not just
  // something with a shape's id.
  const auto* c = dynamic_cast<const graph::circle*>(d.shapes[0].get());
  const auto* s = dynamic_cast<const graph::square*>(d.shapes[1].get());
  ASSERT_NE(c, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(c->id, 1);
  EXPECT_EQ(c->r, 2);
  EXPECT_EQ(s->id, 2);
  EXPECT_EQ(s->side, 3);
  EXPECT_EQ(d.shapes[2], nullptr);
  // A raw pointer must lead to the object that the vector already owns, not to a second square
  // with equal values.
  EXPECT_EQ(d.favourite, s);
  EXPECT_EQ(d.none, nullptr);
  // Standard types through pointers; an untracked class gets a copy per pointer.
  ASSERT_TRUE(d.number);
  EXPECT_EQ(*d.number, -5);
  EXPECT_EQ(*d.text, "shared text");
  EXPECT_EQ(d.text, d.same_text);
  EXPECT_EQ(d.token->n, 9);
  EXPECT_EQ(d.same_token->n, 9);
  EXPECT_NE(d.token, d.same_token);
  // The archive's owners are gone with it: the holder lives through its own pointers only.
  std::weak_ptr<graph::holder> watch = d.holder;
  // holder and alias share ownership, so both must go before the count reaches zero. The items
  // point back weakly and watch does not own, so an object still alive here would have an owner
  // left over somewhere.
  d.holder.reset();
  d.alias.reset();
  EXPECT_TRUE(watch.expired());
}

// A cycle closed by a raw pointer in a shared graph.
struct ring {
  std::string name;
  ring* next = nullptr;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    // Saving next descends into the next ring before the current one is finished. When c leads
    // back to a, a must already be known as an object, or the descent would not end; loading
    // likewise needs the address of a before its members are complete.
    ar& make_nvp("name", name) & make_nvp("next", next);
  }
};

TYPED_TEST(object_graph, loads_a_cycle_of_raw_pointers_as_a_cycle) {
  ring a{"a"};
  ring b{"b"};
  ring c{"c"};
  a.next = &b;
  b.next = &c;
  c.next = &a;
  // Starting from a pointer, not from a by value, makes the load create all three rings on the
  // heap.
  ring* start = &a;
  ring* loaded = nullptr;
  through_file<TypeParam>([&](auto& ar) { ar << make_nvp("start", start); },
                          [&](auto& ar) { ar >> make_nvp("start", loaded); });
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "a");
  EXPECT_EQ(loaded->next->name, "b");
  EXPECT_EQ(loaded->next->next->name, "c");
  EXPECT_EQ(loaded->next->next->next, loaded);
  // Raw pointers own nothing, so the test frees the rings. It goes from the far end because each
  // expression reads the links of rings that must still exist.
  delete loaded->next->next;
  delete loaded->next;
  delete loaded;
}

TYPED_TEST(object_graph, loads_objects_across_two_shared_libraries) {
  // The test names only factory functions and the base class; the keys of the concrete shapes have
  // to come from the libraries' own registrations.
  std::vector<std::shared_ptr<graph::shape>> shapes = {plugins::make_hexagon(4),
                                                       plugins::make_pentagon(5)};
  // The repeated pointer checks that tracking also holds for classes from a library: element 2
  // must load as the same object as element 0.
  shapes.push_back(shapes[0]);
  std::vector<std::shared_ptr<graph::shape>> loaded;
  through_file<TypeParam>([&](auto& ar) { ar << make_nvp("shapes", shapes); },
                          [&](auto& ar) { ar >> make_nvp("shapes", loaded); });
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[0]->area(), 4 * 6);
  EXPECT_EQ(loaded[1]->area(), 5 * 5);
  EXPECT_EQ(plugins::name_of(*loaded[0]), "hexagon");
  EXPECT_EQ(plugins::name_of(*loaded[1]), "pentagon");
  EXPECT_EQ(loaded[2], loaded[0]);
}

// Every standard type the serialization headers add, and an optional of each.
struct standard_types {
  std::variant<int, std::string, std::monostate> v1 = std::string("alt");
  std::variant<int, std::string, std::monostate> v2 = std::monostate();
  std::tuple<int, std::string, double> t{1, "two", 3.5};
  std::tuple<> empty_tuple;
  std::array<int, 3> a{{4, 5, 6}};
  // 0x2A5 is 10 1010 0101 in binary: it uses all ten bits, with the highest and the lowest set.
  std::bitset<10> bits{0x2A5};
  std::complex<double> z{1.5, -2.25};
  // The empty word in the middle has no characters to read back, yet it must remain an element
  // between its neighbours.
  std::forward_list<std::string> words{"x", "", "z"};
  std::chrono::milliseconds ms{-1234};
  std::chrono::system_clock::time_point when{std::chrono::seconds(1700000000)};
  // Key 1 occurs twice, so a load that dropped duplicate keys would lose an entry.
  std::unordered_multimap<int, std::string> umm{{1, "a"}, {1, "b"}, {2, "c"}};
  std::unordered_multiset<int> ums{3, 3, 4};
  std::multimap<int, int> mm{{1, 1}, {1, 2}};
  std::multiset<int> ms2{5, 5};
  std::optional<std::variant<int, std::string, std::monostate>> ov =
      std::variant<int, std::string, std::monostate>(8);
  std::optional<std::tuple<int, std::string, double>> ot = std::tuple<int, std::string, double>{};
  // An empty optional, as is oums; the test fills both targets beforehand, so the load has to
  // clear them.
  std::optional<std::bitset<10>> ob;
  std::optional<std::complex<double>> oz = std::complex<double>(0, 1);
  std::optional<std::forward_list<std::string>> ofl = std::forward_list<std::string>{"q"};
  std::optional<std::chrono::milliseconds> oms = std::chrono::milliseconds(3);
  std::optional<std::unordered_multiset<int>> oums;
  std::optional<std::shared_ptr<int>> osp = std::make_shared<int>(11);
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("v1", v1) & make_nvp("v2", v2) & make_nvp("t", t) &
        make_nvp("empty_tuple", empty_tuple) & make_nvp("a", a) & make_nvp("bits", bits) &
        make_nvp("z", z) & make_nvp("words", words) & make_nvp("ms", ms) & make_nvp("when", when) &
        make_nvp("umm", umm) & make_nvp("ums", ums) & make_nvp("mm", mm) & make_nvp("ms2", ms2) &
        make_nvp("ov", ov) & make_nvp("ot", ot) & make_nvp("ob", ob) & make_nvp("oz", oz) &
        make_nvp("ofl", ofl) & make_nvp("oms", oms) & make_nvp("oums", oums) & make_nvp("osp", osp);
  }
};

TYPED_TEST(object_graph, round_trips_the_standard_types) {
  const standard_types original;
  standard_types d;
  // d is born with the same values as original. Fields are changed before the load, since a
  // comparison would otherwise pass even if nothing had been read.
  d.v1 = 0;
  d.v2 = 1;
  d.t = {};
  d.a = {};
  d.bits.reset();
  d.z = 0;
  d.words.clear();
  d.ms = {};
  d.when = {};
  d.umm.clear();
  d.ums.clear();
  d.mm.clear();
  d.ms2.clear();
  d.ov.reset();
  d.ob = std::bitset<10>(1);
  d.oz.reset();
  d.ofl.reset();
  d.oms.reset();
  d.oums = std::unordered_multiset<int>{1};
  d.osp.reset();
  through_file<TypeParam>([&](auto& ar) { ar << make_nvp("types", original); },
                          [&](auto& ar) { ar >> make_nvp("types", d); });
  EXPECT_EQ(d.v1, original.v1);
  // Index 2 is std::monostate, which has no value of its own. The target was set to index 0, an
  // int, so the load must switch the alternative.
  EXPECT_EQ(d.v2.index(), 2u);
  EXPECT_EQ(d.t, original.t);
  EXPECT_EQ(d.a, original.a);
  EXPECT_EQ(d.bits, original.bits);
  EXPECT_EQ(d.z, original.z);
  EXPECT_EQ(d.words, original.words);
  EXPECT_EQ(d.ms, original.ms);
  EXPECT_EQ(d.when, original.when);
  EXPECT_EQ(d.umm, original.umm);
  EXPECT_EQ(d.ums, original.ums);
  EXPECT_EQ(d.mm, original.mm);
  EXPECT_EQ(d.ms2, original.ms2);
  EXPECT_EQ(d.ov, original.ov);
  EXPECT_EQ(d.ot, original.ot);
  EXPECT_FALSE(d.ob.has_value());
  EXPECT_EQ(d.oz, original.oz);
  EXPECT_EQ(d.ofl, original.ofl);
  EXPECT_EQ(d.oms, original.oms);
  EXPECT_FALSE(d.oums.has_value());
  // Both levels are checked first, the optional and the pointer in it, because the next line
  // dereferences both. The pointee is compared since a loaded pointer has a different address from
  // the original.
  ASSERT_TRUE(d.osp.has_value() && *d.osp);
  EXPECT_EQ(**d.osp, 11);
}

TYPED_TEST(object_graph, refuses_graphs_that_cannot_load_with_their_shape) {
  // A class saved through its base that is not exported.
  std::unique_ptr<graph::shape> unexported = std::make_unique<graph::triangle>();
  // The static type is shape but the object is a triangle, for which this program has no key to
  // write.
  EXPECT_EQ(save_code<TypeParam>([&](auto& ar) { ar << make_nvp("s", unexported); }),
            archive_exception::class_not_registered);
  // An object reached by a raw pointer, then owned by a unique_ptr.
  graph::node owned;
  owned.children.push_back(std::make_unique<graph::node>());
  graph::node* first = owned.children[0].get();
  // The raw pointer comes first, so the node would already be recorded as an object without an
  // owner when the tree's unique_ptr claims it.
  EXPECT_EQ(save_code<TypeParam>(
                [&](auto& ar) { ar << make_nvp("first", first) << make_nvp("owned", owned); }),
            archive_exception::pointer_clash);
  // An object saved through a pointer and then by value.
  graph::leaf leaf;
  graph::leaf* to_leaf = &leaf;
  // Loading to_leaf would create a leaf on the heap, while the value that follows belongs in a
  // different place; one object cannot be at both.
  EXPECT_EQ(save_code<TypeParam>(
                [&](auto& ar) { ar << make_nvp("p", to_leaf) << make_nvp("leaf", leaf); }),
            archive_exception::pointer_clash);
  // A cycle of shared owners, which would never be freed.
  auto loop = std::make_shared<graph::loop>();
  loop->next = loop;
  EXPECT_EQ(save_code<TypeParam>([&](auto& ar) { ar << make_nvp("loop", loop); }),
            archive_exception::pointer_clash);
  // The object owns itself through next. Breaking the cycle lets it be freed when loop goes out of
  // scope.
  loop->next.reset();
}

// The example of the documentation, byte for byte.
struct scene {
  std::shared_ptr<graph::leaf> a, b;
  std::unique_ptr<graph::shape> s;
  graph::leaf* none = nullptr;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    // This order fixes the class and object numbers in the expected forms below; moving a member
    // changes all three.
    ar& make_nvp("a", a) & make_nvp("b", b) & make_nvp("s", s) & make_nvp("none", none);
  }
};

template <class Archive> std::basic_string<typename Archive::elem_type> scene_form() {
  scene sc;
  sc.a = std::make_shared<graph::leaf>();
  sc.a->value = 5;
  sc.b = sc.a;
  auto c = std::make_unique<graph::circle>();
  c->id = 1;
  c->r = 0.5;
  sc.s = std::move(c);
  std::basic_ostringstream<typename Archive::elem_type> os;
  {
    // The inner scope ends the archive before the text is taken, so closing output such as the XML
    // end tag is included.
    Archive ar(os);
    ar << make_nvp("scene", sc);
  }
  return os.str();
}

// The narrow archives write the wide forms as UTF-8 bytes; the scene's forms are ASCII, so
// their UTF-8 bytes are the wide characters one by one.
TEST(object_graph_forms, narrow_forms_equal_the_wide_forms) {
  const auto as_utf8 = [](const std::wstring& w) {
    // The check makes the narrowing below exact: below 0x80 a character and its UTF-8 byte are the
    // same number. The unsigned cast turns a negative wchar_t into a large value, which fails too.
    for (const wchar_t c : w)
      EXPECT_LT(static_cast<unsigned long>(c), 0x80u);
    return std::string(w.begin(), w.end());
  };
  EXPECT_EQ(scene_form<oa::text_oarchive>(), as_utf8(scene_form<oa::text_woarchive>()));
  EXPECT_EQ(scene_form<oa::xml_oarchive>(), as_utf8(scene_form<oa::xml_woarchive>()));
}

TEST(object_graph_forms, writes_the_documented_binary_form) {
  const auto bytes = [](std::initializer_list<unsigned char> list) {
    return std::string(list.begin(), list.end());
  };
  // Integers are little-endian, and these helpers set only the low byte, so they serve values up
  // to 255. Strings are a 64-bit length and then their characters, such as 13 and "graph::circle".
  const auto u32 = [&](unsigned char low) { return bytes({low, 0, 0, 0}); };
  const auto u64 = [&](unsigned char low) { return bytes({low, 0, 0, 0, 0, 0, 0, 0}); };
  // A class held by value writes its tracking and version but no class number, although it uses
  // one up: scene takes 0, so a starts at 1, and shape takes 3 after circle's 2. The double 0.5 is
  // 0x3FE0000000000000, low byte first, and -1 is four bytes of 0xFF.
  const std::string expected =
      u64(13) + "ormel_archive" + u32(1) +                       // the header
      bytes({0}) + u32(0) +                                      // scene: tracking 0, version 0
      u32(1) + bytes({1}) + u32(3) + u32(0) + u32(5) +           // a: class 1, tracked, v3, #0, 5
      u32(1) + u32(0) +                                          // b: class 1, object 0
      u32(2) + u64(13) + "graph::circle" + bytes({1}) + u32(0) + // s: class 2, key, tracked, v0
      u32(1) +                                                   // object 1
      bytes({1}) + u32(0) + u32(2) +                             // shape: tracked, v0, object 2
      u32(1) + bytes({0, 0, 0, 0, 0, 0, 0xE0, 0x3F}) +           // id 1, r 0.5
      bytes({0xFF, 0xFF, 0xFF, 0xFF});                           // none: class -1
  EXPECT_EQ(scene_form<oa::binary_oarchive>(), expected);
}

TEST(object_graph_forms, writes_the_documented_text_form) {
  // The same sequence as the binary form, with a line break before each object number. After the
  // header, "0 0" is scene, "1 1 3", "0 5" is a, and "1", "0" is b as a reference to object 0.
  EXPECT_EQ(scene_form<oa::text_woarchive>(), L"13 ormel_archive 1 0 0 1 1 3\n"
                                              L"0 5 1\n"
                                              L"0 2 13 graph::circle 1 0\n"
                                              L"1 1 0\n"
                                              L"2 1 0.5 -1\n");
}

TEST(object_graph_forms, writes_the_documented_xml_form_which_xmllint_accepts) {
  // Unlike the other two forms, this one shows the class numbers of scene and shape, 0 and 3.
  const std::wstring form = scene_form<oa::xml_woarchive>();
  EXPECT_EQ(form,
            L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
            L"<!DOCTYPE ormel_serialization>\n"
            L"<ormel_serialization signature=\"ormel_archive\" version=\"1\">\n"
            L"<scene class_id=\"0\" tracking_level=\"0\" version=\"0\">\n"
            L"\t<a class_id=\"1\" tracking_level=\"1\" version=\"3\" object_id=\"_0\">\n"
            L"\t\t<value>5</value>\n"
            L"\t</a>\n"
            L"\t<b class_id_reference=\"1\" object_id_reference=\"_0\"></b>\n"
            L"\t<s class_id=\"2\" class_name=\"graph::circle\" tracking_level=\"1\" version=\"0\" "
            L"object_id=\"_1\">\n"
            L"\t\t<shape class_id=\"3\" tracking_level=\"1\" version=\"0\" object_id=\"_2\">\n"
            L"\t\t\t<id>1</id>\n"
            L"\t\t</shape>\n"
            L"\t\t<r>0.5</r>\n"
            L"\t</s>\n"
            L"\t<none class_id=\"-1\"></none>\n"
            L"</scene>\n"
            L"</ormel_serialization>\n"
            L"\n");
  // The comparison above has already run, so a machine without xmllint skips only the check by an
  // outside parser.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  const std::string path = testing::TempDir() + "object_graph_form.xml";
  {
    std::wofstream os(path);
    oa::xml_woarchive ar(os);
    scene sc;
    sc.a = std::make_shared<graph::leaf>();
    sc.b = sc.a;
    // A square here covers the key "square", which differs from the class name; the fixed form has
    // only a circle.
    sc.s = std::make_unique<graph::square>();
    ar << make_nvp("scene", sc);
  }
  EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
  // The temporary stream is destroyed at the end of the statement, so the file is replaced,
  // flushed and closed before xmllint reads it.
  std::ofstream(path) << std::string(form.begin(), form.end()); // the form is ASCII
  EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
  std::remove(path.c_str());
}

} // namespace
