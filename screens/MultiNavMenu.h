#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"

// A button that knows its neighbour in each of the four directions (0 up, 1 right, 2 down, 3 left).
// Links need not be symmetric; an empty link ends a walk in that direction.
class MultiNavButton : public ButtonTweener
{
    QUORV_TYPE(MultiNavButton, ButtonTweener)

public:
    QuorvEngine::Ref<MultiNavButton> m_upButton;
    QuorvEngine::Ref<MultiNavButton> m_rightButton;
    QuorvEngine::Ref<MultiNavButton> m_downButton;
    QuorvEngine::Ref<MultiNavButton> m_leftButton;
    // The position in its menu's button list; -1 until the menu is created.
    int32_t m_index = -1;

    // None for a direction outside 0..3.
    MultiNavButton* GetNextButton(int32_t dir) const;
};

// A menu walked along its buttons' direction links. A direction without a reachable active neighbour
// shifts sideways (right falls back to down, down to right, up to left, left to up) and tries again;
// when no link leads anywhere the plain list step of the base menu is taken.
class MultiNavMenu : public ButtonMenu
{
    QUORV_TYPE(MultiNavMenu, ButtonMenu)

public:
    void MoveUp() override;
    void MoveDown() override;
    void MoveRight();
    void MoveLeft();
    void Move(int32_t mainDir, int32_t onFailDir);
    // The first active neighbour in dir from prevButton, walking through inactive ones; none when the
    // walk ends or returns to a button already in failedButtons (which gains every button passed).
    MultiNavButton* TryMove(int32_t dir, MultiNavButton* prevButton, std::vector<MultiNavButton*>& failedButtons) const;
    // The select and direction inputs, each frame while the menu accepts input.
    void Update() override;

protected:
    void Awake() override;

private:
    // Kept between moves so a warm step allocates nothing.
    std::vector<MultiNavButton*> m_failed;
};
