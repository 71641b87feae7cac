#include "engine/assets/DecodeAhead.h"

#include "engine/core/Strings.h"
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

enum class AheadState {
    Waiting,  // for a worker, or for room in the budget
    Decoding, // on a worker, with its share of the budget taken
    Done,     // its result, or what was raised, waits to be taken
    Left,     // to the import: taken, dropped, or never to be decoded ahead
};

struct AheadResults::Entry {
    std::string path;
    AheadDecoder decoder;
    std::shared_ptr<const Reader> read;
    std::uint64_t order = 0;   // Of every file of every archive.
    std::uint64_t opening = 0; // Of the archive.
    AheadState state = AheadState::Waiting;
    std::optional<std::size_t> size; // As measured, once it has been.
    std::size_t charged = 0;         // Its share of the budget.
    std::any value;
    std::exception_ptr error;
};

namespace {

using Entry = AheadResults::Entry;

std::map<std::string, AheadDecoder, std::less<>>& GetDecoders()
{
    static std::map<std::string, AheadDecoder, std::less<>> decoders;
    return decoders;
}

const AheadDecoder* FindDecoder(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == path.npos || path.find('/', dot) != path.npos)
        return nullptr;
    const auto found = GetDecoders().find(ToLower(path.substr(dot)));
    return found == GetDecoders().end() ? nullptr : &found->second;
}

void Run(const std::stop_token&);

/// What every archive's decoding ahead shares, under its one lock.
struct Budget {
    using Entries = std::map<std::uint64_t, std::shared_ptr<Entry>>; // By order.

    std::size_t GetFreeRoom() const { return limit > memory.held ? limit - memory.held : 0; }

    /// Whether the entry would fit, once the results that give way to it had gone.
    bool Fits(const Entry& entry, std::size_t bytes) const
    {
        std::size_t room = GetFreeRoom();
        for (auto giving = unclaimed.begin(); room < bytes && giving != unclaimed.end(); ++giving) {
            if (giving->second->opening >= entry.opening)
                break;
            room += giving->second->charged;
        }
        return bytes <= room;
    }

    /// Takes the share of the entry, which Fits, and hands back what had to go so that it is freed after the lock.
    void Charge(Entry& entry, std::size_t bytes, std::vector<std::any>& dropped)
    {
        while (GetFreeRoom() < bytes && !unclaimed.empty() && unclaimed.begin()->second->opening < entry.opening)
            dropped.push_back(Leave(*unclaimed.begin()->second));
        entry.charged = bytes;
        memory.held += bytes;
        memory.most = std::max(memory.most, memory.held);
    }

    void Release(Entry& entry) { memory.held -= std::exchange(entry.charged, 0); }

    /// Leaves the entry to its import, and hands back what it held so that it is freed after the lock.
    std::any Leave(Entry& entry)
    {
        Release(entry);
        if (entry.state == AheadState::Done)
            unclaimed.erase(entry.order);
        entry.state = AheadState::Left;
        entry.error = nullptr;
        return std::move(entry.value);
    }

    /// Those that wait and fit, or have not been measured yet, in order, up to a number.
    std::vector<Entries::iterator> FindNext(std::size_t most)
    {
        std::vector<Entries::iterator> found;
        std::size_t room = GetFreeRoom();
        auto giving = unclaimed.begin();
        for (auto next = waiting.begin(); found.size() < most && next != waiting.end(); ++next) {
            const Entry& entry = *next->second;
            // The archives wait in the order that they opened, so each may take what the one before it could.
            for (; giving != unclaimed.end() && giving->second->opening < entry.opening; ++giving)
                room += giving->second->charged;
            if (!entry.size || *entry.size <= room) {
                found.push_back(next);
                room -= std::min(room, entry.size.value_or(0));
            }
        }
        return found;
    }

    /// Starts workers while there is something to decode.
    void Pump()
    {
        for (std::size_t count = FindNext(workers > running ? workers - running : 0).size(); count > 0; --count) {
            ++running;
            group.Submit(Run);
        }
    }

    std::mutex mutex;
    std::condition_variable changed; // An entry stopped decoding.
    std::size_t limit = kAheadBudget;
    AheadMemory memory;
    Entries waiting;
    Entries unclaimed; // Decoded, with something held.
    std::uint64_t orders = 0;
    std::uint64_t openings = 0;
    std::size_t workers = std::max<std::size_t>(WorkerPool::Get().GetWorkers(), 2) - 1;
    std::size_t running = 0; // Of the jobs submitted, those that have not ended: the group is never stopped.
    JobGroup group{WorkerPool::Get(), Priority::Ahead, WorkerPool::kMostWorkers};
};

// Never destroyed: the process's workers may still use it while the process ends.
Budget& GetBudget()
{
    static Budget& budget = *new Budget;
    return budget;
}

