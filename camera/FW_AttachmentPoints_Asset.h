/*
 * A data component that keeps transforms and names in two separate vectors; compare their lengths
 * before pairing entries by index.
 */
#pragma once

#include <string>
#include <vector>

#include "camera/FW_IAssetModificationProcessable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The attachment points an asset offers, with their names; data only.
class FW_AttachmentPoints_Asset : public QuorvEngine::Component, public FW_IAssetModificationProcessable
{
    QUORV_TYPE(FW_AttachmentPoints_Asset, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_attachmentPoints;
    std::vector<std::string> attachmentPoints;

protected:
    // There is no per-frame work here, so the component declines frame steps.
    bool TakesFrameSteps() const override { return false; }
};
