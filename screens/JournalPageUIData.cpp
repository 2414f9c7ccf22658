/*
 * Queues resets and texts for a journal page and replays them onto art loaded from the page's own
 * bundle. LoadPage makes a request record and asks the loader; PageBundleLoaded accepts the answer
 * if that record is still the current one, instantiates the art under the page and drains the
 * queue. Unload drops art, bundle, record and queue together, so a later LoadPage starts from
 * nothing. The art side counts its way through the labels and reports itself initialized once the
 * index has passed the last one.
 */
#include "screens/JournalPageUIData.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/assets/SimpleBundleObject.h"
#include "story/JournalBaseObject.h"
#include "ui/text/OmbrelUiLabel.h"

QUORV_REGISTER_TYPE(JournalPageUI, "JournalPageUI", QuorvEngine::Component)
{
    type.Field("m_labels", &JournalPageUI::m_labels);
    type.Field("m_bioPage", &JournalPageUI::m_bioPage);
}

QUORV_REGISTER_TYPE(JournalPageUIData, "JournalPageUIData", QuorvEngine::Component)
{
    type.Field("m_bundleName", &JournalPageUIData::m_bundleName);
    type.Field("m_bioPage", &JournalPageUIData::m_bioPage);
}

void JournalPageUI::Setup(PlotloomData::JournalBaseObject* /*info*/)
{
    if (m_initialized)
        return;
    for (const auto& label : m_labels) {
        if (!label)
            continue;
        label->SetText({});
        label->SetTextKey({});
    }
}

void JournalPageUI::TextTriggered(const std::string& text, const std::string& textKey)
{
    const int32_t count = static_cast<int32_t>(m_labels.size());
    if (m_labelIndex < count) {
        if (OmbrelUiLabel* label = m_labels[static_cast<size_t>(m_labelIndex)].get()) {
            label->SetText(text);
            if (!textKey.empty())
                label->SetTextKey(textKey);
            CommonTools::Output::Msg("Journal page " + entity()->name() + ": label " + std::to_string(m_labelIndex + 1) + " \"" +
                                     label->text() + "\"");
        }
        // The index moves on even when the slot holds no label, so texts and slots stay matched:
        // with the second of three labels missing, the second text is dropped and the third still
        // lands in the third label.
        ++m_labelIndex;
    }
    if (m_labelIndex == count)
        m_initialized = true;
}

// Rewinds to the first label but leaves the shown text in place until new texts overwrite it or
// Setup empties it.
void JournalPageUI::ResetPage()
{
    m_initialized = false;
    m_labelIndex = 0;
}

bool JournalPageUIData::Initialized() const { return m_journal && m_journal->Initialized(); }

std::string JournalPageUIData::ArtBundlePath() const
{
    // Only the name is lower-cased: a diary page named "Page01" gives "DiaryPages/page01" plus the
    // postfix.
    return std::string(m_bioPage ? c_bioPagePrefix : c_diaryPagePrefix) + QuorvEngine::ToLowerInvariant(m_bundleName) +
           std::string(CAssetLoader::BUNDLE_POSTFIX);
}

void JournalPageUIData::LoadPage()
{
    // The record exists from the request until Unload, so repeated calls while loading or loaded
    // ask for nothing more.
    if (m_bundle)
        return;
    m_bundle = std::make_shared<SimpleBundleObject>();
    m_bundle->bundleName = ArtBundlePath();
    if (CallRecorder::IsRecording())
        CallRecorder::Record("JournalPageUIData.LoadPage " + m_bundle->bundleName);
    QuorvEngine::Ref<JournalPageUIData> self(this);
    // The record travels as a weak pointer, so a pending request does not keep it alive; once
    // Unload has reset m_bundle, lock() in the answer gives null.
    SimpleBundleLoader::LoadDLCBundle(
        m_bundle->bundleName,
        [self](QuorvEngine::AssetBundle* bundle, const std::any& param) {
            if (JournalPageUIData* page = self.get())
                return page->PageBundleLoaded(bundle, param);
            // The page itself is gone: nothing may keep its art.
            if (bundle != nullptr)
                bundle->Unload(true);
            return true;
        },
        std::any(std::weak_ptr<SimpleBundleObject>(m_bundle)));
}

