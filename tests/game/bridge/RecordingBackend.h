#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/bridge/BridgeBackend.h"

// A back end that writes down every call ("method(arg,arg)") and answers queries as the
// test sets them (false when not set). Class paths are checked by the JVM tests; here only
// the method matters.
class RecordingBackend : public bridge::BridgeBackend {
public:
    void callStaticVoidMethod(const char*, const char* method) override { record(method, ""); }
    bool callStaticBoolMethodBoolean(const char*, const char* method) override {
        record(method, "");
        auto it = answers.find(method);
        return it != answers.end() && it->second;
    }
    void callStaticVoidMethodWithString(const char*, const char* method,
                                        const std::string& text) override {
        record(method, text);
    }
    void callStaticVoidMethodWithInt(const char*, const char* method, int value) override {
        record(method, std::to_string(value));
    }
    void callStaticVoidMethodWithFloatInt(const char*, const char* method, float f,
                                          int value) override {
        record(method, std::to_string(f) + "," + std::to_string(value));
    }
    void callStaticVoidMethodWithIntAndInt(const char*, const char* method, int a, int b) override {
        record(method, std::to_string(a) + "," + std::to_string(b));
    }

    // Calls other than the queries, which every show asks on the way.
    std::vector<std::string> shows() const {
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            if (c.rfind("has", 0) != 0 && c.rfind("isAdsBigBanner", 0) != 0) {
                out.push_back(c);
            }
        }
        return out;
    }

    std::vector<std::string> calls;
    std::map<std::string, bool> answers;

private:
    void record(const char* method, const std::string& args) {
        calls.push_back(std::string(method) + "(" + args + ")");
    }
};
