#pragma once

#include <string>

// The social-network sign-in. This platform has none, so the user id stays empty and the friends'
// statistics and the friends-list upload, which need it, are not sent.
class SocialMediaManager
{
public:
    static inline std::string s_facebookUserID;
};
