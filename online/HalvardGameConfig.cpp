/*
 * Answers the online client's questions about the running game and holds the settings taken from
 * the command line. The live answers start at the GameMaster instance and follow pointers that may
 * be null, ending in a fixed fallback when one is missing. ApplyCommandLine stores its values in
 * static strings shared by all instances, so until it has run the address, code and client id are
 * empty.
 */
#include "online/HalvardGameConfig.h"

#include <cmath>
#include <limits>

#include "actors/CharController.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/CurrentCulture.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "foundation/output/Output.h"
#include "foundation/text/LanguageCode.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "online/client/URIUtils.h"
#include "story/GameStateManager.h"
#include "storydata/SceneProject.h"

namespace {

// A setting file holds one value; the line break an editor leaves after it is not part of it.
std::string Trimmed(std::string text)
{
    // "ab c\r\n" becomes "ab c": blanks inside the value stay. Text of blanks only gives an empty
    // string, and that case must return early because substr would throw on npos.
    const char* blank = " \t\r\n";
    const size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// Far more than a code or an id, which are a line each.
constexpr size_t c_maxOptionFileBytes = 64 * 1024;

// Each refusal goes to the log at once and is also collected for the caller, so one run reports
// every bad option.
void Refuse(std::string& refusals, const std::string& message)
{
    CommonTools::Output::ErrorMsg(message);
    refusals += message + "\n";
}

}  // namespace

std::string HalvardGameConfig::BuildId() const { return GameMaster::Instance() != nullptr ? GameMaster::GetVersionString(false) : "0"; }

std::string HalvardGameConfig::Product() const
{
    return GameMaster::Instance() != nullptr ? GameMaster::GetVersionString(false) : "Brimor";
}

std::string HalvardGameConfig::Version() const { return GameMaster::GetVersionString(false); }

QuorvEngine::Vector3 HalvardGameConfig::PlayerPosition() const
{
    const GameMaster* master = GameMaster::Instance();
    const CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
    // The three coordinate getters each come through here, so X, Y and Z are three separate
    // readings of the position.
    return character != nullptr ? character->transform()->position() : charPos;
}

std::string HalvardGameConfig::ZoneOf(const std::string& nodeName, bool isStandalone)
{
    std::string zone = nodeName;
    // "Levels/Intro.dpf" loses f, p, d and the dot and becomes "Levels/Intro". The match is
    // case-sensitive, and the emptiness test comes first because back() needs at least one
    // character.
    while (!zone.empty() && (zone.back() == '.' || zone.back() == 'd' || zone.back() == 'p' || zone.back() == 'f'))
        zone.pop_back();
    // A standalone level keeps its folder, "Levels/Intro"; a level from bundles goes on to become
    // "Intro".
    if (isStandalone)
        return zone;
    const size_t slash = zone.find_last_of("/\\");
    std::string file = slash == std::string::npos ? zone : zone.substr(slash + 1);
    // This cuts at the last dot still left: "Intro.v2.dpf" is "Intro.v2" by now and ends as
    // "Intro".
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string HalvardGameConfig::Zone() const
{
    const GameMaster* master = GameMaster::Instance();
    const LevelManager* levels = master != nullptr ? master->m_levelManager.get() : nullptr;
    const LoadLevel* level = levels != nullptr ? levels->CurrentLoadedLevel() : nullptr;
    // Only the first scene project counts, and it may be null even when the list is not empty.
    if (level == nullptr || level->m_sceneProjects.empty() || level->m_sceneProjects.front() == nullptr)
        return "MainMenu";
    return ZoneOf(level->m_sceneProjects.front()->nodeName, level->isStandalone);
}

float HalvardGameConfig::Progress() const
{
    const GameMaster* master = GameMaster::Instance();
    GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    // No current model reads as no progress, the same 0 that is passed below as the default.
    if (state == nullptr || !state->CurrentModelExists())
        return 0.0f;
    return state->GetFloatValue("f__progress", 0.0f);
}

int32_t HalvardGameConfig::GameTime() const
{
    const GameMaster* master = GameMaster::Instance();
    const GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    const GameStateModel* model = state != nullptr ? state->m_currentModel.get() : nullptr;
    if (model == nullptr)
        return 0;
    // Whole seconds in milliseconds; a time past what the header's integer holds is held at its limit.
    const double seconds = std::trunc(static_cast<double>(model->GetGameTime()));
    // The integer division gives 2147483 whole seconds, the most that still fits once multiplied
    // by 1000.
    constexpr double c_limit = std::numeric_limits<int32_t>::max() / 1000;
    // Written as a negation so that NaN, which fails every comparison, also ends at the limit,
    // 2147483000, instead of reaching the cast.
    if (!(seconds < c_limit))
        return static_cast<int32_t>(c_limit) * 1000;
    // 12.9 seconds were cut to 12 and give 12000; a negative time gives 0.
    return seconds > 0 ? static_cast<int32_t>(seconds) * 1000 : 0;
}

std::string HalvardGameConfig::LanguageString() const { return std::string(LanguageCodeName(OmbrelLanguage::language())); }

// An unknown country is sent as an empty string.
std::string HalvardGameConfig::Locale() const { return QuorvEngine::CurrentCulture::countryCode().value_or(std::string()); }

std::string HalvardGameConfig::MachineName() const { return QuorvEngine::Environment::MachineName(); }

void HalvardGameConfig::LogMessage(std::string_view component, std::string_view message, Kelvane::OSLogger::LogType)
{
    // The client's lines carry what servers sent (headers, error texts, addresses): made safe here,
    // where they enter the game's log.
    CommonTools::Output::Msg("OLS: {0} : {1}", component, QuorvEngine::PrintableText(message));
}

Kelvane::MetricConfig HalvardGameConfig::MetricConfiguration() const
{
    const std::string& folder = QuorvEngine::Application::persistentDataPath();
    return Kelvane::MetricConfig(folder, "metricsStorage1.dat", folder, "metricsStorage2.dat", 0x8000);
}

std::string HalvardGameConfig::ApplyCommandLine(const std::vector<std::string>& args)
{
    std::string refusals;
    // Starts at 1 because the first argument is the program's name. Arguments that are not one of
    // the three options are passed over without a refusal.
    for (size_t i = 1; i < args.size(); ++i)
    {
        const std::string& option = args[i];
        if (option != "--online-server" && option != "--online-auth-code-file" && option != "--online-client-id-file")
            continue;
        if (i + 1 >= args.size())
        {
            Refuse(refusals, option + " needs a value");
            continue;
        }
        // The next argument is consumed as the value even if it looks like an option. When an
        // option is repeated the last accepted value wins, and a refused one leaves an earlier
        // value in place.
        const std::string& value = args[++i];
        if (option == "--online-server")
        {
            // Every request carries the session and the player's tickets: https only, or this machine.
            if (!Kelvane::URIUtils::URIValidator::IsAllowedServerAddress(value))
            {
                Refuse(refusals, "--online-server: the address must be https, or http to a loopback host");
                continue;
            }
            std::string address = value;
            // All closing slashes go, as DefaultServlet brings its own at the front.
            while (!address.empty() && address.back() == '/')
                address.pop_back();
            s_serverURL = address;
        }
        else
        {
            // A code or an id is a line: only a small regular file, so that a device or a pipe named
            // here neither fills the memory nor holds the start up.
            std::vector<uint8_t> bytes;
            // This wording serves the empty value, for which the read is skipped and nothing else
            // would fill in the reason.
            std::string why = "is no file name";
            if (value.empty() || !QuorvEngine::FileSystem::ReadRegularFile(value, bytes, why, c_maxOptionFileBytes, "a code file"))
            {
                Refuse(refusals, option + ": cannot read the file " + QuorvEngine::QuotedPrintable(value) + ": it " + why);
                continue;
            }
            (option == "--online-auth-code-file" ? s_publicAuthCode : s_clientId) = Trimmed(QuorvEngine::FileSystem::TextOf(bytes));
        }
    }
    return refusals;
}

// Clears what ApplyCommandLine set; charPos keeps its value.
void HalvardGameConfig::ResetSettings()
{
    s_serverURL.clear();
    s_publicAuthCode.clear();
    s_clientId.clear();
}
