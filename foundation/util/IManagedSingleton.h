#pragma once

// A plain-object manager (not a scene component) that can be shut down with the others.
class IManagedSingleton {
public:
    virtual ~IManagedSingleton() = default;
    // Releases what the singleton holds.
    virtual void Shutdown() = 0;
};
