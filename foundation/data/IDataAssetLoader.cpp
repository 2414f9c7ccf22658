/*
 * Keeps the installed loader in one shared pointer, null until SetInstance, without owning it.
 */
#include "foundation/data/IDataAssetLoader.h"

namespace DataEditor {

namespace {
IDataAssetLoader* s_loader = nullptr;
}

IDataAssetLoader* IDataAssetLoader::Instance()
{
    return s_loader;
}

void IDataAssetLoader::SetInstance(IDataAssetLoader* loader)
{
    s_loader = loader;
}

}  // namespace DataEditor
