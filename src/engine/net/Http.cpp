/*
 * Runs an HTTP request on the calling thread through libcurl, and helps callers to keep a body
 * within a memory limit. Fetch builds a Transfer, whose constructor sets the options, and Run then
 * advances it, announces the answer, checks the time limits and polls until nothing is left to do.
 * libcurl calls OnHeader and OnBytes from within Advance, on the same thread; what the receiver
 * raises in OnBytes is kept and raised again by CheckOutcome. The two limits at the top are shared
 * by all threads.
 */
#include "engine/net/Http.h"

#include "engine/core/Memory.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr long kMostRedirects = 20;
constexpr int kMostHeaderLines = 2000;
// The longest pause between two checks of the time limits, so a time-out may be noticed about this
// much late.
constexpr int kPollMilliseconds = 50;
std::atomic<std::uintmax_t> largestBodyInMemory = 512 << 20;
std::atomic<std::chrono::milliseconds::rep> longestTransfer = 0; // 0 for none

CURL* NewHandle()
{
    // Initialised once, however many threads arrive together. A failure is remembered, and each
    // later handle is then null.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return started == CURLE_OK ? curl_easy_init() : nullptr;
}

const char* GetName(HttpVerb verb)
{
    // The verb's value is the index, so the order must be that of HttpVerb: Patch is 3.
    constexpr std::array kNames{"GET", "POST", "PUT", "PATCH", "DELETE"};
    return kNames.at(static_cast<std::size_t>(verb));
}

/// The value stays out of the messages, since it may be a secret.
std::string ToHeaderLine(const std::string& name, const std::string& value)
{
    constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789!#$%&'*+-.^_`|~";
    if (name.empty() || ToLower(name).find_first_not_of(kNameCharacters) != name.npos)
        throw ConnectionFault("a header's name is malformed");
    // The length is given so that the view includes the zero byte, at which it would otherwise
    // end.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos)
        throw ConnectionFault("the header {} holds a line break or a zero byte", name);
    // libcurl takes "name:" as an order to leave the header out.
    return Trim(value).empty() ? name + ";" : name + ": " + value;
}

/// Lengths that differ leave no telling where the body ends, so the standard has them refused; libcurl would take the
/// last. The same length twice is only said twice.
void CheckLengthsAgree(const HttpHeaders& headers)
{
    std::vector<std::string> lengths;
    for (const auto& [name, value] : headers) {
        if (name == "content-length") {
            for (const std::string& length : Split(value, ','))
                lengths.emplace_back(Trim(length));
        }
    }
    // If no two neighbours differ, all are equal. "5, 5" passes and "5, 7" does not, whether they
    // come in one header or in two. They are compared as text.
    if (std::ranges::adjacent_find(lengths, std::not_equal_to()) != lengths.end())
        throw ConnectionFault("the answer announces lengths that differ");
}

/// What happened, for the failures that a caller may want to tell a player about, before the client's own words.
const char* GetLead(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return "no connection to the server: ";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
        return "the server's certificate is not trusted: ";
    case CURLE_OPERATION_TIMEDOUT:
        return "timed out: ";
    default:
        return "";
    }
}

/// One request. It runs on a multi handle of its own, because only that can be woken from another thread.
class Transfer {
public:
    Transfer(const HttpRequest& request, const HttpReceiver& receiver) : m_Request(request), m_Receiver(receiver)
    {
        if (!m_Easy || !m_Multi)
            throw ConnectionFault("cannot start a transfer");
        SetAddress();
        SetTrust();
        SetVerbAndBody();
        SetHeaders();
        SetReception();
        // Comes last because the destructor does not run when a step above raises, and the easy
        // handle must not be in the multi handle then.
        curl_multi_add_handle(m_Multi.get(), m_Easy.get());
    }
    // Runs before the members are destroyed, so the two handles are parted before either is
    // cleaned up.
    ~Transfer() { curl_multi_remove_handle(m_Multi.get(), m_Easy.get()); }

