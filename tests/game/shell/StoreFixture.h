#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

// Gives each test an empty settings store and collects the log, and on request a store
// file of its own so that a test can check what reached permanent storage.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store()->reset();
        engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
    }

    void TearDown() override {
        engine::setLogSink(nullptr);
        store()->reset();
        if (!mDir.empty()) {
            std::remove(mFile.c_str());
            ::rmdir(mDir.c_str());
        }
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // Points the store at a new file in a fresh directory.
    void useStoreFile() {
        std::string pattern = ::testing::TempDir() + "jm_store_XXXXXX";
        ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
        mDir = pattern;
        mFile = mDir + "/settings.jmstore";
        store()->setStorePath(mFile);
    }

    // Forgets everything held in memory and reads the file back, as the next run would.
    void reopenStoreFile() { store()->setStorePath(mFile); }

    bool logMentions(const std::string& text) const {
        for (const std::string& line : mLog) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> mLog;
    std::string mDir;
    std::string mFile;
};
