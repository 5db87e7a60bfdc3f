// callback0 and callback1: copyable type-erased callables sharing one implementation object.
#ifndef ORMEL_TEST_UTILS_CALLBACK_HPP
#define ORMEL_TEST_UTILS_CALLBACK_HPP

#include <memory>
#include <type_traits>
#include <utility>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// The result type of a callback that returns nothing.
struct unused {};

// Calling a callback goes through a virtual invoke() on a heap object that holds the callable, so
// the callback's own type depends on the result and argument types but not on the callable. A
// specialization of each holder serves callables whose result is dropped. Copies of a callback
// point to the same object, so state kept inside the callable is shared among them.
template <typename R> struct callback0_impl {
  virtual ~callback0_impl() = default;
  virtual R invoke() = 0;
};

template <typename R, typename F> struct callback0_impl_t final : callback0_impl<R> {
  explicit callback0_impl_t(F f) : f_(std::move(f)) {}
  R invoke() override { return f_(); }
  F f_;
};

// f_() is a statement of its own here because a void result could not be returned as unused; a
// result of another type is discarded.
template <typename F> struct callback0_impl_t<unused, F> final : callback0_impl<unused> {
  explicit callback0_impl_t(F f) : f_(std::move(f)) {}
  unused invoke() override {
    f_();
    return unused();
  }
  F f_;
};

template <typename T1, typename R> struct callback1_impl {
  virtual ~callback1_impl() = default;
  virtual R invoke(T1 t1) = 0;
};

template <typename T1, typename R, typename F>
struct callback1_impl_t final : callback1_impl<T1, R> {
  explicit callback1_impl_t(F f) : f_(std::move(f)) {}
  // t1 reaches f_ as an lvalue, so a callable that takes its parameter by value works on a copy.
  R invoke(T1 t1) override { return f_(t1); }
  F f_;
};

template <typename T1, typename F>
struct callback1_impl_t<T1, unused, F> final : callback1_impl<T1, unused> {
  explicit callback1_impl_t(F f) : f_(std::move(f)) {}
  unused invoke(T1 t1) override {
    f_(t1);
    return unused();
  }
  F f_;
};

// Takes the converting constructor out when the argument has the same callback type, leaving it to
// the copy and move constructors. A callback with another R is still wrapped like an ordinary
// callable.
template <typename Self, typename F>
using if_not_self = std::enable_if_t<!std::is_same<std::decay_t<F>, Self>::value>;

// The plain function that a callback0 with result R holds as it is.
template <typename R> struct plain_function0 { using type = R (*)(); };
template <> struct plain_function0<unused> { using type = void (*)(); };

} // namespace ut_detail

// Calling a default-constructed callback is a caller error.
template <typename R = ut_detail::unused> class callback0 {
public:
  using plain_function = typename ut_detail::plain_function0<R>::type;

  callback0() = default;
  // A plain function is held as it is, without an allocation: every registered test body is one.
  callback0(plain_function f) noexcept // NOLINT: implicit so that functions convert
      : function_(f), impl_() {}
  template <typename F, typename = ut_detail::if_not_self<callback0, F>>
  callback0(F f) // NOLINT: implicit so that functions and lambdas convert
      : impl_(std::make_shared<ut_detail::callback0_impl_t<R, std::decay_t<F>>>(std::move(f))) {}

  R operator()() const {
    if (!function_)
      return impl_->invoke();
    if constexpr (std::is_same<R, ut_detail::unused>::value) {
      function_();
      return R();
    } else {
      return function_();
    }
  }
  explicit operator bool() const noexcept { return function_ || impl_; }

private:
  plain_function function_ = nullptr;
  std::shared_ptr<ut_detail::callback0_impl<R>> impl_;
};

template <typename T1, typename R = ut_detail::unused> class callback1 {
public:
  callback1() = default;
  template <typename F, typename = ut_detail::if_not_self<callback1, F>>
  callback1(F f) // NOLINT: implicit so that functions and lambdas convert
      : impl_(std::make_shared<ut_detail::callback1_impl_t<T1, R, std::decay_t<F>>>(std::move(f))) {
  }

  R operator()(T1 t1) const { return impl_->invoke(t1); }
  explicit operator bool() const noexcept { return static_cast<bool>(impl_); }

private:
  std::shared_ptr<ut_detail::callback1_impl<T1, R>> impl_;
};

} // namespace unit_test
} // namespace ormel

#endif
