/*
 * Builds and refreshes two lists of rows: the story model's variables and items, which can be
 * edited in place, and the timelines now running. GenerateStateFromCurentModel makes the state
 * rows and files them by name in m_currentEntriesDictionary; while that map has entries, reopening
 * the window only rewrites their fields, as does the manager's change notice. A submitted field
 * goes the other way, through SetVariableHandler or SetItemHandler into m_currentModel. The search
 * text, typed or composed from the episode and scene counters, switches state rows on and off
 * without rebuilding them. Timeline rows are a pool refilled on every Update.
 */
#include "tools/DebugWindow.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/master/GameMaster.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GameStateVariableModel.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/OmbrelUiInput.h"

using QuorvEngine::Color;
using QuorvEngine::Entity;
using QuorvEngine::UIWidget;

QUORV_REGISTER_TYPE(DebugWindow, "DebugWindow", CModalWindow)
{
    // The registered names are plain strings: renaming a member does not change the name its field
    // is registered under.
    type.Field("m_labelsWidget", &DebugWindow::m_labelsWidget);
    type.Field("m_stateNameLabel", &DebugWindow::m_stateNameLabel);
    type.Field("m_stateValueLabel", &DebugWindow::m_stateValueLabel);
    type.Field("m_stateInitialLabel", &DebugWindow::m_stateInitialLabel);
    type.Field("m_stateSearchLabel", &DebugWindow::m_stateSearchLabel);
    type.Field("m_currentEpisodeFilter", &DebugWindow::m_currentEpisodeFilter);
    type.Field("m_currentSceneFilter", &DebugWindow::m_currentSceneFilter);
    type.Field("m_stateValueGrid", &DebugWindow::m_stateValueGrid);
    type.Field("m_stateScrollView", &DebugWindow::m_stateScrollView);
    type.Field("m_timelineNameLabel", &DebugWindow::m_timelineNameLabel);
    type.Field("m_timelineTimeLabel", &DebugWindow::m_timelineTimeLabel);
    type.Field("m_timelineSpriteHighlight", &DebugWindow::m_timelineSpriteHighlight);
    type.Field("m_mainCharWarning", &DebugWindow::m_mainCharWarning);
    type.Field("m_mainCharWarningTween", &DebugWindow::m_mainCharWarningTween);
    type.Field("m_timelineValueGrid", &DebugWindow::m_timelineValueGrid);
    type.Field("m_timelineScrollView", &DebugWindow::m_timelineScrollView);
}

const Color DebugWindow::c_goodGreen(0.0f, 1.0f, 0.3f, 1.0f);
const Color DebugWindow::c_badRed(1.0f, 0.0f, 0.0f, 1.0f);

