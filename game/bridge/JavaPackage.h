#pragma once

// Where the Java part of the application lives. The package is ours to choose; it is kept
// here alone so that the class paths below, the JNI symbol names in JniExports.cpp and the
// Java sources under tests/bridge/java agree.
namespace bridge {

// Package path as JNI spells it (slashes). JNI symbol names spell it with underscores:
// org_jellomere_game.
#define JM_JAVA_PACKAGE "org/jellomere/game"

constexpr const char* kJavaPackage = JM_JAVA_PACKAGE;
constexpr const char* kAppActivityClass = JM_JAVA_PACKAGE "/AppActivity";
constexpr const char* kAdsControllerClass = JM_JAVA_PACKAGE "/AdsController";
constexpr const char* kCPControllerClass = JM_JAVA_PACKAGE "/CPController";

}  // namespace bridge
