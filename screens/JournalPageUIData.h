#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OmbrelUiLabel;
class SimpleBundleObject;

namespace QuorvEngine {
class AssetBundle;
}
namespace PlotloomData {
class JournalBaseObject;
}

// The root of a page's art: the labels the entry script's texts fill, in order.
class JournalPageUI : public QuorvEngine::Component
{
    QUORV_TYPE(JournalPageUI, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<OmbrelUiLabel>> m_labels;
    bool m_bioPage = false;
    int32_t m_labelIndex = 0;
    bool m_initialized = false;

    // Every label filled since the last reset.
    bool Initialized() const { return m_initialized; }
    // Empties every present label while not initialised.
    void Setup(PlotloomData::JournalBaseObject* info);
    // Fills the next label; texts past the last label are ignored.
    void TextTriggered(const std::string& text, const std::string& textKey);
    void ResetPage();

protected:
    bool TakesFrameSteps() const override { return false; }
};

// A diary page or a biography as the journal keeps it for the whole run: light, bound to its story
// entry, and loading its art from a bundle of its own only while it is shown. Texts that arrive
// before the art wait in a queue and fill its labels, in order, once it is there; switching the page
// off drops the art and unloads its bundle.
class JournalPageUIData : public QuorvEngine::Component
{
    QUORV_TYPE(JournalPageUIData, QuorvEngine::Component)

public:
    static constexpr std::string_view c_bioPagePrefix = "CharacterBios/";
    static constexpr std::string_view c_diaryPagePrefix = "DiaryPages/";

    // A pending operation for the art: a reset (no text) or one text.
    struct IJournalPageQueue
    {
        bool m_reset = false;
        std::string m_text;
        std::string m_textKey;
    };

    std::string m_bundleName;
    QuorvEngine::Ref<JournalPageUI> m_journal;
    // The record of the art request in flight or loaded; empty while none was made. Each request has
    // its own record, so an answer for an older one can be told apart and thrown away.
    std::shared_ptr<SimpleBundleObject> m_bundle;
    bool m_bioPage = false;
    PlotloomData::JournalBaseObject* m_page = nullptr;
    std::vector<IJournalPageQueue> m_triggerQueue;

    PlotloomData::JournalBaseObject* Data() const { return m_page; }
    bool Initialized() const;
    void Setup(PlotloomData::JournalBaseObject* info) { m_page = info; }
    void LoadPage();
    void ResetPage();
    void TextTriggered(const std::string& text, const std::string& textKey);
    void Unload();
    bool PageBundleLoaded(QuorvEngine::AssetBundle* bundle, const std::any& param);
    // The bundle name the art is asked by: the folder, the lower-cased name and the bundle postfix.
    std::string ArtBundlePath() const;

protected:
    bool TakesFrameSteps() const override { return false; }
    void OnDisable() override { Unload(); }
    void OnDestroy() override { Unload(); }

private:
    void ProcessQueue();
};
