#include "online/HalvardGameConfig.h"

#include <gtest/gtest.h>

#include "actors/CharController.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/CurrentCulture.h"
#include "engine/platform/Environment.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "story/GameStateManager.h"
#include "storydata/SceneProject.h"
#include "tests/game/master/GameMasterFixture.h"

using QuorvEngine::Vector3;

namespace {

class HalvardGameConfigTest : public GameMasterFixture
{
protected:
    void TearDown() override
    {
        HalvardGameConfig::ResetSettings();
        GameMasterFixture::TearDown();
    }

    Vector3 Position() const { return {config.PlayerPositionX(), config.PlayerPositionY(), config.PlayerPositionZ()}; }

    HalvardGameConfig config;
};

}  // namespace

TEST_F(HalvardGameConfigTest, FallbacksBeforeTheGameMasterAndTheFixedAnswers)
{
    EXPECT_EQ(config.BuildId(), "0");
    EXPECT_EQ(config.Product(), "Brimor");
    EXPECT_EQ(config.Zone(), "MainMenu");
    EXPECT_EQ(config.GameTime(), 0);
    EXPECT_EQ(config.Progress(), 0.0f);
    EXPECT_EQ(Position(), Vector3(0, 0, 0));

    EXPECT_EQ(config.DBTarget(), "");
    EXPECT_EQ(config.ServerURL(), "");  // nothing leaves the machine unless a server is set
    EXPECT_EQ(config.ServerDest(), "");
    EXPECT_EQ(config.DefaultServlet(), "/mobile/");
    EXPECT_EQ(config.GetSystem(), "android");
    EXPECT_EQ(config.MacAddress(), "");
    EXPECT_EQ(config.AssignedZereroRurorPublicAuthToken(), "");
    EXPECT_EQ(config.PS4ClientId(), "");
    EXPECT_EQ(config.Age(), 0);
    EXPECT_EQ(config.HttpRequestTimeout(), 10000);
    EXPECT_TRUE(config.IsFinal());
    EXPECT_TRUE(config.LoggingEnabled());
    EXPECT_EQ(config.LanguageString(), "EN");
    QuorvEngine::CurrentCulture::SetName("es-MX");
    EXPECT_EQ(config.Locale(), "MX");
    QuorvEngine::CurrentCulture::SetName("");
    EXPECT_EQ(config.Locale(), "");
    QuorvEngine::Environment::SetMachineName("harbour-phone");
    EXPECT_EQ(config.MachineName(), "harbour-phone");

    config.LogMessage("ZereroRuror.Initialize", "initialization SUCCESSFULL", Kelvane::OSLogger::LogType::LOG_ERROR);
    EXPECT_EQ(m_output.Infos().back(), "OLS: ZereroRuror.Initialize : initialization SUCCESSFULL");
    // The client's lines hold what servers sent: their control bytes never reach the log as they are.
    config.LogMessage("TransportProtocolClient.HandleResponse", "X-Reason: \x1b]0;owned\x07\r\nforged line \xc2\x9b",
                      Kelvane::OSLogger::LogType::LOG_INFO);
    EXPECT_EQ(m_output.Infos().back(),
              "OLS: TransportProtocolClient.HandleResponse : X-Reason: \\x1B]0;owned\\x07\\r\\nforged line \\xC2\\x9B");

    Kelvane::MetricConfig first = config.MetricConfiguration();
    first.BufferSize = 1;  // a caller's change stays in its own copy
    const Kelvane::MetricConfig second = config.MetricConfiguration();
    const std::string persistent = QuorvEngine::Application::persistentDataPath();
    EXPECT_EQ(second.Path1, persistent);
    EXPECT_EQ(second.Path2, persistent);
    EXPECT_EQ(second.FileName1, "metricsStorage1.dat");
    EXPECT_EQ(second.FileName2, "metricsStorage2.dat");
    EXPECT_EQ(second.BufferSize, 32768);
}