namespace {

// Name of the one grid child that a rebuild keeps. In byte order "-" comes before "0" and "0"
// before "A", so sorting by name gives this header, the variable rows ("0..."), the item header
// ("A-00...") and then the item rows ("A0...").
constexpr const char* c_variableHeader = "-00Labels";
constexpr int32_t c_topDepth = 2147483647;

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for bytes above 127.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Culture-aware order as people read it: letters without regard to case first, lower case before
// upper case on a tie.
bool CultureLess(std::string_view a, std::string_view b)
{
    // Three passes decide in turn: the first letter that differs without case, then the length,
    // then the case. So "apple" comes before "Apple", and both come before "apples".
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const int la = std::tolower(static_cast<unsigned char>(a[i]));
        const int lb = std::tolower(static_cast<unsigned char>(b[i]));
        if (la != lb)
            return la < lb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return std::islower(static_cast<unsigned char>(a[i])) != 0;
    return false;
}

// value with one decimal and thousands grouped ("1,234.5"), written into out without growing it past
// the room it has kept.
void FormatTime(float value, std::string& out)
{
    char digits[32];
    // Rounding to whole tenths first lets a carry reach the integer part: 9.96 becomes 100 tenths
    // and prints as "10.0", where rounding the fraction alone would give ten tenths.
    const long long tenths = std::llround(std::fabs(static_cast<double>(value)) * 10.0);
    const long long whole = tenths / 10;
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, whole);
    const size_t count = static_cast<size_t>(end - digits);
    out.clear();
    // The sign depends on the rounded figure too, so -0.04 prints as "0.0" and not "-0.0".
    if (value < 0.0f && tenths != 0)
        out.push_back('-');
    for (size_t i = 0; i < count; ++i)
    {
        // A comma goes in wherever the number of digits left is a multiple of three. For 1234.56
        // the digits are "1234"; at i = 1 three are left, which gives "1,234", and the 6 left over
        // from 12346 tenths ends it as "1,234.6".
        if (i > 0 && (count - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    out.push_back('.');
    out.push_back(static_cast<char>('0' + tenths % 10));
}

// Makes a new label under parent, using from as a template for font, size, pivot, place and depth.
// The text also becomes the entity's name. A null template is allowed: the label then keeps its
// default look and position.
OmbrelUiLabel* CopyLabel(const OmbrelUiLabel* from, Entity* parent, const std::string& text)
{
    Entity* node = Entity::Create(text, parent->scene());
    node->transform()->SetParent(parent->transform(), false);
    node->SetLayer(parent->layer());
    auto* label = node->AddComponent<OmbrelUiLabel>();
    if (from != nullptr)
    {
        label->SetPivot(from->pivot());
        label->SetBitmapFont(from->bitmapFont());
        label->SetFontSize(from->fontSize());
        // The qualified calls pick UIWidget's own width and height, even if the label class
        // declares others.
        label->SetDimensions(from->UIWidget::width(), from->UIWidget::height());
        // The template's local position is reused under the new parent, so each column keeps the
        // same offset within its own row.
        node->transform()->SetLocalPosition(from->transform()->localPosition());
        label->SetDepth(from->depth());
    }
    label->SetOverflowMethod(OmbrelUiLabel::Overflow::ShrinkContent);
    label->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnHeight);
    label->SetText(text);
    return label;
}

// The sprite counterpart of CopyLabel: a null template leaves a sprite with default settings and
// no copied atlas or sprite name.
QuorvEngine::UISprite* CopySprite(const QuorvEngine::UISprite* from, Entity* parent, const std::string& name)
{
    Entity* node = Entity::Create(name, parent->scene());
    node->transform()->SetParent(parent->transform(), false);
    node->SetLayer(parent->layer());
    auto* sprite = node->AddComponent<QuorvEngine::UISprite>();
    if (from != nullptr)
    {
        sprite->SetPivot(from->pivot());
        sprite->SetDimensions(from->width(), from->height());
        node->transform()->SetLocalPosition(from->transform()->localPosition());
        sprite->SetKeepAspectRatio(from->keepAspectRatio());
        sprite->SetColor(from->color());
        sprite->SetAtlas(from->atlas());
        sprite->SetSpriteName(from->spriteName());
        sprite->SetDepth(from->depth());
    }
    return sprite;
}

// Acts on whichever input field is selected at the time, not just the search field, and does
// nothing when none is.
void ClearFieldFocus()
{
    if (OmbrelUiInput* selected = OmbrelUiInput::selection)
        selected->RemoveFocus();
}

}  // namespace

DebugWindow::DebugWindow() = default;
DebugWindow::~DebugWindow() = default;

void DebugWindow::Awake()
{
    CModalWindow::Awake();
    Setup();
}

// The m_setUp guard makes repeated calls harmless; without it the change handler and the search
// callback would be added a second time. m_subscribed records whether a manager was there to
// subscribe to, and OnDestroy relies on it.
void DebugWindow::Setup()
{
    if (m_setUp)
        return;
    m_setUp = true;
    if (GameStateManager* manager = GameMaster::States())
    {
        manager->OnValueChange.Subscribe(this, &DebugWindow::UpdateStateValue);
        m_subscribed = true;
    }
    // Typing in the search field filters the list as it changes; the field keeps the focus meanwhile.
    if (OmbrelUiInput* search = m_stateSearchLabel.get())
        search->onChange.emplace_back([this, search] { UpdateVisibleStateLabels(search->value(), nullptr); });
    // FormatTime and the count text refill these two buffers on every Update; the room reserved
    // here lets them do so without a new allocation for ordinary lengths.
    m_countText.reserve(32);
    m_timeText.reserve(32);
    if (QuorvEngine::TweenAlpha* tween = m_mainCharWarningTween.get())
    {
        // The warning starts in its calm state: tween rewound and stopped, light green.
        // GenerateTimelinesFromActive later acts only on a change from that state.
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    if (QuorvEngine::UISprite* light = m_mainCharWarning.get())
        light->SetColor(c_goodGreen);
}

void DebugWindow::OnDestroy()
{
    if (m_subscribed)
        if (GameStateManager* manager = GameMaster::States())
            manager->OnValueChange.Unsubscribe(this, &DebugWindow::UpdateStateValue);
    CModalWindow::OnDestroy();
}

void DebugWindow::OnOpen()
{
    CModalWindow::OnOpen();
    GenerateTimelinesFromActive();
    // An empty map means nothing has been built yet, or that the last build found no model or
    // nothing to list, so the build is tried again on each such open.
    if (m_currentEntriesDictionary.empty())
    {
        GenerateStateFromCurentModel();
        return;
    }
    // Refreshing reaches existing rows only. A name the model has gained since the last build gets
    // its row when ResetWindow rebuilds the list.
    UpdateAllStateValues();
    UpdateVisibleStateLabels(m_stateSearchLabel ? std::string(m_stateSearchLabel->value()) : std::string(), nullptr);
}

void DebugWindow::ResetWindow()
{
    GenerateStateFromCurentModel();
    // The rebuilt rows have not been through the filter yet, so the current search text is applied
    // to them again.
    UpdateVisibleStateLabels(m_stateSearchLabel ? std::string(m_stateSearchLabel->value()) : std::string(), nullptr);
}

void DebugWindow::Update()
{
    GenerateTimelinesFromActive();
    if (m_updateScrollBounds <= 0)
        return;
    // Re-clamped to the bounds the laid-out rows give.
    for (QuorvEngine::UIScrollView* view : {m_stateScrollView.get(), m_timelineScrollView.get()})
        if (view != nullptr)
            view->MoveRelative(QuorvEngine::Vector3());
    --m_updateScrollBounds;
}

// --- the state list ---

void DebugWindow::GenerateStateFromCurentModel()
{
    if (QuorvEngine::UIGrid* grid = m_stateValueGrid.get())
    {
        QuorvEngine::Transform* rows = grid->transform();
        // Runs from the last child to the first, because destroying a row at once shifts the index
        // of those after it; counting upwards would skip rows.
        for (int32_t i = rows->childCount() - 1; i >= 0; --i)
        {
            Entity* row = rows->GetChild(i)->entity();
            if (row->name() != c_variableHeader)
                QuorvEngine::DestroyImmediate(row);
        }
    }
    // The map and the two name lists describe the rows just destroyed, so all three are emptied
    // together. The name lists also supply the running number in new row names, which therefore
    // restarts at 0.
    m_currentEntriesDictionary.clear();
    m_variables.clear();
    m_items.clear();
    m_stateBuilt = true;
    GameStateManager* manager = GameMaster::States();
    m_currentModel = manager != nullptr ? manager->GetCurrentModel() : nullptr;
    if (m_currentModel == nullptr)
        return;

    // A reference, not a copy: the sort reorders the model's own list. It is a stable sort, so
    // variables with equal names keep their order and the first of them gets the row.
    auto& variables = m_currentModel->variables;
    std::stable_sort(variables.begin(), variables.end(), [](const auto& a, const auto& b) { return CultureLess(a->Name(), b->Name()); });
    for (const auto& variable : variables)
        AddVariableRow(variable->Name(), variable->currentValue, variable->InitialValue());

    if (QuorvEngine::UIGrid* grid = m_stateValueGrid.get())
    {
        Entity* header = AddRow(grid, "A-00Item Labels");
        OmbrelUiLabel* name = CopyLabel(m_stateNameLabel.get(), header, "Item Name");
        OmbrelUiLabel* owner = CopyLabel(m_stateNameLabel.get(), header, "Item Owner");
        // Both headings are copied from the same template and would lie on top of each other. The
        // owner heading is moved right by the name's width: with the template at x = 10 and a
        // width of 200 it lands at 210. AddItemRow shifts its owner column in the same way.
        owner->transform()->SetLocalPosition(owner->transform()->localPosition() +
                                             QuorvEngine::Vector3(static_cast<float>(name->UIWidget::width()), 0.0f, 0.0f));
    }
    auto& items = m_currentModel->items;
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return CultureLess(a->Name(), b->Name()); });
    for (const auto& item : items)
        AddItemRow(item->Name(), item->currentOwnedBy != nullptr ? item->CurrentOwner() : std::string_view());

