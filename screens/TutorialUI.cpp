/*
 * Fills and places the label that tells the player which controls a tutorial lesson needs. The
 * SetMessage with arguments stores lesson, episode and reminder step, lays out the label and then
 * calls the plain SetMessage, which rebuilds the text from that stored state. The plain one also
 * listens for control scheme and language changes, so a visible hint follows the device in use
 * without being laid out again. The text comes from the language tables or from built-in English,
 * with placeholders exchanged for pad tokens, inline input strings or the mouse token.
 */
#include "screens/TutorialUI.h"

#include <array>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(TutorialUI, "TutorialUI", QuorvEngine::Component)
{
    type.Field("m_uiButtonLabel", &TutorialUI::m_uiButtonLabel);
    type.Field("m_topCenterAnchor", &TutorialUI::m_topCenterAnchor);
    type.Field("m_centerRightAnchor", &TutorialUI::m_centerRightAnchor);
    type.Field("m_topLeftAnchor", &TutorialUI::m_topLeftAnchor);
    type.Field("m_greyArea", &TutorialUI::m_greyArea);
}

namespace {

using Lesson = TutorialWindow::eCurrentLesson;
using Episode = TutorialWindow::eCurrentEpisode;
using Scheme = QuorvEngine::UICamera::ControlScheme;
using Pivot = QuorvEngine::UIWidget::Pivot;
using Role = TutorialUI::eGlyphRole;

// The closing bracket is part of each placeholder, so replacing [Button] does not touch [Button1]
// or [Button2].
constexpr std::string_view c_button = "[Button]";
constexpr std::string_view c_button1 = "[Button1]";
constexpr std::string_view c_button2 = "[Button2]";
constexpr std::string_view c_mouse = "[MOUSE]";

// Other pad families, then the PlayStation ones.
constexpr std::array<std::array<std::string_view, 2>, 6> c_padTokens = {{
    {"[XL]", "[PL]"},
    {"[XR]", "[PR]"},
    {"[XR2]", "[PR2]"},
    {"[XL2]", "[PL2]"},
    {"[XAD]", "[PAD]"},
    {"[XAU][XAD][XAL][XAR]", "[PAU][PAD][PAL][PAR]"},
}};

// Falls back to kUnknown without a master or input manager, and PadToken then uses its first
// column.
eControlType PadFamily()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_inputManager ? master->m_inputManager->GetControlType() : eControlType::kUnknown;
}

std::string Inline(eGameInput input) { return BrimorUI::GetInlineString(input); }

// The four strings are joined without separators, so they read as one group inside a sentence.
std::string MovementInlines()
{
    return Inline(eGameInput::kMovementYPositive) + Inline(eGameInput::kMovementXNegative) + Inline(eGameInput::kMovementYNegative) +
           Inline(eGameInput::kMovementXPositive);
}

std::string ActionInlines()
{
    return Inline(eGameInput::kActionUp) + Inline(eGameInput::kActionLeft) + Inline(eGameInput::kActionDown) + Inline(eGameInput::kActionRight);
}

std::string TelescopeInlines() { return Inline(eGameInput::kTelescopeLeft) + Inline(eGameInput::kTelescopeRight); }

// The enum counts from zero and the text keys from one: a value of 1 gives the key prefix E2.
int32_t EpisodeNumber(Episode episode) { return static_cast<int32_t>(episode) + 1; }

}  // namespace

// The role is used directly as the row, so the table has to keep the order of eGlyphRole and needs
// a row for each role. Column 1 is for kPS4 and kPS3; any other family, kUnknown included, takes
// column 0. Role 0 on kPS4 gives [PL].
std::string_view TutorialUI::PadToken(eGlyphRole role, eControlType family)
{
    const size_t column = family == eControlType::kPS4 || family == eControlType::kPS3 ? 1 : 0;
    return c_padTokens[static_cast<size_t>(role)][column];
}

void TutorialUI::ReplaceAll(std::string& text, std::string_view placeholder, std::string_view replacement)
{
    // An empty placeholder would be found at every position, and the loop below would not end.
    if (placeholder.empty())
        return;
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // is not replaced again. In "Use [Button] to walk" the match is at 4; after [XL] goes in, the
    // search continues at 8.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + replacement.size()))
        text.replace(at, placeholder.size(), replacement);
}

// ------------------------------------------------------------------------------------------ lifecycle

