#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "foundation/util/SingletonComponent.h"

class OmbrelUiLabel;

namespace QuorvEngine {
class RenderTexture;
}

// Prints a text into a render texture through its own label and camera, for the screens that show a
// text on a 3D surface (the objective reminder). The last one made is the single instance.
class TextWriter : public SingletonComponent<TextWriter>
{
    QUORV_TYPE(TextWriter, SingletonComponent<TextWriter>)

public:
    QuorvEngine::Ref<OmbrelUiLabel> m_label;
    QuorvEngine::Ref<QuorvEngine::Camera> m_camera;

    // Renders the text into the texture over the next two frames, on a routine of the game master;
    // without a camera or a label nothing happens.
    void CaptureText(std::string text, QuorvEngine::RenderTexture* renderTexture);

protected:
    void Start() override;
    bool TakesFrameSteps() const override { return false; }
};

// A label that starts blank, whatever its template says.
class LoadingText : public QuorvEngine::Component
{
    QUORV_TYPE(LoadingText, QuorvEngine::Component)

public:
    QuorvEngine::Ref<OmbrelUiLabel> m_label;

protected:
    void Start() override;
    bool TakesFrameSteps() const override { return false; }
};