    if (QuorvEngine::UIGrid* grid = m_stateValueGrid.get())
        grid->repositionNow = true;
}

Entity* DebugWindow::AddRow(QuorvEngine::UIGrid* grid, const std::string& name)
{
    Entity* row = Entity::Create(name, grid->entity()->scene());
    row->transform()->SetParent(grid->transform(), false);
    row->SetLayer(grid->entity()->layer());
    auto* widget = row->AddComponent<UIWidget>();
    widget->SetDepth(c_topDepth);
    widget->SetPivot(UIWidget::Pivot::Top);
    return row;
}

// Empty names and names already in the map get no row. Variables and items share that map and
// variables are added first, so an item with a variable's name is left out.
void DebugWindow::AddVariableRow(std::string_view name, int32_t value, int32_t initial)
{
    QuorvEngine::UIGrid* grid = m_stateValueGrid.get();
    if (grid == nullptr || name.empty() || m_currentEntriesDictionary.contains(name))
        return;
    const std::string key(name);
    // The name carries the running number and the variable's name, for instance "000_E1_S02_Door"
    // for the first. Filtering searches this whole string, so the variable's name has to stay in
    // it.
    Entity* row = AddRow(grid, fmt::format("0{}0_{}", m_variables.size(), name));
    CopyLabel(m_stateNameLabel.get(), row, key);
    OmbrelUiLabel* valueLabel = CopyLabel(m_stateValueLabel.get(), row, std::to_string(value));
    auto* field = valueLabel->entity()->AddComponent<OmbrelUiInput>();
    field->validation = OmbrelUiInput::Validation::Integer;
    field->onReturnKey = OmbrelUiInput::OnReturnKey::Submit;
    field->label = valueLabel;
    field->SetValue(std::to_string(value));
    // The callback is stored in the very field it points to, so the pointer lasts as long as the
    // callback. The key is captured by value because the name argument is only a view.
    field->onSubmit.emplace_back([this, key, field] { SetVariableHandler(key, field->value()); });
    valueLabel->entity()->AddComponent<QuorvEngine::BoxCollider>();
    valueLabel->autoResizeBoxCollider = true;
    // The collider has to be added before this call, which fits it to the label.
    valueLabel->ResizeCollider();
    CopyLabel(m_stateInitialLabel.get(), row, std::to_string(initial));
    m_currentEntriesDictionary.emplace(key, DebugDataEntry{row, valueLabel, field});
    m_variables.push_back(key);
}

