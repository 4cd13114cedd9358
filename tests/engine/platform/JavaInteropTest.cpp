/*
 * Checks the engine's Java bridge without a Java VM. Each fixture test installs a new
 * RecordingJavaRuntime, defines the classes, methods and constructors it needs, and then calls
 * them through JavaClass and JavaObject. The runtime answers from those definitions and records
 * the calls, so a test can check both the result and what was asked for. Proxies go the other way:
 * the runtime invokes a handler in the engine by name.
 */
#include "engine/platform/android/JavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/JavaObject.h"
#include "engine/platform/android/JavaProxy.h"
#include "engine/platform/android/RecordingJavaRuntime.h"

#include <thread>

#include <gtest/gtest.h>

namespace JavaInteropTests {

using namespace Engine::Android;

namespace {

// Returns its first argument and notes the calling thread. The handler captures this, so it is
// tied to this one object.
class EchoProxy : public JavaProxy {
public:
    EchoProxy() : JavaProxy("com.example.Echo") {
        OnReturning("echo", [this](const JavaArgs& args) {
            caller = std::this_thread::get_id();
            return Arg(args, 0);
        });
    }
    std::thread::id caller;
};

class JavaInteropTest : public ::testing::Test {
protected:
    void SetUp() override { runtime = RecordingJavaRuntime::InstallNew(); }
    // Removes the runtime from the global slot so that later tests do not reach this test's
    // definitions.
    void TearDown() override { JavaRuntime::Install(nullptr); }