    void Run(const std::stop_token& stop)
    {
        // A stop requested during the poll ends it at once, and the loop sees the request after
        // the next Advance.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(m_Multi.get()); });
        while (Advance()) {
            if (stop.stop_requested())
                throw ConnectionFault("the transfer was stopped");
            // Announces an answer whose body is still on its way, without waiting for its first
            // byte.
            if (m_HeadersEnded)
                AnnounceAnswer();
            CheckTimeouts();
            curl_multi_poll(m_Multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        // Goes first, so that a failed transfer raises instead of announcing an answer. The call
        // after it serves answers without a body that ended before the loop could announce them.
        CheckOutcome();
        AnnounceAnswer();
    }

private:
    // curl_easy_setopt is variadic and converts nothing, so T must be exactly the type that the
    // option takes; hence 1L and the casts below.
    template<class T>
    void Set(CURLoption option, T value)
    {
        if (const CURLcode code = curl_easy_setopt(m_Easy.get(), option, value); code != CURLE_OK)
            throw ConnectionFault("{}", curl_easy_strerror(code));
    }

    // T must be the type that libcurl writes for this item, since it is handed a bare pointer:
    // long for the response code, curl_off_t for the sizes that end in _T.
    template<class T>
    T Get(CURLINFO info) const
    {
        T value = 0;
        curl_easy_getinfo(m_Easy.get(), info, &value);
        return value;
    }

    void SetAddress()
    {
        // A Fault over the address becomes a ConnectionFault, because a plain one out of Fetch
        // stands for a body that cannot be decompressed. libcurl copies the text, so the temporary
        // string may go.
        try {
            Set(CURLOPT_URL, NormaliseHttpUrl(m_Request.url).c_str());
        } catch (const Fault& fault) {
            throw ConnectionFault("{}", fault.what());
        }
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        // Otherwise libcurl may use signals to time out name lookups, which does not suit a
        // program with several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L); // Or giving up would wait for a name server that does not answer.
    }

    /// As programs on OpenSSL do, these stand in for the system's file and folder of authorities; libcurl reads
    /// neither by itself. Certificates are verified either way.
    void SetTrust()
    {
        // An empty variable counts as unset and leaves libcurl's default in place.
        if (const char* file = std::getenv("SSL_CERT_FILE"); file && *file)
            Set(CURLOPT_CAINFO, file);
        if (const char* folder = std::getenv("SSL_CERT_DIR"); folder && *folder)
            Set(CURLOPT_CAPATH, folder);
    }

    void SetVerbAndBody()
    {
        // Neither verb has to be named: GET is the default, and setting POSTFIELDS makes a POST. A
        // custom verb would also be repeated after a redirect, where a POST answered with 303 has
        // to become a GET.
        if (m_Request.verb == HttpVerb::Get || m_Request.verb == HttpVerb::Post)
            Set(CURLOPT_FOLLOWLOCATION, 1L);
        else
            Set(CURLOPT_CUSTOMREQUEST, GetName(m_Request.verb));
        if (m_Request.verb == HttpVerb::Get)
            return;
        // Without a size libcurl would measure the body up to its first zero byte. It does not
        // copy the body, so the request must outlive the transfer.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_Request.body.size()));
        Set(CURLOPT_POSTFIELDS, m_Request.body.data());
    }

    void SetHeaders()
    {
        for (const auto& [name, value] : m_Request.headers) {
            curl_slist* first = curl_slist_append(m_Headers.get(), ToHeaderLine(name, value).c_str());
            if (!first)
                throw ConnectionFault("cannot add the header {}", name);
            // Appending returns the head of the list, which after the first header is the pointer
            // already held; resetting to that would free the list in use.
            if (!m_Headers)
                m_Headers.reset(first);
        }
        Set(CURLOPT_HTTPHEADER, m_Headers.get());
    }

    void SetReception()
    {
        if (m_Request.acceptCompressed)
            Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_BUFFERSIZE, long{m_Request.readSize});
        Set(CURLOPT_ERRORBUFFER, m_ErrorText);
        // Keeps a proxy's reply to CONNECT from OnHeader, where its blank line could pass for the
        // end of the answer's headers.
        Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        Set(CURLOPT_HEADERFUNCTION, &OnHeader);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &OnBytes);
        Set(CURLOPT_WRITEDATA, this);
    }

