#pragma once

#include "foundation/files/CFileWriter.h"
#include "foundation/files/FileUtils.h"
#include "support/CaptureOutput.h"

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// A temporary root holding a persistent and a packaged folder that the engine is pointed at, a
// capture of the message front and of the engine log; all file state is reset around each test.
class FilesTestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuorvEngine::Platform::ResetForTests();
        FileUtils::Reset();
        CFileWriter::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_persistent = m_root + "/persistent";
        m_packaged = m_root + "/packaged";
        std::filesystem::create_directories(m_persistent);
        std::filesystem::create_directories(m_packaged);
        QuorvEngine::Application::SetPersistentDataPath(m_persistent);
        QuorvEngine::Application::SetStreamingAssetsPath(m_packaged);
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType type, std::string_view text) {
            (type == QuorvEngine::LogType::Log ? m_engineLog : m_engineWarnings).emplace_back(text);
        });
    }

    void TearDown() override
    {
        FileUtils::Reset();
        CFileWriter::Reset();
        QuorvEngine::Platform::ResetForTests();
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    static void WriteFile(const std::string& path, std::string_view content)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    // Warnings and errors of the engine log that contain the fragment.
    bool EngineWarned(std::string_view fragment) const
    {
        for (const std::string& line : m_engineWarnings) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    BrimorTest::CaptureOutput m_output;
    std::string m_root;
    std::string m_persistent;
    std::string m_packaged;
    std::vector<std::string> m_engineLog;
    std::vector<std::string> m_engineWarnings;
};
