// The outfit side of the catalogue: which outfit the story state selects or allows, and the character
// bundles that hold the outfits' templates. At most two character bundles are open: the current one
// and the stash of the previous outfit, so that swapping back needs no load.

#include <limits>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Debug.h"
#include "foundation/output/Output.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/catalogue/GameDataManager.h"
#include "game/content/DLCManagerBase.h"
#include "online/OLSManager.h"
#include "story/GameStateModel.h"
#include "storydata/EpisodeObject.h"
#include "storydata/OutfitObject.h"

using CommonTools::Output;
using QuorvEngine::AssetBundle;
using QuorvEngine::Entity;
using QuorvEngine::ToLowerInvariant;

namespace {

// The outfit that needs the player's member account.
constexpr std::string_view c_accountOutfitKey = "outfit_deluxe5";
// In the third episode a character who took the beanie wears the hat version of that outfit.
constexpr std::string_view c_beanieVariable = "e2_s02_tookbeanie";
constexpr int32_t c_hatOutfitOffset = 3;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A closed record has a null bundle and simply gets no template.
Entity* TemplateOf(AssetBundle* bundle, std::string_view name)
{
    return bundle != nullptr ? bundle->LoadAsset<Entity>(name) : nullptr;
}

}  // namespace

// --------------------------------------------------------------------------------- outfit choice

BrimorData::OutfitObject* GameDataManager::GetOutfit() const
{
    // Only an empty list gives null. With outfits present, a missing model or an unmatched value
    // ends at the first outfit, after the error below is logged.
    if (m_outfits.empty())
        return nullptr;
    if (const GameStateModel* model = CurrentModel())
    {
        const int32_t wanted = model->GetVal(c_customizationVariable);
        for (BrimorData::OutfitObject* outfit : m_outfits)
        {
            if (outfit->variableValue == wanted)
                return outfit;
        }
    }
    QuorvEngine::Debug::LogError("Didn't find the outfit in question, just using the first one");
    return m_outfits.front();
}

// Finds the first outfit with the number, then exchanges it for its hat version when the beanie
// rule applies. The answer is null without a model, for an unknown number, and for a hat number
// that no outfit has.
BrimorData::OutfitObject* GameDataManager::GetOutfitById(int32_t outfitId) const
{
    const GameStateModel* model = CurrentModel();
    if (model == nullptr)
        return nullptr;
    int32_t id = outfitId;
    // Each round raises the number, so the search ends after at most one round per outfit.
    for (;;)
    {
        BrimorData::OutfitObject* match = nullptr;
        for (BrimorData::OutfitObject* outfit : m_outfits)
        {
            if (outfit->variableValue == id)
            {
                match = outfit;
                break;
            }
        }
        if (match == nullptr)
            return nullptr;
        const std::string bundle = ToLowerInvariant(match->bundleName);
        // Suppose episode 3, the variable at 1, and number 10 naming a "du3" bundle without
        // "_hat": id becomes 13 and the list is searched again. If the bundle of 13 contains
        // "_hat", the rule no longer applies and that outfit is returned.
        const bool wearsBeanie = currentEpisodeNumber() == 3 && model->GetVal(c_beanieVariable) == 1 && Contains(bundle, "du3") &&
                                 !Contains(bundle, "_hat");
        if (!wearsBeanie)
            return match;
        // A number at the top of the range has no hat version.
        if (id > std::numeric_limits<int32_t>::max() - c_hatOutfitOffset)
            return nullptr;
        id += c_hatOutfitOffset;
    }
}

// Turns story progress into an outfit number; in episode 2, for instance, checkpoint E2_S03 gives
// 10 instead of 2. The number goes through GetOutfitById, so the hat rule still applies and the
// answer can be null.
BrimorData::OutfitObject* GameDataManager::GetFallbackOutfit()
{
    const GameStateModel* model = CurrentModel();
    int32_t id = 2;
    if (model != nullptr)
    {
        // The switch below needs an episode number, so the first episode becomes current when none
        // is set. This change outlasts the call.
        if (currentEpisode == nullptr && !m_episodes.empty())
            currentEpisode = m_episodes.front();
        switch (currentEpisodeNumber())
        {
            case 3: id = model->HasCheckpoint("E3_S02_B") ? 13 : 10; break;
            case 2: id = model->HasCheckpoint("E2_S03") ? 10 : 2; break;
            case 1: id = model->HasCheckpoint("E1_S02_BUILD_AB") ? 2 : 0; break;
            default: id = 2; break;
        }
    }
    return GetOutfitById(id);
}