void DebugWindow::AddItemRow(std::string_view name, std::string_view owner)
{
    QuorvEngine::UIGrid* grid = m_stateValueGrid.get();
    if (grid == nullptr || name.empty() || m_currentEntriesDictionary.contains(name))
        return;
    const std::string key(name);
    Entity* row = AddRow(grid, fmt::format("A0{}0_{}", m_items.size(), name));
    OmbrelUiLabel* nameLabel = CopyLabel(m_stateNameLabel.get(), row, key);
    OmbrelUiLabel* ownerLabel = CopyLabel(m_stateNameLabel.get(), row, std::string(owner));
    ownerLabel->transform()->SetLocalPosition(ownerLabel->transform()->localPosition() +
                                              QuorvEngine::Vector3(static_cast<float>(nameLabel->UIWidget::width()), 0.0f, 0.0f));
    auto* field = ownerLabel->entity()->AddComponent<OmbrelUiInput>();
    field->onReturnKey = OmbrelUiInput::OnReturnKey::Submit;
    field->label = ownerLabel;
    field->SetValue(owner);
    // The submitted text is taken as an owner's name; SetItemHandler decides whether it is
    // accepted.
    field->onSubmit.emplace_back([this, key, field] { SetItemHandler(key, field->value()); });
    ownerLabel->entity()->AddComponent<QuorvEngine::BoxCollider>();
    ownerLabel->autoResizeBoxCollider = true;
    ownerLabel->ResizeCollider();
    m_currentEntriesDictionary.emplace(key, DebugDataEntry{row, ownerLabel, field});
    m_items.push_back(key);
}

