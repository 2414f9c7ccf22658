/*
 * Draws a string into a render texture with the writer's own camera and label. CaptureText checks
 * what it needs and starts a routine, which wakes the entity, sets the text a frame later, renders
 * once by hand after another frame and switches the entity off again. A second small component
 * blanks its label at start.
 */
#include "ui/windows/TextWriter.h"

#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UIPicture.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "ui/text/OmbrelUiLabel.h"

QUORV_REGISTER_TYPE(TextWriter, "TextWriter", QuorvEngine::Component)
{
    type.Field("m_label", &TextWriter::m_label);
}

QUORV_REGISTER_TYPE(LoadingText, "LoadingText", QuorvEngine::Component)
{
    type.Field("m_label", &LoadingText::m_label);
}

namespace {

QuorvEngine::Routine CR_CaptureText(QuorvEngine::Ref<TextWriter> writer, std::string text, QuorvEngine::Ref<QuorvEngine::RenderTexture> target)
{
    if (!writer || !writer->m_camera || !writer->m_label)
        co_return;
    writer->entity()->SetActive(true);
    co_await QuorvEngine::NextFrame{};
    // The writer, camera or label may have been destroyed during the wait, so the references are
    // tested again after each frame.
    if (!writer || !writer->m_camera || !writer->m_label)
        co_return;
    writer->m_label->SetText(text);
    co_await QuorvEngine::NextFrame{};
    if (!writer || !writer->m_camera)
        co_return;
    QuorvEngine::Camera* camera = writer->m_camera.get();
    // The active target is shared by all rendering, so it is remembered here and put back after
    // the capture.
    QuorvEngine::RenderTexture* previous = QuorvEngine::RenderTexture::active();
    QuorvEngine::RenderTexture::SetActive(target.get());
    camera->SetEnabled(true);
    camera->targetTexture = target;
    camera->Render();
    // The label's glyphs go over the cleared texture: the widgets on the camera's layers.
    if (QuorvEngine::RenderTexture* texture = target.get())
        QuorvEngine::UIPicture::Draw(*camera, *texture);
    camera->targetTexture = nullptr;
    camera->SetEnabled(false);
    QuorvEngine::RenderTexture::SetActive(previous);
    writer->entity()->SetActive(false);
}

}  // namespace

void TextWriter::Start()
{
    m_camera = GetComponent<QuorvEngine::Camera>();
    if (!m_camera)
        CommonTools::Output::ErrorMsg("Error in TextWriter.Start - no camera attached to TextWriter game object.");
    if (!m_label)
        CommonTools::Output::ErrorMsg("Error in TextWriter.Start - no label attached to TextWriter game object.");
}

void TextWriter::CaptureText(std::string text, QuorvEngine::RenderTexture* renderTexture)
{
    GameMaster* master = GameMaster::Instance();
    // Start fills m_camera, so a call that comes before it ends here and its text is dropped.
    if (master == nullptr || !m_camera || !m_label)
        return;
    // Runs on the game master because the writer's own entity is switched off at the end of each
    // capture.
    master->StartCoroutine(CR_CaptureText(this, std::move(text), renderTexture));
}

void LoadingText::Start()
{
    if (!m_label)
        return;
    m_label->SetText("");
    m_label->SetTextKey("");
}
