#pragma once

// The body of a server reply; each kind of reply derives its own.
class ResponseBody {
public:
    virtual ~ResponseBody() = default;
};
