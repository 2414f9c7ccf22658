#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ZaltAtomCueInfo.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class ZaltAudioVoice;

// The audio debugging overlay. Player builds leave the overlay out, so the component only says that
// audio debugging is off and removes itself; its state is the overlay's and stays unused here.
class ZaltAudioDebugger : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioDebugger, QuorvEngine::Component)

public:
    static constexpr int32_t c_MAX_BUS_SIZE = 8;

    // One entry of the overlay's file explorer: an existing directory or file.
    class dirInfo
    {
    public:
        const std::string& fullDirectory() const { return m_fullDirectory; }
        const std::string& fileName() const { return m_fileName; }
        // Takes an existing directory or file only (anything else changes nothing): the path becomes
        // the full directory, and the name its file name, or the directory's own name.
        void SetfileName(const std::string& path);

    private:
        std::string m_fullDirectory;
        std::string m_fileName;
    };

    // The overlay's drawing and explorer steps; empty in this build.
    void ShowDebugInfo() {}
    void ShowLoadOptions() {}
    void ShowDSPMixer() {}
    void ShowExplorer() {}
    void BackDirectory(const std::string& /*path*/) {}
    void SetWorkingDirectory(const std::string& /*path*/) {}
    void Play() {}

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }

    // The overlay's state.
    std::vector<int32_t> m_categoryIds;
    QuorvEngine::Vector2 m_infoScroll, m_voiceScroll, m_sheetScroll, m_directoryScroll, m_addedDirectoryScroll, m_registeredCueScroll,
        m_cueSheetScroll, m_cueScroll;
    QuorvEngine::Vector2 m_windowSize{300.0f, 500.0f};
    float m_labelHeight = 20.0f;
    std::string m_textField;
    std::string m_relativeDirectory;
    std::string m_absoluteDirectory;
    std::vector<dirInfo> m_directoryEntries;
    std::vector<dirInfo> m_addedFiles;
    std::array<float, c_MAX_BUS_SIZE> m_busMultipliers{};
    std::array<float, c_MAX_BUS_SIZE> m_busAdders{};
    std::vector<QuorvEngine::ZaltAtomCueInfo> m_cueInfos;
    std::string m_currentCueSheet;
    ZaltAudioVoice* m_previewVoice = nullptr;
    bool m_showDebugInfo = false;
    bool m_showLoadPrompt = false;
    bool m_showAudioDirectory = false;
    bool m_showDSPBusInfo = false;
    bool m_showPlayScreen = false;
};
