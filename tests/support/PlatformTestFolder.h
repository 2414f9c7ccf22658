/*
 * Gives a test its own directory on disk and a record of what the engine logs; a test derives from
 * the class, works under m_folder and then looks at m_messages or CountErrors.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/platform/Platform.h"

// A fresh temporary folder and a capturing engine log per test; platform state is reset around it.
class PlatformTestFolder : public ::testing::Test {
protected:
    struct Message {
        QuorvEngine::LogType type;
        // An owned copy, since the sink is handed only a string_view.
        std::string text;
    };

    void SetUp() override {
        QuorvEngine::Platform::ResetForTests();
        std::string pattern = (std::filesystem::temp_directory_path() / "quorv-platform-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so m_folder is taken from the
        // pattern afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        QuorvEngine::Debug::SetSink(
            [this](QuorvEngine::LogType type, std::string_view text) { m_messages.push_back({type, std::string(text)}); });
    }

    void TearDown() override {
        QuorvEngine::Platform::ResetForTests();
        // With an error_code, a failed removal does not throw.
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    int CountErrors() const {
        int count = 0;
        for (const Message& m : m_messages) count += m.type == QuorvEngine::LogType::Error ? 1 : 0;
        return count;
    }

    std::string m_folder;
    std::vector<Message> m_messages;
};
