// Shared helpers of the conversion tests: direct calls of out/in, a scratch file, and a
// multibyte locale set for a scope.
#ifndef ORMEL_TESTS_CONVERSION_TEST_SUPPORT_HPP
#define ORMEL_TESTS_CONVERSION_TEST_SUPPORT_HPP

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>
#include <unistd.h>
#include <vector>

namespace conversion_test {

using codecvt_type = std::codecvt<wchar_t, char, std::mbstate_t>;

// The outcome of one out() or in() call: result, how much input was consumed, what was stored.
template <class To> struct conversion {
  std::codecvt_base::result result;
  std::ptrdiff_t from_consumed;
  std::basic_string<To> stored;
};

inline conversion<char> out(const codecvt_type& facet, const std::wstring& from, std::size_t room) {
  std::mbstate_t state{};
  std::vector<char> to(room + 1);
  const wchar_t* from_next = nullptr;
  char* to_next = nullptr;
  const auto r = facet.out(state, from.data(), from.data() + from.size(), from_next, to.data(),
                           to.data() + room, to_next);
  return {r, from_next - from.data(), std::string(to.data(), to_next)};
}

inline conversion<wchar_t> in(const codecvt_type& facet, const std::string& from,
                              std::size_t room) {
  std::mbstate_t state{};
  std::vector<wchar_t> to(room + 1);
  const char* from_next = nullptr;
  wchar_t* to_next = nullptr;
  const auto r = facet.in(state, from.data(), from.data() + from.size(), from_next, to.data(),
                          to.data() + room, to_next);
  return {r, from_next - from.data(), std::wstring(to.data(), to_next)};
}

// A file name in the temporary directory, removed when the object goes.
class scratch_file {
public:
  scratch_file() {
    char name[] = "/tmp/ormel-facet-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0)
      ::close(fd);
    path_ = name;
  }
  ~scratch_file() { std::remove(path_.c_str()); }
  scratch_file(const scratch_file&) = delete;
  scratch_file& operator=(const scratch_file&) = delete;

  const std::string& path() const { return path_; }
  std::string bytes() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

private:
  std::string path_;
};

// Writes text through a wide file stream imbued with facet (owned by the locale), reads the
// file back through another one, and returns what was read.
inline std::wstring round_trip(codecvt_type* facet, const scratch_file& file,
                               const std::wstring& text) {
  const std::locale locale(std::locale::classic(), facet);
  {
    std::wofstream os;
    os.imbue(locale);
    os.open(file.path(), std::ios::binary);
    os.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::wifstream is;
  is.imbue(locale);
  is.open(file.path(), std::ios::binary);
  return {std::istreambuf_iterator<wchar_t>(is), std::istreambuf_iterator<wchar_t>()};
}

// Sets the process's LC_CTYPE for the lifetime of the object.
class ctype_locale {
public:
  explicit ctype_locale(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
    active_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~ctype_locale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  ctype_locale(const ctype_locale&) = delete;
  ctype_locale& operator=(const ctype_locale&) = delete;
  bool active() const { return active_; }

private:
  std::string saved_;
  bool active_;
};

} // namespace conversion_test

#endif
