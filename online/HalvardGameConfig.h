#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "online/client/IGameConfig.h"

// The game's answers to the online client: fixed values are constants, live ones are read from the
// game at the moment of the call. The service address, the public authentication code and the
// console client id are settings of the run, none built in: without them nothing leaves the machine
// and no code is sent.
class HalvardGameConfig : public Kelvane::IGameConfig
{
public:
    // The position reported when there is no main character.
    static inline QuorvEngine::Vector3 charPos{0.0f, 0.0f, 0.0f};

    std::string BuildId() const override;
    std::string Product() const override;
    std::string Version() const override;
    std::string DBTarget() const override { return {}; }
    std::string ServerURL() const override { return s_serverURL; }
    std::string ServerDest() const override { return {}; }
    std::string DefaultServlet() const override { return "/mobile/"; }
    std::string GetSystem() const override { return "android"; }
    std::string MacAddress() const override { return {}; }
    std::string AssignedZereroRurorPublicAuthToken() const override { return s_publicAuthCode; }
    float PlayerPositionX() const override { return PlayerPosition().x; }
    float PlayerPositionY() const override { return PlayerPosition().y; }
    float PlayerPositionZ() const override { return PlayerPosition().z; }
    std::string Zone() const override;
    float Progress() const override;
    int32_t GameTime() const override;
    std::string LanguageString() const override;
    std::string Locale() const override;
    int32_t Age() const override { return 0; }
    std::string MachineName() const override;
    int32_t HttpRequestTimeout() const override { return 10000; }
    bool IsFinal() const override { return true; }
    bool LoggingEnabled() const override { return true; }
    void LogMessage(std::string_view component, std::string_view message, Kelvane::OSLogger::LogType level) override;
    Kelvane::MetricConfig MetricConfiguration() const override;
    std::string PS4ClientId() const override { return s_clientId; }

    // The zone of a level's first scene project: its node name without the trailing characters of
    // ".dpf" (a set, not a suffix); then, for a level from bundles, the file name without folder and
    // extension.
    static std::string ZoneOf(const std::string& nodeName, bool isStandalone);

    // Reads "--online-server URL", "--online-auth-code-file FILE" and "--online-client-id-file FILE".
    // A refused value (an address that is not https or http to this machine, a file that cannot be
    // read) is reported naming its option and leaves the setting unset. Gives the refusals, one a
    // line, or nothing when every value was taken.
    static std::string ApplyCommandLine(const std::vector<std::string>& args);
    static void ResetSettings();

private:
    QuorvEngine::Vector3 PlayerPosition() const;

    static inline std::string s_serverURL;
    static inline std::string s_publicAuthCode;
    static inline std::string s_clientId;
};
