/*
 * Answers the time, push registration and push collection calls. Registration and collection meet
 * in the PushStore, where the device token links a device to its players' messages.
 */
#include "titleserver/MiscOperations.h"

#include "titleserver/ApiError.h"
#include "titleserver/TimeText.h"

namespace titleserver
{

using nlohmann::json;

MiscOperations::MiscOperations(RateLimiter& rateLimiter, const PushStore& push)
    : rateLimiter_(rateLimiter), push_(push)
{
}

json MiscOperations::getTime(ApiCall& call)
{
    call.fields.finish();
    return {{"Time", TimeText::formatMs(call.nowMs)}};
}

json MiscOperations::androidDevicePushNotificationRegistration(ApiCall& call)
{
    const std::string token = call.fields.requiredString("DeviceToken", ApiCall::kTokenLength);
    const bool confirm = call.fields.optionalBool("SendPushNotificationConfirmation").value_or(false);
    const std::string message = call.fields.optionalString("ConfirmationMessage", 1024).value_or("");
    call.fields.finish();
    push_.registerToken(call.db, call.playerId, token, call.nowMs);
    if (confirm)
    {
        // Comes after registerToken(), so the new token can already collect this message.
        push_.queue(call.db, call.playerId, "", message, json::object(), call.nowMs);
    }
    return json::object();
}

json MiscOperations::collectPushMessages(ApiCall& call)
{
    const std::string token = call.fields.requiredString("DeviceToken", ApiCall::kTokenLength);
    call.fields.finish();
    // The prefix keeps these buckets apart from those of other keys. Checking before collect()
    // matters because collecting deletes: a throttled call leaves the messages queued.
    rateLimiter_.check("push:" + token);
    return {{"Messages", push_.collect(call.db, token)}};
}

} // namespace titleserver