// Built-in outfits count as present, as do all outfits when there is no package manager. Testing
// dlc first also spares built-in outfits the warning that ValidateRegisteredName logs for
// unregistered names.
bool GameDataManager::IsMissingPackageOutfit(const BrimorData::OutfitObject& outfit)
{
    DLCManagerBase* packages = ContentPackages();
    return outfit.dlc && packages != nullptr && !packages->ValidateRegisteredName(outfit.bundleName);
}

bool GameDataManager::HasOutfit(int32_t outfitId) const
{
    if (CurrentModel() == nullptr)
        return false;
    const BrimorData::OutfitObject* outfit = GetOutfitById(outfitId);
    if (outfit == nullptr)
        return false;
    // The linked account alone decides here; neither the package nor the optional variable is
    // looked at.
    if (outfit->nameKey == c_accountOutfitKey)
        return OLSManager::m_halvardAccountLinked;
    if (IsMissingPackageOutfit(*outfit))
        return false;
    // An outfit without an optional variable needs nothing more. Otherwise the variable must be
    // above zero: 0 locks the outfit, 1 unlocks it.
    return outfit->optionalVarName.empty() || CurrentModel()->GetVal(outfit->optionalVarName) > 0;
}

std::string GameDataManager::GetOutfitItemName(int32_t outfitId) const
{
    const BrimorData::OutfitObject* outfit = GetOutfitById(outfitId);
    return outfit != nullptr ? outfit->nameKey : std::string();
}

int32_t GameDataManager::GetCurrentOutfitID() const
{
    // The smallest int32_t means no outfit, since 0 is a number that GetFallbackOutfit can ask
    // for.
    return currentOutfitObject != nullptr ? currentOutfitObject->variableValue : std::numeric_limits<int32_t>::min();
}

// ------------------------------------------------------------------------------ character bundles

void GameDataManager::CloseBundle(SimpleBundleObject* record)
{
    // Null and already closed records are accepted, so closing twice does no harm. The record and
    // its bundleName survive, and a null assetBundle marks it as closed.
    if (record == nullptr)
        return;
    if (AssetBundle* bundle = record->assetBundle.get())
        bundle->Unload(true);
    record->assetBundle = nullptr;
    record->instantiated = nullptr;
}

bool GameDataManager::IsWaitingForCharacterBundle() const { return currentCharacterAsset != nullptr && m_charRequestPending; }

// Raising the request number makes the answer to an earlier load stale, so CharacterBundleLoaded
// closes that bundle instead of storing it. The old record's bundle is not closed here: callers
// close it or stash it first.
void GameDataManager::ReplaceCurrentRecord(std::unique_ptr<SimpleBundleObject> record)
{
    currentCharacterAsset = std::move(record);
    ++m_charRequest;
    m_charRequestPending = false;
}

bool GameDataManager::StashMatches(const BrimorData::OutfitObject& outfit) const
{
    if (!stashedCharacterAsset)
        return false;
    // The stored name may carry the folder of a mounted package, while the outfit holds the bare
    // name. "FOLDER/du3_a.bytes" is cut to "du3_a.bytes" and matches the bundleName "du3_a".
    // Letter case counts.
    std::string_view name = stashedCharacterAsset->bundleName;
    const size_t separator = name.find_last_of("\\/");
    if (separator != std::string_view::npos)
        name = name.substr(separator + 1);
    return name == outfit.bundleName + ".bytes";
}

void GameDataManager::BringBackStash(BrimorData::OutfitObject* outfit)
{
    // The outfit taken off is closed, not stashed. Going from A to B and back leaves only A open,
    // and a further change to B loads it again.
    if (currentCharacterAsset)
        CloseBundle(currentCharacterAsset.get());
    ReplaceCurrentRecord(std::move(stashedCharacterAsset));
    currentOutfitObject = outfit;
}

// True means the stash held the wanted outfit and it is already current, so the caller must stop.
// On false the stash has no open bundle, which lets the caller stash the current one and still
// stay within two.
bool GameDataManager::ReuseOrCloseStash(BrimorData::OutfitObject* outfit)
{
    if (!stashedCharacterAsset || !stashedCharacterAsset->assetBundle)
        return false;
    if (StashMatches(*outfit))
    {
        BringBackStash(outfit);
        return true;
    }
    // The stash record stays, without its bundle.
    CloseBundle(stashedCharacterAsset.get());
    return false;
}