// Fetches the current model again before refreshing, so that later edits go to the model whose
// values are shown. With no model the rows keep their last texts, and the submit handlers ignore
// input.
void DebugWindow::UpdateAllStateValues()
{
    GameStateManager* manager = GameMaster::States();
    m_currentModel = manager != nullptr ? manager->GetCurrentModel() : nullptr;
    if (m_currentModel == nullptr)
        return;
    for (const auto& variable : m_currentModel->variables)
        UpdateStateValue(variable.get());
    for (const auto& item : m_currentModel->items)
        UpdateStateValue(item.get());
}

// Serves both as the manager's change handler and as the refresh step of UpdateAllStateValues. The
// cast picks variable or item; a null pointer fails both casts and is ignored, as is a name
// without a row.
void DebugWindow::UpdateStateValue(GameStateObjectModel* model)
{
    if (auto* variable = dynamic_cast<GameStateVariableModel*>(model))
    {
        auto found = m_currentEntriesDictionary.find(variable->Name());
        if (found != m_currentEntriesDictionary.end() && found->second.inputValue)
            found->second.inputValue->SetValue(std::to_string(variable->currentValue));
    }
    else if (auto* item = dynamic_cast<GameStateItemModel*>(model))
    {
        auto found = m_currentEntriesDictionary.find(item->Name());
        // An item without an owner reads "NONE", which SetItemHandler accepts back as the word for
        // taking the item away.
        if (found != m_currentEntriesDictionary.end() && found->second.inputValue)
            found->second.inputValue->SetValue(item->currentOwnedBy != nullptr ? item->CurrentOwner() : std::string_view("NONE"));
    }
}

void DebugWindow::SetVariableHandler(const std::string& name, const std::string& text)
{
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are stripped first:
    // " +12 " is parsed as "12".
    std::string_view digits = text;
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be one int32_t. "12a" stops before the end and 2147483648 is out of
    // range, so both are dropped and the model keeps its value.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || m_currentModel == nullptr)
        return;
    m_currentModel->SetValue(name, value, false);
}

void DebugWindow::SetItemHandler(const std::string& item, const std::string& owner)
{
    if (m_currentModel == nullptr)
        return;
    // "none" in any case takes the item from its owner. Any other text must name a character the
    // model has; otherwise nothing changes, and the field is not rewritten here.
    if (Lower(owner) == "none")
        m_currentModel->Take(item);
    else if (m_currentModel->HasCharacter(owner))
        m_currentModel->Give(item, owner);
}

void DebugWindow::SortVariableDisplay()
{
    QuorvEngine::UIGrid* grid = m_stateValueGrid.get();
    if (grid == nullptr)
        return;
    QuorvEngine::Transform* rows = grid->transform();
    // The children are collected first, because SetSiblingIndex changes the order that GetChild
    // reads.
    std::vector<QuorvEngine::Transform*> order;
    for (int32_t i = 0; i < rows->childCount(); ++i)
        order.push_back(rows->GetChild(i));
    // Plain byte order, unlike the CultureLess order used on the model's lists: the prefixes in
    // the row names rely on it to keep the groups apart.
    std::stable_sort(order.begin(), order.end(),
                     [](const QuorvEngine::Transform* a, const QuorvEngine::Transform* b) { return a->entity()->name() < b->entity()->name(); });
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->SetSiblingIndex(static_cast<int32_t>(i));
    grid->Reposition();
}

// --- the search text and the number filter ---

