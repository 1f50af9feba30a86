/*
 * Answers local request messages by sending SOAP posts over HTTP. A RequestMessage is decoded, put
 * into a signed envelope and sent; the response is reduced to the text of one inner element and
 * posted back as a ReplyMessage. Nothing blocks meanwhile, so the reply's key and command travel
 * with the pending request. Transport and XML errors take the same way back, with `succeeded`
 * false and the error as text.
 */
#include "Classes/WebService/QDHttpRequest.h"

#include "Classes/Global/GlobalOption.h"
#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "core/message/QDMessageMGT.h"
#include "core/message/QDNotificationCenter.h"
#include "engine/Engine.h"
#include "protocol/Web.h"

#include <tinyxml2.h>

namespace QDHttp {
namespace {

// {0} stands in both the opening and the closing tag, so the two names cannot differ.
constexpr auto kEnvelope = R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/">
<soap:Body>
<{0} xmlns="{1}">
<method>{2}</method>
<param>{3}</param>
<sign>{4}</sign>
</{0}>
</soap:Body>
</soap:Envelope>
)";

/// Empty for a command that is no request.
std::string_view MethodOf(int command) {
    switch (command) {
    case LOCAL_CMD_HTTP_PUBLIC_SERVICE:
        return "publicservice";
    case LOCAL_CMD_HTTP_BUY_PROP:
        return "buyprop";
    case LOCAL_CMD_HTTP_PUBLIC_FUNCTION:
        return protocol::kSoapPublicFunction;
    default:
        return {};
    }
}

/// The text at the end of the chain of first children; nothing when `xml` is not XML.
std::optional<std::string> ResultOf(const std::string& xml) {
    tinyxml2::XMLDocument document;
    // A file of nothing but a declaration or a comment has no root element and counts as
    // unreadable too.
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        return std::nullopt;
    }
    // The names of the elements do not matter. For Envelope > Body > Response > Result with the
    // text "abc", the walk starts at Body, stops at Result and gives "abc".
    const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement();
    while (element && element->FirstChildElement()) {
        element = element->FirstChildElement();
    }
    // An empty element, or a root without children, gives an empty text. That is still a success,
    // unlike the nullopt above.
    return element && element->GetText() ? element->GetText() : "";
}

} // namespace

void InitHttpRequest() {
    // Constructed by the first call only; its LocalObservation member then listens for as long as
    // the object lives.
    static QDHttpRequest instance;
}

void QDHttpRequest::onNotificationReceivedFromLocal(int command, const void* data, u16 size) {
    const std::string_view method = MethodOf(command);
    if (method.empty()) {
        return;
    }
    const auto request = protocol::decodeHead<RequestMessage>(viewBytes(data, size));
    QD_CHECK(request);
    // The lambda holds its own copy of the decoded request, because the message's bytes need not
    // outlast this method.
    engine::http().send(
        CreateHttpRequestData(method, request->parameters),
        [request](const engine::HttpResponse& response) { OnHttpRequestReslut(*request, response); });
}

engine::HttpRequest QDHttpRequest::CreateHttpRequestData(std::string_view method,
                                                         std::string_view parameters) {
    const protocol::Settings& settings = protocol::settings();
    return {.method = engine::HttpRequest::Method::Post,
            .url = CGlobalOption::GetInstance()->GetWebServiceUrl() + protocol::kSoapPath,
            .headers = {"Content-Type: text/xml; charset=utf-8",
                        "SOAPAction: " + settings.soapNamespace + protocol::kSoapOperation},
            .body = fmt::format(kEnvelope, protocol::kSoapOperation, settings.soapNamespace, method,
                                parameters, protocol::soapSignature(method, parameters, settings.signKey))};
}

void QDHttpRequest::OnHttpRequestReslut(const RequestMessage& request, const engine::HttpResponse& response) {
    QDLog::debug("statusCode = {}", response.status);
    if (!response.succeeded()) {
        SendHttpRequestReslut(request, false, response.error);
        return;
    }
    QDLog::debug("webdata:{}", response.body);
    const std::optional<std::string> result = ResultOf(response.body);
    // A response that arrived well but is not XML is still reported as a failure.
    SendHttpRequestReslut(request, result.has_value(), result.value_or("xml parse error"));
}

void QDHttpRequest::SendHttpRequestReslut(const RequestMessage& request, bool succeeded, std::string text) {
    QDLog::debug("content = {}", text);
    // A dialog may well close before its answer comes.
    if (QDNotificationCenter::GetInstance()->isfindObserver(request.replyKey)) {
        QDMessageMGT::GetInstance()->postLocalMessage(
            request.replyKey, LOCAL_CMD_HTTP_REPLY,
            ReplyMessage{request.replyCommand, succeeded, std::move(text)});
    }
}

} // namespace QDHttp
