/*
 * Runs an HTTP or HTTPS server inside the test process and lets the test decide how each reply is
 * sent, including pauses, false lengths and bodies that arrive slowly. The test's thread stores
 * replies by path; the server's worker threads look them up, record the request and send. One
 * mutex guards the replies, the records and the released flag, and a condition variable wakes the
 * workers that are holding a reply back. Release must come before the server is stopped, or a
 * worker could wait forever.
 */
#include "support/http/TestServer.h"

#include "engine/scene/World.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <zlib.h>

#include <thread>

#ifdef __SANITIZE_THREAD__
// The server's library is built without ThreadSanitizer, which therefore misses the guards of its static variables.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libcpp-httplib.so";
}
#endif

namespace test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kContentType = "application/octet-stream"; // One that the server does not compress.
// A held or trickled reply occupies a worker until it ends, so this also bounds how many can be in
// progress at once.
constexpr int kThreads = 16;

// The certificate is its own issuer, so a client refuses it unless told to trust it. It is valid
// from an hour before now to an hour after, which leaves room for small differences between
// clocks.
std::unique_ptr<httplib::Server> MakeSelfSignedServer()
{
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

std::string Gzip(std::string_view data)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY);
    // With room for the worst case, a single deflate call with Z_FINISH can complete the stream.
    // The spare bytes are cut off afterwards.
    std::string compressed(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    deflate(&stream, Z_FINISH);
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return compressed;
}

} // namespace

// What the test's thread and the server's workers share. The mutex guards the replies, the
// requests and the released flag. The server and its handlers hold pointers to this object, so it
// must stay where it is until the listener has been joined.
class TestServer::Running {
public:
    void Answer(const httplib::Request& request, httplib::Response& response)
    {
        // Shared ownership keeps this reply alive to the end of its body, even if the test serves
        // another one at the same path meanwhile.
        const std::shared_ptr<const Reply> reply = Receive(request);
        std::this_thread::sleep_for(reply->delay);
        HoldIfAt(*reply, Reply::Hold::BeforeHeaders);
        response.status = reply->status;
        response.headers.insert(reply->headers.begin(), reply->headers.end());
        if (reply->chunked) {
            // The provider runs after this function has returned, so it captures the shared
            // pointer by value and not a reference to the reply.
            response.set_chunked_content_provider(kContentType, [this, reply](std::size_t, httplib::DataSink& sink) {
                SendBody(*reply, sink);
                sink.done();
                return true;
            });
        } else if (const std::size_t length = reply->claimedLength.value_or(reply->body.size())) {
            // Reached only for a length above zero; otherwise the response keeps its empty body
            // and no body hold applies.
            response.set_content_provider(length, kContentType,
                                          [this, reply](std::size_t, std::size_t wanted, httplib::DataSink& sink) {
                                              SendBody(*reply, sink);
                                              // False makes the library give up and close the
                                              // connection. With a body of 10 bytes and a claimed
                                              // length of 20, the client gets 10 bytes and then
                                              // the end of the connection.
                                              return wanted <= reply->body.size();
                                          });
        }
    }

    std::unique_ptr<httplib::Server> server;
    std::string root;
    std::thread listener;

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::shared_ptr<const Reply>> replies;
    std::vector<ServedRequest> requests;
    bool released = false;

private:
    std::shared_ptr<const Reply> Receive(const httplib::Request& request)
    {
        std::lock_guard lock(mutex);
        // Recorded before the lookup and before any delay or hold, so a test can see that a
        // request has arrived while its reply is still held back, and a request that ends in a 404
        // is listed too.
        requests.push_back({request.method, request.target, request.get_header_value("Content-Type"), request.body,
                            request.get_header_value("Authorization")});
        const auto found = replies.find(request.path);
        return found != replies.end() ? found->second : std::make_shared<Reply>(Reply{"not found", 404});
    }

    void HoldIfAt(const Reply& reply, Reply::Hold place)
    {
        std::unique_lock lock(mutex);
        // Returns at once unless the reply is to be held at this very place. The wait gives up the
        // mutex, so other requests go on meanwhile.
        changed.wait(lock, [&] { return released || reply.hold != place; });
    }

    void SendBody(const Reply& reply, httplib::DataSink& sink)
    {
        // Rounded down: a body of 5 bytes is sent as 2 and then 3.
        const std::size_t half = reply.body.size() / 2;
        HoldIfAt(reply, Reply::Hold::BeforeBody);
        // A trickled body has no halfway point, so a hold there has no effect on it.
        if (reply.trickle)
            return Trickle(reply, sink);
        if (half > 0)
            sink.write(reply.body.data(), half);
        HoldIfAt(reply, Reply::Hold::HalfwayThroughBody);
        sink.write(reply.body.data() + half, reply.body.size() - half);
    }

