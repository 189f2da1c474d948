#include "tools/drive/Allocations.h"

#include <gmp.h>

#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t allocations = 0;

} // namespace

std::uint64_t drive::allocationCount() {
    return allocations;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// Replacing `new` would blind the sanitizers, so they tell us instead.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocations;
}

#else

namespace {

void* allocate(std::size_t size) {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* reallocate(void* memory, std::size_t, std::size_t size) {
    ++allocations;
    return std::realloc(memory, size);
}

// These use the same heap as GMP's own, so numbers made before the change are still freed correctly.
const bool countsBigNumbers = (mp_set_memory_functions(allocate, reallocate, nullptr), true);

} // namespace

void* operator new(std::size_t size) {
    if (void* memory = allocate(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
