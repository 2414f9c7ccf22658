/*
 * Checks a button that wraps a slider: values set on either one reach the same callback, and
 * highlighting the button moves the UI's selection to the slider and back. Highlight changes are
 * limited to one a frame, so the test steps a frame between two that should both count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISlider.h"
#include "frontend/SliderButton.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

namespace {

class SliderButtonTest : public GameMasterFixture
{
protected:
    // Builds the node inactive and activates it once the slider and callback are set. The callback
    // captures the fixture and appends to m_values, so values are recorded in the order they
    // arrive.
    SliderButton* Button()
    {
        Entity* node = Entity::Create("Volume", m_engine->entryScene());
        node->SetActive(false);
        Entity* bar = Entity::Create("Slider", m_engine->entryScene());
        bar->transform()->SetParent(node->transform(), false);
        m_slider = bar->AddComponent<UISlider>();
        Entity* label = Entity::Create("Label", m_engine->entryScene());
        label->transform()->SetParent(node->transform(), false);
        label->AddComponent<OmbrelUiLabel>();
        auto* button = node->AddComponent<SliderButton>();
        button->m_slider = m_slider;
        button->m_changedCallback = [this](float value) { m_values.push_back(value); };
        node->SetActive(true);
        return button;
    }

    UISlider* m_slider = nullptr;
    std::vector<float> m_values;
};

}  // namespace

TEST_F(SliderButtonTest, TheSliderReportsItsValueAndAHighlightCountsOncePerFrame)
{
    SliderButton* button = Button();
    button->SetValue(0.25f);
    m_slider->SetValue(0.5f);
    // 0.25 was set through the button and 0.5 on the slider itself; each is reported exactly once.
    EXPECT_EQ(m_values, (std::vector<float>{0.25f, 0.5f}));

    button->Highlight(true, true, false);
    EXPECT_EQ(UICamera::selectedObject(), m_slider->entity()) << "selecting hands the UI's selection to the slider";
    button->Highlight(false, true, false);
    EXPECT_TRUE(button->Selected()) << "a second change in the same frame is ignored";
    Frames(1);
    button->Highlight(false, true, false);
    EXPECT_FALSE(button->Selected());
    // Deselecting also clears the UI's selection, so the slider does not keep it.
    EXPECT_EQ(UICamera::selectedObject(), nullptr);

    // Nothing presses the slider here, so a drag moves nothing until a layout does.
    button->OnDrag(Vector2(50.0f, 0.0f));
    EXPECT_EQ(m_slider->value(), 0.5f);
}
