/*
 * Checks that weak pointers kept in a vector stay with their own target through growth, assignment
 * and erasure, and read as null once that target is destroyed or clears them.
 */
#include "engine/core/WeakPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Target : WeakTarget {};

TEST(WeakPtr, TurnsNullWithItsOwnTargetOnly) {
    auto first = std::make_unique<Target>();
    Target second;
    std::vector<WeakPtr<Target>> pointers(4, first.get());
    pointers.resize(100);
    pointers[1] = &second;
    pointers.erase(pointers.begin() + 2);
    EXPECT_EQ(pointers[2].get(), first.get());

    first.reset();
    EXPECT_FALSE(pointers[0]);
    EXPECT_EQ(pointers[1].get(), &second);
    EXPECT_FALSE(pointers[2]);

    second.clearWeakPtrs();
    EXPECT_FALSE(pointers[1]);
}

} // namespace
