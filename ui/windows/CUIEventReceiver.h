#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Value.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"

namespace QuorvEngine {
class Collider;
}

// Turns the toolkit's pointer events on its widget into callbacks, with press-and-hold detection: a
// press that lasts the required hold time runs the hold callback in every frame until release, so a
// held scroll arrow repeats once a frame.
class CUIEventReceiver : public QuorvEngine::Component
{
    QUORV_TYPE(CUIEventReceiver, QuorvEngine::Component)

public:
    using Callback = std::function<void(CUIEventReceiver*)>;
    using FlagCallback = std::function<void(bool, CUIEventReceiver*)>;
    using DragCallback = std::function<void(QuorvEngine::Vector2, CUIEventReceiver*)>;
    using DropCallback = std::function<void(QuorvEngine::Entity*, CUIEventReceiver*)>;

    static constexpr float c_defaultHoldTime = 0.15f;

    float m_reqHoldTimeOverride = -1.0f;
    int32_t m_id = 0;
    // Free for the owner; an item list keeps each item's data object here (compared by identity).
    const void* m_storedData = nullptr;
    Callback m_clickedCallback;
    Callback m_selectCallback;
    Callback m_doubleClickedCallback;
    FlagCallback m_hoverCallback;
    FlagCallback m_pressCallback;
    Callback m_holdCallback;
    Callback m_dragBeginCallback;
    DragCallback m_dragCallback;
    Callback m_dragOverCallback;
    Callback m_dragOutCallback;
    Callback m_dragEndCallback;
    DropCallback m_dropCallback;
    bool m_isPressed = false;
    bool m_dragging = false;
    float m_holdCount = 0.0f;
    float m_reqHoldTime = c_defaultHoldTime;
    QuorvEngine::Ref<QuorvEngine::Collider> m_collider;

    bool IsPressed() const { return m_isPressed; }
    bool IsHeld() const { return m_holdCount >= m_reqHoldTime; }

    virtual void UpdateAcceptingInput(bool acceptingInput);
    virtual void OnClick();
    virtual void OnSelect();
    virtual void OnDoubleClick();
    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isDown);
    virtual void OnDragStart();
    virtual void OnDrag(QuorvEngine::Vector2 delta);
    virtual void OnDragOver();
    virtual void OnDragOut();
    virtual void OnDragEnd();
    virtual void OnDrop(QuorvEngine::Entity* dropped);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void PressMessage(const QuorvEngine::Value& v) { OnPress(v.AsBool()); }
    void HoverMessage(const QuorvEngine::Value& v) { OnHover(v.AsBool()); }
    void SelectMessage(const QuorvEngine::Value& v)
    {
        if (v.AsBool())
            OnSelect();
    }
    void DragMessage(const QuorvEngine::Value& v);
    void DropMessage(const QuorvEngine::Value& v);
};

// A row of an item list: a receiver with an optional sprite, label and slider.
class CUIListItem : public CUIEventReceiver
{
    QUORV_TYPE(CUIListItem, CUIEventReceiver)

public:
    QuorvEngine::Ref<QuorvEngine::UISprite> m_sprite;
    QuorvEngine::Ref<QuorvEngine::UILabel> m_label;
    QuorvEngine::Ref<QuorvEngine::UISlider> m_slider;

    void SetLabel(const std::string& labelText);
    void SetSprite(const std::string& spriteName, bool setSize);
};
