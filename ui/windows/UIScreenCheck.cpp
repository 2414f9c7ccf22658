#include "ui/windows/UIScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MenuLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/OverlayCookie.h"
#include "ui/text/OmbrelLabelBase.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// A screen rectangle in pixels from the bottom-left corner.
struct Box
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 - x0 < 1.0f || y1 - y0 < 1.0f; }
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    Box Intersect(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

// The text a widget shows, when it is a text: the toolkit's labels and the game's own, which draw
// through their own text engine and are not toolkit labels.
const std::string* TextOf(const UIWidget& widget)
{
    if (const auto* label = dynamic_cast<const UILabel*>(&widget))
        return &label->text();
    if (const auto* label = dynamic_cast<const OmbrelLabelBase*>(&widget))
        return &label->text();
    return nullptr;
}

// A pixel of slack for rounding.
constexpr float c_slack = 2.0f;

// A widget as the screen shows it: where its quads land (inside its panel's clipping) and how opaque.
struct Drawn
{
    const UIWidget* widget = nullptr;
    Box box;
    float alpha = 0.0f;
};

// Where the widget's filled quads land on the screen, clipped by its panel; empty when nothing shows.
bool DrawnBox(const Camera& camera, const UIWidget& widget, Box& out)
{
    const UIGeometry& geometry = widget.geometry();
    if (!geometry.hasVertices())
        return false;
    const Transform* space = widget.transform();
    bool any = false;
    for (const Vector3& v : geometry.verts)
    {
        const Vector3 p = camera.WorldToScreenPoint(space->TransformPoint(v));
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        if (!any)
            out = {p.x, p.y, p.x, p.y};
        out = {std::min(out.x0, p.x), std::min(out.y0, p.y), std::max(out.x1, p.x), std::max(out.y1, p.y)};
        any = true;
    }
    const UIPanel* panel = widget.panel();
    if (panel != nullptr && panel->clipping == UIPanel::Clipping::SoftClip)
    {
        const Vector4& r = panel->baseClipRegion;
        const Transform* ps = panel->entity()->transform();
        const Vector3 a = camera.WorldToScreenPoint(ps->TransformPoint(Vector3(r.x - r.z * 0.5f, r.y - r.w * 0.5f, 0)));
        const Vector3 b = camera.WorldToScreenPoint(ps->TransformPoint(Vector3(r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0)));
        out = out.Intersect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return any && !out.Empty();
}

// The widgets of an open window that draw something on the UI camera, in no particular order.
std::vector<Drawn> DrawnWidgets(const Camera& camera, const CWindow& window)
{
    std::vector<Drawn> drawn;
    for (const UIWidget* widget : window.entity()->GetComponentsInChildren<UIWidget>())
    {
        const UIPanel* panel = widget->panel();
        if (!widget->enabled() || panel == nullptr || !panel->enabled() || (camera.cullingMask & (1 << panel->entity()->layer())) == 0)
            continue;
        const float alpha = widget->finalAlpha();
        if (alpha < 0.02f)
            continue;
        if (const std::string* text = TextOf(*widget); text != nullptr && text->find_first_not_of(" \n\t") == std::string::npos)
            continue;
        Box box;
        if (DrawnBox(camera, *widget, box))
            drawn.push_back({widget, box, alpha});
    }
    return drawn;
}

// An entity's place under its window, for the finding: "Menu/Play/Label".
std::string PathUnder(const Entity& entity, const CWindow& window)
{
    std::string path = entity.name();
    for (const Transform* t = entity.transform()->parent(); t != nullptr && t->entity() != window.entity(); t = t->parent())
        path = t->entity()->name() + "/" + path;
    return path;
}

std::string PathUnder(const UIWidget& widget, const CWindow& window) { return PathUnder(*widget.entity(), window); }

// A text that is a localisation key or a record id rather than words: upper-case letters and digits
// in two or more parts joined by underscores ("GLOBAL_UI_SELECT", "OUTFIT_OVERALLS", "E1_S01_A").
bool LooksLikeKey(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.remove_suffix(1);
    if (text.size() < 3 || text.front() < 'A' || text.front() > 'Z' || text.find('_') == std::string_view::npos)
        return false;
    char last = 0;
    for (const char c : text)
    {
        const bool upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
        if (!upper && !digit && c != '_')
            return false;
        if (c == '_' && last == '_')
            return false;
        last = c;
    }
    return last != '_';
}

// What a row looks like, for telling the highlighted row from the others: the kinds, colours and
// opacities of what it draws, and its scale (sizes and places differ with the texts).
std::string Look(const ButtonTweener& button, const std::vector<Drawn>& drawn)
{
    const Transform* root = button.transform();
    std::vector<std::string> parts;
    const Vector3 scale = root->lossyScale();
    parts.push_back(fmt::format("scale {:.2f}", scale.x));
    for (const Drawn& d : drawn)
    {
        if (!d.widget->transform()->IsChildOf(root))
            continue;
        const Color& c = d.widget->color();
        parts.push_back(fmt::format("{} {:.2f} {:.2f} {:.2f} {:.2f}", d.widget->GetType().name, c.r, c.g, c.b, d.alpha));
    }
    std::sort(parts.begin(), parts.end());
    std::string look;
    for (const std::string& p : parts)
        look += p + ";";
    return look;
}

// The windows of the current set that are open, bottom first.
std::vector<const CWindow*> OpenWindows(const CWindowManager& windows)
{
    std::vector<const CWindow*> open;
    for (const Ref<CWindow>& window : windows.CurrentSet())
        if (const CWindow* w = window.get(); w != nullptr && windows.IsWindowOpen(w) && w->entity()->activeInHierarchy())
            open.push_back(w);
    return open;
}

// A tween is moving the widget or what holds it: a plate sliding in from beyond the screen's edge
// crosses it for as long as its slide lasts, which may be longer than the frames a fault must last. A
// widget carried along by something else (a plate following a spot in the world) is not excused.
bool SlidByTween(const UIWidget& widget, const CWindow& window)
{
    std::vector<UITweener*> tweens;
    for (const Transform* t = widget.transform(); t != nullptr; t = t->parent())
    {
        tweens.clear();
        t->entity()->GetComponents(tweens);
        for (const UITweener* tween : tweens)
            if (tween->enabled() && (dynamic_cast<const TweenPosition*>(tween) != nullptr || dynamic_cast<const TweenScale*>(tween) != nullptr))
                return true;
        if (t->entity() == window.entity())
            break;
    }
    return false;
}

// The view mask (the look through binoculars or a telescope) lies over the whole screen to be looked
// through: the scene and the windows under it show through its clear part or its tint by design, as
// they do under the game's other overlays, so it covers nothing.
bool ViewsTheWorld(const CWindow& window) { return dynamic_cast<const OverlayCookie*>(&window) != nullptr; }

// Windows whose job is to show the game's ids: the developers' debug tools.
bool ShowsIds(const CWindow& window) { return window.WindowName().find("Debug") != std::string::npos; }

}  // namespace

void UIScreenCheck::Seen(const std::string& screen, char kind, const std::string& what, const std::string& details, bool tweening)
{
    const std::string key = fmt::format("({}) {}", kind, what);
    if (!m_seenNow.insert(key).second)
        return;
    int32_t& streak = m_streaks[key];
    if (tweening)
    {
        streak = 0;
        return;
    }
    if (++streak == (kind == 'a' ? 1 : c_settleFrames) && m_told.insert(key).second)
        m_report(fmt::format("{}: {}{}", screen, key, details));
}

void UIScreenCheck::Step()
{
    CWindowManager* windows = CWindowManager::Singleton();
    const UICamera* uiCamera = CUIManager::s_uiCamera.get();
    const Camera* camera = uiCamera != nullptr ? uiCamera->cachedCamera() : nullptr;
    // Faults not seen again this frame start their count afresh.
    for (auto it = m_streaks.begin(); it != m_streaks.end();)
        it = m_seenNow.count(it->first) != 0 ? std::next(it) : m_streaks.erase(it);
    m_seenNow.clear();
    if (windows == nullptr || camera == nullptr)
        return;
    const std::vector<const CWindow*> open = OpenWindows(*windows);
    std::string screen;
    for (const CWindow* window : open)
        screen += (screen.empty() ? "" : " > ") + window->WindowName();
    if (screen.empty())
        screen = "no window";

    // (a) The menu level is in and shown, no level is on its way, and no window answers.
    const GameMaster* master = GameMaster::Instance();
    const bool menuUp = master != nullptr && master->m_gameModeManager && master->m_levelManager &&
                        master->m_gameModeManager->CurrentMode() == eGameMode::kMainMenu && master->m_levelManager->menuLevel() != nullptr &&
                        master->m_levelManager->menuLevel()->loadFinished() && !master->m_levelManager->LoadInProgress() &&
                        master->m_levelManager->CurrentLoadedLevel() == nullptr;
    const bool answering = std::any_of(open.begin(), open.end(), [](const CWindow* w) { return w->AcceptingInput(); });
    m_inputlessFrames = menuUp && !answering ? m_inputlessFrames + 1 : 0;
    if (m_inputlessFrames == c_inputlessFramesAllowed)
        Seen(screen, 'a', "the menu is up and no window takes input");

    const Rect pixels = camera->pixelRect();
    const Box screenBox{pixels.x, pixels.y, pixels.x + pixels.width, pixels.y + pixels.height};
    std::vector<std::vector<Drawn>> drawnOf;
    drawnOf.reserve(open.size());
    for (const CWindow* window : open)
        drawnOf.push_back(DrawnWidgets(*camera, *window));

    for (size_t w = 0; w < open.size(); ++w)
    {
        const CWindow& window = *open[w];
        const std::vector<Drawn>& drawn = drawnOf[w];
        // The window's boxes: its backgrounds and frames smaller than the screen.
        std::vector<const Drawn*> boxes;
        for (const Drawn& d : drawn)
        {
            const std::string& name = d.widget->entity()->name();
            if ((name == "Background" || name == "Box" || name == "Frame") && d.alpha >= 0.5f &&
                (d.box.x1 - d.box.x0 < screenBox.x1 - screenBox.x0 - c_slack || d.box.y1 - d.box.y0 < screenBox.y1 - screenBox.y0 - c_slack))
                boxes.push_back(&d);
        }
        for (const Drawn& d : drawn)
        {
            // (b) Across the screen's edge: partly shown (a widget wholly off the screen is one slid
            // away or hidden there), or across the edge of a box of its window.
            const Box& b = d.box;
            const bool outside = b.x0 < screenBox.x0 - c_slack || b.y0 < screenBox.y0 - c_slack || b.x1 > screenBox.x1 + c_slack ||
                                 b.y1 > screenBox.y1 + c_slack;
            if (outside && !b.Intersect(screenBox).Empty())
                Seen(screen, 'b', fmt::format("{} {} stands partly outside the screen", window.WindowName(), PathUnder(*d.widget, window)),
                     fmt::format(" at ({:.0f}, {:.0f})-({:.0f}, {:.0f})", b.x0, b.y0, b.x1, b.y1), SlidByTween(*d.widget, window));
            for (const Drawn* box : boxes)
            {
                // A box holds what stands under its parent: the panel it is the backdrop of.
                const Transform* holder = box->widget->transform()->parent();
                const Transform* parent = d.widget->transform()->parent();
                const bool held = parent != nullptr && parent->IsChildOf(holder);
                if (box == &d || !held)
                    continue;
                const Box& o = box->box;
                const Box overlap = b.Intersect(o);
                const bool inside = b.x0 >= o.x0 - c_slack && b.y0 >= o.y0 - c_slack && b.x1 <= o.x1 + c_slack && b.y1 <= o.y1 + c_slack;
                const bool larger = b.x1 - b.x0 >= o.x1 - o.x0 - c_slack && b.y1 - b.y0 >= o.y1 - o.y0 - c_slack;
                if (!overlap.Empty() && !inside && !larger)
                    Seen(screen, 'b',
                         fmt::format("{} {} crosses the edge of its box {}", window.WindowName(), PathUnder(*d.widget, window),
                                     PathUnder(*box->widget, window)),
                         fmt::format(" at ({:.0f}, {:.0f})-({:.0f}, {:.0f}) over ({:.0f}, {:.0f})-({:.0f}, {:.0f})", b.x0, b.y0, b.x1, b.y1, o.x0,
                                     o.y0, o.x1, o.y1));
            }
            // (c) A key or an id for a text.
            if (const std::string* text = TextOf(*d.widget); text != nullptr && !ShowsIds(window) && LooksLikeKey(*text))
                Seen(screen, 'c', fmt::format("{} {} reads \"{}\"", window.WindowName(), PathUnder(*d.widget, window), *text));
        }

        // (d) A modal window, or one that covers the screen, lets a text of a window under it show
        // through: a point of that text inside one of its widgets that no opaque widget of it covers.
        bool coversScreen = false;
        for (const Drawn& d : drawn)
            coversScreen = coversScreen || (d.box.x0 <= screenBox.x0 + c_slack && d.box.y0 <= screenBox.y0 + c_slack &&
                                            d.box.x1 >= screenBox.x1 - c_slack && d.box.y1 >= screenBox.y1 - c_slack);
        if (w > 0 && (window.WindowType() == eWindowType::kModal || (coversScreen && !ViewsTheWorld(window))))
        {
            const auto opaqueAt = [&](float x, float y) {
                for (size_t above = w; above < open.size(); ++above)
                    for (const Drawn& d : drawnOf[above])
                        if (d.alpha >= 0.9f && d.box.Contains(x, y) &&
                            (dynamic_cast<const UISprite*>(d.widget) != nullptr || dynamic_cast<const UIRawImage*>(d.widget) != nullptr))
                            return true;
                return false;
            };
            const auto within = [&](float x, float y) {
                if (coversScreen)
                    return true;
                return std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.box.Contains(x, y); });
            };
            for (size_t under = 0; under < w; ++under)
                for (const Drawn& d : drawnOf[under])
                {
                    if (TextOf(*d.widget) == nullptr)
                        continue;
                    const Box b = d.box.Intersect(screenBox);
                    bool through = false;
                    for (int i = 1; i <= 3 && !through; ++i)
                        for (int j = 1; j <= 3 && !through; ++j)
                        {
                            const float x = b.x0 + (b.x1 - b.x0) * static_cast<float>(i) / 4.0f;
                            const float y = b.y0 + (b.y1 - b.y0) * static_cast<float>(j) / 4.0f;
                            through = within(x, y) && !opaqueAt(x, y);
                        }
                    if (through)
                        Seen(screen, 'd', fmt::format("{} lets {} {} show through", window.WindowName(), open[under]->WindowName(),
                                                      PathUnder(*d.widget, *open[under])));
                }
        }

        // (e) A list the cursor moves in, taking input, whose current row is not drawn or is drawn as
        // the other rows are.
        if (!window.AcceptingInput())
            continue;
        for (const ButtonMenu* menu : window.entity()->GetComponentsInChildren<ButtonMenu>())
        {
            if (!menu->enabled() || !menu->m_acceptingInput)
                continue;
            std::vector<const ButtonTweener*> rows;
            for (const Ref<ButtonTweener>& button : menu->m_buttons)
                if (const ButtonTweener* b = button.get(); b != nullptr && b->entity()->activeInHierarchy() && b->Active())
                    rows.push_back(b);
            if (rows.size() < 2)
                continue;
            const ButtonTweener* current = menu->SelectedButton();
            const std::string where = fmt::format("{} {}", window.WindowName(), PathUnder(*menu->entity(), window));
            if (current == nullptr || std::find(rows.begin(), rows.end(), current) == rows.end())
            {
                Seen(screen, 'e', where + " has no current row");
                continue;
            }
            const std::string look = Look(*current, drawn);
            if (look.find(';', look.find(';') + 1) == std::string::npos)
            {
                Seen(screen, 'e', fmt::format("{}: the current row {} draws nothing", where, PathUnder(*current->entity(), window)));
                continue;
            }
            const bool alike = std::all_of(rows.begin(), rows.end(), [&](const ButtonTweener* row) {
                return row == current || Look(*row, drawn) == look;
            });
            if (alike)
                Seen(screen, 'e', fmt::format("{}: the current row {} is drawn as the other rows are", where, PathUnder(*current->entity(), window)));
        }
    }
}
