/*
 * Writes queued data objects as JSON bytes on a background worker. Serialize makes any deep copy
 * on the calling thread, queues an entry and starts the worker if none is running. The worker
 * takes entries from the front, writes each one, lets the request's finishBytes change the bytes
 * and passes the result to KZ_AsyncSerializerCallbackHandler. The running flag changes under the
 * queue's lock and is cleared only when the queue is found empty, which both Serialize and
 * WaitForIdle rely on.
 */
#include "foundation/json/KZ_AsyncSerializer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include <fmt/format.h>

#include "engine/platform/Debug.h"
#include "foundation/data/EditableDataObject.h"
#include "foundation/json/BackgroundWorker.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"
#include "foundation/output/Output.h"

using Status = KZ_AsyncSerializer::eSerializationStatus;

QUORV_REGISTER_ENUM(KZ_AsyncSerializer::eSerializationStatus, "KZ_AsyncSerializer+eSerializationStatus")
{
    type.Add("kNotProcessed", Status::kNotProcessed)
        .Add("kProcessing", Status::kProcessing)
        .Add("kSerialized", Status::kSerialized)
        .Add("kFailed", Status::kFailed)
        .Add("kNotInQueue", Status::kNotInQueue);
}

namespace {

struct SerializerState
{
    std::deque<std::unique_ptr<KZ_AsyncSerializer::SerializeEntry>> s_workerTasks;
    std::mutex s_workerTasksReader;
    bool running = false;  // guarded by s_workerTasksReader
    std::condition_variable stopped;
    // Declared last so that it goes first at exit: its destructor waits for a run under way, while the
    // queue it serves still exists.
    std::unique_ptr<BackgroundWorker> s_worker;
};

SerializerState& State()
{
    static SerializerState s_state;
    return s_state;
}

// The text of the JSON form is plain ASCII already; anything else would be a writer fault, and is
// replaced as an ASCII encoder does.
std::vector<uint8_t> AsciiBytes(const std::string& text)
{
    std::vector<uint8_t> bytes(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        bytes[i] = c < 0x80 ? c : static_cast<uint8_t>('?');
    }
    return bytes;
}

}  // namespace

// Members are initialized in the order they are declared, and m_copy comes last, so copy still
// holds its object when m_objectToSerialize is chosen. Declaring m_copy earlier would leave copy
// empty by then and the original would be written instead.
KZ_AsyncSerializer::SerializeEntry::SerializeEntry(DataEditor::EditableDataObject* original,
                                                   std::unique_ptr<DataEditor::EditableDataObject> copy,
                                                   FinishedCallback callback)
    : m_originalObject(original), m_objectToSerialize(copy ? copy.get() : original),
      m_finishedCallback(std::move(callback)), m_copy(std::move(copy))
{
}

bool KZ_AsyncSerializer::Serialize(DataEditor::EditableDataObject* edo, FinishedCallback callback, bool deepCopy, FinishBytes finishBytes)
{
    if (edo == nullptr)
        return false;
    SerializerState& state = State();
    {
        // The lock is released before the deep copy so that a long copy does not hold up the
        // worker. The answer still holds at the push below because requests are added on the main
        // thread only.
        std::lock_guard<std::mutex> lock(state.s_workerTasksReader);
        for (const auto& entry : state.s_workerTasks)
            if (entry->m_originalObject == edo)
                return false;
    }

    std::unique_ptr<DataEditor::EditableDataObject> copy;
    if (deepCopy)
    {
        const auto started = std::chrono::steady_clock::now();
        copy = DeepCopy(*edo);
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        QuorvEngine::Debug::Log(
            fmt::format("KZ_AsyncSerializer took {0} miliseconds to duplicate the source object", milliseconds));
        if (copy == nullptr)
        {
            CommonTools::Output::ErrorMsg("KZ_AsyncSerializer.Serialize: " + edo->GetType().fullName +
                                          " cannot be copied; nothing is queued");
            return false;
        }
    }
    auto entry = std::make_unique<SerializeEntry>(edo, std::move(copy), std::move(callback));
    entry->m_finishBytes = std::move(finishBytes);

    bool start = false;
    {
        std::lock_guard<std::mutex> lock(state.s_workerTasksReader);
        state.s_workerTasks.push_back(std::move(entry));
        // Decided under the same lock the worker clears the flag under, so a request never counts on a
        // worker that has already decided to stop.
        start = !state.running;
        state.running = true;
    }
    // The entry is queued before the worker starts; otherwise the worker's first count could find
    // an empty queue and stop.
    InitializeWorker();
    if (start)
        state.s_worker->RunWorkerAsync();
    return true;
}

