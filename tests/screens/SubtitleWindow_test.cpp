#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "foundation/text/OmbrelLanguage.h"
#include "screens/SubtitleWindow.h"
#include "support/ResetGameStatics.h"
#include "tests/support/TestWindows.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

TEST(SubtitleWindowTest, AForcedKeyShowsItsTextOpensTheWindowTheSameKeyChangesNothingAndEmptyClosesIt)
{
    BrimorTest::ResetGameStatics();
    {
        Engine engine;
        auto* windows = Entity::Create("WindowManager", engine.entryScene())->AddComponent<CWindowManager>();
        auto* window = BrimorTest::MakeWindow<SubtitleWindow>(engine.entryScene());
        Entity* speech = Entity::Create("Speech", engine.entryScene());
        speech->transform()->SetParent(window->transform(), false);
        window->m_speech = speech->AddComponent<OmbrelUiLabel>();
        engine.Step(1.0f / 30.0f);
        OmbrelLanguage::LoadCriticalLocalization();
        OmbrelLanguage::AddEntry(OmbrelLanguage::c_globalSheetName, "MOVIE_ROPE", "Quenna: Hold the rope.");
        OmbrelLanguage::AddEntry(OmbrelLanguage::c_globalSheetName, "MOVIE_FOG", "Harbourmaster: Fog again.");
        OmbrelLanguage::AddEntry("e1_s01_a", "MOVIE_FOG", "only in the level's sheet");

        window->ForceOverrideSubtitle("MOVIE_ROPE");
        EXPECT_TRUE(windows->IsWindowOpen(SubtitleWindow::c_windowName));
        EXPECT_EQ(window->m_speech->text(), "Quenna: Hold the rope.");
        EXPECT_EQ(window->m_speech->textKey(), "MOVIE_ROPE") << "the label follows later language changes itself";

        window->m_speech->SetText("changed elsewhere");
        window->ForceOverrideSubtitle("MOVIE_ROPE");
        EXPECT_EQ(window->m_speech->text(), "changed elsewhere") << "the same line again is not set again";

        // A voice line left its own sheet on the label: the forced key is read from the shared sheet.
        window->m_speech->SetText("A voice line");
        window->m_speech->SetTextSheet("e1_s01_a");
        window->ForceOverrideSubtitle("MOVIE_FOG");
        EXPECT_EQ(window->m_speech->text(), "Harbourmaster: Fog again.");

        window->ForceOverrideSubtitle("");
        EXPECT_FALSE(windows->IsWindowOpen(SubtitleWindow::c_windowName));
        EXPECT_EQ(window->m_speech->text(), "");
        EXPECT_EQ(window->forcedSubtitle(), "");

        // A value that is no key shows nothing, even when the label already holds that very text; the
        // window is open all the same.
        for (const std::string held : {"", "Dockhand: Off my ramp."})
        {
            window->ForceOverrideSubtitle("");
            window->m_speech->SetText(held);
            window->ForceOverrideSubtitle("Dockhand: Off my ramp.");
            EXPECT_TRUE(windows->IsWindowOpen(SubtitleWindow::c_windowName)) << held;
            EXPECT_EQ(window->m_speech->text(), "") << held;
            EXPECT_EQ(window->forcedSubtitle(), "Dockhand: Off my ramp.") << "it still holds voice lines back";
        }
        // A key after a literal, and the same key again after an empty value, each show the key's text.
        window->ForceOverrideSubtitle("MOVIE_ROPE");
        EXPECT_EQ(window->m_speech->text(), "Quenna: Hold the rope.");
        window->ForceOverrideSubtitle("");
        window->ForceOverrideSubtitle("MOVIE_ROPE");
        EXPECT_EQ(window->m_speech->text(), "Quenna: Hold the rope.");

        // With localisation off the label keeps the value itself.
        window->ForceOverrideSubtitle("");
        OmbrelLanguage::s_useLocalization = false;
        window->ForceOverrideSubtitle("MOVIE_FOG");
        EXPECT_EQ(window->m_speech->text(), "MOVIE_FOG");
        OmbrelLanguage::s_useLocalization = true;

        // Without a label the window still opens and closes.
        window->m_speech = nullptr;
        window->ForceOverrideSubtitle("MOVIE_ROPE");
        EXPECT_TRUE(windows->IsWindowOpen(SubtitleWindow::c_windowName));
    }
    BrimorTest::ResetGameStatics();
}

// Width 100: two rows hold 200 px; 10 px a character gives 20 characters a pair of rows.
std::vector<std::u16string> Split(const std::u16string& text, float width, bool chinese = false, std::vector<float>* times = nullptr,
                                  float cue = 10.0f)
{
    std::vector<std::u16string> segments;
    std::vector<float> showTimes;
    SubtitleWindow::SplitSegments(text, width, 100, cue, chinese, segments, showTimes);
    if (times != nullptr)
        *times = showTimes;
    return segments;
}

