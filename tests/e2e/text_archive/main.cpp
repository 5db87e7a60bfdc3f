// A program that saves a small order book to its standard output as a text archive in UTF-8
// ("save"), or loads one from its standard input and prints what it holds ("load"). Built with
// ORMEL_E2E_NARROW it uses the narrow archives on the byte streams, else the wide archives on
// the wide streams: both read and write the same bytes.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/serialization/map.hpp>

#include "../archive_order.hpp"

#include <iostream>
#include <locale>
#include <string>

namespace {
#ifdef ORMEL_E2E_NARROW
using oarchive = ormel::archive::text_oarchive;
using iarchive = ormel::archive::text_iarchive;
std::ostream& archive_out = std::cout;
std::istream& archive_in = std::cin;
const unsigned int flags = 0;
#else
using oarchive = ormel::archive::text_woarchive;
using iarchive = ormel::archive::text_wiarchive;
std::wostream& archive_out = std::wcout;
std::wistream& archive_in = std::wcin;
// keep_locale: the archive leaves the UTF-8 conversion of the standard streams in place.
const unsigned int flags = ormel::archive::keep_locale;
#endif
} // namespace

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);
  const std::locale utf8(std::locale::classic(), new ormel::archive::detail::utf8_codecvt_facet);
  std::wcout.imbue(utf8);
  std::wcin.imbue(utf8);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "save") {
    std::map<int, order> book;
    book[7] = {L"Ren\u00e9e \U0001F600", "two words\nand a line", {1, 2, 3}, 0.25};
    book[9] = {L"", "", {}, std::nullopt};
    oarchive ar(archive_out, flags);
    ar << ormel::serialization::make_nvp("book", book);
    return 0;
  }
  if (mode != "load") {
    std::wcerr << L"usage: text_archive save|load\n";
    return 2;
  }
  std::map<int, order> book;
  try {
    iarchive ar(archive_in, flags);
    ar >> ormel::serialization::make_nvp("book", book);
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
