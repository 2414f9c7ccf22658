#pragma once

#include <string>
#include <utility>

#include "engine/reflect/Value.h"

// A value the developer console watches by name. The console is inert here, so a watch variable only
// holds its name and value.
class WatchVar
{
public:
    WatchVar() = default;
    explicit WatchVar(std::string name) : Name(std::move(name)) {}
    virtual ~WatchVar() = default;

    virtual QuorvEngine::Value GetValue() const = 0;

    std::string Name = "Default WatchVar";
};

class WatchFloat : public WatchVar
{
public:
    using WatchVar::WatchVar;
    QuorvEngine::Value GetValue() const override { return Value; }
    float Value = 0.0f;
};

class WatchInt : public WatchVar
{
public:
    using WatchVar::WatchVar;
    QuorvEngine::Value GetValue() const override { return Value; }
    int32_t Value = 0;
};

class WatchBool : public WatchVar
{
public:
    using WatchVar::WatchVar;
    QuorvEngine::Value GetValue() const override { return Value; }
    bool Value = false;
};
