// GGBridge against a real JVM: every operation reaches the Java test doubles with the
// right method, signature and values; queries answer what Java answers; a method that is
// missing, has another signature or throws leaves the game unharmed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/bridge/GGBridge.h"
#include "game/bridge/JavaPackage.h"
#include "game/bridge/jni/JniBackend.h"
#include "tests/bridge/jvm/TestJvm.h"

namespace {

// Puts a JNI backend on the test VM behind GGBridge for the length of one test and takes it out
// again afterwards, so tests share the VM but not the backend.
class JniCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TestJvm::withoutJavaPart()) {
            GTEST_SKIP() << "needs the Java test doubles on the class path";
        }
        GGBridge::setBackend(std::make_unique<bridge::JniBackend>(TestJvm::vm()));
        // Throws away calls recorded earlier, since the tests compare the whole record.
        TestJvm::takeCalls();
    }
    void TearDown() override { GGBridge::setBackend(nullptr); }
};

// The record is compared as one string, so an extra call, a missing one or a changed order fails
// as well as a wrong argument.
TEST_F(JniCallsTest, EveryOperationReachesItsJavaMethodWithItsArguments) {
    GGBridge::sendUMEvent(12, GGBridge::kLevelWon);
    GGBridge::sendUMEvent(-3, 2147483647);
    GGBridge::hasInterstitialAd();
    // 0.1 has no exact binary form: only a Java float (not a double) gives this hex form.
    GGBridge::delayShowInterstitialAd(0.1f, 0);
    // Another class on the native side, but it ends in the same Java method as the call above.
    // -2.5 is -1.25 * 2, written -0x1.4p1 in hex form.
    AdsControl::delayFullAds(-2.5f, 7);
    GGBridge::hasRewardVideoAds();
    GGBridge::showRewardVideoAds(2);
    GGBridge::showBanner();
    GGBridge::hideBanner();
    GGBridge::hasNativeAds();
    // Characters of two, three and four UTF-8 bytes. The last matters most: JNI's own modified
    // UTF-8 has no four-byte form, so passing these bytes straight to NewStringUTF would not give
    // U+1F381.
    GGBridge::showNativeAds("1,40,300,400,60,-1,30,|Gold \xC3\x9C \xE9\x87\x91 \xF0\x9F\x8E\x81");
    GGBridge::hideNativeAds();
    GGBridge::isBigBanner();
    GGBridge::hasBigBanner();
    // The explicit length keeps the zero byte inside the string; built from the plain literal it
    // would end after "a".
    GGBridge::showBigBanner(std::string("a\0b", 3));
    GGBridge::hideBigBanner();
    GGBridge::rateApp();
    GGBridge::exitCP();
    GGBridge::showPopWindow();

    EXPECT_EQ(TestJvm::takeCalls(),
              "sendLevelLog(int 12,int 1)\n"
              "sendLevelLog(int -3,int 2147483647)\n"
              "hasInterstitial()\n"
              "delayShowInterstitial(float 0x1.99999ap-4,int 0)\n"
              "delayShowInterstitial(float -0x1.4p1,int 7)\n"
              "hasRewardVideoAds()\n"
              "showRewardVideoAds(int 2)\n"
              "showBanner()\n"
              "hideBanner()\n"
              "hasNativeAds()\n"
              "showNativeAds(\"1,40,300,400,60,-1,30,|Gold \\u{DC} \\u{91D1} \\u{1F381}\")\n"
              "hideNativeAds()\n"
              "isAdsBigBanner()\n"
              "hasBigBanner()\n"
              "showBigBanner(\"a\\u{0}b\")\n"
              "hideBigBanner()\n"
              "rateApp()\n"
              "exitAlert()\n"
              "showPopWindow()");
}

TEST_F(JniCallsTest, BrokenUtf8ArrivesAsReplacementCharacters) {
    // A cut-off three-byte sequence, a stray continuation byte, an overlong slash.
    GGBridge::showNativeAds("x\xE9\x87|\x80|\xC0\xAF|y");
    // One replacement character per broken byte: two for the cut-off sequence, one for the stray
    // byte, two for the overlong slash. The separators and the final y must survive between them.
    EXPECT_EQ(TestJvm::takeCalls(),
              "showNativeAds(\"x\\u{FFFD}\\u{FFFD}|\\u{FFFD}|\\u{FFFD}\\u{FFFD}|y\")");
}

// Pairs a Java method's name with the native query that should reach it.
struct Query {
    const char* javaMethod;
    std::function<bool()> ask;
};

TEST_F(JniCallsTest, QueriesAnswerWhatJavaReturns) {
    const std::vector<Query> queries = {
        {"hasInterstitial", GGBridge::hasInterstitialAd},
        {"hasRewardVideoAds", GGBridge::hasRewardVideoAds},
        {"hasNativeAds", GGBridge::hasNativeAds},
        {"isAdsBigBanner", GGBridge::isBigBanner},
        {"hasBigBanner", GGBridge::hasBigBanner},
    };
    for (const Query& q : queries) {
        // All answers go back to false first, so the true set in the previous round can't leak
        // into this one.
        for (const char* other : {"hasInterstitial", "hasRewardVideoAds", "hasNativeAds",
                                  "isAdsBigBanner", "hasBigBanner"}) {
            TestJvm::setAnswer(other, false);
        }
        EXPECT_FALSE(q.ask()) << q.javaMethod;
        TestJvm::setAnswer(q.javaMethod, true);
        EXPECT_TRUE(q.ask()) << q.javaMethod;
        // Only that one: the others still answer false.
        int trueCount = 0;
        // Asks all five again while one answer is true. A query wired to another's Java method
        // would make the count differ from 1 in some round.
        for (const Query& r : queries) {
            trueCount += r.ask() ? 1 : 0;
        }
        EXPECT_EQ(trueCount, 1) << q.javaMethod;
    }
    TestJvm::takeCalls();
}

