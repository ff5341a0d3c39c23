#pragma once

#include <cstdint>

// Counts the heap allocations made through operator new in the benchmark binary (the hook
// lives in AllocationCounter.cpp and replaces the global operator new of this program only).
namespace allocations {

uint64_t count();

}  // namespace allocations
