#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"

#include "foundation/util/CallRecorder.h"

void KZ_AsyncSerializerCallbackHandler::Update() { CallRecorder::Record("KZ_AsyncSerializerCallbackHandler.Update"); }
