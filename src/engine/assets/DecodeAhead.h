#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a worker made of a file, and the memory that it holds.
struct AheadDecoded {
    std::any value;
    std::size_t bytes = 0;
};

/// Turns the bytes of a file into what its importer takes. Both run on a worker, so they may touch nothing shared.
struct AheadDecoder {
    /// The bytes that `decode` will hold, from the file's header. Raises for a file that it cannot tell: that one is
    /// left to its import.
    std::size_t (*measure)(std::string_view bytes);
    /// Raises as the import would.
    AheadDecoded (*decode)(std::string_view bytes);
};

/// From now on, the files of a bundle whose names end in `extension` (such as ".png") are decoded on workers once
/// the bundle opens, and the import takes the result.
void DecodeAhead(std::string_view extension, AheadDecoder decoder);

/// What is decoded ahead and not yet taken, of every bundle, together with what is being decoded, never holds more than
/// this. A game's bundle of a few hundred full-screen pictures would otherwise hold gigabytes.
constexpr std::size_t kAheadBudget = std::size_t{128} << 20;

/// The memory of decoding ahead: what it holds now, and the most it has held since the budget was last set.
struct AheadMemory {
    std::size_t held = 0;
    std::size_t most = 0;
};

/// Sets the budget (kAheadBudget unless set), for the whole process. For tests.
void SetAheadBudget(std::size_t bytes);
AheadMemory GetAheadMemory();
/// How many files are decoded at once, at most: one fewer than the pool's workers, and at least one, unless set. For
/// tests.
void SetAheadWorkers(std::size_t count);

/// The decoding started for one archive, on the pool's workers at Ahead priority. Its files are decoded in the order
/// given, the archives in the order they opened, each once there is room in the budget for it; a file that does not fit
/// lets those after it pass. Room is made by taking the results, by Stop, and by dropping the unclaimed results of the
/// archives opened earlier, the oldest first: a game that has left a bundle's pictures unasked for has most likely
/// moved on. The results of one archive never push each other out, which would decode all of a large one for nothing.
/// What is dropped, what is never decoded, and what does not fit while it is asked for are decoded by their import, as
/// files that nothing decodes ahead. `read` may be called on any thread, several at once, until Stop.
class AheadResults {
public:
    using Reader = std::function<std::string(std::string_view path)>;

    AheadResults(const std::vector<std::string>& paths, Reader read);
    ~AheadResults() { Stop(); }
    AheadResults(const AheadResults&) = delete;
    AheadResults& operator=(const AheadResults&) = delete;

    /// The result for the file, waiting for it if it is being decoded, and forgets it. Empty for a file that nothing
    /// decodes ahead, that has not been decoded yet, or that has been taken. Raises what the decoder raised.
    std::any Take(std::string_view path);
    /// Drops every result and what waits; what is being decoded is dropped when it ends.
    void Stop();

    struct Entry;

private:
    std::map<std::string, std::shared_ptr<Entry>, std::less<>> m_Entries;
};

} // namespace engine
