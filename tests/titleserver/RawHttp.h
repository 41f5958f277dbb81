/*
 * Sends one POST with libcurl and blocks until the transfer ends, then hands back the status, the
 * parsed body and the retry header. During the transfer libcurl calls the two static callbacks,
 * which fill a local string and the reply through the pointers they were given. Each call makes
 * and frees its own handle, so calls share nothing here.
 */
#pragma once

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace titletest
{

// Plain blocking HTTP POSTs, for requests the game's client would never send (bad bodies, bad headers).
class RawHttp
{
public:
    // A status of 0 means the transfer failed before a response was complete.
    struct Reply
    {
        long status = 0;
        nlohmann::json body;
        std::string retryAfter;
    };

    static Reply post(const std::string& url, const std::vector<std::string>& headers,
                      const std::string& body)
    {
        Reply reply;
        std::string text;
        CURL* easy = curl_easy_init();
        curl_slist* list = nullptr;
        for (const std::string& header : headers)
        {
            list = curl_slist_append(list, header.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // libcurl keeps this pointer without copying, so the body must live until the transfer
        // ends. The explicit size lets it contain null bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, 20L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &RawHttp::collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &text);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &RawHttp::header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &reply.retryAfter);
        if (curl_easy_perform(easy) == CURLE_OK)
        {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
        }
        curl_slist_free_all(list);
        curl_easy_cleanup(easy);
        // With exceptions off, text that is not JSON becomes a discarded value instead of a throw.
        reply.body = nlohmann::json::parse(text, nullptr, false);
        return reply;
    }

private:
    // May run several times for one body, so it appends. Returning any other count makes libcurl
    // abort the transfer.
    static size_t collect(char* data, size_t size, size_t count, void* user)
    {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }

    // Gets one header line per call. The name is matched case-sensitively, and the line end is cut
    // off but the space after the colon stays.
    static size_t header(char* data, size_t size, size_t count, void* user)
    {
        const std::string line(data, size * count);
        if (line.rfind("Retry-After:", 0) == 0)
        {
            *static_cast<std::string*>(user) = line.substr(12, line.find_last_not_of("\r\n") - 11);
        }
        return size * count;
    }
};

} // namespace titletest
