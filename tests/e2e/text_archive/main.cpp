// A program that saves a small order book to its standard output as a wide text archive in
// UTF-8 ("save"), or loads one from its standard input and prints what it holds ("load").
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/serialization/map.hpp>

#include "../archive_order.hpp"

#include <iostream>
#include <locale>
#include <string>

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);
  const std::locale utf8(std::locale::classic(), new ormel::archive::detail::utf8_codecvt_facet);
  std::wcout.imbue(utf8);
  std::wcin.imbue(utf8);
  // keep_locale: the archive leaves the UTF-8 conversion of the standard streams in place.
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "save") {
    std::map<int, order> book;
    book[7] = {L"Ren\u00e9e \U0001F600", "two words\nand a line", {1, 2, 3}, 0.25};
    book[9] = {L"", "", {}, std::nullopt};
    ormel::archive::text_woarchive ar(std::wcout, ormel::archive::keep_locale);
    ar << ormel::serialization::make_nvp("book", book);
    return 0;
  }
  if (mode != "load") {
    std::wcerr << L"usage: text_archive save|load\n";
    return 2;
  }
  std::map<int, order> book;
  try {
    ormel::archive::text_wiarchive ar(std::wcin, ormel::archive::keep_locale);
    ar >> ormel::serialization::make_nvp("book", book);
  } catch (const ormel::archive::archive_exception& e) {
    std::wcout << L"cannot load: " << e.what() << L" (code " << e.code << L")\n";
    return 1;
  }
  print_book(book);
  return 0;
}
