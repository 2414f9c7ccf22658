/*
 * Registers the marker with the reflection registry under its namespaced name and base type, and
 * exposes its transition settings as named fields.
 */
#include "camera/FreeroamCameraMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(FreeroamCameraMarker, "PlotloomData.FreeroamCameraMarker", PlotloomData::ActiveCameraMarker)
{
    type.Field("transitionTime", &FreeroamCameraMarker::transitionTime);
    type.Field("transitionMaxSpeed", &FreeroamCameraMarker::transitionMaxSpeed);
    type.Field("forceRePosition", &FreeroamCameraMarker::forceRePosition);
}

}  // namespace PlotloomData
