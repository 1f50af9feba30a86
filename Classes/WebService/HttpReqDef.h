#pragma once

#include "Classes/WebService/QDHttpRequest.h"
#include "QDCore/QDJson.h"

namespace QDHttp {

/// Builds and posts a SOAP request: `HttpReqDef().SendQDHttpRequest(myKey, 1, "GetContact")`.
class HttpReqDef {
public:
    void AddParameter(std::string_view name, std::string_view value);

    /// Calls a public function of the service.
    void SendQDHttpRequest(int replyKey, int replyCommand, std::string_view function);

    /// Makes the builder ready to call a stored procedure. `command` selects the SOAP method.
    void SetHttpRequest(int database, std::string procedure, std::string path, int command);
    void ResetParameter() { *this = {}; }

    /// Sends `parameters` if there are any, else the procedure that was set.
    void SendHttpRequest(int replyKey, int replyCommand, std::string_view parameters);
    void SendHttpRequest(int database, std::string procedure, int replyKey, int replyCommand);

private:
    static constexpr auto kDefaultPath = "/WS/WSMobileService.asmx";

    void Post(int command, int replyKey, int replyCommand) const;

    bool m_ready = false;
    int m_database = 0;
    std::string m_parameters;
    std::string m_procedure;
    std::string m_path = kDefaultPath;
    int m_command = LOCAL_CMD_HTTP_PUBLIC_SERVICE;
};

// Reading a reply. `message` is an encoded ReplyMessage.

/// The reply's text.
std::string GetJsonStringBase(ByteView message);

/// Parses the reply's text into `document`. A text that is not JSON is reported in a message box.
bool GetJsonStringBase(QDJson& document, ByteView message);

/// Whether the service reports success. Its refusal is shown in a message box.
bool IsSuccessRead(const QDJson& document);
bool IsSuccessReadEx(QDJson& document, ByteView message);

/// Shows the member "msg", if there is one.
void popupContentMessage(const QDJson& document);
inline void popupErrorMessage(const QDJson& document) {
    popupContentMessage(document);
}

inline std::string getUTF8Content(std::string_view text) {
    return std::string(text);
}

} // namespace QDHttp
