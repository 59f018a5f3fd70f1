/*
 * Runs HTTP GETs side by side on one libcurl multi handle without blocking. Get registers an easy
 * handle and returns a transfer object shared with the caller; Poll lets libcurl move the data,
 * which AppendBody gathers, and passes ended transfers to Finish. Finish fills in the shared
 * object and releases the handle. Nothing advances between polls, and there is no locking around
 * the shared state, so all calls belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include "platform/common/Log.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <map>
#include <mutex>

namespace Platform::Net {
namespace {

// Used both when headers are stored and when they are looked up, which makes the lookup ignore
// case. The lambda takes unsigned char because std::tolower is undefined for negative values.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The global setup is process-wide, so several clients share one call. It must come before other
// libcurl use.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer: its easy handle, the request it fills in and the body gathered so far.
struct Transfer {
    // Shared with the caller, who can keep reading the answer after this Transfer is gone.
    std::shared_ptr<HttpTransfer> Request;
    CURL* Easy = nullptr;
    std::vector<std::uint8_t> Body;
    // Tells Finish that the write error came from the size limit and not from another cause.
    bool TooLarge = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so Body never grows past the limit; a body of exactly 16777216
    // bytes still passes.
    if (transfer->Body.size() + bytes > static_cast<std::size_t>(HttpClient::MaxBodyBytes)) {
        transfer->TooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    transfer->Body.insert(transfer->Body.end(), data, data + bytes);
    return bytes;
}

// The headers of the last answer (after any redirect), read with libcurl's header API.
std::map<std::string, std::string, std::less<>> HeadersOf(CURL* easy) {
    std::map<std::string, std::string, std::less<>> headers;
    curl_header* previous = nullptr;
    // The -1 selects the last request of the transfer. A repeated name overwrites the earlier
    // entry, so its last value stays.
    while (curl_header* header = curl_easy_nextheader(easy, CURLH_HEADER, -1, previous)) {
        headers[LowerCase(header->name)] = header->value;
        previous = header;
    }
    return headers;
}

} // namespace

const std::string* HttpResponse::Header(std::string_view name) const {
    const auto found = Headers.find(LowerCase(name));
    return found == Headers.end() ? nullptr : &found->second;
}

struct HttpClient::Impl {
    CURLM* Multi = nullptr;
    // Owns the running transfers, keyed by the easy handle that libcurl's completion messages
    // carry.
    std::map<CURL*, std::unique_ptr<Transfer>> Open;

    CURL* MakeEasy(Transfer& transfer) const {
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            return nullptr;
        }
        curl_easy_setopt(easy, CURLOPT_URL, transfer.Request->Url().c_str());
        // Any other scheme, such as file:, fails instead of being fetched.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, TotalTimeoutSeconds);
        // Ends the transfer early when the server announces a larger length; AppendBody catches
        // bodies whose length is not known beforehand.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        // libcurl keeps this raw pointer, so the Transfer must stay at its address until the
        // handle is cleaned up.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "tuvra");
        return easy;
    }

    void Finish(CURL* easy, CURLcode result) {
        const auto found = Open.find(easy);
        if (found == Open.end()) {
            return;
        }
        Transfer& transfer = *found->second;
        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.Status);
        if (result != CURLE_OK) {
            response.Error = transfer.TooLarge ? "answer larger than the limit" : curl_easy_strerror(result);
            // A transfer can fail after its status line arrived, for example a 200 followed by a
            // timeout. Zero keeps it from passing as an answer, and the partial body is dropped.
            response.Status = 0;
        } else {
            // The headers belong to the easy handle, so they are read before its cleanup below.
            response.Headers = HeadersOf(easy);
            response.Body = std::move(transfer.Body);
        }
        transfer.Request->Complete(std::move(response));
        curl_multi_remove_handle(Multi, easy);
        curl_easy_cleanup(easy);
        // Comes last, since it destroys the Transfer that the reference and libcurl's write
        // pointer lead to.
        Open.erase(found);
    }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
    InitialiseCurlOnce();
    _impl->Multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, transfer] : _impl->Open) {
        // Holders that test IsDone would otherwise wait forever. The easy handles are then
        // released before the multi handle they were added to.
        transfer->Request->Complete({.Error = "the client closed"});
        curl_multi_remove_handle(_impl->Multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(_impl->Multi);
}

std::shared_ptr<const HttpTransfer> HttpClient::Get(std::string url) {
    auto request = std::make_shared<HttpTransfer>(std::move(url));
    auto transfer = std::make_unique<Transfer>();
    transfer->Request = request;
    CURL* easy = _impl->Multi != nullptr ? _impl->MakeEasy(*transfer) : nullptr;
    if (easy == nullptr || curl_multi_add_handle(_impl->Multi, easy) != CURLM_OK) {
        Log::Warning("HttpClient: could not start a request for " + request->Url());
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        // The caller still gets a transfer, already done and carrying an error, so it needs no
        // separate path for a failed start.
        request->Complete({.Error = "the request could not be started"});
        return request;
    }
    // Moving the unique_ptr leaves the Transfer itself in place, so the pointer given to libcurl
    // stays valid.
    _impl->Open.emplace(easy, std::move(transfer));
    return request;
}

void HttpClient::Poll() {
    if (_impl->Open.empty()) {
        return;
    }
    int running = 0;
    // Does what can be done now without waiting; AppendBody runs inside this call.
    curl_multi_perform(_impl->Multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->Multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            // Handle and result are passed by value because the message does not survive the
            // handle's removal in Finish.
            _impl->Finish(message->easy_handle, message->data.result);
        }
    }
}

std::optional<std::int64_t> HttpClient::ParseDate(const std::string& text) const {
    const time_t seconds = curl_getdate(text.c_str(), nullptr);
    // curl_getdate returns -1 for text it cannot read as a date.
    if (seconds == -1) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(seconds);
}

std::size_t HttpClient::OpenCount() const {
    return _impl->Open.size();
}

} // namespace Platform::Net
