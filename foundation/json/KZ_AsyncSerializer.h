#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/reflect/DeepCopy.h"
#include "engine/reflect/TypeBuilder.h"

namespace DataEditor {
class EditableDataObject;
}

// Writes a data-object tree as JSON text (streamlined, as ASCII bytes) on one background thread, so the
// main thread does not pay for saving a large record. The result comes back on the main thread through
// KZ_AsyncSerializerCallbackHandler::Update, which the game master calls once a frame.
//
// Threads: Serialize is called on the main thread. One worker thread, started by the first request after
// it stopped, serves the queue in request order and stops when the queue is empty. The queue and the
// worker's running flag are guarded by one lock (s_workerTasksReader), never held while serializing or
// while handing back; the worker announces its stop on a condition of that lock. While a request is written its object must not change (the requester locks it, or
// asks for a deep copy).
class KZ_AsyncSerializer
{
public:
    enum class eSerializationStatus : int32_t
    {
        kNotProcessed = 0,  // queued, not yet taken by the worker
        kProcessing = 1,    // taken by the worker
        kSerialized = 2,    // finished; the data holds the bytes
        kFailed = -1,       // the JSON writer failed; there is no data
        kNotInQueue = -2,
    };
    QUORV_DECLARE_NESTED_TYPE(eSerializationStatus)

    struct FinishedSerialization
    {
        eSerializationStatus m_serilizationStatus = eSerializationStatus::kNotProcessed;
        std::optional<std::vector<uint8_t>> m_serializedData;
    };

    using FinishedCallback = std::function<void(FinishedSerialization)>;
    // Runs on the worker over the written bytes before they are handed back (a file envelope, say);
    // it may touch nothing but the bytes.
    using FinishBytes = std::function<void(std::vector<uint8_t>&)>;

    // One accepted request; owned by the queue, then by the worker.
    class SerializeEntry
    {
    public:
        SerializeEntry(DataEditor::EditableDataObject* original, std::unique_ptr<DataEditor::EditableDataObject> copy,
                       FinishedCallback callback);

        // The requester's object: what the duplicate test compares (by identity).
        DataEditor::EditableDataObject* Original() const { return m_originalObject; }

        DataEditor::EditableDataObject* m_originalObject;
        // The object that is written: the original, or the copy this entry owns.
        DataEditor::EditableDataObject* m_objectToSerialize;
        FinishedCallback m_finishedCallback;
        FinishBytes m_finishBytes;
        // Written only by the worker, after the entry has left the queue.
        eSerializationStatus m_status = eSerializationStatus::kNotProcessed;

    private:
        std::unique_ptr<DataEditor::EditableDataObject> m_copy;
    };

    KZ_AsyncSerializer() = delete;

    // Queues edo for writing; false, changing nothing, when edo is null or already waiting in the queue
    // (one the worker has taken may be queued again), or when the deep copy fails. The callback is
    // always called later, on the main thread, inside KZ_AsyncSerializerCallbackHandler::Update.
    static bool Serialize(DataEditor::EditableDataObject* edo, FinishedCallback callback, bool deepCopy, FinishBytes finishBytes = {});

    // A deep copy of the object graph (objects shared inside it stay shared), as the same class.
    template <class T>
    static std::unique_ptr<T> DeepCopy(const T& other)
    {
        return QuorvEngine::DeepCopyAs(other);
    }

    // Blocks until the worker has finished every queued request (main thread). For owners that are
    // about to free an object a request may still be reading; the results wait in the hand-back list.
    static void WaitForIdle();

    // Creates the worker once; later calls do nothing.
    static void InitializeWorker();
    // The worker's work function and completion notice (worker thread).
    static void SerializeWorker_DoWork();
    static void SerializeWorker_WorkComplete();
};