void KZ_AsyncSerializer::WaitForIdle()
{
    SerializerState& state = State();
    std::unique_lock<std::mutex> lock(state.s_workerTasksReader);
    // Returns at once when no worker was ever started. It must not be called on the worker, the
    // thread that clears the flag.
    state.stopped.wait(lock, [&state] { return !state.running; });
}

void KZ_AsyncSerializer::InitializeWorker()
{
    SerializerState& state = State();
    // This test takes no lock, so calls must not overlap.
    if (state.s_worker == nullptr)
        state.s_worker = std::make_unique<BackgroundWorker>(&SerializeWorker_DoWork, &SerializeWorker_WorkComplete);
}

void KZ_AsyncSerializer::SerializeWorker_DoWork()
{
    SerializerState& state = State();
    // Counting and clearing the flag form one step under the lock. A non-zero count stays good
    // after the lock is released, since only the worker removes entries, so front() below always
    // has an entry. With two requests queued the counts run 2, 1, 0, and the 0 ends the run.
    auto countOrStop = [&state] {
        std::lock_guard<std::mutex> lock(state.s_workerTasksReader);
        const size_t count = state.s_workerTasks.size();
        if (count == 0)
        {
            state.running = false;
            state.stopped.notify_all();
        }
        return count;
    };

    size_t count = countOrStop();
    while (count > 0)
    {
        std::unique_ptr<SerializeEntry> entry;
        {
            std::lock_guard<std::mutex> lock(state.s_workerTasksReader);
            entry = std::move(state.s_workerTasks.front());
            state.s_workerTasks.pop_front();
        }
        entry->m_status = Status::kProcessing;

        FinishedSerialization finished;
        // Failure is assumed until the last step of the success path, so a refused object, an
        // empty text or an exception all end as kFailed.
        finished.m_serilizationStatus = Status::kFailed;
        // Nothing may leave the worker thread: a failure of any kind is a failed request.
        try
        {
            std::string text;
            if (DataEditor::JsonSerializer::TrySerializeObject(*entry->m_objectToSerialize, DataEditor::JsonFormat::kStreamlined,
                                                   text, nullptr) &&
                !text.empty())
            {
                finished.m_serializedData = AsciiBytes(text);
                if (entry->m_finishBytes)
                    entry->m_finishBytes(*finished.m_serializedData);
                finished.m_serilizationStatus = Status::kSerialized;
            }
        }
        catch (...)
        {
            // The bytes may already be stored when m_finishBytes throws; dropping them keeps a
            // failed result without data.
            finished.m_serializedData.reset();
        }
        entry->m_status = finished.m_serilizationStatus;

        try
        {
            KZ_AsyncSerializerCallbackHandler::CallCallback(std::move(entry->m_finishedCallback), std::move(finished));
        }
        catch (...)
        {
            // Only running out of memory gets here; the result is lost, the worker goes on.
        }
        // Destroys the entry and any deep copy before running can be cleared, so no entry is alive
        // when WaitForIdle returns.
        entry.reset();
        count = countOrStop();
    }
}

// Nothing is left to do here, as each result was handed back inside the work loop.
void KZ_AsyncSerializer::SerializeWorker_WorkComplete() {}
