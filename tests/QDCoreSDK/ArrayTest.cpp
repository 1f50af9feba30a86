#include "QDCore/QDUtil.h"
#include "tests/support/LogWatch.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

struct Array : testing::Test {
    std::vector<int*> contents() const { return {array.begin(), array.end()}; }

    int a = 0;
    int b = 0;
    QDArray<int*> array;
};

TEST_F(Array, GrowsInStepsAndNeverShrinks) {
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(array.Add(&a), index);
        EXPECT_EQ(array.GetCapacity(), 5);
    }
    array.Add(array.ElementAt(0));
    EXPECT_EQ(array.ElementAt(5), &a);
    array.RemoveAll();
    EXPECT_EQ(array.GetCapacity(), 10);
}

TEST_F(Array, NewSlotsAreNull) {
    array.InsertAt(2, &a);
    array.InsertAt(1, &b, 2);
    EXPECT_THAT(contents(), ElementsAre(nullptr, &b, &b, nullptr, &a));
    array.RemoveAt(2, 2);
    array.SetAtGrow(0, &a);
    array.SetAtGrow(3, &b);
    array.SetSize(5);
    EXPECT_THAT(contents(), ElementsAre(&a, &b, &a, &b, nullptr));
}

TEST_F(Array, BadArgumentsChangeNothing) {
    const auto assertion = test::expectAssertion();
    array.Add(&a);
    EXPECT_THROW(array.ElementAt(1), int);
    EXPECT_THROW(array.SetAtGrow(-1, &b), int);
    EXPECT_THROW(array.SetSize(-1), int);
    EXPECT_THROW(array.InsertAt(0, &b, 0), int);
    array.RemoveAt(0, 2);
    EXPECT_EQ(array.Append(array), 0);
    EXPECT_EQ(assertion.count(), 6);
    EXPECT_THAT(contents(), ElementsAre(&a));
}

} // namespace
