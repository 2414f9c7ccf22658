#include "story/TagManager.h"

#include "foundation/util/CallRecorder.h"

TagManager::TagManager() { CallRecorder::Record("new TagManager"); }

void TagManager::Initialize() { CallRecorder::Record("TagManager.Initialize"); }

void TagManager::ClearTags() { CallRecorder::Record("TagManager.ClearTags"); }
