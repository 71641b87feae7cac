#include "engine/assets/DecodeAhead.h"

#include "engine/core/Strings.h"
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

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
    std::uint64_t order = 0;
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

/// What every bundle's decoding ahead shares. The workers take the waiting files in order, as long as the first fits.
struct Budget {
    bool Fits(std::size_t bytes) const { return bytes <= limit && memory.held <= limit - bytes; }

    void Charge(Entry& entry, std::size_t bytes)
    {
        entry.charged = bytes;
        memory.held += bytes;
        memory.most = std::max(memory.most, memory.held);
    }

    void Release(Entry& entry) { memory.held -= std::exchange(entry.charged, 0); }

    /// Leaves the entry to its import, and hands back what it held so that it is freed after the lock.
    std::any Leave(Entry& entry)
    {
        Release(entry);
        entry.state = AheadState::Left;
        entry.error = nullptr;
        return std::move(entry.value);
    }

    std::mutex mutex;
    std::condition_variable changed; // An entry stopped decoding.
    std::size_t limit = kAheadBudget;
    AheadMemory memory;
    std::map<std::uint64_t, std::shared_ptr<Entry>> waiting;
    std::uint64_t opened = 0;
    WorkerPool* pool = nullptr;
    std::size_t workers = 0;
    std::size_t running = 0;
};

// Never destroyed: workers may still use it while the process ends.
Budget& GetBudget()
{
    static Budget& budget = *new Budget;
    return budget;
}

/// Decodes the entry that has been taken from the waiting ones. False when it went back to wait for room.
bool Decode(Budget& budget, const std::shared_ptr<Entry>& entry)
{
    std::string bytes;
    std::optional<std::size_t> size;
    try {
        bytes = (*entry->read)(entry->path);
        if (!entry->size)
            size = entry->decoder.measure(bytes);
    } catch (...) {
        const std::lock_guard lock(budget.mutex);
        budget.Leave(*entry);
        budget.changed.notify_all();
        return true;
    }
    if (size) {
        const std::lock_guard lock(budget.mutex);
        entry->size = size;
        if (entry->state != AheadState::Decoding)
            return true;
        if (!budget.Fits(*size)) {
            if (*size <= budget.limit) {
                entry->state = AheadState::Waiting;
                budget.waiting.emplace(entry->order, entry);
            } else {
                entry->state = AheadState::Left;
            }
            budget.changed.notify_all();
            return entry->state == AheadState::Left;
        }
        budget.Charge(*entry, *size);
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
        } else if (budget.Fits(decoded.bytes)) {
            budget.Charge(*entry, decoded.bytes);
            entry->value = std::move(decoded.value);
            entry->state = AheadState::Done;
        } else {
            entry->state = AheadState::Left; // It came out larger than its header said.
        }
    }
    budget.changed.notify_all();
    return true;
}

void Run(const std::stop_token& stop)
{
    Budget& budget = GetBudget();
    while (!stop.stop_requested()) {
        std::shared_ptr<Entry> entry;
        {
            const std::lock_guard lock(budget.mutex);
            const auto first = budget.waiting.begin();
            if (first == budget.waiting.end() || (first->second->size && !budget.Fits(*first->second->size))) {
                --budget.running;
                return;
            }
            entry = first->second;
            budget.waiting.erase(first);
            entry->state = AheadState::Decoding;
            if (entry->size)
                budget.Charge(*entry, *entry->size);
        }
        if (!Decode(budget, entry)) {
            const std::lock_guard lock(budget.mutex);
            --budget.running;
            return;
        }
    }
    const std::lock_guard lock(budget.mutex);
    --budget.running;
}

/// Starts workers while there is something to decode. Only the main thread calls it.
void Pump()
{
    Budget& budget = GetBudget();
    const std::lock_guard lock(budget.mutex);
    for (; budget.pool && budget.running < budget.workers && !budget.waiting.empty(); ++budget.running)
        budget.pool->Submit(Run);
}

/// The workers that decode ahead, of which some are left to the rest of the machine.
class AheadDecoding final : public System {
public:
    explicit AheadDecoding(World&) : m_Pool(m_Workers)
    {
        Budget& budget = GetBudget();
        const std::lock_guard lock(budget.mutex);
        budget.pool = &m_Pool;
        budget.workers = m_Workers;
    }

    void Shutdown() override
    {
        m_Pool.Stop();
        Budget& budget = GetBudget();
        const std::lock_guard lock(budget.mutex);
        budget.pool = nullptr;
        budget.running = 0; // Stopping joined those that ran, and dropped those that never started.
    }

private:
    const std::size_t m_Workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4) - 1;
    WorkerPool m_Pool;
};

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
    GetSystem<AheadDecoding>();
    {
        const std::lock_guard lock(budget.mutex);
        for (const std::string& path : paths) {
            if (const AheadDecoder* decoder = FindDecoder(path)) {
                const auto entry = std::make_shared<Entry>(path, *decoder, shared, budget.opened++);
                m_Entries.emplace(path, entry);
                budget.waiting.emplace(entry->order, entry);
            }
        }
    }
    Pump();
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
    }
    Pump();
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
    }
    m_Entries.clear();
    Pump();
}

} // namespace engine
