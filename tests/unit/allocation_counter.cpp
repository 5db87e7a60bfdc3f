// allocation_counter: the replaced global operator new and delete that watch block sizes.
#include "allocation_counter.hpp"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
std::size_t largest = 0;
} // namespace

namespace allocation_counter {
void start() {
  largest = 0;
  counting = true;
}
std::size_t stop() {
  counting = false;
  return largest;
}
} // namespace allocation_counter

void* operator new(std::size_t size) {
  if (counting && size > largest)
    largest = size;
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
