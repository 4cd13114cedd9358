/*
 * Checks the helpers for lists, arrays, sequences, maps and objects against small literal inputs.
 * Item stands in for a plain record that can be compared and turned into JSON, while Cloneable
 * counts how often it has been cloned. The cases centre on the edges: null pointers, empty
 * containers, indices out of range, repeated keys and entries that are present but hold nothing.
 * Only the shuffle depends on shared state, the random generator, which is seeded first.
 */
#include "framework/util/ArrayExtension.h"
#include "framework/util/DictionaryExtension.h"
#include "framework/util/IEnumerableExtension.h"
#include "framework/util/ListExtension.h"
#include "framework/util/ObjectExtension.h"
#include "framework/util/RandomUtility.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

namespace CollectionTests {

using namespace KorvFramework::Extensions;

namespace collectiontest {

struct Item {
    int id = 0;
    std::string name;
    // Compares id and name together, so the tests can tell a replaced item from an old one with
    // the same id.
    bool operator==(const Item&) const = default;
};
// Gives Item its JSON conversion with the keys id and name, which ModelToDic's result has to show.
// It must stand in Item's own namespace, where the JSON library looks the functions up.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Item, id, name)

struct Cloneable {
    int value = 0;
    // Goes up by one with each copy, so a result of 1 shows that Clone was called exactly once.
    int clones = 0;
    std::unique_ptr<Cloneable> Clone() const {
        return std::make_unique<Cloneable>(Cloneable{value, clones + 1});
    }
};

} // namespace collectiontest

using collectiontest::Item;

TEST(UtilListExtension, EmptinessAndSafeAccess) {
    const std::vector<int>* none = nullptr;
    const std::vector<int> empty;
    const std::vector<int> list{10, 20, 30};
    // The helpers take either a pointer or a reference, and a null pointer counts as an empty
    // list.
    EXPECT_TRUE(ListExtension::IsNullOrEmpty(none));
    EXPECT_TRUE(ListExtension::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtension::IsNotEmpty(none));
    EXPECT_TRUE(ListExtension::IsNotEmpty(list));
    EXPECT_TRUE(ListExtension::IsEmpty(empty));

    EXPECT_EQ(ListExtension::GetOrNull(none, 0), nullptr);
    EXPECT_EQ(ListExtension::GetOrNull(list, -1), nullptr);
    EXPECT_EQ(ListExtension::GetOrNull(list, 3), nullptr);
    EXPECT_EQ(*ListExtension::GetOrNull(list, 2), 30);
    EXPECT_EQ(ListExtension::GetOrFirst(list, 1), 20);
    // An index past the end or below zero falls back to the first element, here 10. An empty list
    // has no first element to fall back to, so it throws.
    EXPECT_EQ(ListExtension::GetOrFirst(list, 9), 10);
    EXPECT_EQ(ListExtension::GetOrFirst(list, -1), 10);
    EXPECT_THROW(ListExtension::GetOrFirst(empty, 0), std::out_of_range);

    EXPECT_EQ(ListExtension::FirstOrNull(none), nullptr);
    EXPECT_EQ(ListExtension::LastOrNull(empty), nullptr);
    EXPECT_EQ(*ListExtension::FirstOrNull(list), 10);
    EXPECT_EQ(*ListExtension::LastOrNull(list), 30);
}

TEST(UtilListExtension, CompareSwapAndMoveFirst) {
    EXPECT_TRUE(ListExtension::CompareEquals(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
    EXPECT_FALSE(ListExtension::CompareEquals(std::vector<int>{1, 2}, std::vector<int>{2, 1}));
    EXPECT_FALSE(ListExtension::CompareEquals(std::vector<int>{1}, std::vector<int>{1, 1}));

    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtension::Swap(list, 0, 2), (std::vector<int>{3, 2, 1}));
    // The result is still 3, 2, 1, which also shows that the swap before it changed the list
    // itself and not a copy.
    EXPECT_EQ(ListExtension::Swap(list, 0, 3), (std::vector<int>{3, 2, 1})); // out of range: unchanged

    std::vector<Item> items{{1, "a"}, {2, "b"}, {1, "c"}};
    // Items are matched by the key alone: the old entry with id 2 goes, the new one is put in
    // front, and the others keep their order.
    ListExtension::MoveFirst(items, Item{2, "new"}, [](const Item& i) { return i.id; });
    EXPECT_EQ(items, (std::vector<Item>{{2, "new"}, {1, "a"}, {1, "c"}}));
    ListExtension::MoveFirst(items, Item{1, "x"}, [](const Item& i) { return i.id; });
    EXPECT_EQ(items, (std::vector<Item>{{1, "x"}, {2, "new"}, {1, "c"}})); // only the first later match goes
    // No item has id 9, so nothing is removed and the list grows from three to four.
    ListExtension::MoveFirst(items, Item{9, "z"}, [](const Item& i) { return i.id; });
    EXPECT_EQ(items.size(), 4u);
}

TEST(UtilListExtension, ShuffleReturnsAPermutationAndLeavesTheSource) {
    // With a fixed seed the order is repeatable, so the check that it differs from the source
    // can't fail by chance on some runs.
    KorvFramework::Utility::RandomUtility::SeedForTesting(3);
    std::vector<int> source(50);
    for (int i = 0; i < 50; ++i) {
        source[static_cast<size_t>(i)] = i;
    }
    const std::vector<int> shuffled = ListExtension::Shuffle(source);
    EXPECT_NE(shuffled, source);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), source.begin()));
    EXPECT_EQ(source[0], 0);
    const std::array<int, 4> array{1, 2, 3, 4};
    auto shuffledArray = ArrayExtension::Shuffle(array);
    // Sorting the shuffled copy must give 1 to 4 again, which shows that no element was lost or
    // doubled.
    std::sort(shuffledArray.begin(), shuffledArray.end());
    EXPECT_EQ(shuffledArray, array);
}

