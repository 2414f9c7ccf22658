/*
 * Copies UI entities into place, shows, hides and fills widgets, moves widgets between panels and
 * title-cases text. The functions keep no state between calls. The two copying functions report a
 * null source and return null, while the widget helpers quietly do nothing for a null target. Both
 * copying functions end in the overload that takes a position, which makes the copy at the root
 * and only then attaches it to its parent.
 */
#include "foundation/util/CUtilFunctions.h"
#include "engine/core/InvariantText.h"

#include "engine/assets/AssetObjects.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "foundation/output/Output.h"
#include "foundation/util/EntityCopy.h"

#include <vector>

using QuorvEngine::Entity;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

Entity* CUtilFunctions::InstantiateNewUIObject(Entity* originalObj, Entity* parent)
{
    if (originalObj == nullptr) {
        CommonTools::Output::ErrorMsg("CUtilFunctions.InstantiateNewUIObject: no entity given");
        return nullptr;
    }
    // The source's local position is reused as it stands, so under a different parent the copy has
    // the same offset but not the same place in the world.
    return InstantiateNewUIObject(originalObj, parent, originalObj->transform()->localPosition());
}

Entity* CUtilFunctions::InstantiateNewUIObject(Entity* originalObj, Entity* parent, const Vector3& localPos)
{
    if (originalObj == nullptr) {
        CommonTools::Output::ErrorMsg("CUtilFunctions.InstantiateNewUIObject: no entity given");
        return nullptr;
    }
    Entity* copy = CopyEntityAtRoot(originalObj);
    if (copy == nullptr) {
        return nullptr;
    }
    // The copy is switched on even when the source is inactive.
    copy->SetActive(true);
    Transform* transform = copy->transform();
    // Attaching comes before the scale and position are set, because both are local values
    // measured against the new parent.
    transform->SetParent(parent != nullptr ? parent->transform() : nullptr, true);
    const Transform* source = originalObj->transform();
    transform->SetLocalScale(source->localScale());
    // The z of localPos is ignored: (10, 20, 5) with a source at z -3 gives (10, 20, -3).
    transform->SetLocalPosition(Vector3(localPos.x, localPos.y, source->localPosition().z));
    return copy;
}

void CUtilFunctions::ShowHighlight(Entity* entity, bool show)
{
    if (entity == nullptr) {
        return;
    }
    // Only direct children are looked at, and the first match ends the search, so a second child
    // of that name keeps its state.
    for (int32_t i = 0; i < entity->transform()->childCount(); ++i) {
        Entity* child = entity->transform()->GetChild(i)->entity();
        if (child->name() == "Highlight") {
            child->SetActive(show);
            return;
        }
    }
}

void CUtilFunctions::MakeTutorialObj(Entity* entity, bool showAsTutorial, float newZ)
{
    if (entity == nullptr) {
        return;
    }
    Transform* transform = entity->transform();
    Vector3 position = transform->localPosition();
    if (showAsTutorial) {
        // A panel of its own draws the object above the darkening the tutorial lays over the rest.
        if (entity->GetComponent<QuorvEngine::UIPanel>() == nullptr) {
            entity->AddComponent<QuorvEngine::UIPanel>();
        }
        position.z = newZ;
    } else {
        // The earlier z is not remembered, and a panel added for the tutorial stays on the entity;
        // the check above then keeps a later call from adding another.
        position.z = 0.0f;
    }
    transform->SetLocalPosition(position);
}

void CUtilFunctions::EnableButton(Transform* transform, bool enable)
{
    if (transform == nullptr) {
        return;
    }
    if (auto* button = transform->entity()->GetComponent<QuorvEngine::UIButton>()) {
        button->SetIsEnabled(enable);
    }
}

void CUtilFunctions::SetSprite(QuorvEngine::UISprite* sprite, std::string_view spriteName, bool setSize)
{
    if (sprite == nullptr) {
        return;
    }
    // Hiding returns before the name is set, so the sprite keeps its last one until a call with a
    // new name shows the entity again.
    if (spriteName.empty()) {
        sprite->entity()->SetActive(false);
        return;
    }
    sprite->entity()->SetActive(true);
    sprite->SetSpriteName(spriteName);
    if (setSize) {
        sprite->MakePixelPerfect();
    }
}

void CUtilFunctions::SetUITexture(QuorvEngine::UIRawImage* textureWidget, QuorvEngine::Texture2D* texture, bool setSize)
{
    if (textureWidget == nullptr) {
        return;
    }
    if (texture == nullptr) {
        textureWidget->entity()->SetActive(false);
        return;
    }
    textureWidget->entity()->SetActive(true);
    textureWidget->SetMainTexture(texture);
    if (setSize) {
        textureWidget->SetDimensions(texture->width, texture->height);
    }
}

void CUtilFunctions::UpdateWidgetsPanel(Entity* entity)
{
    if (entity != nullptr) {
        QuorvEngine::UIWidget::MarkParentAsChanged(entity);
    }
}

void CUtilFunctions::SetWidgetsPanel(Entity* entity, QuorvEngine::UIPanel* panel)
{
    if (entity == nullptr) {
        return;
    }
    // A null panel is still handed to the whole tree; only the refresh is skipped.
    QuorvEngine::UIWidget::SetPanelOfTree(entity, panel);
    if (panel != nullptr) {
        panel->Refresh();
    }
}

std::string CUtilFunctions::ToTitleCase(std::string_view text)
{
    // Culture-independent: ASCII letters change case, every other byte (UTF-8 included) stays.
    auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // Lowering everything first means the loop below has to raise only the first letter of each
    // word, and its a to z test also catches letters that came in as capitals.
    std::string lowered = QuorvEngine::ToLowerInvariant(text);

    // Split at each single blank; the empty word between two blanks stays empty, so such a text keeps
    // both blanks.
    std::string result;
    size_t start = 0;
    for (;;) {
        size_t end = lowered.find(' ', start);
        std::string word = lowered.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only a space starts a word and only its first byte is tested, so "well-known" gives
        // "Well-known" and "(abc" stays as it is.
        if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') {
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        }
        result += word;
        result += ' ';
        // Tested after the word is appended, so the last word, which has no space behind it, is
        // not lost.
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // Removes the space added after the last word. An all-blank text reaches this point as a
    // single space and comes out empty.
    while (!result.empty() && isBlank(result.back())) {
        result.pop_back();
    }
    while (!result.empty() && isBlank(result.front())) {
        result.erase(result.begin());
    }
    return result;
}