// Needs the record and currentOutfitObject to be set. A registered outfit has its package mounted
// here and is read from that folder. An unregistered dlc outfit gives way to the fallback, so
// currentOutfitObject may differ after the call.
void GameDataManager::SetCurrCharOutfitBundleName()
{
    if (currentOutfitObject == nullptr || !currentCharacterAsset)
        return;
    DLCManagerBase* packages = ContentPackages();
    if (packages != nullptr && packages->ValidateRegisteredName(currentOutfitObject->bundleName))
    {
        currentCharacterAsset->bundleName =
            packages->MountPackageFromName(currentOutfitObject->bundleName) + "/" + currentOutfitObject->bundleName + ".bytes";
        return;
    }
    if (packages != nullptr && currentOutfitObject->dlc)
    {
        // Without a stand-in the outfit stays; its bundle is then not found and arrives as none.
        if (BrimorData::OutfitObject* fallback = GetFallbackOutfit())
            currentOutfitObject = fallback;
    }
    currentCharacterAsset->bundleName = currentOutfitObject->bundleName + ".bytes";
}

std::function<bool(AssetBundle*, const std::any&)> GameDataManager::WhileAlive(BundleHandler handler)
{
    // The loader may answer after the catalogue is gone (a new game master, the end of a test): such
    // an answer only closes the bundle it brings.
    std::weak_ptr<bool> alive = m_alive;
    // The expiry test must come before any use of the captured this, which dangles once the
    // catalogue is destroyed.
    return [this, alive, handler](AssetBundle* bundle, const std::any& cbParam) {
        if (alive.expired())
        {
            if (bundle != nullptr)
                bundle->Unload(true);
            return true;
        }
        return (this->*handler)(bundle, cbParam);
    };
}

void GameDataManager::LoadCharacterBundle()
{
    // The record must exist before it can be named, and the pending flag must rise before the
    // loader is called. An answer inside the call clears the flag; raising it afterwards would
    // leave the catalogue waiting for good.
    ReplaceCurrentRecord(std::make_unique<SimpleBundleObject>());
    SetCurrCharOutfitBundleName();
    const uint32_t request = m_charRequest;
    m_charRequestPending = true;
    // The answer may come inside this call, when the bundle is found nowhere.
    SimpleBundleLoader::LoadDLCBundle(currentCharacterAsset->bundleName, WhileAlive(&GameDataManager::CharacterBundleLoaded),
                                      std::any(request));
}

bool GameDataManager::CharacterBundleLoaded(AssetBundle* bundle, const std::any& cbParam)
{
    // An answer for a record that has been replaced since (a quicker second swap, the stash brought
    // back) would overwrite the wrong record and leave its own bundle open for good.
    const uint32_t* request = std::any_cast<uint32_t>(&cbParam);
    // The cast succeeds only for the exact type uint32_t that LoadCharacterBundle packs; otherwise
    // the number is not compared. If request 4 is loading and a second swap starts request 5, the
    // answer carrying 4 is closed here.
    if ((request != nullptr && *request != m_charRequest) || !currentCharacterAsset)
    {
        if (bundle != nullptr)
            bundle->Unload(true);
        return true;
    }
    m_charRequestPending = false;
    currentCharacterAsset->assetBundle = bundle;
    if (bundle != nullptr && m_charLoadImmediate)
        CharLoad();
    return true;
}

// Works before or after the bundle arrives. With the bundle open, the template is taken now. With
// the load still pending there is none yet, but the raised flag makes CharacterBundleLoaded call
// this again on arrival.
void GameDataManager::CharLoad()
{
    if (currentCharacterAsset && currentOutfitObject != nullptr)
        currentCharacterAsset->instantiated = TemplateOf(currentCharacterAsset->assetBundle.get(), currentOutfitObject->bundleName);
    m_charLoadImmediate = true;
}

void GameDataManager::LoadDefaultAnimSet()
{
    CloseBundle(defaultAnimSet.get());
    defaultAnimSet = std::make_unique<SimpleBundleObject>();
    defaultAnimSet->bundleName = std::string(c_defaultAnimSetBundle);
    SimpleBundleLoader::LoadDLCBundle(defaultAnimSet->bundleName, WhileAlive(&GameDataManager::DefAnimSetLoaded), std::any());
}

bool GameDataManager::DefAnimSetLoaded(AssetBundle* bundle, const std::any& /*cbParam*/)
{
    if (!defaultAnimSet)
    {
        defaultAnimSet = std::make_unique<SimpleBundleObject>();
        defaultAnimSet->bundleName = std::string(c_defaultAnimSetBundle);
    }
    defaultAnimSet->assetBundle = bundle;
    if (bundle != nullptr)
        defaultAnimSet->instantiated = TemplateOf(bundle, c_defaultAnimSetBundle);
    return true;
}

void GameDataManager::UnloadOldAssetBundle()
{
    CloseBundle(stashedCharacterAsset.get());
    stashedCharacterAsset.reset();
}

