#pragma once

#include <string>

#include "storydata/GameDataObject.h"

namespace BrimorData {

// A loading-screen hint, filed under the level key it is shown for.
class HintObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(HintObject, PlotloomData::GameDataObject)

public:
    // The key of a hint shown on every loading screen, and the key the loading screen files it under.
    static constexpr const char* GLOBAL_HINT = "GLOBAL";
    static constexpr const char* GLOBAL_ALIAS = "0";

    // Keys compare as upper case, so the setter stores them that way (also while loading).
    const std::string& hintkey() const { return m_hintKey; }
    void SetHintkey(std::string key);

    std::string HintText;
    std::string localizedKey;

    // Registers with the loading screen now, or once the UI scene has loaded.
    void PostLoadLate() override;
    // Files the hint with the loading screen: a global hint under "0", any other under its key.
    void RegisterHint();

private:
    std::string m_hintKey;
};

}  // namespace BrimorData
