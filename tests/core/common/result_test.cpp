#include "core/common/result.h"

#include <gtest/gtest.h>
#include <string>

namespace vexo {
namespace {

Result<int> Half(int n) {
    if (n % 2 != 0) {
        return Status::Fail(StatusKind::Input, "odd", "n.txt", 7);
    }
    return n / 2;
}

TEST(Result, HoldsAValueOrTheFailureWithKindFileAndCode) {
    const Result<int> half = Half(8);
    ASSERT_TRUE(half.Ok());
    EXPECT_EQ(half.Value(), 4);
    EXPECT_TRUE(half.ToStatus().Ok());

    const Result<int> odd = Half(3);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.Error().Kind(), StatusKind::Input);
    EXPECT_EQ(odd.Error().Description(), "odd");
    EXPECT_EQ(odd.Error().File(), "n.txt");
    EXPECT_EQ(odd.Error().Code(), 7);
    EXPECT_EQ(odd.ToStatus(), odd.Error());
    EXPECT_EQ(odd.Error().WithFile("m.txt").File(), "m.txt");
}

TEST(Result, ASuccessfulStatusNeverPosesAsAFailureOrAValue) {
    // A failure built with the Ok kind is still a failure, and a Result without a value fails.
    EXPECT_FALSE(Status::Fail(StatusKind::Ok, "x").Ok());
    const Result<std::string> none = Status::Success();
    EXPECT_FALSE(none.Ok());
    EXPECT_TRUE(Status().Ok());
}

} // namespace
} // namespace vexo
