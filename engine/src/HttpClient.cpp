// HTTP GET over libcurl on one worker thread; answers go back to the engine thread.
//
// libcurl (and the thirty libraries it brings: TLS, Kerberos, LDAP, ...) is loaded
// when the first request is made, not when the program starts: linking it up
// front cost every start a third of its time, most runs never fetch anything.
#include "engine/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
// The libcurl calls we make, found in the library once it is loaded.
struct Curl
{
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    bool ready = false;
};

// Loads libcurl (by its run-time name, through the system's library path) and
// sets it up, once; null (logged once) when it is not there.
const Curl* loadCurl()
{
    static Curl c;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
        {
            const char* why = dlerror();
            log("http: cannot load libcurl (%s)", why ? why : "not found");
            return;
        }
        auto find = [lib](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        const bool all =
            find(c.globalInit, "curl_global_init") && find(c.easyInit, "curl_easy_init") &&
            find(c.easySetopt, "curl_easy_setopt") && find(c.easyPerform, "curl_easy_perform") &&
            find(c.easyGetinfo, "curl_easy_getinfo") &&
            find(c.easyStrerror, "curl_easy_strerror") && find(c.easyCleanup, "curl_easy_cleanup");
        if (!all || c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        {
            log("http: libcurl cannot be used");
            return;
        }
        // Kept loaded to the end: the library's own state lives on.
        c.ready = true;
    });
    return c.ready ? &c : nullptr;
}

struct Transfer
{
    std::vector<char>* data;
    std::size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* abort;
};

size_t onWrite(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    auto* t = static_cast<Transfer*>(userdata);
    const size_t bytes = size * nmemb;
    if (t->data->size() + bytes > t->maxBytes)
    {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->data->insert(t->data->end(), ptr, ptr + bytes);
    return bytes;
}

int onProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(userdata);
    return t->abort->load() ? 1 : 0;  // non-zero aborts the transfer
}

HttpClient* gInstance = nullptr;
std::mutex gInstanceMutex;

// One request's answer on its way to the engine thread. Whatever happens to the
// queued call (run, or dropped by a reset), the request is released exactly once.
struct Delivery
{
    HttpRequest* request = nullptr;
    std::shared_ptr<std::atomic<bool>> clientAlive;
    std::atomic<int>* pending = nullptr;
    long code = -1;
    bool ok = false;
    std::vector<char> data;
    std::string error;

    ~Delivery()
    {
        if (request)
            request->release();
        if (pending && clientAlive && clientAlive->load())
            --*pending;
    }
};
}  // namespace

bool HttpRequest::isCancelled() const
{
    return cancelled_ || (hasToken_ && token_.expired());
}

HttpResponse::HttpResponse(HttpRequest* request) : request_(request)
{
    if (request_)
        request_->retain();
}

HttpResponse::~HttpResponse()
{
    if (request_)
        request_->release();
}

const std::string& HttpResponse::getTag() const
{
    static const std::string empty;
    return request_ ? request_->getTag() : empty;
}

HttpClient* HttpClient::getInstance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (!gInstance)
        gInstance = new HttpClient();
    return gInstance;
}

void HttpClient::destroyInstance()
{
    HttpClient* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        old = gInstance;
        gInstance = nullptr;
    }
    delete old;
}

HttpClient::~HttpClient()
{
    stop();
}

void HttpClient::start()
{
    if (worker_.joinable())
        return;
    stopping_ = false;
    abort_ = false;
    worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::stop()
{
    alive_->store(false);
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        abort_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    for (Job& job : dropped) job.request->release();
    pending_ = 0;
}

void HttpClient::send(HttpRequest* request)
{
    if (!request)
        return;
    request->retain();
    ++pending_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Job{
            request,
            request->getRequestType() == HttpRequest::Type::GET ? request->getUrl() : std::string(),
            request->getMaxResponseBytes()});
    }
    start();
    wake_.notify_one();
}

void HttpClient::workerLoop()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            job = queue_.front();
            queue_.pop_front();
        }
        Result r;
        if (job.url.empty())
            r.error = "only GET requests with a URL are supported";
        else
            r = perform(job.url, job.maxBytes);

        auto d = std::make_shared<Delivery>();
        d->request = job.request;
        d->clientAlive = alive_;
        d->pending = &pending_;
        d->code = r.code;
        d->ok = r.ok;
        d->data = std::move(r.data);
        d->error = std::move(r.error);
        if (abort_.load())
            return;  // shutting down: `d` releases the request
        runOnEngineThread([d] {
            HttpRequest* request = d->request;
            // The client is gone, or the request's owner is: drop the answer.
            if (!d->clientAlive->load() || request->isCancelled() || !request->getCallback())
                return;
            HttpResponse* response = new HttpResponse(request);
            response->succeed_ = d->ok;
            response->code_ = d->code;
            response->data_ = std::move(d->data);
            response->error_ = std::move(d->error);
            HttpRequest::Callback cb = request->getCallback();
            cb(HttpClient::getInstance(), response);
            response->release();
        });
    }
}

HttpClient::Result HttpClient::perform(const std::string& url, std::size_t requestMax)
{
    Result r;
    const Curl* lib = loadCurl();
    CURL* curl = lib ? lib->easyInit() : nullptr;
    if (!curl)
    {
        r.error = "cannot start a transfer";
        return r;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    const std::size_t clientMax = maxBytes_.load();
    const std::size_t limit = requestMax > 0 && requestMax < clientMax ? requestMax : clientMax;
    Transfer t{&r.data, limit, false, &abort_};
    lib->easySetopt(curl, CURLOPT_URL, url.c_str());
    // Addresses come from outside (the Java side hands us picture URLs): only plain
    // web transfers, never file:// or other schemes, also after redirects.
#if LIBCURL_VERSION_NUM >= 0x075500
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    lib->easySetopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_.load()));
    lib->easySetopt(curl, CURLOPT_TIMEOUT, static_cast<long>(readTimeout_.load()));
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &t);
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &t);

    const CURLcode res = lib->easyPerform(curl);
    long code = 0;
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    r.code = code > 0 ? code : -1;
    if (t.tooLarge)
    {
        r.error = "response larger than " + std::to_string(t.maxBytes) + " bytes";
        r.data.clear();
    }
    else if (res != CURLE_OK)
    {
        r.error = errbuf[0] ? errbuf : lib->easyStrerror(res);
    }
    else if (code < 200 || code >= 300)
    {
        r.error = "HTTP status " + std::to_string(code);
    }
    else
    {
        r.ok = true;
    }
    lib->easyCleanup(curl);
    return r;
}
}  // namespace engine