    void Trickle(const Reply& reply, httplib::DataSink& sink)
    {
        std::string_view rest = reply.body;
        while (!rest.empty()) {
            {
                std::unique_lock lock(mutex);
                // True only once released; a plain timeout gives false, and the next byte is sent.
                // The pause therefore comes before every byte, the first included.
                if (changed.wait_for(lock, *reply.trickle, [&] { return released; }))
                    break;
            }
            if (!sink.write(rest.data(), 1))
                return; // The client has gone.
            rest.remove_prefix(1);
        }
        // Left over only when Release ended the trickle early.
        if (!rest.empty())
            sink.write(rest.data(), rest.size());
    }
};

TestServer::TestServer(Security security) : m_Running(std::make_unique<Running>())
{
    setenv("no_proxy", kHost, true);
    const bool plain = security == Security::Plain;
    m_Running->server = plain ? std::make_unique<httplib::Server>() : MakeSelfSignedServer();

    httplib::Server& server = *m_Running->server;
    // A bare pointer is enough, because the destructor joins the listener before the object goes.
    const httplib::Server::Handler answer = std::bind_front(&Running::Answer, m_Running.get());
    // Every path of these verbs leads to the same handler, which picks the reply itself. Replies
    // can thus be added or replaced while the server runs.
    server.Get(".*", answer).Post(".*", answer).Put(".*", answer).Patch(".*", answer).Delete(".*", answer);
    // The library takes ownership of the pool.
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // Binding apart from listening makes the port known before the thread starts.
    const int port = server.bind_to_any_port(kHost);
    if (port < 0)
        throw engine::Fault("cannot listen on {}", kHost);
    m_Running->root = fmt::format("{}://{}:{}", plain ? "http" : "https", kHost, port);
    m_Running->listener = std::thread([&server] { server.listen_after_bind(); });
    // A stop that came sooner would be missed.
    while (!server.is_running())
        std::this_thread::sleep_for(1ms);
}

TestServer::~TestServer()
{
    // Workers that are still holding a reply must be let go first, since the listener ends only
    // after its workers have.
    Release();
    m_Running->server->stop();
    m_Running->listener.join();
}

std::string TestServer::Url(const std::string& path) const
{
    return m_Running->root + path;
}

std::string TestServer::GetCertificate() const
{
    // The cast to a reference throws std::bad_cast if the server is a plain one.
    const SSL_CTX* context = dynamic_cast<httplib::SSLServer&>(*m_Running->server).ssl_context();
    const std::unique_ptr<BIO, int (*)(BIO*)> pem(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(pem.get(), SSL_CTX_get0_certificate(context));
    char* text = nullptr;
    const long length = BIO_get_mem_data(pem.get(), &text);
    // The text belongs to the BIO, so it is copied before that is freed.
    return std::string(text, length);
}

std::string TestServer::GetCertificateFileName() const
{
    const SSL_CTX* context = dynamic_cast<httplib::SSLServer&>(*m_Running->server).ssl_context();
    // OpenSSL looks for an authority in a folder by this name: the hash in eight hexadecimal
    // digits, then a counter for equal hashes. A hash of 0x1a2b gives "00001a2b.0".
    return fmt::format("{:08x}.0", X509_subject_name_hash(SSL_CTX_get0_certificate(context)));
}

std::string TestServer::Serve(const std::string& path, Reply reply)
{
    // Compressed once here, not for each request, and before the lock is taken.
    if (std::exchange(reply.gzip, false)) {
        reply.body = Gzip(reply.body);
        reply.headers["Content-Encoding"] = "gzip";
    }
    std::lock_guard lock(m_Running->mutex);
    m_Running->replies[path] = std::make_shared<Reply>(std::move(reply));
    return Url(path);
}

void TestServer::ServeFolder(const std::filesystem::path& folder)
{
    if (!m_Running->server->set_mount_point("/", folder))
        throw engine::Fault("cannot serve {}", folder.string());
}

void TestServer::Release()
{
    std::lock_guard lock(m_Running->mutex);
    // Never set back, so replies served later are not held either.
    m_Running->released = true;
    m_Running->changed.notify_all();
}

std::vector<ServedRequest> TestServer::GetRequests() const
{
    std::lock_guard lock(m_Running->mutex);
    return m_Running->requests;
}

void StepUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    // The condition is tested first, so no frame runs if it already holds.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw engine::Fault("waited a minute in vain");
        // Gives the other threads real time to work in; without it the frames would race ahead of
        // them.
        std::this_thread::sleep_for(1ms);
        engine::World::Current().Step(1.0 / 60);
    }
}

} // namespace test