    static std::size_t OnHeader(char* line, std::size_t, std::size_t size, void* transfer)
    {
        auto& self = *static_cast<Transfer*>(transfer);
        if (++self.m_HeaderLines > kMostHeaderLines)
            return CURL_WRITEFUNC_ERROR;
        // A line with nothing but its line break closes a block of headers. 100 and 301 give
        // classes 1 and 3, so the flag stays down; 200 gives 2 and raises it. A 3xx that is not
        // followed, as for a PUT, is announced by OnBytes or at the end of Run.
        if (std::string_view(line, size).find_first_not_of("\r\n") == std::string_view::npos) {
            // After an interim answer or a redirect, more headers follow.
            const long statusClass = self.Get<long>(CURLINFO_RESPONSE_CODE) / 100;
            self.m_HeadersEnded = statusClass != 1 && statusClass != 3;
        }
        return size;
    }

    static std::size_t OnBytes(char* bytes, std::size_t, std::size_t size, void* transfer)
    {
        auto& self = *static_cast<Transfer*>(transfer);
        try {
            // Headers and first bytes may arrive within one Advance, before Run can announce the
            // answer; this keeps onAnswer ahead of onBytes.
            self.AnnounceAnswer();
            if (size > 0)
                self.m_Receiver.onBytes({bytes, size});
            return size;
        } catch (const std::exception&) {
            self.m_ReceiverFault = std::current_exception(); // It must not unwind through C.
            return CURL_WRITEFUNC_ERROR;
        }
    }

    /// Returns whether there is more to do.
    bool Advance()
    {
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(m_Multi.get(), &running); code != CURLM_OK)
            throw ConnectionFault("{}", curl_multi_strerror(code));
        return running > 0;
    }

    /// Those of the last answer, not of the redirects before it.
    HttpHeaders GetAnswerHeaders() const
    {
        HttpHeaders headers;
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(m_Easy.get(), CURLH_HEADER, -1, header));)
            headers.emplace_back(ToLower(header->name), header->value);
        return headers;
    }

    void AnnounceAnswer()
    {
        // Run calls this from two places and OnBytes from a third; only the first call announces.
        if (std::exchange(m_Answered, true))
            return;
        HttpHeaders headers = GetAnswerHeaders();
        CheckLengthsAgree(headers);
        m_Receiver.onAnswer({static_cast<int>(Get<long>(CURLINFO_RESPONSE_CODE)),
                             Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), std::move(headers)});
    }

    void CheckTimeouts()
    {
        const SteadyClock::time_point now = SteadyClock::now();
        const curl_off_t moved = Get<curl_off_t>(CURLINFO_SIZE_UPLOAD_T) + Get<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T) +
                                 Get<long>(CURLINFO_HEADER_SIZE);
        // Any change in the sum, headers included, starts the silence anew. With the default of 60
        // s and the last byte at 10 s, the transfer fails once 70 s have passed.
        if (std::exchange(m_BytesMoved, moved) != moved)
            m_LastHeard = now;
        // Run announces before it checks, so an answer whose headers have just come in is no
        // longer held to this limit.
        if (!m_Answered && m_Request.answerTimeout && now - m_Started > *m_Request.answerTimeout)
            throw ConnectionFault("timed out: no answer within {} ms", m_Request.answerTimeout->count());
        if (now - m_LastHeard > m_Request.silenceTimeout)
            throw ConnectionFault("timed out: the server was silent for {} ms", m_Request.silenceTimeout.count());
        if (m_Request.deadline && now > *m_Request.deadline)
            throw ConnectionFault("timed out: the transfer was not over by its deadline");
        if (m_Longest && now - m_Started > *m_Longest)
            throw ConnectionFault("timed out: the transfer took longer than {} ms", m_Longest->count());
    }

    void CheckOutcome()
    {
        // Comes first because libcurl knows the receiver's fault only as a failed write.
        if (m_ReceiverFault)
            std::rethrow_exception(m_ReceiverFault);
        int further = 0;
        const CURLMsg* done = curl_multi_info_read(m_Multi.get(), &further);
        // A transfer without a result counts as failed, not as a success.
        const CURLcode code = done ? done->data.result : CURLE_FAILED_INIT;
        const char* reason = m_ErrorText[0] ? m_ErrorText : curl_easy_strerror(code);
        if (code == CURLE_BAD_CONTENT_ENCODING)
            throw Fault("{}", reason);
        if (code != CURLE_OK)
            throw ConnectionFault("{}{}", GetLead(code), reason);
    }

    const HttpRequest& m_Request;
    const HttpReceiver& m_Receiver;
    const std::optional<std::chrono::milliseconds> m_Longest = GetLongestTransfer();
    const SteadyClock::time_point m_Started = SteadyClock::now();
    SteadyClock::time_point m_LastHeard = m_Started;
    curl_off_t m_BytesMoved = 0;
    int m_HeaderLines = 0;
    bool m_HeadersEnded = false;
    bool m_Answered = false;
    std::exception_ptr m_ReceiverFault;
    // This and the list of headers are declared before the handles and so destroyed after them,
    // since the easy handle points to both.
    char m_ErrorText[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> m_Headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> m_Easy{NewHandle(), curl_easy_cleanup};
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> m_Multi{curl_multi_init(), curl_multi_cleanup};
};

} // namespace

