/*
 * Checks the helpers between the engine and native iOS code. HandleTable gives out handles for
 * shared objects and finds an object again by handle and type, NativeTable calls through an
 * installed set of function pointers, and NativeString turns a C string into a string. The first
 * two are reached through static calls and keep their state between tests, so the tests release
 * their handles and reset the table when done.
 */
#include "engine/platform/ios/HandleTable.h"
#include "engine/platform/ios/NativeString.h"
#include "engine/platform/ios/NativeTable.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace IosInteropTests {

using namespace Engine::Ios;

namespace {

// Banner and Video have the same layout, so only the type given at registration can tell their
// handles apart.
struct Banner {
    int id = 0;
};
struct Video {
    int id = 0;
};

struct FakeFunctions {
    bool (*isAvailable)(const char*) = nullptr;
    float (*height)() = nullptr;
    void (*show)(int) = nullptr;
};

// At namespace scope because only a lambda without captures converts to the plain function pointer
// in FakeFunctions.
int shownWith = 0;

} // namespace

TEST(HandleTableTest, ResolvesOnlyLiveObjectsOfTheRegisteredType) {
    auto banner = std::make_shared<Banner>(Banner{1});
    NativeHandle handle = HandleTable::Register(banner);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(HandleTable::Resolve<Banner>(handle), banner);
    EXPECT_EQ(HandleTable::Resolve<Video>(handle), nullptr) << "a handle of another kind resolves to nothing";
    EXPECT_EQ(HandleTable::Resolve<Banner>(handle + 1000), nullptr) << "a foreign handle resolves to nothing";

    auto other = std::make_shared<Banner>(Banner{2});
    NativeHandle second = HandleTable::Register(other);
    EXPECT_NE(second, handle);

    // banner still owns the object here, so the null result comes from the release and not from
    // the object's end.
    HandleTable::Release(handle);
    EXPECT_EQ(HandleTable::Resolve<Banner>(handle), nullptr);
    EXPECT_FALSE(HandleTable::Contains(handle));

    // The table does not keep its objects alive: dropping the last outside owner is enough to make
    // Resolve return null.
    other.reset(); // destroyed without being released
    EXPECT_EQ(HandleTable::Resolve<Banner>(second), nullptr);
    HandleTable::Release(second);
}

TEST(HandleTableTest, ConcurrentResolveAndDestructionNeverYieldsADeadObject) {
    auto banner = std::make_shared<Banner>(Banner{7});
    NativeHandle handle = HandleTable::Register(banner);
    std::atomic<bool> sawWrong{false};
    std::thread native([&] {
        for (int i = 0; i < 2000; ++i) {
            // found shares ownership, so the object cannot die between the lookup and the reading
            // of id, even if the main thread resets banner in that moment.
            if (auto found = HandleTable::Resolve<Banner>(handle); found && found->id != 7) {
                sawWrong = true;
            }
        }
    });
    banner.reset();
    native.join();
    EXPECT_FALSE(sawWrong);
    EXPECT_EQ(HandleTable::Resolve<Banner>(handle), nullptr);
    HandleTable::Release(handle);
}

TEST(NativeTableTest, EmptyTableAnswersDefaultsAndInstalledTableIsCalled) {
    using Table = NativeTable<FakeFunctions>;
    Table::Reset();
    EXPECT_FALSE(Table::CallOr(false, &FakeFunctions::isAvailable, "p"));
    EXPECT_EQ(Table::CallOr(0.0f, &FakeFunctions::height), 0.0f);
    EXPECT_FALSE(Table::Call(&FakeFunctions::show, 3));

    FakeFunctions functions;
    functions.isAvailable = [](const char* id) { return std::string(id) == "ready"; };
    functions.show = [](int value) { shownWith = value; };
    Table::Install(functions);
    EXPECT_TRUE(Table::CallOr(false, &FakeFunctions::isAvailable, "ready"));
    EXPECT_FALSE(Table::CallOr(false, &FakeFunctions::isAvailable, "other"));
    // height was left null, so CallOr returns the given fallback.
    EXPECT_EQ(Table::CallOr(-1.0f, &FakeFunctions::height), -1.0f) << "a function the table lacks";
    EXPECT_TRUE(Table::Call(&FakeFunctions::show, 3));
    EXPECT_EQ(shownWith, 3);
    Table::Reset();
}

TEST(NativeStringTest, NullIsEmpty) {
    // Building a std::string directly from a null pointer is undefined behaviour, so From has to
    // treat null separately.
    EXPECT_EQ(NativeString::From(nullptr), "");
    EXPECT_EQ(NativeString::From("abc"), "abc");
}

} // namespace IosInteropTests
