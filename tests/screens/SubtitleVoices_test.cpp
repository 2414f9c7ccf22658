/*
 * Plays voice cues through the audio service and checks how the subtitle window queues, splits,
 * blanks, re-translates and closes their lines. Clip builds a dialogue clip and registers its text
 * in the "harbour" sheet; Say plays a cue with that clip and passes the resulting token and id to
 * the window. Frames then advances the game, and the tests read the window's queue, segments and
 * label to see which line it is on. SetUp and TearDown both reset the shared statics, so a test
 * must add the entries and settings it relies on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/text/OmbrelLanguage.h"
#include "screens/SubtitleWindow.h"
#include "storydata/AudioProject.h"
#include "storydata/DialogClip.h"
#include "support/ResetGameStatics.h"
#include "tests/audio/ZaltAudioFixture.h"
#include "tests/support/TestWindows.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// The audio service with a window manager and the subtitle window, whose label is 100 px wide and
// prints with the test font; voice lines are dialogue clips of the audio project "HarbourAudio"
// (sheet "harbour").
class SubtitleVoicesTest : public ZaltAudioFixture
{
protected:
    void SetUp() override
    {
        // The reset comes before the base fixture builds its objects, and TearDown mirrors this by
        // resetting after the base fixture has finished.
        BrimorTest::ResetGameStatics();
        ZaltAudioFixture::SetUp();
        m_font.Load();
        // Loaded first, so the entries added below stay.
        OmbrelLanguage::LoadCriticalLocalization();
        m_windows = Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_window = BrimorTest::MakeWindow<SubtitleWindow>(m_engine->entryScene());
        Entity* speech = Entity::Create("Speech", m_engine->entryScene());
        speech->transform()->SetParent(m_window->transform(), false);
        m_window->m_speech = speech->AddComponent<OmbrelUiLabel>();
        // The test font hands out a const pointer while SetBitmapFont takes a non-const one, hence
        // the cast.
        m_window->m_speech->SetBitmapFont(const_cast<UIFont*>(m_font.font()));
        m_window->m_speech->SetFontSize(10);
        m_window->m_speech->SetWidth(100);
        m_project.localizationSheet = "harbour";
        // One frame passes with the label already assigned, so each test starts with a window that
        // has been stepped once.
        Frames(1);
    }

    void TearDown() override
    {
        ZaltAudioFixture::TearDown();
        BrimorTest::ResetGameStatics();
    }

    // The clip stays owned by m_clips. The returned pointer survives later calls, because a
    // growing vector moves the unique_ptrs and not the clips they hold.
    PlotloomData::DialogClip* Clip(const std::string& key, const std::string& text)
    {
        auto clip = std::make_unique<PlotloomData::DialogClip>();
        clip->nodeName = key;
        clip->dialogText = text;
        clip->waveFile = std::make_unique<DataEditor::EditableDataObjectAsset>();
        clip->m_owningProject = &m_project;
        // The sheet name has to equal the localizationSheet given to m_project in SetUp, since the
        // clip reaches its sheet through its project.
        OmbrelLanguage::AddEntry("harbour", key, text);
        m_clips.push_back(std::move(clip));
        return m_clips.back().get();
    }

    // Plays the cue with the clip's subtitle and hands it to the window.
    uint32_t Say(const std::string& cue, const PlotloomData::MonologueClip* clip, ZaltAudioManager::PlayToken*& token)
    {
        ZaltAudioManager::ZaltPlayParams request = Request(cue);
        request.AudioClip = clip;
        uint32_t id = m_audio->PlaySound(request, token, 0, 0, 0.0f, false);
        // The window needs the token and the id together: PlaySound writes the token through its
        // reference argument and returns the id.
        m_window->SetupSubtitle(token, id);
        return id;
    }

    bool Open() const { return m_windows->IsWindowOpen(SubtitleWindow::c_windowName); }
    const std::string& Shown() const { return m_window->m_speech->text(); }

    BrimorTest::TextTestFont m_font;
    CWindowManager* m_windows = nullptr;
    SubtitleWindow* m_window = nullptr;
    PlotloomData::AudioProject m_project;
    // Each clip points at m_project, and members are destroyed in reverse order, so the clips go
    // before the project they refer to.
    std::vector<std::unique_ptr<PlotloomData::DialogClip>> m_clips;
};

TEST_F(SubtitleVoicesTest, ASecondLineWaitsForTheFirstVoiceAndTheWindowClosesAfterTheLast)
{
    ZaltAudioManager::PlayToken* first = nullptr;
    ZaltAudioManager::PlayToken* second = nullptr;
    uint32_t firstId = Say("Short", Clip("FERRY_LATE", "Late again."), first);
    // "Short" ends by itself, whereas the tests end a "Bed" voice with KillSound. Here that lets
    // the first line run out while the second is still playing.
    uint32_t secondId = Say("Bed", Clip("FERRY_FOG", "Fog too."), second);
    ASSERT_NE(firstId, 0u);
    EXPECT_TRUE(Open());
    EXPECT_EQ(m_window->GetCurrentVoice(), first);
    EXPECT_EQ(m_window->m_speech->textKey(), "FERRY_LATE") << "a short line keeps its key and follows the language itself";
    EXPECT_EQ(m_window->m_speech->textSheet(), "harbour");
    // The voice being shown is not counted in the queue: two lines were said and one entry
    // remains.
    EXPECT_EQ(m_window->m_audioVoices.size(), 1u) << "the second waits";
    m_window->SetupSubtitle(second, secondId);
    EXPECT_EQ(m_window->m_audioVoices.size(), 1u) << "one token queues once";

    m_window->CloseWindow();
    EXPECT_TRUE(Open()) << "no close while the line plays";

    // The 1 s cue ends; the waiting line is shown in the next frame.
    int32_t frames = 0;
    // The cap of 60 frames turns a window that never moves on into a failed check below instead of
    // an endless loop.
    while (m_window->GetCurrentVoice() == first && frames < 60)
    {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(m_window->GetCurrentVoice(), second);
    // The lower bound catches a window that jumps to the waiting line before the first voice has
    // ended.
    EXPECT_GE(frames, 30);
    EXPECT_EQ(m_window->m_speech->textKey(), "FERRY_FOG");
    EXPECT_TRUE(m_window->m_audioVoices.empty());

    m_audio->KillSound(second, m_window->GetCurrentVoiceID());
    Frames(10);
    EXPECT_FALSE(Open()) << "nothing left to show";
    EXPECT_EQ(m_window->m_speech->textKey(), "");
}

TEST_F(SubtitleVoicesTest, LinesWithoutTextOrWithAnEndedVoiceAreSkippedAndTheBackKeyNeverCloses)
{
    ZaltAudioManager::PlayToken* token = nullptr;
    // The text is three blanks and not an empty string, so text made of white space has to count
    // as no text.
    Say("Bed", Clip("EMPTY_LINE", "   "), token);
    EXPECT_FALSE(Open()) << "a clip without text opens nothing";
    EXPECT_EQ(m_window->GetCurrentVoice(), nullptr);

    ZaltAudioManager::PlayToken* silent = nullptr;
    // Say is bypassed because it would set AudioClip; this request plays a voice that has no clip
    // to take a subtitle from.
    ZaltAudioManager::ZaltPlayParams request = Request("Bed");
    uint32_t id = m_audio->PlaySound(request, silent, 0, 0, 0.0f, false);
    m_window->SetupSubtitle(silent, id);
    EXPECT_TRUE(m_window->m_audioVoices.empty()) << "a voice with no clip is not queued";
    // No check follows: the call passes by returning normally with a null token.
    m_window->SetupSubtitle(nullptr, 0);

    ZaltAudioManager::PlayToken* line = nullptr;
    Say("Bed", Clip("FERRY_BELL", "The bell."), line);
    EXPECT_TRUE(Open());
    m_window->Back();
    EXPECT_TRUE(Open());

    // A missing key gives no text: the line is skipped, the one before stays.
    ZaltAudioManager::PlayToken* lost = nullptr;
    auto* clip = Clip("FERRY_GONE", "Gone.");
    // The clip still has its dialogText "Gone." and an entry under FERRY_GONE, but the lookup now
    // goes to a key the sheet lacks. The window closing below shows that neither is used as a
    // fallback.
    clip->SetLocalizationTextKey("NOT_IN_THE_SHEET");
    Say("Short", clip, lost);
    m_audio->KillSound(line, m_window->GetCurrentVoiceID());
    Frames(10);
    EXPECT_FALSE(Open());
}

TEST_F(SubtitleVoicesTest, ASplitLineStepsThroughItsSegmentsWithTheVoiceAndABreakBlanksOneFrameUnlessKeptUp)
{
    // Two long parts joined by CR LF: three segments, the middle one empty.
    const std::string firstPart = "Pell says the ferry waits for nobody and nobody waits for the ferry";
    const std::string secondPart = "So we sit on the steps and count the gulls until the fog lifts";
    for (bool keepUp : {false, true})
    {
        SCOPED_TRACE(keepUp ? "kept up" : "blanking");
        ZaltAudioManager::PlayToken* token = nullptr;
        // Each pass uses its own key, so the second adds a new entry instead of replacing the
        // first. CR and LF each count as a break, which leaves the empty segment between them.
        uint32_t id = Say("Bed", Clip(keepUp ? "GULLS_KEPT" : "GULLS", firstPart + "\r\n" + secondPart), token);
        ASSERT_TRUE(m_window->m_textSplit);
        // An assert is needed here, because the lines below index segments 0 to 2 and would read
        // past the end of a shorter list.
        ASSERT_EQ(m_window->m_textSegments.size(), 3u);
        EXPECT_EQ(m_window->m_textSegments[0], firstPart);
        EXPECT_EQ(m_window->m_textSegments[1], "");
        EXPECT_EQ(m_window->m_textSegments[2], secondPart);
        EXPECT_EQ(m_window->m_speech->textKey(), "") << "segments are shown as plain text";
        // Show times are the points at which segments end, not durations, so an empty segment ends
        // at the same time as the one before it.
        EXPECT_FLOAT_EQ(m_window->m_textSegmentShowTimes[0], m_window->m_textSegmentShowTimes[1]) << "the empty one has no share";
        m_window->m_keepSubtitleUp = keepUp;

        Frames(1);
        EXPECT_EQ(Shown(), firstPart);
        // Hidden subtitles keep their timing.
        SubtitleWindow::SetShowSubtitles(false);
        EXPECT_FLOAT_EQ(m_window->m_panel->alpha(), 0.0f);
        bool blanked = false;
        int32_t frames = 0;
        while (Shown() != secondPart && frames < 400)
        {
            Frames(1);
            ++frames;
            // The flag remembers a blank seen in any frame, since the text has already moved on
            // when the loop ends.
            blanked = blanked || Shown().empty();
            if (!keepUp && Shown().empty())
            {
                // On the blank frame the index already stands at 2: the step has passed over the
                // empty segment 1, and the next frame fills in the second part.
                EXPECT_EQ(m_window->m_currentTextSegment, 2) << "blank for one frame only";
            }
        }
        EXPECT_EQ(Shown(), secondPart);
        EXPECT_EQ(blanked, !keepUp);
        SubtitleWindow::SetShowSubtitles(true);
        EXPECT_FLOAT_EQ(m_window->m_panel->alpha(), 1.0f);
        // Ending the voice closes the window, so the next pass starts from a closed one.
        m_audio->KillSound(token, id);
        Frames(10);
        EXPECT_FALSE(Open());
    }
}

TEST_F(SubtitleVoicesTest, ALanguageChangeRedoesASplitLineAndWithoutTheVoiceKeepsTheText)
{
    // Neither text holds a line break, so the split comes from the width of the label alone.
    const std::string english = "Pell says the ferry waits for nobody and nobody waits for the ferry at all";
    const std::string german = "Pell sagt die Faehre wartet auf niemanden und niemand wartet auf die Faehre";
    ZaltAudioManager::PlayToken* token = nullptr;
    uint32_t id = Say("Bed", Clip("FERRY_NOBODY", english), token);
    ASSERT_TRUE(m_window->m_textSplit);
    const std::string firstSegment = m_window->m_textSegments.front();
    // Searching backwards from position 0 can match at the start only, so a result of 0 means the
    // segment is a prefix of the text.
    EXPECT_EQ(english.rfind(firstSegment, 0), 0u);

    OmbrelLanguage::AddEntry("harbour", "FERRY_NOBODY", german);
    m_window->OnLanguageChanged();
    // The voice is still playing, so its clip can be asked again. The new text is split afresh and
    // the index goes back to the first segment.
    EXPECT_EQ(m_window->m_subtitleText, german);
    EXPECT_EQ(german.rfind(m_window->m_textSegments.front(), 0), 0u);
    EXPECT_EQ(m_window->m_currentTextSegment, 0);

    // The voice is gone (no clip to ask): the text stays as it is.
    m_audio->KillSound(token, id);
    const std::vector<std::string> kept = m_window->m_textSegments;
    // The entry is switched back to English so that a window that did read it again would show a
    // different text and fail.
    OmbrelLanguage::AddEntry("harbour", "FERRY_NOBODY", english);
    m_window->OnLanguageChanged();
    EXPECT_EQ(m_window->m_subtitleText, german);
    EXPECT_EQ(m_window->m_textSegments, kept);
}

TEST_F(SubtitleVoicesTest, TheSettingsSettersApplyToTheOpenGamesWindowAndRefreshReadsThePreferences)
{
    SubtitleWindow::SetSubtitleSize(2);
    EXPECT_EQ(m_window->m_speech->fontSize(), 52);
    EXPECT_FLOAT_EQ(m_window->m_speech->transform()->localPosition().y, 31.0f);
    auto* plate = Entity::Create("Plate", m_engine->entryScene());
    plate->transform()->SetParent(m_window->transform(), false);
    // The background sprite is attached by hand so that the overlay setting has an entity to
    // switch on and off.
    m_window->m_speechBG = plate->AddComponent<UISprite>();
    SubtitleWindow::SetShowSubtitleOverlay(true);
    EXPECT_TRUE(plate->activeSelf());
    SubtitleWindow::SetShowSubtitleOverlay(false);
    EXPECT_FALSE(plate->activeSelf());

    // The size was set to 2 above. Refreshing replaces it with the stored preference, which is
    // absent, so the font goes from 52 back to 35.
    m_window->RefreshSubtitleSettings();
    EXPECT_EQ(SubtitleWindow::SubtitleSize, 0) << "no stored preference: the normal size";
    EXPECT_TRUE(SubtitleWindow::ShowSubtitles);
    EXPECT_EQ(m_window->m_speech->fontSize(), 35);
}

}  // namespace
