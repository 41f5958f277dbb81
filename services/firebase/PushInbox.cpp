/*
 * Collects queued push messages from an HTTP inbox and turns the JSON answer into Message values.
 * The constructor checks the base URL and builds the endpoint from it; collect() posts the device
 * token there and hands the body to parse(). The Result has ok set with the messages, or ok clear
 * with an error text for the log. collect() creates a new curl handle per call and changes no
 * member.
 */
#include "services/firebase/PushInbox.h"

#include <curl/curl.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace services::firebase
{

namespace
{

constexpr std::size_t kMaxAnswerBytes = 4 * 1024 * 1024;

bool isAllowedUrl(const std::string& url)
{
    if (url.starts_with("https://"))
    {
        return true;
    }
    constexpr std::string_view kHttp = "http://";
    if (!url.starts_with(kHttp))
    {
        return false;
    }
    const std::string rest = url.substr(kHttp.size());
    for (const std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
    {
        if (rest.starts_with(host) &&
            (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/'))
        {
            return true;
        }
    }
    return false;
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target)
{
    auto* body = static_cast<std::string*>(target);
    // An answer of exactly 4194304 bytes fits. Returning fewer bytes than were offered makes
    // libcurl abort the transfer, which collect() then reports as an inbox that did not answer.
    if (body->size() + size * count > kMaxAnswerBytes)
    {
        return 0;
    }
    body->append(data, size * count);
    return size * count;
}

// Strings come through without quotes, null becomes empty, and other values become their JSON
// text: 5 gives "5" and true gives "true".
std::string text(const nlohmann::json& value)
{
    if (value.is_null())
    {
        return {};
    }
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

PushInbox::PushInbox(std::string baseUrl, std::string sender, std::chrono::milliseconds timeout)
    : sender_(std::move(sender)), timeout_(timeout)
{
    while (!baseUrl.empty() && baseUrl.back() == '/')
    {
        baseUrl.pop_back();
    }
    if (!isAllowedUrl(baseUrl))
    {
        throw std::invalid_argument("messaging: the inbox URL must be https, or http on a loopback host");
    }
    url_ = baseUrl + "/Local/CollectPushMessages";
}

PushInbox::Result PushInbox::collect(const std::string& token) const
{
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
    {
        return {false, {}, "messaging: could not start a request"};
    }
    // libcurl does not copy the header list or the posted body, so both must live until the
    // transfer has ended.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"), &curl_slist_free_all);
    const std::string request = nlohmann::json{{"DeviceToken", token}}.dump();
    std::string answer;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // Setting the body also makes the request a POST. The size is given explicitly, so libcurl
    // does not measure the string.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(request.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    // Keeps libcurl from using signals for its timeouts, which is needed when requests run off the
    // main thread.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode result = curl_easy_perform(curl.get());
    // An HTTP error status still counts as CURLE_OK here; the code inside the answer decides
    // whether the request was accepted.
    if (result != CURLE_OK)
    {
        return {false, {}, std::string("messaging: the inbox did not answer: ") + curl_easy_strerror(result)};
    }
    return parse(answer, sender_);
}

PushInbox::Result PushInbox::parse(const std::string& body, const std::string& sender)
{
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    const nlohmann::json envelope = nlohmann::json::parse(body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object())
    {
        return {false, {}, "messaging: the inbox's answer is not JSON"};
    }
    // A missing code counts as 0 and so as a refusal. The error quotes errorMessage when it is a
    // string, otherwise the whole body.
    if (envelope.value("code", 0) != 200)
    {
        const auto error = envelope.find("errorMessage");
        return {false,
                {},
                "messaging: the inbox refused the request: " +
                    (error != envelope.end() && error->is_string() ? error->get<std::string>() : body)};
    }
    const auto data = envelope.find("data");
    // The key is tested first because operator[] on a const JSON object needs the key to exist. An
    // empty list passes and gives ok with no messages.
    if (data == envelope.end() || !data->is_object() || !data->contains("Messages") ||
        !(*data)["Messages"].is_array())
    {
        return {false, {}, "messaging: the inbox's answer has no message list"};
    }
    Result result{true, {}, {}};
    for (const nlohmann::json& item : (*data)["Messages"])
    {
        if (!item.is_object())
        {
            // One malformed entry is passed over without losing the others.
            continue;
        }
        Message message;
        message.from = sender;
        const auto found = item.find("Data");
        if (found != item.end() && found->is_object())
        {
            for (const auto& [key, value] : found->items())
            {
                message.data[key] = text(value);
            }
        }
        const std::string title = item.contains("Title") ? text(item["Title"]) : "";
        const std::string bodyText = item.contains("Body") ? text(item["Body"]) : "";
        // A notification exists once either text is non-empty; a message with data alone leaves it
        // unset, so receivers can tell the two apart.
        if (!title.empty() || !bodyText.empty())
        {
            message.notification = Notification{title, bodyText};
        }
        result.messages.push_back(std::move(message));
    }
    return result;
}

} // namespace services::firebase
