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
      : m_stream(stream), m_flags(stream.flags()), m_precision(stream.precision()),
        m_width(stream.width()) {}
  ~stream_state_saver() { restore(); }

  stream_state_saver(stream_state_saver const&) = delete;
  stream_state_saver& operator=(stream_state_saver const&) = delete;

  void restore() const noexcept {
    m_stream.flags(m_flags);
    m_stream.precision(m_precision);
    m_stream.width(m_width);
  }

private:
  std::ios_base& m_stream;
  std::ios_base::fmtflags const m_flags;
  std::streamsize const m_precision;
  std::streamsize const m_width;
};

} // namespace unit_test
} // namespace ormel

#endif
