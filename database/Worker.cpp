/*
 * Runs a function on a thread of its own and keeps whatever it throws in m_failure until Join
 * throws it again or Discard drops it. Start discards any earlier work before starting new work,
 * so one Worker holds one thread at a time. The new thread takes the starting thread's PoolArena,
 * so the work's objects come from the same pool. The fault hook is a single static hook shared by
 * every worker.
 */
#include "database/Worker.h"

#include "database/PoolArena.h"

#include <new>
#include <system_error>
#include <utility>

namespace
{
// A function-local static, so the hook exists before its first use from any thread.
Worker::FaultHook& WorkerFaultHook()
{
    static Worker::FaultHook hook;
    return hook;
}
}

void Worker::SetFaultHook(FaultHook hook)
{
    WorkerFaultHook() = std::move(hook);
}

Worker::~Worker()
{
    Discard();
}

bool Worker::Start(std::function<void()> work, std::function<void()> ended)
{
    // Assigning to a joinable std::thread calls std::terminate, so any earlier thread is joined
    // first.
    Discard();
    try
    {
        // The work makes its objects where the starting thread does.
        m_thread = std::thread([this, work = std::move(work), ended = std::move(ended), arena = PoolArena::Current()] {
            PoolArena::Scope scope(arena);
            try
            {
                // The hook runs inside the try, so a hook that throws is kept exactly as the
                // work's own exception would be.
                if (const FaultHook& hook = WorkerFaultHook())
                    hook(m_name);
                work();
            }
            catch (...)
            {
                m_failure = std::current_exception();
            }
            // Outside the try, so ended runs whether the work returned or threw.
            if (ended)
                ended();
        });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

void Worker::Run(std::function<void()> work)
{
    // The work is kept for this thread should no other start.
    std::function<void()> here = work;
    if (!Start(std::move(work)))
        here();
}

void Worker::Join()
{
    if (m_thread.joinable())
        m_thread.join();
    if (!m_failure)
        return;
    // m_failure is cleared before rethrowing, so a second Join throws nothing.
    std::exception_ptr failure = std::move(m_failure);
    m_failure = nullptr;
    std::rethrow_exception(failure);
}

void Worker::Discard() noexcept
{
    // join throws system_error, for example when called from the worker's own thread; it is
    // swallowed to keep noexcept.
    try
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    catch (const std::system_error&)
    {
    }
    m_failure = nullptr;
}
