// buffered_ostream: an output stream that gathers its text and passes it on to another stream in
// large pieces.
#ifndef ORMEL_TEST_UTILS_BUFFERED_OSTREAM_HPP
#define ORMEL_TEST_UTILS_BUFFERED_OSTREAM_HPP

#include <ostream>
#include <streambuf>

namespace ormel {
namespace unit_test {

// Text written to the stream reaches the target when the gathered piece is full, on pass_on()
// and at destruction, also when the stream is left by an exception; flushing the stream itself
// (std::endl, std::flush) passes nothing on, and passing on does not flush the target. So an
// unbuffered target such as the standard error stream takes a few large writes in place of one per
// output operation. The stream starts with the target's format state and hands its flags,
// precision, width and fill back to the target when it passes text on. A failure of the target is
// left in the target's state, as if the text had been written to it directly.
class buffered_ostream final : public std::ostream {
public:
  explicit buffered_ostream(std::ostream& target) : std::ostream(nullptr), buf_(target) {
    copyfmt(target);
    // The target's own tie is flushed when the target is written to.
    tie(nullptr);
    exceptions(goodbit);
    clear();
    rdbuf(&buf_);
  }
  // A failure of the target is in its state already: the destructor does not throw it again.
  ~buffered_ostream() override {
    try {
      pass_on();
    } catch (...) {
    }
  }

  buffered_ostream(const buffered_ostream&) = delete;
  buffered_ostream& operator=(const buffered_ostream&) = delete;

  // Writes what was gathered to the target.
  void pass_on() {
    std::ostream& target = buf_.target();
    target.flags(flags());
    target.precision(precision());
    target.width(width());
    target.fill(fill());
    buf_.write_out();
  }

private:
  class gathering_buf final : public std::streambuf {
  public:
    explicit gathering_buf(std::ostream& target) : target_(target) {
      setp(piece_, piece_ + sizeof piece_);
    }
    std::ostream& target() const { return target_; }

    void write_out() {
      if (pptr() != pbase())
        target_.write(pbase(), pptr() - pbase());
      setp(piece_, piece_ + sizeof piece_);
    }

  protected:
    int_type overflow(int_type c) override {
      write_out();
      if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
      return traits_type::not_eof(c);
    }
    // A flush of the gathering stream waits for pass_on().
    int sync() override { return 0; }

  private:
    std::ostream& target_;
    char piece_[16384];
  };

  gathering_buf buf_;
};

} // namespace unit_test
} // namespace ormel

#endif