void DebugWindow::UpdateVisibleStateLabels(std::string_view filter, OmbrelUiInput* input)
{
    // A non-null input only asks for the focus to be dropped; its text is not read, since the
    // filter is passed separately.
    if (input != nullptr)
        ClearFieldFocus();
    const std::string wanted = Lower(filter);
    for (const std::vector<std::string>* names : {&m_variables, &m_items})
        for (const std::string& name : *names)
        {
            auto found = m_currentEntriesDictionary.find(name);
            if (found == m_currentEntriesDictionary.end())
                continue;
            Entity* row = found->second.entry.get();
            if (row == nullptr)
                continue;
            // The match is a substring of the row's name, without regard to case, and an empty
            // filter shows every row. "e1_s02" finds "000_E1_S02_Door".
            row->SetActive(wanted.empty() || Lower(row->name()).find(wanted) != std::string::npos);
        }
    if (QuorvEngine::UIGrid* grid = m_stateValueGrid.get())
    {
        grid->SetEnabled(true);
        grid->repositionNow = true;
    }
    m_updateScrollBounds = 3;
}

// Puts a composed filter into the search field, so the user sees what is applied, and then filters
// directly. The result therefore does not depend on whether writing the field raises its change
// callback.
void DebugWindow::ApplySearchText(const std::string& text)
{
    if (OmbrelUiInput* search = m_stateSearchLabel.get())
    {
        search->SetValue(text);
        search->UpdateLabel();
    }
    ClearFieldFocus();
    UpdateVisibleStateLabels(text, nullptr);
}

// Zero or less means no filter. The closing underscore keeps "E1_" from matching names of episode
// 11, which contain "E11_".
void DebugWindow::ShowEntriesForEpisode(int32_t episode) { ApplySearchText(episode > 0 ? fmt::format("E{}_", episode) : std::string()); }

void DebugWindow::ShowEntriesForScene(int32_t scene) { ApplySearchText(scene > 0 ? fmt::format("S{:02}_", scene) : std::string()); }

// A number of zero or less drops its part of the text. Episode 3 with scene 5 gives "E3_S05_",
// episode 3 alone "E3_", scene 5 alone "S05_", and neither gives an empty filter.
void DebugWindow::ShowEntriesForEpiScene(int32_t episode, int32_t scene)
{
    if (episode <= 0 && scene <= 0)
        ApplySearchText(std::string());
    else if (episode <= 0)
        ApplySearchText(fmt::format("S{:02}_", scene));
    else if (scene <= 0)
        ApplySearchText(fmt::format("E{}_", episode));
    else
        ApplySearchText(fmt::format("E{}_S{:02}_", episode, scene));
}

// Shows the new number and filters by it, keeping a scene that is already chosen: episode 2 with
// scene 4 gives "E2_S04_". ApplySceneFilter does the same from the scene's side.
void DebugWindow::ApplyEpisodeFilter()
{
    if (OmbrelUiLabel* label = m_currentEpisodeFilter.get())
        label->SetText(std::to_string(m_currentEpisode));
    if (m_currentScene <= 0)
        ShowEntriesForEpisode(m_currentEpisode);
    else
        ShowEntriesForEpiScene(m_currentEpisode, m_currentScene);
}

void DebugWindow::ApplySceneFilter()
{
    if (OmbrelUiLabel* label = m_currentSceneFilter.get())
        label->SetText(fmt::format("{:02}", m_currentScene));
    if (m_currentEpisode <= 0)
        ShowEntriesForScene(m_currentScene);
    else
        ShowEntriesForEpiScene(m_currentEpisode, m_currentScene);
}

void DebugWindow::IncreaseCurrentEpisode()
{
    ++m_currentEpisode;
    ApplyEpisodeFilter();
}

void DebugWindow::DecreaseCurrentEpisode()
{
    // Stops at 0, which stands for "no episode chosen"; the scene counter follows the same rule.
    m_currentEpisode = std::max(0, m_currentEpisode - 1);
    ApplyEpisodeFilter();
}

void DebugWindow::IncreaseCurrentScene()
{
    ++m_currentScene;
    ApplySceneFilter();
}

void DebugWindow::DecreaseCurrentScene()
{
    m_currentScene = std::max(0, m_currentScene - 1);
    ApplySceneFilter();
}

// --- the running timelines ---

