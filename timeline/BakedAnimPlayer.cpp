/*
 * Loads a sequence file into memory and reads its frames back as time passes. ActivateSequence
 * starts the load, Update polls it and parses the header once it completes, and LateUpdate then
 * reads one or two frames per call. State is the gate between them: Update works only while
 * loading, LateUpdate only once loaded. Parsing starts at the first byte of the file, so of a file
 * holding several sequences only the first is walked. One reader over one buffer serves both the
 * header and the frames, so each read positions it anew.
 */
#include "timeline/BakedAnimPlayer.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "actors/OMSkeleton.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "timeline/AnimationBakeConstantData.h"

using CommonTools::Output;

namespace BakedAnims {

QUORV_REGISTER_TYPE(BakedAnimPlayer, "BakedAnims.BakedAnimPlayer", QuorvEngine::Component) {}

void BakedAnimPlayer::Awake()
{
    // Update and the frame reads use the header without a null test, so it must exist before any
    // load completes.
    m_sequenceHeader = std::make_unique<AnimSequenceFileHeader>();
}

void BakedAnimPlayer::ActivateSequence(const std::string& fileName)
{
    const int64_t size = m_binder.GetFileSize(fileName);
    if (size <= 0)
    {
        Output::ErrorMsg("Error opening file " + fileName);
        return;
    }
    // The buffer gets its full size before the reader and the loader are handed it; Update later
    // parses from this same reader.
    m_sequenceBuffer.assign(static_cast<size_t>(size), 0);
    m_memoryReader.Setup(m_sequenceBuffer, 0);
    m_loader.Load(fileName, 0, size, m_sequenceBuffer);
    m_state = State::kLoading;
}

void BakedAnimPlayer::Update()
{
    if (m_state != State::kLoading)
        return;
    switch (m_loader.GetStatus())
    {
        case QuorvEngine::ZaltFsLoader::Status::kLoading: break;
        case QuorvEngine::ZaltFsLoader::Status::kComplete:
            m_memoryReader.Rewind();
            m_sequenceHeader->Read(m_memoryReader);
            if (m_memoryReader.Failed())
            {
                Output::ErrorMsg("Error in BakedAnimPlayer - the sequence header is damaged");
                // Leaving the loading state stops the polling, and since kLoaded is never reached,
                // LateUpdate does not walk partly filled tables.
                m_state = State::kUnitialized;
                break;
            }
            m_state = State::kLoaded;
            break;
        default: Output::ErrorMsg("Error with file load"); break;
    }
}

void BakedAnimPlayer::LateUpdate()
{
    if (m_state != State::kLoaded)
        return;
    // Runs before the time moves on, so the first call after loading reads at the current time,
    // without skipping ahead.
    ProcessFrame();
    const float fps = AnimationBakeConstantData::s_bakeFramesPerSecond;
    if (m_debugDumpData)
    {
        // While dumping, time advances exactly one baked frame per call whatever the real frame
        // rate, so the dump gets consecutive frames.
        ++m_testFrameNumber;
        m_animTime = static_cast<float>(m_testFrameNumber) / fps;
    }
    else
    {
        m_animTime += QuorvEngine::Time::deltaTime();
        m_testFrameNumber = static_cast<uint32_t>(std::floor(m_animTime * fps));
    }
}

// Picks the frames around the current time. At 30 frames per second, 1.05 s lies at 31.5, so
// frames 31 and 32 are read. Within 0.001 of a whole number only that frame is read, which absorbs
// the rounding from dividing and multiplying by the rate.
void BakedAnimPlayer::ProcessFrame()
{
    const float a = m_animTime * AnimationBakeConstantData::s_bakeFramesPerSecond;
    const float below = std::floor(a);
    if (a - below <= 0.001f)
        ReadFrame(static_cast<uint32_t>(below), false);
    else if (a - below >= 0.999f)
        ReadFrame(static_cast<uint32_t>(std::ceil(a)), false);
    else
    {
        ReadFrame(static_cast<uint32_t>(below), false);
        // Past the last frame there is no partner: with 32 frames, position 31.5 reads frame 31
        // alone.
        if (std::ceil(a) < static_cast<float>(m_sequenceHeader->m_numFrames))
            ReadFrame(static_cast<uint32_t>(std::ceil(a)), true);
    }
}

void BakedAnimPlayer::ReadFrame(uint32_t frame, bool secondOfPair)
{
    if (!secondOfPair && frame >= m_sequenceHeader->m_numFrames)
    {
        // The end of the sequence has been reached; releasing the log closes it and flushes the
        // dump.
        m_debugLogfile.reset();
        return;
    }
    if (frame >= m_sequenceHeader->m_frameEntries.size())
        return;
    m_memoryReader.Rewind();
    // Table offsets count from the start of the file, and the buffer holds the file from byte 0,
    // so they serve as buffer positions directly.
    m_memoryReader.Seek(m_sequenceHeader->m_frameEntries[frame]->m_offset, SeekOrigin::Begin);
    m_workFrame.Read(m_memoryReader);
    const bool dump = m_debugDumpData && !secondOfPair;
    if (dump)
        Dump(fmt::format("Frame {0},  numObjects {1} ======================================================", frame, m_workFrame.numObjects()));
    QuorvEngine::Vector3 position;
    QuorvEngine::Quaternion rotation;
    for (uint32_t r = 0; r < m_workFrame.numObjects() && !m_memoryReader.Failed(); ++r)
    {
        const int64_t start = m_memoryReader.Position();
        m_workQuantizedData.Read(m_memoryReader);
        // The bone count is not taken from a field but derived from the record's size; a size of
        // 15 or less counts as no bones.
        const int32_t bones = m_workQuantizedData.m_size > 15 ? (m_workQuantizedData.m_size - QuantizedData::c_structSize) / QuantizedData::c_boneSize : 0;
        for (int32_t j = 0; j < bones && !m_memoryReader.Failed(); ++j)
        {
            QuantizedData::ReadTranslate(position, m_memoryReader);
            QuantizedData::ReadRotate(rotation, m_memoryReader);
            if (dump)
            {
                Dump("Bone " + std::to_string(j));
                Dump(fmt::format("T {0:.5f},{1:.5f},{2:.5f}", position.x, position.y, position.z));
                Dump(fmt::format("Q {0:.5f},{1:.5f},{2:.5f},{3:.5f}", rotation.x, rotation.y, rotation.z, rotation.w));
            }
        }
        // A size smaller than the record's own header would seek back into bytes already read, and
        // a size of 0 would read the same record again.
        if (m_workQuantizedData.m_size < QuantizedData::c_structSize)
            break;
        // Goes by the stored size, not by the bytes consumed, so the next record is found even if
        // the bones did not fill this one.
        m_memoryReader.Seek(start + m_workQuantizedData.m_size, SeekOrigin::Begin);
    }
    if (m_memoryReader.Failed())
        Output::ErrorMsg("Error in BakedAnimPlayer - frame {0} runs past the end of the sequence data", frame);
    ++m_framesRead;
}

void BakedAnimPlayer::Dump(const std::string& line)
{
    // The file is created with the first dumped line. If that fails, the line is dropped and the
    // next one tries again.
    if (!m_debugLogfile)
    {
        // Made anew, never opened through a link left under its name: the dump would land on the file
        // it names, outside the persistent folder.
        const std::string path = QuorvEngine::FileSystem::Combine(QuorvEngine::Application::persistentDataPath(), "BakedAnimIn.txt");
        int error = 0;
        const int fd = QuorvEngine::FileSystem::CreateNewFile(path, 0644, error);
        if (fd >= 0)
        {
            // On success the stream owns the descriptor and closes it; on failure it is still ours
            // and must be closed by hand.
            m_debugLogfile.reset(::fdopen(fd, "w"));
            if (!m_debugLogfile)
                ::close(fd);
        }
        if (!m_debugLogfile)
            return;
    }
    std::fputs(line.c_str(), m_debugLogfile.get());
    std::fputc('\n', m_debugLogfile.get());
}

} // namespace BakedAnims