TEST(SubtitleWindowTest, SplittingCutsAtBreaksJoinsShortTailsAndTimesSegmentsByLength)
{
    // Explicit breaks: CR LF gives an empty middle piece, which has no share of the cue.
    std::vector<float> times;
    const std::u16string twoLines = u"The ferry is late again\r\nand the fog is coming in";
    EXPECT_EQ(Split(twoLines, 500.0f, false, &times), (std::vector<std::u16string>{u"The ferry is late again", u"", u"and the fog is coming in"}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_FLOAT_EQ(times[0], times[1]) << "the empty piece ends where it starts";
    EXPECT_LT(times[2], 10.0f) << "the break characters count in the length but in no segment";

    // The width rule: 40 characters at 10 px, cut back to the space before character 10, then the
    // rest grows to the next white space.
    const std::u16string line = u"Hold the rope tight while I tie the boat";
    const std::vector<std::u16string> cut = Split(line, 400.0f);
    ASSERT_GE(cut.size(), 2u);
    EXPECT_EQ(cut[0], u"Hold the");
    std::u16string joined;
    for (const std::u16string& segment : cut)
        joined += segment;
    EXPECT_EQ(joined, line) << "nothing lost";

    // Tails: four characters join the segment before, five stay (Simplified Chinese: two join, three stay).
    // At 5 px a character the other languages cut 30 characters; at 10 px Chinese cuts 10.
    const std::u16string run(30, u'a');
    const std::u16string harbour(10, u'\u6E2F');
    struct Tail
    {
        std::u16string text;
        float pixelsPerChar;
        bool chinese;
        size_t segments;
    };
    const std::vector<Tail> tails = {
        {run + u" bbb", 5.0f, false, 1},
        {run + u" bbbb", 5.0f, false, 2},
        {harbour + u"\u96FE\u96FE", 10.0f, true, 1},
        {harbour + u"\u96FE\u96FE\u96FE", 10.0f, true, 2},
    };
    for (const Tail& tail : tails)
        EXPECT_EQ(Split(tail.text, tail.pixelsPerChar * static_cast<float>(tail.text.size()), tail.chinese).size(), tail.segments) << tail.text.size();

    // Degenerate measures end and lose nothing: no width, a text narrower than a pixel a character.
    for (const float width : {0.0f, 0.5f, 100000.0f})
    {
        std::u16string all;
        for (const std::u16string& segment : Split(u"Fog over the quay", width))
            all += segment;
        EXPECT_FALSE(all.empty()) << width;
    }
    EXPECT_TRUE(Split(u"", 500.0f).empty());
    EXPECT_TRUE(SubtitleWindow::CanBreakChar(u' '));
    EXPECT_FALSE(SubtitleWindow::CanBreakChar(u'\u00A0'));
    EXPECT_FALSE(SubtitleWindow::CanBreakChar(u'\u202F'));
}

TEST(SubtitleWindowTest, TheSizeTablePlacesTheLabelAndTheLoadingWindowHidesIt)
{
    BrimorTest::ResetGameStatics();
    {
        Engine engine;
        auto* windows = Entity::Create("WindowManager", engine.entryScene())->AddComponent<CWindowManager>();
        auto* window = BrimorTest::MakeWindow<SubtitleWindow>(engine.entryScene());
        auto* loading = Entity::Create("LoadingWindow", engine.entryScene())->AddComponent<COverlayWindow>();
        Entity* speech = Entity::Create("Speech", engine.entryScene());
        speech->transform()->SetParent(window->transform(), false);
        window->m_speech = speech->AddComponent<OmbrelUiLabel>();
        engine.Step(1.0f / 30.0f);

        SubtitleWindow::SubtitleSize = 2;
        window->UpdateSubtitleSize();
        EXPECT_EQ(window->m_speech->fontSize(), 52);
        EXPECT_FLOAT_EQ(window->m_speech->floatSpacingX(), -0.25f);
        EXPECT_FLOAT_EQ(window->m_speech->transform()->localPosition().y, 31.0f);
        window->SetIsUnderDialog(true);
        EXPECT_FLOAT_EQ(window->m_speech->transform()->localPosition().y, -7.0f);
        SubtitleWindow::SubtitleSize = 7;
        window->UpdateSubtitleSize();
        EXPECT_EQ(window->m_speech->fontSize(), 35) << "an unknown size is the normal one";
        EXPECT_FLOAT_EQ(window->m_speech->transform()->localPosition().y, 9.0f);

        window->ForceOverrideSubtitle("Quenna: Hold the rope.");
        window->UpdateShowSubtitles();
        ASSERT_TRUE(window->m_panel);
        EXPECT_FLOAT_EQ(window->m_panel->alpha(), 1.0f);
        loading->OpenWindow(false);
        window->UpdateShowSubtitles();
        EXPECT_FLOAT_EQ(window->m_panel->alpha(), 0.0f) << "hidden under the loading window";
        loading->CloseWindow();
        SubtitleWindow::ShowSubtitles = false;
        window->UpdateShowSubtitles();
        EXPECT_FLOAT_EQ(window->m_panel->alpha(), 0.0f);
        (void)windows;
    }
    BrimorTest::ResetGameStatics();
}

}  // namespace
