/*
 * Holds finished results in one locked list until Update runs their callbacks. CallCallback
 * appends to the list; Update swaps it for an empty one and calls each entry, reporting an
 * exception without stopping the rest.
 */
#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"

#include <exception>
#include <mutex>

#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"

namespace {

struct HandBack
{
    // Re-entrant, as a callback may drain again from inside the drain.
    std::recursive_mutex lock;
    std::vector<KZ_AsyncSerializerCallbackHandler::callbackEntry> m_toCall;
};

HandBack& State()
{
    static HandBack s_state;
    return s_state;
}

}  // namespace

void KZ_AsyncSerializerCallbackHandler::callbackEntry::Call() const
{
    // The callback takes its argument by value and Call is const, so the bytes are copied here.
    if (m_callback)
        m_callback(m_data);
}

void KZ_AsyncSerializerCallbackHandler::CallCallback(KZ_AsyncSerializer::FinishedCallback callback,
                                                     KZ_AsyncSerializer::FinishedSerialization data)
{
    HandBack& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    state.m_toCall.push_back(callbackEntry{std::move(callback), std::move(data)});
}

void KZ_AsyncSerializerCallbackHandler::Update()
{
    CallRecorder::Record("KZ_AsyncSerializerCallbackHandler.Update");
    HandBack& state = State();
    // Held until the last callback returns, which blocks the worker in CallCallback. A callback
    // must therefore not call KZ_AsyncSerializer::WaitForIdle, as the worker could not finish.
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (state.m_toCall.empty())
        return;
    std::vector<callbackEntry> due;
    due.swap(state.m_toCall);
    for (const callbackEntry& entry : due)
    {
        try
        {
            entry.Call();
        }
        catch (const std::exception& failure)
        {
            CommonTools::Output::ErrorMsg(std::string("KZ_AsyncSerializerCallbackHandler.Update: a completion callback failed: ") +
                                          failure.what());
        }
        catch (...)
        {
            CommonTools::Output::ErrorMsg("KZ_AsyncSerializerCallbackHandler.Update: a completion callback failed");
        }
    }
}
