// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "rates/CurlFetcher.h"

#include <curl/curl.h>

#include <memory>

namespace ombrix::rates {
namespace {

// The state one Fetch shares with the two libcurl callbacks; it lives on Fetch's stack for the
// whole transfer.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    // Pointers into the caller's FetchLimits; either std::function may be empty, which the
    // callbacks check.
    const std::function<bool()>* cancelled = nullptr;
    const std::function<void(std::size_t, std::size_t)>* progress = nullptr;
};

// The write callback gets the body after decoding, so `maxBytes` limits the unpacked size, even
// when the server announced no length.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        // Returning fewer bytes than given makes libcurl end with CURLE_WRITE_ERROR; `tooLarge`
        // tells Fetch that this write error was the size limit.
        return 0; // ends the transfer: more than a rate file holds
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// libcurl reports `total` as 0 while the length is not known; any nonzero return ends the transfer
// with CURLE_ABORTED_BY_CALLBACK.
int Progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->progress != nullptr && *transfer->progress)
        (*transfer->progress)(std::size_t(received), std::size_t(total));
    return transfer->cancelled != nullptr && *transfer->cancelled && (*transfer->cancelled)() ? 1
                                                                                              : 0;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

} // namespace

// libcurl's global state is set up for the fetcher's lifetime and released in the destructor, so
// every Fetch falls between the two.
CurlFetcher::CurlFetcher(ProxySettings& proxies) : proxies_(proxies) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}
CurlFetcher::~CurlFetcher() {
    curl_global_cleanup();
}

FetchResult CurlFetcher::Fetch(const std::string& url, const FetchLimits& limits) {
    FetchResult result;
    // The easy handle is cleaned up through EasyDeleter on every return path, after
    // `curl_easy_getinfo` has been read.
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        result.message = "the download could not be started";
        return result;
    }
    CURL* h = easy.get();
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.cancelled = &limits.cancelled;
    transfer.progress = &limits.progress;
    char errorText[CURL_ERROR_SIZE] = {};
    // An https start allows only https redirects; an http start may be redirected to either.
    const bool secure = url.rfind("https://", 0) == 0;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(limits.timeout.count()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(limits.timeout.count()));
    // The announced length is checked before the body arrives and ends with
    // CURLE_FILESIZE_EXCEEDED; Receive catches what is not announced.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // The transfer-info callback, and with it cancelling, is only called when progress meters are
    // switched on.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    // Keeps libcurl from using signals for its timeouts, which would disturb the program's other
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Quavomat rates update");
    const ProxyRoute route = proxies_.RouteFor(url);
    // A route of any other kind sets no proxy, so libcurl's own default, environment variables
    // included, applies.
    if (route.kind == ProxyRoute::Kind::Direct)
        curl_easy_setopt(h, CURLOPT_PROXY, ""); // an empty proxy also ignores the environment's
    else if (route.kind == ProxyRoute::Kind::Proxy)
        curl_easy_setopt(h, CURLOPT_PROXY, route.proxy.c_str());
    // Compressed answers are welcome; the size limit counts the unpacked bytes.
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");

    const CURLcode code = curl_easy_perform(h);
    // The error buffer holds the more specific text when libcurl wrote one; otherwise the code's
    // general description serves.
    const std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    switch (code) {
    case CURLE_OK:
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.httpStatus);
        // The status is that of the last response after redirects; any status but 200, other 2xx
        // ones included, is refused.
        if (result.httpStatus != 200) {
            result.outcome = FetchOutcome::HttpStatus;
            result.message = "HTTP status " + std::to_string(result.httpStatus) + " from " + url;
            return result;
        }
        result.outcome = FetchOutcome::Ok;
        result.body = std::move(transfer.body);
        return result;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        result.outcome = FetchOutcome::NoNetwork;
        result.message = "no network: " + detail;
        return result;
    case CURLE_OPERATION_TIMEDOUT:
        result.outcome = FetchOutcome::Timeout;
        result.message = "timeout: no complete answer from " + url + " within " +
                         std::to_string(limits.timeout.count()) + " ms";
        return result;
    case CURLE_TOO_MANY_REDIRECTS:
        result.outcome = FetchOutcome::TooManyRedirects;
        result.message =
            "more than " + std::to_string(limits.maxRedirects) + " redirections from " + url;
        return result;
    // Both ways of exceeding the limit, the announced length and the counted bytes, end as
    // TooLarge with the same message below.
    case CURLE_FILESIZE_EXCEEDED:
        result.outcome = FetchOutcome::TooLarge;
        break;
    case CURLE_WRITE_ERROR:
        // A write error not caused by the size limit keeps the outcome FetchResult starts with and
        // gets the general failure message.
        if (transfer.tooLarge)
            result.outcome = FetchOutcome::TooLarge;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        result.outcome = FetchOutcome::Cancelled;
        result.message = "cancelled";
        return result;
    default:
        break;
    }
    if (result.outcome == FetchOutcome::TooLarge)
        result.message = "the answer from " + url + " is larger than " +
                         std::to_string(limits.maxBytes) + " bytes, more than a rate file holds";
    else
        result.message = "the download from " + url + " failed: " + detail;
    return result;
}

} // namespace ombrix::rates
