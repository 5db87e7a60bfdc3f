// A program that saves a small order book to its standard output as an XML archive in UTF-8
// ("save"), or loads one from its standard input and prints what it holds ("load", or
// "load-unchecked" to skip the end-tag check). Built with ORMEL_E2E_NARROW it uses the narrow
// archives on the byte streams, else the wide archives on the wide streams: both read and write
// the same bytes.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/xml_archive_exception.hpp>
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/map.hpp>

#include "../archive_order.hpp"

#include <iostream>
#include <locale>
#include <string>

namespace {
#ifdef ORMEL_E2E_NARROW
using oarchive = ormel::archive::xml_oarchive;
using iarchive = ormel::archive::xml_iarchive;
std::ostream& archive_out = std::cout;
std::istream& archive_in = std::cin;
#else
using oarchive = ormel::archive::xml_woarchive;
using iarchive = ormel::archive::xml_wiarchive;
std::wostream& archive_out = std::wcout;
std::wistream& archive_in = std::wcin;
#endif
} // namespace

int main(int argc, char* argv[]) {
  // The archives install their own UTF-8 conversion on the standard streams; without the C
  // library's synchronisation the streams' buffers honour it.
  std::ios::sync_with_stdio(false);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "save") {
    std::map<int, order> book;
    book[7] = {L"Ren\u00e9e <\U0001F600>", "two words\nand a line & more", {1, 2, 3}, 0.25};
    book[9] = {L"", "", {}, std::nullopt};
    oarchive ar(archive_out);
    ar << ormel::serialization::make_nvp("book", book);
    return 0;
  }
  if (mode != "load" && mode != "load-unchecked") {
    std::wcerr << L"usage: xml_archive save|load|load-unchecked\n";
    return 2;
  }
  std::wcout.imbue(
      std::locale(std::locale::classic(), new ormel::archive::detail::utf8_codecvt_facet));
  std::map<int, order> book;
  try {
    iarchive ar(archive_in, mode == "load" ? 0u : unsigned{ormel::archive::skip_tag_check});
    ar >> ormel::serialization::make_nvp("book", book);
  } catch (const ormel::archive::xml_archive_exception& e) {
    std::wcout << L"cannot load: " << e.what() << L" (XML code " << e.code << L")\n";
    return 1;
  } catch (const ormel::archive::archive_exception& e) {
    std::wcout << L"cannot load: " << e.what() << L" (code " << e.code << L")\n";
    return 1;
  } catch (const ormel::archive::iterators::dataflow_exception& e) {
    std::wcout << L"cannot load: " << e.what() << L"\n";
    return 1;
  }
  print_book(book);
  return 0;
}
