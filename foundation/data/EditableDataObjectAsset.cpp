#include "foundation/data/EditableDataObjectAsset.h"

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

bool EndsWith(const std::string& text, std::string_view ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}
}  // namespace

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