// --------------------------------------------------------------------------------- outfit changes

void GameDataManager::SwapOutfits(int32_t newOutfitId, bool immediate)
{
    BrimorData::OutfitObject* outfit = GetOutfitById(newOutfitId);
    if (outfit == nullptr)
        return;
    if (outfit->nameKey == c_accountOutfitKey)
    {
        // From here on the account outfit counts as a built-in one.
        outfit->dlc = false;
    }
    else if (IsMissingPackageOutfit(*outfit))
    {
        outfit = GetFallbackOutfit();
        if (outfit == nullptr)
        {
            QuorvEngine::Debug::LogError("SwapOutfits() _ outfit not found for " + std::to_string(newOutfitId));
            return;
        }
    }
    // Compared after the fallback is chosen, so a missing outfit whose replacement is already worn
    // causes no reload.
    if (outfit == currentOutfitObject)
        return;
    if (outfit->bundleName.empty())
    {
        Output::ErrorMsg("BAIL!  Outfit bundleName is invalid: " + outfit->nodeName);
        return;
    }

    const bool currentOpen = currentCharacterAsset && currentCharacterAsset->assetBundle;
    const bool stashOpen = stashedCharacterAsset && stashedCharacterAsset->assetBundle;
    if (ReuseOrCloseStash(outfit))
        return;
    if (!stashOpen && currentOpen && IsMissingPackageOutfit(*outfit))
    {
        // The stand-in is the third outfit of the list; a shorter list has none, and the outfit worn
        // stays on.
        if (m_outfits.size() < 3)
        {
            Output::ErrorMsg("SwapOutfits() - no stand-in outfit for " + outfit->nodeName + ", keeping the current one");
            return;
        }
        currentOutfitObject = m_outfits[2];
        const std::string standIn = currentOutfitObject->bundleName + ".bytes";
        if (currentCharacterAsset->bundleName == standIn)
        {
            QuorvEngine::Debug::LogError("SwapOutfits() - currentCharacterAsset " + currentCharacterAsset->bundleName +
                                         " is already loaded, doing nothing.");
            return;
        }
        currentCharacterAsset->bundleName = standIn;
    }

    // With A worn and B requested, A moves to the stash and B loads. Asking for C next closes A
    // through ReuseOrCloseStash, then stashes B. A record still loading is not stashed; its late
    // answer is closed as stale.
    if (currentCharacterAsset && currentCharacterAsset->assetBundle)
    {
        stashedCharacterAsset = std::move(currentCharacterAsset);
        ReplaceCurrentRecord(nullptr);
    }

    // Both values must be in place before the load starts: the outfit supplies the bundle name,
    // and an answer inside the call reads the flag.
    currentOutfitObject = outfit;
    m_charLoadImmediate = immediate;
    LoadCharacterBundle();
}

void GameDataManager::EnsureCorrectOutfit()
{
    if (m_outfits.empty())
        return;
    BrimorData::OutfitObject* outfit = GetOutfit();
    if (outfit != nullptr && IsMissingPackageOutfit(*outfit))
        outfit = GetFallbackOutfit();

    if (outfit != nullptr && outfit != currentOutfitObject)
    {
        if (currentCharacterAsset)
            CloseBundle(currentCharacterAsset.get());
        if (ReuseOrCloseStash(outfit))
            return;
        currentOutfitObject = outfit;
        m_charLoadImmediate = true;
        LoadCharacterBundle();
    }

    // Supplies the template for a bundle that arrived after a swap with immediate false. A load
    // still pending from above is skipped here and gets its template in CharacterBundleLoaded.
    if (currentCharacterAsset && !currentCharacterAsset->instantiated && currentCharacterAsset->assetBundle && currentOutfitObject != nullptr)
        currentCharacterAsset->instantiated = TemplateOf(currentCharacterAsset->assetBundle.get(), currentOutfitObject->bundleName);
}

void GameDataManager::ChooseOutfitAfterSaveData()
{
    BrimorData::OutfitObject* outfit = GetOutfit();
    if (outfit == nullptr)
        return;
    // Bundle names are compared, not outfit objects, so two outfits that share a bundle need no
    // new load. This must be worked out before currentOutfitObject is overwritten below.
    const bool needsLoad =
        !outfit->bundleName.empty() && (currentOutfitObject == nullptr || currentOutfitObject->bundleName != outfit->bundleName);

    if (ReuseOrCloseStash(outfit))
        return;

    currentOutfitObject = outfit;
    if (needsLoad)
    {
        if (currentCharacterAsset)
            CloseBundle(currentCharacterAsset.get());
        LoadCharacterBundle();
    }
}
