#include "engine/ui/UIRoot.h"

#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIRoot, "QuorvEngine.UIRoot", Component) {}

void UIRoot::Start()
{
    m_width = Screen::width;
    m_height = Screen::height;
}

void UIRoot::Update()
{
    if (Screen::width == m_width && Screen::height == m_height)
        return;
    m_width = Screen::width;
    m_height = Screen::height;
    onScreenResize.Invoke();
}

}  // namespace QuorvEngine
