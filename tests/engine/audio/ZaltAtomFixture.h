#pragma once

#include <memory>
#include <string>

#include "engine/audio/ZaltAtom.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

// A running engine with the middleware's central component, and files written into the test folder.
class ZaltAtomFixture : public PlatformTestFolder
{
protected:
    // Cues of the fixture's sheet "Test/Sheet": a looping 10 s bed, an endless one, a three-block cue
    // and a 3D cue with its sound-control parameters.
    static constexpr const char* c_sheet = R"({ "cues": [
        { "id": 1, "name": "Bed", "length": 10000 },
        { "id": 2, "name": "Endless", "length": -1 },
        { "id": 3, "name": "Blocks", "kind": "trackTransitionBySelector", "length": 3000, "blocks": [1000, 1000, 1000] },
        { "id": 4, "name": "Horn", "kind": "selectorSwitch", "length": 4000, "minDistance": 5, "maxDistance": 120,
          "insideConeAngle": 90, "outsideConeAngle": 180,
          "sonvexes": [ { "name": "Distance", "id": 7 }, { "name": "Fog", "id": 9 } ] } ] })";

    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        QuorvEngine::ZaltAtomEx::Finalize();
        m_engine = std::make_unique<QuorvEngine::Engine>();
        m_atom = QuorvEngine::ZaltAtom::FindOrCreate();
    }

    void TearDown() override
    {
        m_engine.reset();
        QuorvEngine::ZaltAtomEx::Finalize();
        PlatformTestFolder::TearDown();
    }

    std::string Write(const std::string& relative, const std::string& text)
    {
        std::string path = m_folder + "/" + relative;
        QuorvEngine::FileSystem::CreateDirectory(QuorvEngine::FileSystem::GetDirectoryName(path));
        EXPECT_TRUE(QuorvEngine::FileSystem::WriteAllText(path, text));
        return path;
    }

    // Writes name.acb (with the text) and name.awb, and adds the sheet under name.
    QuorvEngine::ZaltAtomCueSheet* AddSheet(const std::string& name, const std::string& text = c_sheet)
    {
        std::string acb = Write(name + ".acb", text);
        std::string awb = Write(name + ".awb", "waves");
        return m_atom->AddCueSheet(name, acb, awb);
    }

    std::unique_ptr<QuorvEngine::Engine> m_engine;
    QuorvEngine::ZaltAtom* m_atom = nullptr;
};
