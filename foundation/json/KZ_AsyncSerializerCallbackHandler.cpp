#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"

#include "game/master/CallRecorder.h"

void KZ_AsyncSerializerCallbackHandler::Update() { CallRecorder::Record("KZ_AsyncSerializerCallbackHandler.Update"); }