void TutorialUI::Start()
{
    // SetMessage is overloaded, and the cast picks the version without arguments. OnDestroy has to
    // name the same one to remove it.
    QuorvEngine::UICamera::onSchemeChange.Subscribe(this, static_cast<void (TutorialUI::*)()>(&TutorialUI::SetMessage));
    OmbrelLanguage::RegisterLanguageChanged(this, static_cast<void (TutorialUI::*)()>(&TutorialUI::SetMessage));
    m_registered = true;
}

// The language notice is left too: a destroyed message must not be asked to rebuild.
void TutorialUI::OnDestroy()
{
    // A component destroyed before Start ran has nothing to remove.
    if (!m_registered)
        return;
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, static_cast<void (TutorialUI::*)()>(&TutorialUI::SetMessage));
    OmbrelLanguage::UnregisterLanguageChanged(this, static_cast<void (TutorialUI::*)()>(&TutorialUI::SetMessage));
    m_registered = false;
}

// ------------------------------------------------------------------------------------------ message

void TutorialUI::SetMessage(eCurrentLesson lesson, eCurrentEpisode episode, int32_t objectiveReminderStep)
{
    // The state is stored first because both Layout and the plain SetMessage read it, the latter
    // also on later scheme or language changes.
    m_currentLesson = lesson;
    m_currentEpisode = episode;
    m_objectiveReminderStep = objectiveReminderStep;
    Layout();
    SetMessage();
}

// The null check here also covers FillLocalized and FillBuiltIn, which use the label without
// testing it again.
void TutorialUI::SetMessage()
{
    OmbrelDynamicUILabel* label = m_uiButtonLabel.get();
    if (label == nullptr)
        return;
    // A copy, taken before the fill, since some lessons leave the label as it was and the log
    // below has to tell the difference.
    const std::string before = label->text();
    if (OmbrelLanguage::s_useLocalization)
        FillLocalized();
    else
        FillBuiltIn();
    // Closing is logged only if it really changed the text, so clearing an already empty label
    // adds no line. Other lessons are logged at each rebuild.
    if (label->text() != before || m_currentLesson != Lesson::kCloseWindow)
        CommonTools::Output::Msg("TutorialUI: " + QuorvEngine::EnumValueName(m_currentLesson) + " message \"" + label->text() + "\"");
}

// Sets pivot, position and width for the lesson. Lessons not listed leave the label where it is.
void TutorialUI::Layout()
{
    OmbrelDynamicUILabel* label = m_uiButtonLabel.get();
    if (label == nullptr)
        return;
    // A missing anchor keeps the old position, and a width of 0 keeps the old width. The position
    // is set after the pivot, so the anchor has the last word on where the label sits.
    auto place = [label](Pivot pivot, const QuorvEngine::Ref<QuorvEngine::Transform>& anchor, int32_t width) {
        label->SetPivot(pivot);
        if (const QuorvEngine::Transform* at = anchor.get())
            label->transform()->SetPosition(at->position());
        if (width > 0)
            label->SetWidth(width);
    };
    switch (m_currentLesson)
    {
    case Lesson::kWalk: place(Pivot::Center, m_centerRightAnchor, 232); break;
    case Lesson::kCamera: place(Pivot::Center, m_centerRightAnchor, 188); break;
    case Lesson::kRun: place(Pivot::Center, m_centerRightAnchor, 250); break;
    case Lesson::kInteract: place(Pivot::Top, m_topCenterAnchor, 1000); break;
    // Step 0 is the first objective hint and gets the wider label of 296; later steps use 250.
    // FillLocalized picks its key by the same test, so text and width change together.
    case Lesson::kObjective: place(Pivot::Center, m_centerRightAnchor, m_objectiveReminderStep != 0 ? 250 : 296); break;
    case Lesson::kCloseWindow:
    case Lesson::kCustomizationCamera:
    case Lesson::kCustomizationInteract: place(Pivot::Top, m_topCenterAnchor, 0); break;
    case Lesson::kTelescope:
        place(Pivot::TopLeft, m_topLeftAnchor, 682);
        label->SetMaxLineCount(3);
        break;
    default: break;
    }
}

// Does nothing if either the window manager or the tutorial window is not there.
void TutorialUI::BringWindowToFront()
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (TutorialWindow* window = CWindowManager::Find<TutorialWindow>(); window != nullptr && windows != nullptr)
        windows->BringToFront(window);
}

