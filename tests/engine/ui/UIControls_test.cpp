/*
 * Runs the UI controls on live entities: each test constructs an Engine first, adds components to
 * entities, drives them through setters or messages, and reads the result from the control itself
 * or from the UIRawImage it colours or crops. Change callbacks are lambdas appended to onChange,
 * and the tested ones learn which control fired from the static current(), which is null again
 * once the setter returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/Value.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UISlider.h"

using namespace QuorvEngine;

TEST(UIProgressBar, ANewValueRunsTheListOnceWithTheBarAsCurrent)
{
    Engine engine;
    Entity* e = Entity::Create("Volume");
    auto* bar = e->AddComponent<UISlider>();
    auto* fill = Entity::Create("Fill")->AddComponent<UIRawImage>();
    bar->foregroundWidget = fill;
    std::vector<float> seen;
    std::vector<UIProgressBar*> currents;
    bar->onChange.emplace_back([&] {
        seen.push_back(UIProgressBar::current()->value());
        currents.push_back(UIProgressBar::current());
    });
    // current() is read before any SetValue as well as after one, so a pointer left set on either
    // side of the callback would show up here.
    EXPECT_EQ(UIProgressBar::current(), nullptr);
    bar->SetValue(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f}));
    EXPECT_EQ(currents, (std::vector<UIProgressBar*>{bar}));
    EXPECT_EQ(UIProgressBar::current(), nullptr) << "none outside the call";
    // The region reads as left, bottom, right, top in fractions: the default direction grows the
    // fill along x from 0 to the value.
    EXPECT_EQ(fill->drawRegion(), Vector4(0, 0, 0.25f, 1));
    bar->SetValue(0.25f);
    bar->SetValue(NAN);
    EXPECT_EQ(seen.size(), 1u) << "the same value, and no number, change nothing";
    // Values outside 0..1 are clamped rather than refused, unlike NAN, which leaves the old value
    // standing.
    bar->SetValue(7.0f);
    EXPECT_EQ(bar->value(), 1.0f);
    // Five steps put the stops a quarter apart (0, 0.25, 0.5, 0.75, 1), so 0.3 lands on 0.25.
    // Stops at fifths would have given 0.2 or 0.4.
    bar->numberOfSteps = 5;
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST(UIProgressBar, AScrollBarsThumbCoversItsSizeAtItsValue)
{
    Engine engine;
    auto* scroll = Entity::Create("Scroll")->AddComponent<UIScrollBar>();
    auto* thumb = Entity::Create("Thumb")->AddComponent<UIRawImage>();
    scroll->foregroundWidget = thumb;
    scroll->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    scroll->SetBarSize(0.25f);
    int changes = 0;
    scroll->onChange.emplace_back([&changes] { ++changes; });
    scroll->SetValue(0.0f);
    // y counts from the bottom, so a thumb of size 0.25 at value 0 covers 0.75..1 when filling
    // from the top, and 0..0.25 at value 1.
    EXPECT_EQ(thumb->drawRegion(), Vector4(0, 0.75f, 1, 1)) << "at the top";
    scroll->SetValue(1.0f);
    EXPECT_EQ(thumb->drawRegion(), Vector4(0, 0, 1, 0.25f));
    EXPECT_EQ(changes, 2);
}

TEST(UIPopupList, AChoiceRunsTheListWithTheListAsCurrent)
{
    Engine engine;
    auto* list = Entity::Create("Quality")->AddComponent<UIPopupList>();
    list->items = {"LOW", "HIGH"};
    // Localisation does not reach value(): the callback still sees the raw item "HIGH".
    list->isLocalized = true;
    std::string seen;
    list->onChange.emplace_back([&seen] { seen = UIPopupList::current()->value(); });
    list->SetValue("HIGH");
    EXPECT_EQ(seen, "HIGH");
    EXPECT_EQ(UIPopupList::current(), nullptr);
}

TEST(UIButton, ColoursFollowTheStateAndADisabledButtonIgnoresThePointer)
{
    Engine engine;
    Entity* e = Entity::Create("Play");
    // Sprite and button share one entity and no link between them is set: the button tints the
    // sprite it finds beside it.
    auto* sprite = e->AddComponent<UIRawImage>();
    auto* button = e->AddComponent<UIButton>();
    button->defaultColor = Color(1, 1, 1, 1);
    button->hover = Color(0, 1, 0, 1);
    button->pressed = Color(0, 0, 1, 1);
    button->disabledColor = Color(0.5f, 0.5f, 0.5f, 1);
    e->SendMessage("OnHover", Value(true));
    EXPECT_EQ(sprite->color(), Color(0, 1, 0, 1));
    e->SendMessage("OnPress", Value(true));
    EXPECT_EQ(sprite->color(), Color(0, 0, 1, 1));
    // A release goes back to defaultColor, not to hover, although no OnHover(false) was sent.
    e->SendMessage("OnPress", Value(false));
    EXPECT_EQ(sprite->color(), Color(1, 1, 1, 1));
    button->SetIsEnabled(false);
    EXPECT_EQ(sprite->color(), Color(0.5f, 0.5f, 0.5f, 1));
    // The hover message must not be remembered either: enabling the button below brings back the
    // default colour, not the hover one.
    e->SendMessage("OnHover", Value(true));
    EXPECT_EQ(button->state(), UIButton::State::Disabled);
    button->SetIsEnabled(true);
    EXPECT_EQ(sprite->color(), Color(1, 1, 1, 1));
    // A colour changed while in a state shows once refreshed.
    button->defaultColor = Color(1, 0, 0, 1);
    button->UpdateColor();
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 1));
}

TEST(UIKeyNavigation, StepsLeadToActiveTargetsOnly)
{
    Engine engine;
    Entity* name = Entity::Create("Name");
    Entity* email = Entity::Create("Email");
    auto* nav = name->AddComponent<UIKeyNavigation>();
    nav->onDown = email;
    EXPECT_EQ(nav->GetNext(UIKeyNavigation::Step::Down), email);
    EXPECT_EQ(nav->GetNext(UIKeyNavigation::Step::Up), nullptr);
    // onDown still points at the entity; GetNext looks at the target's activity at the time of the
    // call.
    email->SetActive(false);
    EXPECT_EQ(nav->GetNext(UIKeyNavigation::Step::Down), nullptr);

    auto* drag = name->AddComponent<UIDragScrollView>();
    drag->SetEnabled(false);
    EXPECT_FALSE(drag->enabled());
}
