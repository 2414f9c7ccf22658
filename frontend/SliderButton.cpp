#include "frontend/SliderButton.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(SliderButton, "SliderButton", ButtonTweener) {}