// Loads the lesson's text by key and then exchanges its placeholders for the current device. A
// case that returns without done() leaves the previous text on the label, so an unsupported
// episode does not blank it.
void TutorialUI::FillLocalized()
{
    OmbrelDynamicUILabel* label = m_uiButtonLabel.get();
    const Scheme scheme = BrimorUI::CurrentScheme();
    const eControlType family = PadFamily();
    const bool pad = scheme == Scheme::Controller;
    const bool touch = scheme == Scheme::Touch;
    std::string text;
    // Sets the key's text; the replacements below work on it.
    auto key = [&text](std::string_view name) { text = OmbrelLanguage::Get(name); };
    auto done = [label, &text] { label->SetText(text); };
    switch (m_currentLesson)
    {
    // One key serves all devices here, despite its ending. A pad gets its token and mouse and
    // keyboard the movement inputs, while on touch the text is shown as the table has it.
    case Lesson::kWalk:
        key("TUTORIAL_CODE_WALK_MOBILE");
        if (pad)
            ReplaceAll(text, c_button, PadToken(Role::kWalk, family));
        else if (!touch)
            ReplaceAll(text, c_button, MovementInlines());
        return done();
    case Lesson::kCamera:
        key("TUTORIAL_CODE_CAMERA_MOBILE");
        if (pad)
            ReplaceAll(text, c_button, PadToken(Role::kCamera, family));
        else if (!touch)
            ReplaceAll(text, c_button, c_mouse);
        return done();
    case Lesson::kRun:
        key("TUTORIAL_CODE_RUN_MOBILE");
        if (pad)
            ReplaceAll(text, c_button, PadToken(Role::kRun, family));
        else if (!touch)
            ReplaceAll(text, c_button, Inline(eGameInput::kJog));
        return done();
    case Lesson::kInteract:
    {
        const Episode episode = m_currentEpisode;
        // This lesson has no text for the fourth episode, so the label keeps what it had. The key
        // choices below can then treat everything after the first two as the third.
        if (episode == Episode::kE4)
            return;
        if (pad)
        {
            key(episode == Episode::kE1 ? "TUTORIAL_CODE_WALK_CONSOLE"
                : episode == Episode::kE2 ? "TUTORIAL_CODE_INTERACT_CONSOLE"
                                          : "TUTORIAL_CODE_INTERACT_CONSOLE_E3");
            // The second episode asks for a different pad input, hence its own role. The other
            // episodes share kInteract.
            ReplaceAll(text, c_button, PadToken(episode == Episode::kE2 ? Role::kInteractE2 : Role::kInteract, family));
            return done();
        }
        if (touch)
            key(episode == Episode::kE1 ? "TUTORIAL_CODE_INTERACT_MOBILE_E1"
                : episode == Episode::kE2 ? "TUTORIAL_CODE_INTERACT_MOBILE_E2"
                                          : "TUTORIAL_CODE_INTERACT_MOBILE_E3");
        else
            key(episode == Episode::kE1 ? "TUTORIAL_CODE_WALK_PC" : episode == Episode::kE2 ? "TUTORIAL_CODE_INTERACT_PC" : "TUTORIAL_CODE_INTERACT_PC_E3");
        // Touch and keyboard share these replacements; a text without the placeholders passes
        // through unchanged.
        ReplaceAll(text, c_button1, Inline(eGameInput::kInteract));
        // The second episode lists all four action inputs as alternatives, while the others need
        // only the downward one.
        if (episode == Episode::kE2)
            ReplaceAll(text, c_button2,
                       Inline(eGameInput::kActionUp) + "," + Inline(eGameInput::kActionDown) + "," + Inline(eGameInput::kActionLeft) + ", or " +
                           Inline(eGameInput::kActionRight));
        else
            ReplaceAll(text, c_button2, Inline(eGameInput::kActionDown));
        return done();
    }
    case Lesson::kObjective:
        // Any step other than 0 uses the second text, so further reminders need no new case.
        key(m_objectiveReminderStep == 0 ? "TUTORIAL_CODE_OBJECTIVE_MOBILE1" : "TUTORIAL_CODE_OBJECTIVE_MOBILE2");
        if (pad)
            ReplaceAll(text, c_button, PadToken(Role::kObjective, family));
        else if (!touch)
            ReplaceAll(text, c_button, Inline(eGameInput::kCheckObjective));
        return done();
    // No key was loaded, so the text is still empty and this clears the label.
    case Lesson::kCloseWindow: return done();
    case Lesson::kCustomizationCamera:
        if (m_currentEpisode == Episode::kE4)
            return;
        // The key is put together from episode and device: with episode number 2 on touch it is
        // E2_TUTORIAL_CODE_CUSTOMIZATION_CAMERA_MOBILE. Changing any piece means changing the
        // names in the language tables too.
        key("E" + std::to_string(EpisodeNumber(m_currentEpisode)) + "_TUTORIAL_CODE_CUSTOMIZATION_CAMERA" + (touch ? "_MOBILE" : ""));
        ReplaceAll(text, c_button1, pad ? PadToken(Role::kCamera, family) : c_mouse);
        return done();
    case Lesson::kCustomizationInteract:
        if (m_currentEpisode == Episode::kE4)
            return;
        key("E" + std::to_string(EpisodeNumber(m_currentEpisode)) + "_TUTORIAL_CODE_CUSTOMIZATION_INTERACTION" + (touch ? "_MOBILE" : ""));
        // Uses the action inputs for each scheme, pads included, so there is no glyph role for
        // this lesson.
        ReplaceAll(text, c_button, ActionInlines());
        return done();
    case Lesson::kTelescope:
        if (m_currentEpisode != Episode::kE4)
            return;
        key("E4_TUTORIAL_CODE_TELESCOPE_MOBILE");
        // Runs on every rebuild, so a change of scheme or language also brings the window forward
        // again.
        BringWindowToFront();
        if (!touch)
        {
            ReplaceAll(text, c_button1, pad ? PadToken(Role::kCamera, family) : c_mouse);
            ReplaceAll(text, c_button2, TelescopeInlines());
        }
        return done();
    default: return;
    }
}

