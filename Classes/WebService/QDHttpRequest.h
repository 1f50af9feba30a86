#pragma once

#include "core/message/Observation.h"
#include "engine/net/HttpClient.h"
#include "protocol/Fields.h"

/// SOAP calls as local messages: a RequestMessage posted to LOCAL_KEY_HTTP_REQUEST is answered with a
/// ReplyMessage, posted as LOCAL_CMD_HTTP_REPLY to the key that it names. HttpReqDef.h has both ends.
namespace QDHttp {

struct RequestMessage {
    i32 replyCommand = 0;
    i32 replyKey = 0;
    std::string parameters;

    void fields(auto& io) {
        auto length = static_cast<u32>(parameters.size());
        io(replyCommand, replyKey, length, protocol::countedText(parameters, length));
    }
};

struct ReplyMessage {
    i32 replyCommand = 0;
    i32 succeeded = 0;
    std::string text; ///< The result, or what went wrong.

    void fields(auto& io) {
        auto length = static_cast<u32>(text.size());
        io(replyCommand, length, succeeded, protocol::countedText(text, length));
    }
};

class QDHttpRequest final : public NotificationDelegate {
public:
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

    static engine::HttpRequest CreateHttpRequestData(std::string_view method, std::string_view parameters);

private:
    static void OnHttpRequestReslut(const RequestMessage& request, const engine::HttpResponse& response);
    static void SendHttpRequestReslut(const RequestMessage& request, bool succeeded, std::string text);

    LocalObservation m_requests{LOCAL_KEY_HTTP_REQUEST, this};
};

/// Makes sure that the one QDHttpRequest listens.
void InitHttpRequest();

} // namespace QDHttp
