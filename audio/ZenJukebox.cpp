#include "audio/ZenJukebox.h"

#include "audio/ZaltAudioManager.h"
#include "foundation/util/CallRecorder.h"

ZenJukebox::ZenJukebox() { CallRecorder::Record("new ZenJukebox"); }

void ZenJukebox::Update()
{
    CallRecorder::Record("ZenJukebox.Update");
}

void ZenJukebox::Stop()
{
    CallRecorder::Record("ZenJukebox.Stop");
    // Songs and their analytics come with the jukebox itself.
    m_zenning = false;
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->UnpauseAllSounds();
}
