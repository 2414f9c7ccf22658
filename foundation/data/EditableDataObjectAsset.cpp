#include "foundation/data/EditableDataObjectAsset.h"

#include <mutex>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/IDataAssetLoader.h"
#include "foundation/output/Output.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(EditableDataObjectAsset, "DataEditor.EditableDataObjectAsset", QuorvEngine::Reflected)
{
    type.Field("m_resourcename", &EditableDataObjectAsset::m_resourcename);
    type.Field("m_bundleGuidName", &EditableDataObjectAsset::m_bundleGuidName);
    type.Field("m_bundledAsset", &EditableDataObjectAsset::m_bundledAsset);
}

namespace {
constexpr std::string_view c_sceneEnding = ".quorv";

// Live assets by address; guarded because the background serializer may copy records holding them.
std::mutex s_liveMutex;
std::unordered_map<const EditableDataObjectAsset*, uint64_t>& LiveAssets()
{
    static std::unordered_map<const EditableDataObjectAsset*, uint64_t> s_live;
    return s_live;
}
uint64_t s_nextSerial = 1;

uint64_t Enlist(const EditableDataObjectAsset* asset)
{
    std::lock_guard<std::mutex> lock(s_liveMutex);
    uint64_t serial = s_nextSerial++;
    LiveAssets()[asset] = serial;
    return serial;
}

bool EndsWith(const std::string& text, std::string_view ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}
}  // namespace

EditableDataObjectAsset::EditableDataObjectAsset() : m_serial(Enlist(this)) {}

EditableDataObjectAsset::EditableDataObjectAsset(const EditableDataObjectAsset& other)
    : QuorvEngine::Reflected(other),
      m_resourcename(other.m_resourcename),
      m_bundleGuidName(other.m_bundleGuidName),
      m_bundledAsset(other.m_bundledAsset),
      m_asset(other.m_asset),
      m_loadedAsset(other.m_loadedAsset),
      m_isSceneAsset(other.m_isSceneAsset),
      m_serial(Enlist(this))
{
}

EditableDataObjectAsset& EditableDataObjectAsset::operator=(const EditableDataObjectAsset& other)
{
    m_resourcename = other.m_resourcename;
    m_bundleGuidName = other.m_bundleGuidName;
    m_bundledAsset = other.m_bundledAsset;
    m_asset = other.m_asset;
    m_loadedAsset = other.m_loadedAsset;
    m_isSceneAsset = other.m_isSceneAsset;
    return *this;
}

EditableDataObjectAsset::~EditableDataObjectAsset()
{
    std::lock_guard<std::mutex> lock(s_liveMutex);
    LiveAssets().erase(this);
}

bool EditableDataObjectAsset::IsAlive(const EditableDataObjectAsset* asset, uint64_t serial)
{
    std::lock_guard<std::mutex> lock(s_liveMutex);
    auto found = LiveAssets().find(asset);
    return found != LiveAssets().end() && found->second == serial;
}

void EditableDataObjectAsset::LoadAsset(CLoadedAsset* loadedAsset)
{
    m_loadedAsset = loadedAsset;
    if (EndsWith(m_bundleGuidName, c_sceneEnding) || EndsWith(m_resourcename, c_sceneEnding))
    {
        m_isSceneAsset = true;
        return;
    }
    IDataAssetLoader* loader = IDataAssetLoader::Instance();
    if (loadedAsset != nullptr)
    {
        if (loader != nullptr)
            m_asset = loader->LoadSubAsset(*loadedAsset, m_bundleGuidName);
    }
    else
    {
        if (m_resourcename.empty())
        {
            CommonTools::Output::WarningMsg("Resource Name Empty");
            return;
        }
        m_asset = QuorvEngine::Resources::Load(m_resourcename);
    }
    if (!m_asset)
        CommonTools::Output::ErrorMsg("############### " + m_bundleGuidName + " was not loaded from " +
                                      (loadedAsset != nullptr && loader != nullptr ? loader->AssetPath(*loadedAsset)
                                                                                   : std::string()));
}

void EditableDataObjectAsset::UnloadAsset()
{
    if (!m_isSceneAsset)
    {
        if (QuorvEngine::Object* asset = m_asset.get())
        {
            if (m_loadedAsset != nullptr)
            {
                if (IDataAssetLoader* loader = IDataAssetLoader::Instance())
                    loader->UnloadSubAsset(*m_loadedAsset, asset);
            }
            else
                QuorvEngine::Resources::UnloadAsset(asset);
        }
    }
    m_asset = nullptr;
    m_loadedAsset = nullptr;
}

}  // namespace DataEditor
