#pragma once
// HTTP GET through libcurl on one worker thread. The completion callback runs on the
// engine thread (handed over through the scheduler's runOnEngineThread queue).
//
// A request can carry a cancel token: a weak pointer to anything its owner keeps
// alive. When the owner is gone by the time the answer arrives (the token expired),
// the callback is dropped instead of reaching a destroyed object. cancel() drops it
// explicitly.
//
//   auto* req = new engine::HttpRequest();
//   req->setUrl(url);
//   req->setRequestType(engine::HttpRequest::Type::GET);
//   req->setTag("Post test2");
//   req->setResponseCallback([this](engine::HttpClient*, engine::HttpResponse* r) { ... });
//   req->setCancelToken(aliveToken_);       // std::shared_ptr<void> member of the owner
//   engine::HttpClient::getInstance()->send(req);
//   req->release();
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;

class HttpRequest : public Ref
{
public:
    enum class Type {
        GET,
        UNKNOWN,
    };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(Callback cb) { callback_ = std::move(cb); }
    const Callback& getCallback() const { return callback_; }

    // The callback is dropped when `token` has expired by delivery time.
    void setCancelToken(std::weak_ptr<void> token)
    {
        token_ = std::move(token);
        hasToken_ = true;
    }
    // The largest answer this request takes, in bytes (0: the client's limit).
    // A larger answer is aborted and reported as failed.
    void setMaxResponseBytes(std::size_t bytes) { maxBytes_ = bytes; }
    std::size_t getMaxResponseBytes() const { return maxBytes_; }
    // Drops the callback of this request (if not yet delivered).
    void cancel() { cancelled_ = true; }
    bool isCancelled() const;

private:
    std::string url_;
    Type type_ = Type::GET;
    std::string tag_;
    Callback callback_;
    std::weak_ptr<void> token_;
    bool hasToken_ = false;
    bool cancelled_ = false;
    std::size_t maxBytes_ = 0;
};

class HttpResponse : public Ref
{
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // True for a completed transfer with a 2xx status.
    bool isSucceed() const { return succeed_; }
    // HTTP status, or -1 when no answer came (refused, timed out, bad address).
    long getResponseCode() const { return code_; }
    std::vector<char>* getResponseData() { return &data_; }
    const std::vector<char>& getResponseDataRef() const { return data_; }
    const char* getErrorBuffer() const { return error_.c_str(); }
    const std::string& getTag() const;

private:
    friend class HttpClient;
    HttpRequest* request_;
    bool succeed_ = false;
    long code_ = -1;
    std::vector<char> data_;
    std::string error_;
};

class HttpClient
{
public:
    static HttpClient* getInstance();
    // Stops the worker (an unfinished transfer is aborted) and drops undelivered callbacks.
    static void destroyInstance();

    // Queues the request (retained until its callback has run or been dropped).
    void send(HttpRequest* request);

    // Transfer limits.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    // Answers larger than this are aborted and reported as failed (profile pictures are small).
    void setMaxResponseBytes(std::size_t bytes) { maxBytes_ = bytes; }

    // Requests queued or in transfer (engine-thread view).
    int getPendingCount() const { return pending_.load(); }

    ~HttpClient();

private:
    HttpClient() = default;
    struct Job
    {
        HttpRequest* request;
        std::string url;
        std::size_t maxBytes = 0;
    };
    struct Result
    {
        long code = -1;
        bool ok = false;
        std::vector<char> data;
        std::string error;
    };
    void start();
    void stop();
    void workerLoop();
    Result perform(const std::string& url, std::size_t maxBytes);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::thread worker_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    std::atomic<int> pending_{0};
    std::atomic<int> connectTimeout_{10};
    std::atomic<int> readTimeout_{30};
    std::atomic<std::size_t> maxBytes_{32u * 1024u * 1024u};
    // Shared with the queued engine-thread deliveries: false once the client is gone.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};
}  // namespace engine