TEST_F(HalvardGameConfigTest, LiveAnswersFromTheGame)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    m_engine->Step(c_frame);
    EXPECT_EQ(config.BuildId(), GameMaster::GetVersionString(false));
    EXPECT_EQ(config.Product(), GameMaster::GetVersionString(false));
    EXPECT_EQ(config.Version(), GameMaster::GetVersionString(false));
    EXPECT_FALSE(config.BuildId().empty());

    GameStateManager& state = *master->m_gameStateManager;
    ASSERT_TRUE(state.CurrentModelExists());
    EXPECT_EQ(config.Progress(), 0.0f);  // no value yet: the default
    state.m_currentModel->floatValuesDict["f__progress"] = 0.625f;
    EXPECT_EQ(config.Progress(), 0.625f);
    const std::pair<float, int32_t> times[] = {{59.99f, 59000}, {12.9f, 12000}, {0.5f, 0}, {3.0e9f, 2147483000}};
    for (const auto& [seconds, milliseconds] : times)
    {
        state.m_currentModel->SetGameTime(seconds);
        EXPECT_EQ(config.GameTime(), milliseconds) << seconds;
    }

    auto* character = QuorvEngine::Entity::Create("Hero")->AddComponent<CharController>();
    character->transform()->SetPosition(Vector3(1.5f, -2.0f, 7.25f));
    master->SetMainCharacter(character);
    EXPECT_EQ(Position(), Vector3(1.5f, -2.0f, 7.25f));
    character->transform()->SetPosition(Vector3(4.0f, 0.0f, -1.0f));
    master->SetMainCharacter(nullptr);  // switched off, the character leaves its last position behind
    EXPECT_EQ(Position(), Vector3(4.0f, 0.0f, -1.0f));

    struct Zone
    {
        const char* nodeName;
        bool standalone;
        const char* zone;
    };
    const Zone zones[] = {
        {"Levels/E1_S01_A.dpf", false, "E1_S01_A"},
        {"Harbour.dpf", true, "Harbour"},
        {"Levels/Harbour.dpf", true, "Levels/Harbour"},
        {"Levels/Escaped", true, "Levels/Escape"},  // a set of characters goes, not a suffix: only the d
        {"Levels/Wharf.v2.dpf", false, "Wharf"},
        {"Levels/Shipped.dpf", false, "Shippe"},  // ".dpf" and the d go; the e stops it
    };
    PlotloomData::SceneProject project;
    LoadLevel level;
    master->m_levelManager->m_currentlyLoadedLevel = &level;
    EXPECT_EQ(config.Zone(), "MainMenu");  // no scene project
    level.m_sceneProjects.push_back(nullptr);
    EXPECT_EQ(config.Zone(), "MainMenu");
    level.m_sceneProjects.front() = &project;
    for (const Zone& z : zones)
    {
        project.nodeName = z.nodeName;
        level.isStandalone = z.standalone;
        EXPECT_EQ(config.Zone(), z.zone) << z.nodeName;
    }
    master->m_levelManager->m_currentlyLoadedLevel = nullptr;
    EXPECT_EQ(config.Zone(), "MainMenu");

    state.m_currentModel.reset();
    EXPECT_EQ(config.Progress(), 0.0f);
    EXPECT_EQ(config.GameTime(), 0);
}

TEST_F(HalvardGameConfigTest, TheSettingsComeFromTheCommandLine)
{
    std::ofstream(m_folder + "/code.txt") << "C0DE0000-1111-2222-3333-444455556666\n";
    std::ofstream(m_folder + "/client.txt") << "  0a1b2c3d-1111-2222-3333-444455556666 ";
    EXPECT_EQ(HalvardGameConfig::ApplyCommandLine({"brimor", "--online-server", "https://online.example.com/", "--frames", "3",
                                                   "--online-auth-code-file", m_folder + "/code.txt",
                                                   "--online-client-id-file", m_folder + "/client.txt"}),
              "");
    EXPECT_EQ(config.ServerURL(), "https://online.example.com");
    EXPECT_EQ(config.AssignedZereroRurorPublicAuthToken(), "C0DE0000-1111-2222-3333-444455556666");
    EXPECT_EQ(config.PS4ClientId(), "0a1b2c3d-1111-2222-3333-444455556666");
    EXPECT_TRUE(m_output.Errors().empty());

    struct Case
    {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"brimor", "--online-server", "http://example.org"}, "--online-server: the address must be https"},
        {{"brimor", "--online-server", "ftp://127.0.0.1"}, "--online-server: the address must be https"},
        {{"brimor", "--online-auth-code-file", m_folder + "/missing.txt"}, "--online-auth-code-file: cannot read the file"},
        {{"brimor", "--online-client-id-file", m_folder}, "--online-client-id-file: cannot read the file"},
        {{"brimor", "--online-server"}, "--online-server needs a value"},
    };
    for (const Case& c : cases)
    {
        const std::string refused = HalvardGameConfig::ApplyCommandLine(c.args);
        EXPECT_NE(refused.find(c.message), std::string::npos) << refused;
        EXPECT_TRUE(m_output.HasError(c.message)) << c.message;
    }
    // What was refused changed nothing.
    EXPECT_EQ(config.ServerURL(), "https://online.example.com");
    EXPECT_EQ(config.AssignedZereroRurorPublicAuthToken(), "C0DE0000-1111-2222-3333-444455556666");
    EXPECT_EQ(config.PS4ClientId(), "0a1b2c3d-1111-2222-3333-444455556666");
    EXPECT_EQ(HalvardGameConfig::ApplyCommandLine({"brimor", "--online-server", "http://127.0.0.1:8080"}), "");
    EXPECT_EQ(config.ServerURL(), "http://127.0.0.1:8080");
}