// English texts for when localization is off. Lessons with no wording for touch set nothing there,
// and the label keeps its previous text.
void TutorialUI::FillBuiltIn()
{
    OmbrelDynamicUILabel* label = m_uiButtonLabel.get();
    const Scheme scheme = BrimorUI::CurrentScheme();
    const eControlType family = PadFamily();
    const bool pad = scheme == Scheme::Controller;
    const bool touch = scheme == Scheme::Touch;
    auto set = [label](std::string text) { label->SetText(text); };
    // Puts the pad token between two pieces of a sentence. The pieces carry their own spaces,
    // since none are added here.
    auto padText = [family](std::string_view before, Role role, std::string_view after) {
        return std::string(before) + std::string(PadToken(role, family)) + std::string(after);
    };
    switch (m_currentLesson)
    {
    case Lesson::kWalk:
        if (pad)
            set(padText("Use ", Role::kWalk, " to walk"));
        else if (!touch)
            set("Use " + MovementInlines() + " to walk");
        return;
    case Lesson::kCamera:
        if (pad)
            set(padText("Use ", Role::kCamera, " to move camera"));
        else if (!touch)
            set("Use [MOUSE] to move camera");
        return;
    case Lesson::kRun:
        if (pad)
            set(padText("Hold down ", Role::kRun, " to move faster"));
        else if (!touch)
            set("Hold down " + Inline(eGameInput::kJog) + " to move faster");
        return;
    // Unlike the localized version, this one does not look at the episode: the fence text serves
    // them all.
    case Lesson::kInteract:
        if (pad)
            set(padText("Approach the fence and press ", Role::kInteract, " to jump it."));
        else if (!touch)
            set("Approach the fence, hold down " + Inline(eGameInput::kInteract) + ", and press " + Inline(eGameInput::kActionDown) + " to jump it.");
        return;
    case Lesson::kObjective:
        if (pad)
            set(padText("Press and hold ", Role::kObjective, " to view your objective."));
        else if (!touch)
            set("Press and hold " + Inline(eGameInput::kCheckObjective) + " to view your objective.");
        return;
    // Sets an empty text, which is how the hint disappears; the label itself stays active.
    case Lesson::kCloseWindow: return set({});
    case Lesson::kCustomizationCamera:
        // Returning here keeps the old text for the fourth episode and for touch, so the choice
        // below is only between pad and mouse.
        if (m_currentEpisode == Episode::kE4 || touch)
            return;
        set(std::string("Use ") + std::string(pad ? PadToken(Role::kCamera, family) : c_mouse) + " to select an outfit.");
        return;
    case Lesson::kCustomizationInteract:
        if (m_currentEpisode == Episode::kE4)
            return;
        set("Use " + ActionInlines() + " to try on an outfit");
        return;
    case Lesson::kTelescope:
    {
        // The telescope belongs to the fourth episode alone; in another one neither the text nor
        // the window order changes.
        if (m_currentEpisode != Episode::kE4)
            return;
        BringWindowToFront();
        std::string text = "Use [Button1] to move the telescope and [Button2] to spin the lens.";
        if (!touch)
        {
            ReplaceAll(text, c_button1, pad ? PadToken(Role::kCamera, family) : c_mouse);
            ReplaceAll(text, c_button2, TelescopeInlines());
        }
        set(text);
        return;
    }
    default: return;
    }
}