void Fetch(const HttpRequest& request, const HttpReceiver& receiver, const std::stop_token& stop)
{
    Transfer(request, receiver).Run(stop);
}

std::optional<std::chrono::milliseconds> GetLongestTransfer()
{
    if (const std::chrono::milliseconds::rep longest = longestTransfer)
        return std::chrono::milliseconds(longest);
    return std::nullopt;
}

void SetLongestTransfer(std::optional<std::chrono::milliseconds> longest)
{
    // Zero is taken to mean no limit, so a limit of 0 ms or less becomes 1 ms.
    longestTransfer = longest ? std::max<std::chrono::milliseconds::rep>(longest->count(), 1) : 0;
}

std::uintmax_t GetLargestBodyInMemory()
{
    return largestBodyInMemory;
}

void SetLargestBodyInMemory(std::uintmax_t bytes)
{
    largestBodyInMemory = bytes;
}

void CheckFitsInMemory(std::uintmax_t size)
{
    // Read once, so that the message names the very limit that was compared.
    if (const std::uintmax_t largest = largestBodyInMemory; size > largest)
        throw LimitFault("more than {} cannot be kept in memory", ToByteCount(largest));
}

void ReserveBody(std::string& body, const HttpAnswer& answer)
{
    if (answer.contentLength < 0)
        return;
    CheckFitsInMemory(answer.contentLength);
    // The announced length of a compressed body says nothing of its final size, so no room is made
    // for it, though the limit above applies. The names are compared as they are because
    // GetAnswerHeaders has put them in lower case.
    const bool compressed = std::ranges::any_of(answer.headers, [](const auto& header) {
        return header.first == "content-encoding" && ToLower(Trim(header.second)) != "identity";
    });
    if (!compressed) {
        body.reserve(answer.contentLength);
        FaultInLargeBlock(body.data(), body.capacity());
    }
}

void AppendToBody(std::string& body, std::string_view bytes)
{
    // Checked before growing: with a limit of 100, a body of 90 refuses 20 more and stays at 90.
    CheckFitsInMemory(body.size() + bytes.size());
    body += bytes;
}

void EndBody(std::string& body)
{
    // Shrinking may copy the body, so it is left for slack of more than a quarter: 100 bytes in a
    // capacity of 120 stay, while in one of 200 they are moved.
    if (body.capacity() - body.size() > body.size() / 4)
        body.shrink_to_fit();
}

} // namespace engine
