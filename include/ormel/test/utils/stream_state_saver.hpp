// stream_state_saver: the format flags, precision and width of a stream, put back on demand.
#ifndef ORMEL_TEST_UTILS_STREAM_STATE_SAVER_HPP
#define ORMEL_TEST_UTILS_STREAM_STATE_SAVER_HPP

#include <ios>

namespace ormel {
namespace unit_test {

// The saved state as a plain value, for a holder that is constant-initialized.
struct stream_format {
  static stream_format of(const std::ios_base& stream) noexcept {
    return {stream.flags(), stream.precision(), stream.width()};
  }
  void put_back(std::ios_base& stream) const noexcept {
    stream.flags(flags);
    stream.precision(precision);
    stream.width(width);
  }

  std::ios_base::fmtflags flags{};
  std::streamsize precision = 0;
  std::streamsize width = 0;
};

// Takes the state of the stream at construction; restore() and the destructor put it back.
// The stream must outlive the saver.
class stream_state_saver {
public:
  explicit stream_state_saver(std::ios_base& stream) noexcept
      : stream_(stream), format_(stream_format::of(stream)) {}
  ~stream_state_saver() { restore(); }

  stream_state_saver(const stream_state_saver&) = delete;
  stream_state_saver& operator=(const stream_state_saver&) = delete;

  void restore() const noexcept { format_.put_back(stream_); }

private:
  std::ios_base& stream_;
  const stream_format format_;
};

} // namespace unit_test
} // namespace ormel

#endif
