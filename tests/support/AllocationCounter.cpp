#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_count{0};
std::atomic<std::size_t> g_largest{0};

void Note(std::size_t n) {
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    g_count.fetch_add(1, std::memory_order_relaxed);
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
    }
}

void* Allocate(std::size_t n) {
    Note(n);
    if (void* p = std::malloc(n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t al) {
    Note(n);
    const std::size_t a = static_cast<std::size_t>(al);
    const std::size_t size = ((n == 0 ? 1 : n) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, size))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace korvel::test {

AllocationCount::AllocationCount() {
    g_count.store(0);
    g_largest.store(0);
    g_counting.store(true);
}

AllocationCount::~AllocationCount() {
    g_counting.store(false);
}

long AllocationCount::Stop() {
    g_counting.store(false);
    return g_count.load();
}

long AllocationCount::Count() const {
    return g_count.load();
}

std::size_t AllocationCount::Largest() const {
    return g_largest.load();
}

} // namespace korvel::test

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t al) {
    return AllocateAligned(n, al);
}
void* operator new[](std::size_t n, std::align_val_t al) {
    return AllocateAligned(n, al);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
