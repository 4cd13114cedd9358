/*
 * Checks the text that ObjectOutput::Dump writes for objects, containers, enums and plain values.
 * A type takes part through a DumpFields overload, which hands its labels and values to a
 * DumpVisitor; nested objects go through their own overload one indent deeper. EnumNames supplies
 * the words for enum values. The expected strings are exact, so a change to spacing, labels or
 * field order breaks these tests.
 */
#include "framework/util/EnumNames.h"
#include "framework/util/ObjectOutput.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Utility::DumpVisitor;
using KorvFramework::Utility::ObjectOutput;

namespace dumptest {

enum class Slot { Head = 1, Body = 2 };

struct Node {
    std::string name;
    int level = 0;
    Slot slot = Slot::Head;
    bool worn = false;
    std::shared_ptr<Node> next;
    std::vector<int> values;
};

// The overload sits in the namespace of Node, where argument-dependent lookup finds it. Lines come
// out in the order of these calls, under the labels given here and not under names taken from the
// struct.
void DumpFields(const Node& n, DumpVisitor& v) {
    v.Field("name", n.name);
    v.Field("level", n.level);
    v.Field("slot", n.slot);
    v.Field("worn", n.worn);
    v.Field("next", n.next);
    v.Field("values", n.values);
}

struct Empty {};
// With no field reported, the dump still writes one indented line that repeats the type name.
void DumpFields(const Empty&, DumpVisitor&) {}

struct Faulty {
    int Power() const { throw std::runtime_error("power not loaded"); }
};
void DumpFields(const Faulty& f, DumpVisitor& v) {
    // The getter is passed as a callable so that it runs inside the visitor. When it throws, the
    // message takes the place of the value and the dump goes on to the next field.
    v.Property("Power", [&] { return f.Power(); });
    v.Field("ok", 1);
}

struct Inner {
    int x = 0;
};
void DumpFields(const Inner& i, DumpVisitor& v) {
    v.Field("x", i.x);
}
// An address alone does not identify an object here: the owner and its first member start at the
// same place. Treating that as a repeat would lose the fields of first.
struct Outer {
    Inner first; // shares the address of Outer
    Inner second;
};
void DumpFields(const Outer& o, DumpVisitor& v) {
    v.Field("first", o.first);
    v.Field("second", o.second);
    // These getters return temporaries, and the second may land at the address the first one had.
    // Both must still be written in full, as x: 7 and x: 8.
    v.Property("made", [] { return Inner{7}; });
    v.Property("madeAgain", [] { return Inner{8}; });
}

} // namespace dumptest

// This has to stand outside dumptest, because a specialization belongs in a namespace that
// encloses the primary template. A value without an entry is written as its number, as with 9
// further down.
template <>
struct KorvFramework::Utility::EnumNames<dumptest::Slot> {
    static constexpr std::string_view typeName = "Slot";
    static constexpr std::array<EnumMember<dumptest::Slot>, 2> members{
        {{dumptest::Slot::Head, "Head"}, {dumptest::Slot::Body, "Body"}}};
};

TEST(UtilObjectOutput, NestedObjectLinesAndIndents) {
    auto next = std::make_shared<dumptest::Node>();
    next->name = "ring";
    next->slot = dumptest::Slot::Body;
    // The braces fill the members in declaration order, so reordering Node changes what this line
    // means. The inner node keeps an empty list, which prints its label and no index lines.
    dumptest::Node node{"hat", 3, dumptest::Slot::Head, true, next, {4, 5}};
    EXPECT_EQ(ObjectOutput::Dump(node), "Node: \n"
                                        "  name: hat\n"
                                        "  level: 3\n"
                                        "  slot: Head\n"
                                        "  worn: True\n"
                                        "  next: \n"
                                        "    name: ring\n"
                                        "    level: 0\n"
                                        "    slot: Body\n"
                                        "    worn: False\n"
                                        "    next: null\n"
                                        "    values: \n"
                                        "  values: \n"
                                        "    int,Index 0: 4\n"
                                        "    int,Index 1: 5\n");
}

TEST(UtilObjectOutput, CycleIsWrittenAsAlreadyDumped) {
    auto a = std::make_shared<dumptest::Node>();
    a->name = "a";
    a->next = a;
    const std::string text = ObjectOutput::Dump(*a);
    // The root counts as met before its fields are walked, so its own next link is already a
    // repeat and the walk ends there.
    EXPECT_NE(text.find("  next: Already dumped\n"), std::string::npos) << text;
    a->next.reset(); // break the cycle for the leak checker
}

TEST(UtilObjectOutput, MissingObjectAndPrimitives) {
    const dumptest::Node* none = nullptr;
    // A null pointer gives this text without a line break, typed or not, whereas the plain values
    // below end in one. An empty optional still names its type.
    EXPECT_EQ(ObjectOutput::Dump(none), "null object");
    EXPECT_EQ(ObjectOutput::Dump(nullptr), "null object");
    EXPECT_EQ(ObjectOutput::Dump(42), "int: 42\n");
    EXPECT_EQ(ObjectOutput::Dump(std::string("猫")), "string: 猫\n");
    EXPECT_EQ(ObjectOutput::Dump(dumptest::Slot::Body), "Slot: Body\n");
    EXPECT_EQ(ObjectOutput::Dump(static_cast<dumptest::Slot>(9)), "Slot: 9\n");
    EXPECT_EQ(ObjectOutput::Dump(std::optional<int>()), "optional<int>: null\n");
}

TEST(UtilObjectOutput, FieldlessObjectsThrowingGettersAndSharedAddresses) {
    EXPECT_EQ(ObjectOutput::Dump(dumptest::Empty{}), "Empty: \n  Empty: Empty\n");
    EXPECT_EQ(ObjectOutput::Dump(dumptest::Faulty{}), "Faulty: \n  Power: power not loaded\n  ok: 1\n");
    // A member at its owner's address, and values made by getters, are not "met before".
    EXPECT_EQ(ObjectOutput::Dump(dumptest::Outer{{1}, {2}}), "Outer: \n"
                                                             "  first: \n    x: 1\n"
                                                             "  second: \n    x: 2\n"
                                                             "  made: \n    x: 7\n"
                                                             "  madeAgain: \n    x: 8\n");
}

TEST(UtilObjectOutput, MapsAndJson) {
    const std::map<std::string, int> map{{"gold", 5}};
    EXPECT_EQ(ObjectOutput::Dump(map), "map<string, int>: \n"
                                       "  KeyValuePair,Index 0: \n"
                                       "    Key: gold\n"
                                       "    Value: 5\n");
    const nlohmann::json json = {{"a", 1}, {"b", {1, 2}}};
    // The text is cut at the first colon and space, which leaves the type label of the json class
    // out of the comparison.
    EXPECT_EQ(ObjectOutput::Dump(json).substr(ObjectOutput::Dump(json).find(": ")),
              ": {\"a\":1,\"b\":[1,2]}\n");
}