    std::shared_ptr<RecordingJavaRuntime> runtime;
};

} // namespace

TEST(JavaValueTest, TypedReadersAcceptTheirTypeAndRejectOthers) {
    EXPECT_EQ(JavaValue(std::int32_t{7}).AsInt(), 7);
    EXPECT_EQ(JavaValue(std::int32_t{7}).AsLong(), 7); // widening, as Java does
    // This value does not fit into 32 bits, so a reader that cut it to an int would fail here.
    EXPECT_EQ(JavaValue(std::int64_t{1} << 40).AsLong(), std::int64_t{1} << 40);
    EXPECT_FLOAT_EQ(JavaValue(1.5f).AsFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(JavaValue(2.25).AsDouble(), 2.25);
    EXPECT_EQ(JavaValue("text").AsString(), "text");
    // Null is readable as a string or an object, but not as a bool: AsBool below throws instead of
    // returning false.
    EXPECT_EQ(JavaValue().AsString(), "");
    EXPECT_EQ(JavaValue().AsObject(), nullptr);
    EXPECT_TRUE(JavaValue(JavaObjectRef()).IsNull());

    // Readers do not convert: text is not parsed as a number, and a long is refused as an int even
    // when its value would fit.
    EXPECT_THROW(JavaValue("1").AsInt(), JavaException);
    EXPECT_THROW(JavaValue(std::int64_t{1}).AsInt(), JavaException);
    EXPECT_THROW(JavaValue(true).AsString(), JavaException);
    EXPECT_THROW(JavaValue().AsBool(), JavaException);
    // int and long are different Java types, also when they compare as numbers
    EXPECT_FALSE(JavaValue(std::int32_t{1}) == JavaValue(std::int64_t{1}));
    EXPECT_EQ(JavaValue(std::int64_t{5}).ToString(), "5L");
}

TEST_F(JavaInteropTest, StaticAndInstanceCallsAreAnsweredAndRecordedInOrder) {
    JavaObjectRef bridge = runtime->CreateObject("com.example.Bridge");
    runtime->DefineStatic("com.example.Bridge", "getInstance", RecordingJavaRuntime::Returns(bridge));
    runtime->DefineMethod("com.example.Bridge", "sum", [](const JavaCall& call) {
        return JavaValue(call.args[0].AsInt() + call.args[1].AsInt());
    });

    JavaObjectRef got = JavaClass("com.example.Bridge").CallStatic("getInstance").AsObject();
    ASSERT_EQ(got, bridge);
    EXPECT_EQ(got->Call("sum", {std::int32_t{2}, std::int32_t{3}}).AsInt(), 5);

    std::vector<JavaCall> calls = runtime->Calls();
    // Only the two calls count; creating the bridge object and defining its methods are not
    // recorded. The assertion also guards the indexing below.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].ToString(), "com.example.Bridge.getInstance()");
    EXPECT_EQ(calls[1].objectId, bridge->Id());
    EXPECT_EQ(calls[1].args, (JavaArgs{std::int32_t{2}, std::int32_t{3}}));
}

TEST_F(JavaInteropTest, MissingClassMethodOrRuntimeFailLikeJni) {
    // This makes the class known but gives it no members, which separates the unknown class from
    // the missing method.
    runtime->DefineClass("com.example.Known");
    EXPECT_THROW(JavaClass("com.example.Unknown").CallStatic("getInstance"), JavaException);
    EXPECT_THROW(JavaClass("com.example.Known").CallStatic("missing"), JavaException);
    JavaObjectRef object = runtime->CreateObject("com.example.Known");
    EXPECT_THROW(object->Call("missing"), JavaException);
    EXPECT_THROW(JavaClass("com.example.Known").New(), JavaException); // no constructor defined
    // failed calls are recorded too, so a test can see what was attempted
    EXPECT_EQ(runtime->CallsTo("missing").size(), 2u);

    // With no runtime installed, a call must still end in a JavaException. TearDown installing
    // null again changes nothing.
    JavaRuntime::Install(nullptr);
    EXPECT_THROW(JavaClass("com.example.Known").CallStatic("anything"), JavaException);
}

TEST_F(JavaInteropTest, ConstructedObjectsGetTheirOwnIdentity) {
    // Neither definition has a handler: being defined is enough for New and setName to succeed.
    runtime->DefineConstructor("com.example.Entity");
    runtime->DefineMethod("com.example.Entity", "setName");
    JavaObjectRef first = JavaClass("com.example.Entity").New();
    JavaObjectRef second = JavaClass("com.example.Entity").New();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Id(), second->Id());
    second->Call("setName", {"b"});
    // The recorded id names the receiver, which shows that the call went to second although both
    // objects share a class.
    EXPECT_EQ(runtime->LastCallTo("setName")->objectId, second->Id());
}

TEST_F(JavaInteropTest, ProxiesAreInvokedByNameFromAnotherThread) {
    auto proxy = std::make_shared<EchoProxy>();
    runtime->DefineMethod("com.example.Bridge", "setListener");
    JavaObjectRef bridge = runtime->CreateObject("com.example.Bridge");
    bridge->Call("setListener", {"first", proxy});

    // Arguments are counted from 0, so 1 is the proxy behind the string "first".
    JavaProxyRef passed = runtime->ProxyArgOfLast("setListener", 1);
    ASSERT_EQ(passed, proxy);
    EXPECT_EQ(passed->InterfaceName(), "com.example.Echo");
    EXPECT_EQ(RecordingJavaRuntime::InvokeOnOtherThread(passed, "echo", {"hi"}).AsString(), "hi");
    // The call above has already returned its result, so caller is set by now and can be compared.
    EXPECT_NE(proxy->caller, std::this_thread::get_id());

    // The proxy has no handler of this name. The exception is raised for the other thread's call
    // but must reach the thread that asked for it.
    EXPECT_THROW(RecordingJavaRuntime::InvokeOnOtherThread(passed, "notImplemented"), JavaException);
    EXPECT_THROW(RecordingJavaRuntime::InvokeOnOtherThread(passed, "echo", {}),
                 JavaException);                                   // missing argument
    EXPECT_EQ(runtime->ProxyArgOfLast("setListener", 0), nullptr); // a string, not a proxy
}

} // namespace JavaInteropTests
