#pragma once

#include "QDCore/QDJson.h"
#include "engine/net/HttpClient.h"

#include <map>

/// Posts forms to the web service. Callbacks may be empty; they run on the main thread in a later frame,
/// whatever has become of the caller, so a dialog asks through a WebQuery.
class QDWebServiceReq {
public:
    using DocumentCallback = std::function<void(const QDJson& document)>;
    using TextCallback = std::function<void(const std::string& body)>;

    /// `code` is the HTTP status, `HttpResponse::kNoResponse` when there was none, or `kNotJson`.
    using ErrorCallback = std::function<void(const std::string& error, int code)>;
    static constexpr int kNotJson = -2;

    static QDWebServiceReq* GetInstance();

    void SetWebServiceAddr(std::string address) { m_address = std::move(address); }

    /// A request that gets no response at all is sent once more.
    void sendRequestDocumentUrl(std::string body, DocumentCallback onDocument, TextCallback onText,
                                ErrorCallback onError);
    void sendRequestDocument(std::string body, DocumentCallback onDocument, ErrorCallback onError);
    void sendRequestStr(std::string body, TextCallback onText, ErrorCallback onError);

    /// Uploads the JPEG file at `path`.
    void sendFile(std::string url, std::string path, engine::HttpClient::Callback callback);
    void sendFileURLHeadImgaic(std::string url, std::string path, DocumentCallback onDocument);

    void getFile(std::string url, engine::HttpClient::Callback callback);
    void getFileEx(std::string url, engine::HttpClient::Callback callback) {
        getFile(std::move(url), std::move(callback));
    }

    /// "key=value" pairs joined by "&"; nothing is escaped.
    static std::string getPostData(const std::map<std::string, std::string>& fields);
    static std::string joinMapToData(const std::map<std::string, std::string>& fields) {
        return getPostData(fields);
    }
    static void pushValue(std::string& text, std::string_view key, std::string_view value);

private:
    struct SendStructInfo;

    QDWebServiceReq() = default;

    static void Send(const SendStructInfo& pending);
    static void resCallBack(SendStructInfo pending, const engine::HttpResponse& response);

    std::string m_address;
};
