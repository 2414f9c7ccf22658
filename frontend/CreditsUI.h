#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "storydata/SceneProject.h"
#include "ui/windows/CWindow.h"

class CreditsObject;
namespace QuorvEngine {
class AssetBundle;
class Entity;
class UIFont;
}  // namespace QuorvEngine
namespace BrimorData {
class BrimorCreditsObject;
class CreditsGroup;
}  // namespace BrimorData

// The window "CreditsWindow": rolls an episode's credits over a black screen with the episode's credits
// music. The lines come from one credits bundle shared by every episode; they are grouped into blocks,
// each block shown on one of 20 pooled rows that rise and are recycled once they leave the top. The roll
// ends when the last row has left or the player ends it, and then raises OnDoneScrolling.
class CreditsUI : public CModalWindow
{
    QUORV_TYPE(CreditsUI, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "CreditsWindow";
    static constexpr std::string_view c_creditsBundle = "Credits/ep1credits.dpf_ex";
    static constexpr std::string_view c_bundlePostfix = ".bytes";
    static constexpr std::string_view c_rowTemplate = "UI/CreditsObject";
    static constexpr float c_musicFade = 2.0f;
    static constexpr float c_exitHintSeconds = 5.0f;

    // One block of the roll; any part may be empty.
    struct Credit
    {
        std::string Header;
        std::string Header2;
        std::string Title;
        std::string BodyText;
        QuorvEngine::Texture2D* CreditImage = nullptr;
    };

    QuorvEngine::Event<> OnDoneScrolling;

    bool m_creditsRolling = false;
    int32_t m_creditBufferSize = 20;
    std::deque<CreditsObject*> m_creditObjectPrefabsPool;
    std::deque<CreditsObject*> m_activeCreditObjectPrefabs;
    CreditsObject* m_lastAdded = nullptr;
    QuorvEngine::Ref<QuorvEngine::Entity> m_UIQueue;
    QuorvEngine::Ref<QuorvEngine::Entity> m_UIActive;
    bool m_dataLoaded = false;
    ZaltAudioManager::ZaltPlayParams m_creditsPerams;
    ZaltAudioManager::PlayToken* m_creditsToken = nullptr;
    uint32_t m_creditsTokenID = 0;
    std::shared_ptr<PlotloomData::SceneProject> m_creditsProject;  // shared so that a template copy can be made
    BrimorData::CreditsGroup* m_currentCreditsGroup = nullptr;
    std::vector<BrimorData::BrimorCreditsObject*> m_BrimorCreditObjects;
    std::deque<Credit> m_Credits;
    QuorvEngine::AssetBundle* m_creditsBundleObject = nullptr;
    std::vector<QuorvEngine::Texture2D*> m_textures;
    float m_creditSpeed = 0.3f;
    float m_creditsOffset = 0.0f;
    float m_lastCreditSpeed = -1.0f;
    float m_lastCreditOffset = -1.0f;
    bool m_endCredits = false;

    // The roll with that episode's music.
    void Episode1Selected() { StartRoll(1); }
    void Episode2Selected() { StartRoll(2); }
    void Episode3Selected() { StartRoll(3); }
    void Episode4Selected() { StartRoll(4); }
    // The third episode's roll: its music waits for the ending song's voice to finish.
    void Episode3End(ZaltAudioManager::PlayToken* token, uint32_t tokenID);

    // Frees rows, data and bundle, and drops the OnDoneScrolling listeners.
    void CleanUp();
    // The exit hint's input: the roll ends on the next frame.
    void EndCredits() { m_endCredits = true; }
    void RollCredits() { m_creditsRolling = true; }
    void Back() override { CloseWindow(); }

    void OnOpen() override;
    void _Close() override;
    void UpdateAcceptingInput() override { m_accepting = AcceptingInput(); }

    // The blocks of the lines in order; an image line takes the texture of that name among the
    // textures. Texts pass the glyph check with the row class's fonts.
    static std::deque<Credit> BuildBlocks(const std::vector<BrimorData::BrimorCreditsObject*>& lines,
                                          const std::vector<QuorvEngine::Texture2D*>& textures);
    // The text unchanged when the font has every character; otherwise each character the font's glyphs
    // lack (but tab, line feed, carriage return and space) written as "{{c}}", logged once per
    // occurrence.
    static std::string CheckGlyphs(const std::string& text, const QuorvEngine::UIFont* font);

    // The loaded handler of the credits bundle (public so that tests can hand a bundle in).
    bool OnCreditsLoaded(QuorvEngine::AssetBundle* bundle);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartRoll(int32_t episode);
    // Loads the data and the row pool and opens the window; false when the bundle is missing.
    bool SetupWindow();
    // Registers the episode's credits folder after setting up; false when the roll cannot go on.
    bool PrepareAudio(int32_t episode);
    void PlayCreditsMusic(int32_t episode);
    void EndRoll();
    void CreatePool();
    void ShowNextBlock();
    QuorvEngine::Routine WaitForEndingSong(ZaltAudioManager::PlayToken* token, uint32_t tokenID);

    bool m_accepting = true;
    bool m_ending = false;
};
