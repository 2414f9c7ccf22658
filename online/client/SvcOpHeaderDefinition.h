#pragma once

#include <string_view>

namespace Kelvane {

struct SvcOpHeaderDefinition
{
    struct ReservedHeader
    {
        static constexpr std::string_view OSSTIME = "OS-STime";
        static constexpr std::string_view OSUID = "OS-UID";
        static constexpr std::string_view OSSID = "OS-SID";
        static constexpr std::string_view OSAGE = "OS-Age";
        static constexpr std::string_view OSXYZ = "OS-XYZ";
        static constexpr std::string_view OSZONE = "OS-Zone";
        static constexpr std::string_view OSAUTHCODE = "OS-AuthCode";
        static constexpr std::string_view OSAUTHTICKETDATA = "OS-AuthTicketData";
        static constexpr std::string_view OSAUTHTICKETSIZE = "OS-AuthTicketSize";
        static constexpr std::string_view OSAUTHPROVIDER = "OS-AuthProvider";
        static constexpr std::string_view OSPLATFORM = "OS-Platform";
        static constexpr std::string_view OSSYSTEM = "OS-System";
        static constexpr std::string_view OSVERSION = "OS-OSVersion";
        static constexpr std::string_view OSBUILD = "OS-Build";
        static constexpr std::string_view OSPID = "OS-PID";
        static constexpr std::string_view OSLOCALE = "OS-Locale";
        static constexpr std::string_view OSHNAME = "OS-HName";
        static constexpr std::string_view OSDEST = "OS-Dest";
        static constexpr std::string_view OSPROGRESS = "OS-Progress";
        static constexpr std::string_view OSGAMERTAG = "OS-GamerTag";
        static constexpr std::string_view OSDBTARGET = "OS-DBTarget";
        static constexpr std::string_view OSGTIME = "OS-GTime";
        static constexpr std::string_view OSMAC = "OS-MAC";
        static constexpr std::string_view ACCEPT = "Accept";
        static constexpr std::string_view ACCEPTENCODING = "Accept-Encoding";
        static constexpr std::string_view CONTENTENCODING = "Content-Encoding";
        static constexpr std::string_view CACHECONTROL = "Cache-Control";
        static constexpr std::string_view DATASERVICEVERSION = "DataServiceVersion";
        static constexpr std::string_view MAXDATASERVICEVERSION = "MaxDataServiceVersion";
        static constexpr std::string_view CONTENTTYPE = "content-type";

        // The 23 "OS-" names and "Accept", "Cache-Control", "DataServiceVersion", "MaxDataServiceVersion",
        // with exact case; the game may not add these itself.
        static bool IsReservedHeader(std::string_view name);
    };

    struct InternalValues
    {
        static constexpr std::string_view ACCEPT_VAL = "application/json";
        static constexpr std::string_view CACHECONTROL_VAL = "max-age=0";
        static constexpr std::string_view DATASERVICEVERSION_VAL = "2.0";
        static constexpr std::string_view MAXDATASERVICEVERSION_VAL = "2.0";
        static constexpr std::string_view UNKNOWN_VAL = "unk";
        static constexpr std::string_view UNKNOWN_VAL_NUMBER = "0";
        static constexpr std::string_view CONTENT_VAL = "application/json";
    };
};

}  // namespace Kelvane
