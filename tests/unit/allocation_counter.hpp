// allocation_counter: the largest single allocation a stretch of a test makes, seen through the
// program's replaced global operator new (allocation_counter.cpp).
#ifndef ORMEL_TESTS_ALLOCATION_COUNTER_HPP
#define ORMEL_TESTS_ALLOCATION_COUNTER_HPP

#include <cstddef>

namespace allocation_counter {

// Starts watching; stop() returns the largest block asked for since.
void start();
std::size_t stop();

} // namespace allocation_counter

#endif