TEST(UtilListExtension, ShallowAndDeepClones) {
    std::vector<std::unique_ptr<collectiontest::Cloneable>> owners;
    owners.push_back(std::make_unique<collectiontest::Cloneable>(collectiontest::Cloneable{5, 0}));
    // The owners can't be copied, so the new list must hold objects made through Clone: a
    // different address, the same value and a clone count of 1.
    const auto clones = ListExtension::SClone(owners);
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_NE(clones[0].get(), owners[0].get());
    EXPECT_EQ(clones[0]->value, 5);
    EXPECT_EQ(clones[0]->clones, 1);

    const std::vector<Item> items{{1, "猫"}, {2, ""}};
    EXPECT_EQ(ListExtension::Clone(items), items);
}

TEST(UtilIEnumerableExtension, ComparerAloneDecides) {
    const std::vector<Item> items{{1, "a"}, {2, "A"}, {3, "b"}, {4, "a"}};
    // Compares only the first letter, ignoring case, so names must not be empty. The casts are
    // needed because tolower is undefined for negative characters.
    auto sameName = [](const Item& x, const Item& y) {
        return std::tolower(static_cast<unsigned char>(x.name[0])) ==
               std::tolower(static_cast<unsigned char>(y.name[0]));
    };
    const auto distinct = IEnumerableExtension::Distinct(items, sameName);
    // Items 1, 2 and 4 count as the same name, and the first one met is kept.
    EXPECT_EQ(distinct, (std::vector<Item>{{1, "a"}, {3, "b"}}));
    const auto set = IEnumerableExtension::ToHashSet(items, sameName);
    EXPECT_EQ(set.size(), 2u);
    // The lookup goes by the comparer too: id 99 is stored nowhere, but B matches the stored b.
    EXPECT_EQ(set.count(Item{99, "B"}), 1u);
}

TEST(UtilDictionaryExtension, GetAddOrUpdateAndRemove) {
    std::map<std::string, int> map{{"a", 1}};
    EXPECT_EQ(DictionaryExtension::Get(map, "a"), 1);
    // A missing key gives the default value, 0 for an int, just as removing a key that is already
    // gone does below.
    EXPECT_EQ(DictionaryExtension::Get(map, "z"), 0);
    DictionaryExtension::AddOrUpdate(map, "a", 2);
    DictionaryExtension::AddOrUpdate(map, "b", 3);
    EXPECT_EQ(map, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
    EXPECT_EQ(DictionaryExtension::RemoveValueForKey(map, "a"), 2);
    EXPECT_EQ(DictionaryExtension::RemoveValueForKey(map, "a"), 0);
    EXPECT_EQ(map.size(), 1u);
}

TEST(UtilDictionaryExtension, PresentNoneValueIsKept) {
    std::unordered_map<int, std::shared_ptr<int>> pointers{{1, nullptr}, {2, std::make_shared<int>(5)}};
    DictionaryExtension::AddOrUpdate(pointers, 1, std::make_shared<int>(7));
    DictionaryExtension::AddOrUpdate(pointers, 2, std::make_shared<int>(8));
    // A key that is present with a null value keeps it, although AddOrUpdate was given 7. Key 2
    // held a real value and takes the new one.
    EXPECT_EQ(pointers[1], nullptr);
    EXPECT_EQ(*pointers[2], 8);

    std::map<int, std::optional<int>> optionals{{1, std::nullopt}};
    DictionaryExtension::AddOrUpdate(optionals, 1, std::optional<int>(4));
    DictionaryExtension::AddOrUpdate(optionals, 2, std::optional<int>(6));
    // The same rule holds for an empty optional: key 1 stays empty, while the absent key 2 is
    // added with 6.
    EXPECT_FALSE(optionals[1].has_value());
    EXPECT_EQ(optionals[2], 6);
}

TEST(UtilObjectExtension, ModelToDic) {
    const Item item{7, "ring"};
    const auto table = ObjectExtension::ModelToDic(item);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("id"), 7);
    EXPECT_EQ(table.at("name"), "ring");
    EXPECT_TRUE(ObjectExtension::ModelToDic(static_cast<const Item*>(nullptr)).empty());
    // A vector turns into a JSON array, which has no field names to use as keys, so it is refused.
    // A null pointer gives an empty table instead.
    EXPECT_THROW(ObjectExtension::ModelToDic(std::vector<int>{1}), std::invalid_argument);
}

} // namespace CollectionTests
