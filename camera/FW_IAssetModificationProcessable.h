#pragma once

// Scene components that the authoring tools tidy when assets are saved; nothing is saved at run time,
// so the hook does nothing here.
class FW_IAssetModificationProcessable
{
public:
    virtual ~FW_IAssetModificationProcessable() = default;
    virtual void OnSaveAssets() {}
};