TEST_F(JniCallsTest, MissingClassMethodOrSignatureIsANoOpAndAQueryAnswersFalse) {
    bridge::JniBackend jni(TestJvm::vm());
    const std::string missingClass = std::string(bridge::kJavaPackage) + "/NoSuchController";
    // Java would answer true here, so the false expected for the missing class must come from the
    // failed look-up.
    TestJvm::setAnswer("hasInterstitial", true);

    EXPECT_FALSE(jni.callStaticBoolMethodBoolean(missingClass.c_str(), "hasInterstitial"));
    EXPECT_FALSE(jni.callStaticBoolMethodBoolean(bridge::kAdsControllerClass, "noSuchQuery"));
    // showBanner exists, but as ()V, not ()Z.
    EXPECT_FALSE(jni.callStaticBoolMethodBoolean(bridge::kAdsControllerClass, "showBanner"));
    jni.callStaticVoidMethod(missingClass.c_str(), "showBanner");
    // The method exists but takes no string. The calls below vary the same idea: an unknown name,
    // a float and an int where one int is taken, and a name with one letter too many.
    jni.callStaticVoidMethodWithString(bridge::kAdsControllerClass, "showBanner", "text");
    jni.callStaticVoidMethodWithInt(bridge::kAdsControllerClass, "noSuchMethod", 3);
    jni.callStaticVoidMethodWithFloatInt(bridge::kAdsControllerClass, "showRewardVideoAds", 1, 2);
    jni.callStaticVoidMethodWithIntAndInt(bridge::kAppActivityClass, "sendLevelLogs", 1, 2);
    // A failed class or method look-up raises a Java exception, and most JNI calls are not allowed
    // while one is pending, so the backend has to clear it.
    EXPECT_FALSE(TestJvm::env()->ExceptionCheck());
    EXPECT_EQ(TestJvm::takeCalls(), "");

    // The failed look-ups left nothing pending: the next call works.
    EXPECT_TRUE(GGBridge::hasInterstitialAd());
    GGBridge::showRewardVideoAds(1);
    EXPECT_EQ(TestJvm::takeCalls(), "hasInterstitial()\nshowRewardVideoAds(int 1)");
}

TEST_F(JniCallsTest, AThrowingJavaMethodCountsAsNotDoneAndLeavesNothingPending) {
    // With the answer set to true, the false below can only come from the exception.
    TestJvm::setAnswer("hasNativeAds", true);
    TestJvm::failNext("hasNativeAds");
    EXPECT_FALSE(GGBridge::hasNativeAds());
    TestJvm::failNext("showNativeAds");
    GGBridge::showNativeAds("layout");
    EXPECT_FALSE(TestJvm::env()->ExceptionCheck());
    // failNext() covers a single call, so the same query now gives its real answer again.
    EXPECT_TRUE(GGBridge::hasNativeAds());
    // The two failing calls are in the record too: they did reach Java and threw there.
    EXPECT_EQ(TestJvm::takeCalls(), "hasNativeAds()\nshowNativeAds(\"layout\")\nhasNativeAds()");
}

// Checked JNI (the test VM runs with -Xcheck:jni) prints a warning on stdout when a native
// frame holds more local references than it planned for.
std::string checkedJniWarnings(const std::function<void(JNIEnv*)>& body) {
    JNIEnv* env = TestJvm::env();
    // Text still buffered from before must go to the real stdout, not into the file.
    std::fflush(stdout);
    char path[] = "/tmp/jm-jni-stdout-XXXXXX";
    const int file = ::mkstemp(path);
    // The swap is made on descriptor 1 itself, so that output the VM writes past this program's
    // own streams is caught too. The saved copy is what brings the real stdout back.
    const int saved = ::dup(1);
    ::dup2(file, 1);
    // The 8 is the planned number of references that the check measures against. If the frame
    // can't be made, the body does not run and the text stays empty.
    if (env->PushLocalFrame(8) == JNI_OK) {
        body(env);
        // Frees whatever the body left behind, so a deliberate leak ends with this call.
        env->PopLocalFrame(nullptr);
    }
    // Flushed while descriptor 1 still points at the file; later it would land on the real stdout
    // and be missing from the text.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(file);
    std::ifstream in(path);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ::unlink(path);
    return text;
}

TEST_F(JniCallsTest, CallsReleaseEveryLocalReferenceTheyMake) {
    const std::string afterCalls = checkedJniWarnings([](JNIEnv*) {
        // Fifty rounds against a frame of 8: even one reference left per round would go far past
        // the plan.
        for (int i = 0; i < 50; ++i) {
            GGBridge::showBigBanner("0,1,2,3,4,0,0,");
            GGBridge::hasBigBanner();
            GGBridge::sendUMEvent(i, 0);
        }
    });
    EXPECT_EQ(afterCalls.find("JNI local refs"), std::string::npos) << afterCalls;

    // The same frame with references kept does trip the check.
    const std::string afterLeaks = checkedJniWarnings([](JNIEnv* env) {
        // The counter-check: without it, the test above would also pass if the VM printed no
        // warnings at all or worded them differently.
        for (int i = 0; i < 50; ++i) {
            env->NewStringUTF("kept");
            GGBridge::hasBigBanner();
        }
    });
    EXPECT_NE(afterLeaks.find("JNI local refs"), std::string::npos);
    TestJvm::takeCalls();
}

}  // namespace