/// Decodes the entry that has been taken from the waiting ones.
void Decode(Budget& budget, const std::shared_ptr<Entry>& entry)
{
    std::vector<std::any> dropped; // Freed after the lock.
    std::string bytes;
    std::optional<std::size_t> size;
    try {
        bytes = (*entry->read)(entry->path);
        if (!entry->size)
            size = entry->decoder.measure(bytes);
    } catch (...) {
        const std::lock_guard lock(budget.mutex);
        dropped.push_back(budget.Leave(*entry));
        budget.changed.notify_all();
        return;
    }
    if (size) {
        const std::lock_guard lock(budget.mutex);
        entry->size = size;
        if (entry->state != AheadState::Decoding)
            return;
        if (!budget.Fits(*entry, *size)) {
            entry->state = *size <= budget.limit ? AheadState::Waiting : AheadState::Left;
            if (entry->state == AheadState::Waiting)
                budget.waiting.emplace(entry->order, entry);
            budget.changed.notify_all();
            return;
        }
        budget.Charge(*entry, *size, dropped);
    }

    AheadDecoded decoded;
    std::exception_ptr error;
    try {
        decoded = entry->decoder.decode(bytes);
    } catch (...) {
        error = std::current_exception();
    }
    bytes.clear();
    const std::lock_guard lock(budget.mutex);
    budget.Release(*entry);
    if (entry->state == AheadState::Decoding) {
        if (error) {
            entry->error = error;
            entry->state = AheadState::Done;
        } else if (budget.Fits(*entry, decoded.bytes)) {
            budget.Charge(*entry, decoded.bytes, dropped);
            entry->value = std::move(decoded.value);
            entry->state = AheadState::Done;
            budget.unclaimed.emplace(entry->order, entry);
        } else {
            entry->state = AheadState::Left; // It came out larger than its header said.
        }
    }
    budget.changed.notify_all();
}

/// Decodes one file, so that a job of a higher priority may have the worker next.
void Run(const std::stop_token&)
{
    Budget& budget = GetBudget();
    std::vector<std::any> dropped;
    std::shared_ptr<Entry> entry;
    {
        const std::lock_guard lock(budget.mutex);
        if (const std::vector next = budget.FindNext(1); !next.empty()) {
            entry = next.front()->second;
            budget.waiting.erase(next.front());
            entry->state = AheadState::Decoding;
            if (entry->size)
                budget.Charge(*entry, *entry->size, dropped);
        }
    }
    if (entry)
        Decode(budget, entry);
    const std::lock_guard lock(budget.mutex);
    --budget.running;
    if (entry)
        budget.Pump();
}

} // namespace

void DecodeAhead(std::string_view extension, AheadDecoder decoder)
{
    GetDecoders()[std::string(extension)] = decoder;
}

void SetAheadBudget(std::size_t bytes)
{
    Budget& budget = GetBudget();
    const std::lock_guard lock(budget.mutex);
    budget.limit = bytes;
    budget.memory.most = budget.memory.held;
}

void SetAheadWorkers(std::size_t count)
{
    Budget& budget = GetBudget();
    const std::lock_guard lock(budget.mutex);
    budget.workers = std::max<std::size_t>(count, 1);
    budget.Pump();
}

AheadMemory GetAheadMemory()
{
    Budget& budget = GetBudget();
    const std::lock_guard lock(budget.mutex);
    return budget.memory;
}

AheadResults::AheadResults(const std::vector<std::string>& paths, Reader read)
{
    const auto shared = std::make_shared<const Reader>(std::move(read));
    Budget& budget = GetBudget();
    const std::lock_guard lock(budget.mutex);
    const std::uint64_t opening = budget.openings++;
    for (const std::string& path : paths) {
        if (const AheadDecoder* decoder = FindDecoder(path)) {
            const auto entry = std::make_shared<Entry>(path, *decoder, shared, budget.orders++, opening);
            m_Entries.emplace(path, entry);
            budget.waiting.emplace(entry->order, entry);
        }
    }
    budget.Pump();
}

std::any AheadResults::Take(std::string_view path)
{
    const auto found = m_Entries.find(path);
    if (found == m_Entries.end())
        return {};
    const std::shared_ptr<Entry> entry = std::move(found->second);
    m_Entries.erase(found);

    Budget& budget = GetBudget();
    std::any value;
    std::exception_ptr error;
    {
        std::unique_lock lock(budget.mutex);
        budget.changed.wait(lock, [&] { return entry->state != AheadState::Decoding; });
        if (entry->state == AheadState::Waiting)
            budget.waiting.erase(entry->order);
        error = entry->error;
        value = budget.Leave(*entry);
        budget.Pump();
    }
    if (error)
        std::rethrow_exception(error);
    return value;
}

void AheadResults::Stop()
{
    if (m_Entries.empty())
        return;
    std::vector<std::any> dropped;
    Budget& budget = GetBudget();
    {
        const std::lock_guard lock(budget.mutex);
        for (const auto& [path, entry] : m_Entries) {
            if (entry->state == AheadState::Waiting)
                budget.waiting.erase(entry->order);
            if (entry->state == AheadState::Decoding)
                entry->state = AheadState::Left; // Its worker hands back its share once it ends.
            else
                dropped.push_back(budget.Leave(*entry));
        }
        budget.Pump();
    }
    m_Entries.clear();
}

} // namespace engine
