/*
 * Sends form posts, uploads and downloads through the engine's HTTP client and sorts replies into
 * text, document or error callbacks. Form posts and one of the uploads gather in a record that
 * `Send` copies into the client's callback, so requests in flight share no state and may overlap.
 * `resCallBack` then sends the record again, reports the failure or hands on the body. `sendFile`
 * and `getFile` skip that path and pass their caller the raw response. The service address has to
 * be set before a form is posted, since it is joined to the path at that moment.
 */
#include "Classes/WebService/QDWebServiceReq.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "engine/Engine.h"
#include "protocol/Web.h"

using engine::HttpRequest;
using engine::HttpResponse;

namespace {

HttpRequest UploadOf(std::string url, std::string path) {
    QD_ASSERT(!path.empty());
    return {.method = HttpRequest::Method::Post,
            .url = std::move(url),
            .upload = HttpRequest::Upload{"img", std::move(path), "image/jpeg"}};
}

/// Whether the transfer succeeded.
bool parseResData(const HttpResponse& response) {
    if (response.succeeded()) {
        QDLog::debug("QDWebServiceReq::getParseResData Sucess!\n{}", response.body);
    } else {
        QDLog::error("error:{}, code:{}", response.error, response.status);
        QDLog::debug("QDWebServiceReq::getParseResData error = {}", response.error);
    }
    return response.succeeded();
}

QDJson parseDataByJson(const std::string& body) {
    QDJson document = QDJson::parse(body);
    if (!document) {
        QDLog::error("json error : {}", QDJson::errorIn(body));
    }
    return document;
}

} // namespace

/// A request in flight. It travels with the HTTP client's callback, so every response finds its own.
struct QDWebServiceReq::SendStructInfo {
    HttpRequest request;
    DocumentCallback onDocument;
    TextCallback onText;
    ErrorCallback onError;
    bool resent = false;
};

QDWebServiceReq* QDWebServiceReq::GetInstance() {
    static QDWebServiceReq instance;
    return &instance;
}

void QDWebServiceReq::sendRequestDocumentUrl(std::string body, DocumentCallback onDocument,
                                             TextCallback onText, ErrorCallback onError) {
    HttpRequest request{
        .method = HttpRequest::Method::Post, .url = m_address + protocol::kFormPath, .body = std::move(body)};
    QDLog::debug("web url:{}", request.url);
    Send({std::move(request), std::move(onDocument), std::move(onText), std::move(onError)});
}

void QDWebServiceReq::sendRequestDocument(std::string body, DocumentCallback onDocument,
                                          ErrorCallback onError) {
    sendRequestDocumentUrl(std::move(body), std::move(onDocument), {}, std::move(onError));
}

void QDWebServiceReq::sendRequestStr(std::string body, TextCallback onText, ErrorCallback onError) {
    sendRequestDocumentUrl(std::move(body), {}, std::move(onText), std::move(onError));
}

void QDWebServiceReq::sendFile(std::string url, std::string path, engine::HttpClient::Callback callback) {
    engine::http().send(UploadOf(std::move(url), std::move(path)), std::move(callback));
}

// Goes through `Send`, so it is resent like a form; as it has no error callback, a failure ends in
// the log alone.
void QDWebServiceReq::sendFileURLHeadImgaic(std::string url, std::string path, DocumentCallback onDocument) {
    Send({UploadOf(std::move(url), std::move(path)), std::move(onDocument)});
}

void QDWebServiceReq::getFile(std::string url, engine::HttpClient::Callback callback) {
    engine::http().send({.url = std::move(url)}, std::move(callback));
}

// Pairs come out in the map's key order: b=2 and a=1 give "a=1&b=2".
std::string QDWebServiceReq::getPostData(const std::map<std::string, std::string>& fields) {
    std::string text;
    for (const auto& [key, value] : fields) {
        text += fmt::format("{}{}={}", text.empty() ? "" : "&", key, value);
    }
    return text;
}

void QDWebServiceReq::pushValue(std::string& text, std::string_view key, std::string_view value) {
    text += fmt::format("{}{}={}", text.ends_with('?') ? "" : "&", key, value);
}

void QDWebServiceReq::Send(const SendStructInfo& pending) {
    engine::http().send(pending.request,
                        [pending](const HttpResponse& response) { resCallBack(pending, response); });
}

// Takes the record by value because it marks it as resent, while the copy held by the callback is
// const.
void QDWebServiceReq::resCallBack(SendStructInfo pending, const HttpResponse& response) {
    if (!parseResData(response)) {
        // The exchange runs only when no response came: the first time it yields false and the
        // request goes out again, the second time true, so the caller gets the error. A failure
        // with an HTTP status, such as 500, is reported at once.
        if (response.status == HttpResponse::kNoResponse && !std::exchange(pending.resent, true)) {
            QDLog::debug("re request again!");
            Send(pending);
        } else if (pending.onError) {
            pending.onError(response.error, response.status);
        }
        return;
    }
    if (pending.onText) {
        pending.onText(response.body);
    }
    if (!pending.onDocument) {
        return;
    }
    // A body that is not JSON counts as a failure here although the transfer succeeded; `onText`,
    // if given, has already run.
    if (const QDJson document = parseDataByJson(response.body)) {
        pending.onDocument(document);
    } else if (pending.onError) {
        pending.onError("", QDWebServiceReq::kNotJson);
    }
}
