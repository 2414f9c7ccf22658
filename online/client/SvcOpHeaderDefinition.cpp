#include "online/client/SvcOpHeaderDefinition.h"

namespace Kelvane {

bool SvcOpHeaderDefinition::ReservedHeader::IsReservedHeader(std::string_view name)
{
    static constexpr std::string_view c_reserved[] = {
        OSSTIME, OSUID, OSSID, OSAGE, OSXYZ, OSZONE, OSAUTHCODE, OSAUTHTICKETDATA, OSAUTHTICKETSIZE, OSAUTHPROVIDER,
        OSPLATFORM, OSSYSTEM, OSVERSION, OSBUILD, OSPID, OSLOCALE, OSHNAME, OSDEST, OSPROGRESS, OSGAMERTAG,
        OSDBTARGET, OSGTIME, OSMAC, ACCEPT, CACHECONTROL, DATASERVICEVERSION, MAXDATASERVICEVERSION,
    };
    for (std::string_view reserved : c_reserved)
        if (name == reserved)
            return true;
    return false;
}

}  // namespace Kelvane
