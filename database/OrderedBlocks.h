// Work on a run of items in blocks kept in order, with every other block
// prepared on a thread of its own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "database/Worker.h"

// Items 0 to count - 1 in blocks of blockItems: this thread does the even
// blocks itself (here(begin, end)), while a thread of its own prepares each
// odd block (render(begin, end, block)) a few blocks ahead at most; each
// prepared block is handed to place(block, end) on this thread in its turn.
// The first false of any of them ends the work: false; what any of them
// throws, on either thread, is thrown here once the helper is joined.
// Without a thread the odd blocks are prepared here in their turn.
template <class Block, class Here, class Render, class Place>
bool RunInOrderedBlocks(int32_t count, int32_t blockItems, Here here, Render render, Place place)
{
    if (count <= 0)
        return true;
    if (blockItems <= 0)
        blockItems = count;
    constexpr int32_t kAhead = 6;
    const int32_t blocks = (count - 1) / blockItems + 1;
    const auto endOf = [&](int32_t block) { return block + 1 == blocks ? count : (block + 1) * blockItems; };
    struct Prepared
    {
        Block block;
        bool ok = false;
        bool done = false;
    };
    std::vector<Prepared> prepared(static_cast<size_t>(blocks));
    std::mutex lock;
    std::condition_variable changed;
    int32_t placing = 0;
    bool stop = false;
    const auto prepare = [&](int32_t block, Prepared& into) {
        into.ok = render(block * blockItems, endOf(block), into.block);
        into.done = true;
    };
    // The helper's end, returned or thrown, wakes this thread; this
    // thread's end, returned or thrown, stops the helper before its worker
    // joins it.
    bool helperEnded = false;
    const auto stopHelper = [&] {
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        changed.notify_all();
    };
    Worker helper("block writer");
    struct StopOnExit
    {
        const decltype(stopHelper)& stopNow;
        ~StopOnExit() { stopNow(); }
    } stopOnExit{stopHelper};
    const auto prepareOdd = [&] {
        for (int32_t block = 1; block < blocks; block += 2)
        {
            {
                std::unique_lock<std::mutex> guard(lock);
                changed.wait(guard, [&] { return stop || block - placing <= kAhead; });
                if (stop)
                    return;
            }
            Prepared result;
            prepare(block, result);
            std::lock_guard<std::mutex> guard(lock);
            prepared[static_cast<size_t>(block)] = std::move(result);
            changed.notify_all();
        }
    };
    const auto ended = [&] {
        {
            std::lock_guard<std::mutex> guard(lock);
            helperEnded = true;
        }
        changed.notify_all();
    };
    const bool threaded = blocks > 1 && helper.Start(prepareOdd, ended);
    bool ok = true;
    for (int32_t block = 0; ok && block < blocks; ++block)
    {
        if (block % 2 == 0)
            ok = here(block * blockItems, endOf(block));
        else
        {
            Prepared result;
            if (threaded)
            {
                std::unique_lock<std::mutex> guard(lock);
                changed.wait(guard, [&] { return prepared[static_cast<size_t>(block)].done || helperEnded; });
                result = std::move(prepared[static_cast<size_t>(block)]);
            }
            else
                prepare(block, result);
            // A helper that ended without the block failed: its failure is
            // thrown below.
            if (!result.done)
            {
                ok = false;
                break;
            }
            ok = result.ok && place(result.block, endOf(block));
        }
        std::lock_guard<std::mutex> guard(lock);
        placing = block + 1;
        stop = !ok;
        changed.notify_all();
    }
    stopHelper();
    helper.Join();
    return ok;
}