void DebugWindow::AddTimelineRow()
{
    QuorvEngine::UIGrid* grid = m_timelineValueGrid.get();
    if (grid == nullptr)
        return;
    Entity* row = AddRow(grid, fmt::format("Timeline{:.2f}", static_cast<double>(m_allocatedTimelines.size())));
    DebugTimelineDisplay display;
    display.entry = row;
    display.name = CopyLabel(m_timelineNameLabel.get(), row, "Timeline");
    display.currentTime = CopyLabel(m_timelineTimeLabel.get(), row, "0:00");
    display.highlight = CopySprite(m_timelineSpriteHighlight.get(), row, "Highlight");
    m_allocatedTimelines.push_back(display);
}

void DebugWindow::GenerateTimelinesFromActive()
{
    // The list is rebuilt from scratch on each call, with the main timeline, if there is one,
    // placed first; the warning test below depends on that order.
    m_currentTimelines.clear();
    if (Timeline* main = TimelineManager::GetTimeline())
        m_currentTimelines.push_back(main);
    for (Timeline* timeline : TimelineManager::RegisteredTimelines())
        if (timeline != nullptr && timeline->Enabled())
            m_currentTimelines.push_back(timeline);

    if (OmbrelUiLabel* count = m_timelineNameLabel.get())
    {
        m_countText.clear();
        fmt::format_to(std::back_inserter(m_countText), "Timelines {}", m_currentTimelines.size());
        // This runs on every Update, so texts, alpha and active state are written only when they
        // differ from what is shown.
        if (count->text() != m_countText)
            count->SetText(m_countText);
    }

    bool warning = false;
    for (size_t i = 0; i < m_currentTimelines.size(); ++i)
    {
        const Timeline* timeline = m_currentTimelines[i];
        if (m_allocatedTimelines.size() <= i)
        {
            AddTimelineRow();
            if (QuorvEngine::UIGrid* grid = m_timelineValueGrid.get())
                grid->repositionNow = true;
            // Still too few rows means that no row could be made; going on would index past the
            // end of the pool.
            if (m_allocatedTimelines.size() <= i)
                break;
        }
        DebugTimelineDisplay& row = m_allocatedTimelines[i];
        if (Entity* entry = row.entry.get(); entry != nullptr && !entry->activeSelf())
            entry->SetActive(true);
        if (OmbrelUiLabel* name = row.name.get(); name != nullptr && name->text() != timeline->TimelineName())
            name->SetText(timeline->TimelineName());
        if (OmbrelUiLabel* time = row.currentTime.get())
        {
            FormatTime(timeline->CurrentTime(), m_timeText);
            if (time->text() != m_timeText)
                time->SetText(m_timeText);
        }
        if (QuorvEngine::UISprite* highlight = row.highlight.get())
        {
            const float alpha = timeline->m_modifiesMainCharacter ? 1.0f : 0.0f;
            if (highlight->alpha() != alpha)
                highlight->SetAlpha(alpha);
        }
        // The first entry never raises the warning, since it is the main timeline when one exists.
        // A later one that modifies the main character does.
        warning = warning || (timeline->m_modifiesMainCharacter && i != 0);
    }
    // Rows beyond the current count are hidden, not destroyed, and are reused when more timelines
    // run. After a drop from three to one, rows 1 and 2 are switched off.
    for (size_t i = m_currentTimelines.size(); i < m_allocatedTimelines.size(); ++i)
        if (Entity* entry = m_allocatedTimelines[i].entry.get(); entry != nullptr && entry->activeSelf())
            entry->SetActive(false);

    QuorvEngine::UISprite* light = m_mainCharWarning.get();
    if (light == nullptr)
        return;
    QuorvEngine::TweenAlpha* tween = m_mainCharWarningTween.get();
    if (warning)
    {
        // One channel is enough to tell the two colours apart, red being 1 in one and 0 in the
        // other, and it leaves alpha out of the test. Returning here starts the tween once per
        // warning instead of on every Update.
        if (light->color().r == c_badRed.r)
            return;
        light->SetColor(c_badRed);
        if (tween != nullptr)
        {
            tween->SetEnabled(true);
            tween->PlayForward();
        }
    }
    else if (light->color().g != c_goodGreen.g)
    {
        if (tween != nullptr)
        {
            // The tween is rewound and stopped before the colour is set, so the green, with its
            // full alpha, is written last.
            tween->ResetToBeginning();
            tween->SetEnabled(false);
        }
        light->SetColor(c_goodGreen);
    }
}