bool JournalPageUIData::PageBundleLoaded(QuorvEngine::AssetBundle* bundle, const std::any& param)
{
    const auto* request = std::any_cast<std::weak_ptr<SimpleBundleObject>>(&param);
    const std::shared_ptr<SimpleBundleObject> record = request != nullptr ? request->lock() : nullptr;
    // An answer for a request the page has since dropped (hidden, or hidden and shown again with a
    // request of its own) must not add a second art instance nor keep its bundle open.
    const bool current = record != nullptr && record == m_bundle;
    if (!current || entity() == nullptr || !entity()->activeInHierarchy()) {
        // An outdated answer must leave the members alone, as they may belong to a newer request.
        // The record does not hold the incoming bundle yet, so Unload cannot close it and that is
        // done separately below.
        if (current)
            Unload();
        if (bundle != nullptr)
            bundle->Unload(true);
        return true;
    }
    if (bundle == nullptr)
        return true;
    m_bundle->assetBundle = bundle;
    QuorvEngine::Entity* first = nullptr;
    for (QuorvEngine::Object* asset : bundle->LoadAllAssets()) {
        first = dynamic_cast<QuorvEngine::Entity*>(asset);
        if (first != nullptr)
            break;
    }
    if (first != nullptr) {
        // Made under the page from the start: art that woke at the root would give its labels a panel of
        // their own, which keeps its depth under the journal once moved here and is drawn beneath it.
        if (QuorvEngine::Entity* instance = QuorvEngine::Instantiate(first, transform(), false)) {
            m_journal = instance->GetComponent<JournalPageUI>();
            if (m_journal) {
                QuorvEngine::Transform* art = m_journal->transform();
                art->SetLocalPosition(QuorvEngine::Vector3::zero);
                art->SetLocalScale(QuorvEngine::Vector3::one);
                art->SetLocalRotation(QuorvEngine::Quaternion::identity);
                instance->SetActive(true);
            } else {
                CommonTools::Output::WarningMsg("JournalPageUIData - the art of " + m_bundle->bundleName + " has no JournalPageUI");
                QuorvEngine::Destroy(instance);
            }
        }
    }
    ProcessQueue();
    return true;
}

// Replays in arrival order. With text A, a reset and text B queued, A fills the first label, the
// reset rewinds, and B overwrites A there. Without art the queue is kept for later.
void JournalPageUIData::ProcessQueue()
{
    JournalPageUI* art = m_journal.get();
    if (art == nullptr)
        return;
    for (const IJournalPageQueue& entry : m_triggerQueue) {
        if (entry.m_reset)
            art->ResetPage();
        else
            art->TextTriggered(entry.m_text, entry.m_textKey);
    }
    m_triggerQueue.clear();
}

void JournalPageUIData::ResetPage()
{
    m_triggerQueue.push_back({true, {}, {}});
    if (JournalPageUI* art = m_journal.get())
        art->ResetPage();
    ProcessQueue();
}

void JournalPageUIData::TextTriggered(const std::string& text, const std::string& textKey)
{
    m_triggerQueue.push_back({false, text, textKey});
    ProcessQueue();
}

// Runs from both OnDisable and OnDestroy, so a second call must find nothing left to do. The art
// instance is given up before its bundle, because Unload(true) takes away the assets it was made
// from.
void JournalPageUIData::Unload()
{
    if (JournalPageUI* art = m_journal.get())
        QuorvEngine::Destroy(art->entity());
    m_journal = nullptr;
    if (m_bundle && m_bundle->assetBundle) {
        m_bundle->assetBundle->Unload(true);
        m_bundle->assetBundle = nullptr;
    }
    m_bundle.reset();
    m_triggerQueue.clear();
}
