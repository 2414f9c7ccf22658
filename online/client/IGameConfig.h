#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "online/client/MetricConfig.h"
#include "online/client/OSLogger.h"

namespace Kelvane {

// What the game tells the online client about itself; the game owns the object, the client refers to it.
class IGameConfig
{
public:
    virtual ~IGameConfig() = default;

    virtual std::string BuildId() const = 0;
    virtual std::string Product() const = 0;
    virtual std::string Version() const = 0;
    virtual std::string DBTarget() const = 0;
    // Scheme and host of the service, without a trailing slash.
    virtual std::string ServerURL() const = 0;
    virtual std::string ServerDest() const = 0;
    // With a leading and a trailing slash ("/mobile/").
    virtual std::string DefaultServlet() const = 0;
    virtual std::string GetSystem() const = 0;
    virtual std::string MacAddress() const = 0;
    virtual std::string AssignedZereroRurorPublicAuthToken() const = 0;
    virtual float PlayerPositionX() const = 0;
    virtual float PlayerPositionY() const = 0;
    virtual float PlayerPositionZ() const = 0;
    virtual std::string Zone() const = 0;
    virtual float Progress() const = 0;
    virtual int32_t GameTime() const = 0;
    virtual std::string LanguageString() const = 0;
    virtual std::string Locale() const = 0;
    virtual int32_t Age() const = 0;
    virtual std::string MachineName() const = 0;
    // Not consulted by the client, which has a time-out setting of its own (HttpManager).
    virtual int32_t HttpRequestTimeout() const = 0;
    virtual bool IsFinal() const = 0;
    virtual bool LoggingEnabled() const = 0;
    virtual void LogMessage(std::string_view component, std::string_view message, OSLogger::LogType level) = 0;
    virtual MetricConfig MetricConfiguration() const = 0;
    virtual std::string PS4ClientId() const = 0;
};

}  // namespace Kelvane
