/*
 * Builds a working ModalPopup in code, with its panels, labels and buttons, for tests that have no
 * loaded layout. The root stays inactive while the parts are made and wired, and is switched on
 * last, so code that runs on activation finds its references set.
 */
#include "tests/support/TestPopup.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

namespace BrimorTest {

namespace {

using QuorvEngine::Entity;

Entity* Child(Entity* parent, const std::string& name)
{
    Entity* child = Entity::Create(name, parent->scene());
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The label sits on a child of its own and is linked to the tweener by hand.
ButtonTweener* Button(Entity* parent, const std::string& name)
{
    Entity* button = Child(parent, name);
    OmbrelUiLabel* label = Child(button, "Label")->AddComponent<OmbrelUiLabel>();
    ButtonTweener* tweener = button->AddComponent<ButtonTweener>();
    tweener->m_label = label;
    return tweener;
}

}  // namespace

ModalPopup* MakePopup(QuorvEngine::Scene* scene)
{
    // An existing window manager is reused, so repeated calls add popups but no second manager.
    if (CWindowManager::Singleton() == nullptr)
        Entity::Create("WindowManager", scene)->AddComponent<CWindowManager>();
    Entity* root = Entity::Create("ModalPopup", scene);
    root->SetActive(false);
    Entity* loading = Child(root, "Loading");
    Entity* message = Child(root, "Message");
    Entity* spinner = Child(root, "Spinner");
    Entity* waiting = Child(root, "Waiting");
    OmbrelUiLabel* title = Child(message, "Title")->AddComponent<OmbrelUiLabel>();
    OmbrelUiLabel* text = Child(message, "Text")->AddComponent<OmbrelUiLabel>();
    ButtonTweener* first = Button(message, "Button1");
    ButtonTweener* second = Button(message, "Button2");
    ButtonTweener* back = Button(message, "Back");
    ModalPopup* popup = root->AddComponent<ModalPopup>();
    // Position counts: 0 is loading, 1 message, 2 spinner, 3 waiting. Reordering changes which
    // panel an index picks.
    popup->m_popups = {loading, message, spinner, waiting};
    popup->m_popupTitle = title;
    popup->m_popupText = text;
    popup->m_buttons = {first, second};
    // Kept apart from m_buttons, which holds just the two numbered ones.
    popup->m_backButton = back;
    root->SetActive(true);
    return popup;
}

}  // namespace BrimorTest
