// stream_state_saver: the format flags, precision and width of a stream, put back on demand.
#ifndef ORMEL_TEST_UTILS_STREAM_STATE_SAVER_HPP
#define ORMEL_TEST_UTILS_STREAM_STATE_SAVER_HPP

#include <ios>

namespace ormel {
namespace unit_test {

// Takes the state of the stream at construction; restore() and the destructor put it back.
// The stream must outlive the saver.
class stream_state_saver {
public:
  explicit stream_state_saver(std::ios_base& stream) noexcept
      : stream_(stream), flags_(stream.flags()), precision_(stream.precision()),
        width_(stream.width()) {}
  ~stream_state_saver() { restore(); }

  stream_state_saver(const stream_state_saver&) = delete;
  stream_state_saver& operator=(const stream_state_saver&) = delete;

  void restore() const noexcept {
    stream_.flags(flags_);
    stream_.precision(precision_);
    stream_.width(width_);
  }

private:
  std::ios_base& stream_;
  const std::ios_base::fmtflags flags_;
  const std::streamsize precision_;
  const std::streamsize width_;
};

} // namespace unit_test
} // namespace ormel

#endif
