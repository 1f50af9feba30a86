/*
 * Builds the parameter text of a web service request, posts it as a local message, and reads the
 * replies. Sending returns at once; the answer arrives later as a message to the reply key, and
 * the reading functions decode it, parse its JSON and tell the player of a refusal.
 */
#include "Classes/WebService/HttpReqDef.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "core/message/QDMessageMGT.h"

namespace QDHttp {

// Each pair ends in a comma, also the last: "UserID" and "7" append "UserID:7,".
void HttpReqDef::AddParameter(std::string_view name, std::string_view value) {
    m_parameters += fmt::format("{}:{},", name, value);
}

// The function's name goes after the parameters added so far; an empty name adds nothing.
void HttpReqDef::SendQDHttpRequest(int replyKey, int replyCommand, std::string_view function) {
    if (!function.empty()) {
        AddParameter("Function", function);
    }
    Post(LOCAL_CMD_HTTP_PUBLIC_FUNCTION, replyKey, replyCommand);
}

void HttpReqDef::SetHttpRequest(int database, std::string procedure, std::string path, int command) {
    m_ready = true;
    m_database = database;
    m_procedure = std::move(procedure);
    m_path = std::move(path);
    m_command = command;
}

void HttpReqDef::SendHttpRequest(int replyKey, int replyCommand, std::string_view parameters) {
    if (!m_ready) {
        QDLog::error("Assert failed: {}", "\"HttpReqBaseDef\" not ready data!");
        QD_FAIL();
    }
    // Without a text of its own the request gets the procedure appended to the parameters already
    // added: database 2 and procedure "P" give "DataBase:2,ProcedureName:P,". A given text
    // replaces whatever AddParameter has collected.
    if (parameters.empty()) {
        AddParameter("DataBase", std::to_string(m_database));
        AddParameter("ProcedureName", m_procedure);
    } else {
        m_parameters = parameters;
    }
    Post(m_command, replyKey, replyCommand);
}

void HttpReqDef::SendHttpRequest(int database, std::string procedure, int replyKey, int replyCommand) {
    SetHttpRequest(database, std::move(procedure), kDefaultPath, LOCAL_CMD_HTTP_PUBLIC_SERVICE);
    SendHttpRequest(replyKey, replyCommand, "");
}

void HttpReqDef::Post(int command, int replyKey, int replyCommand) const {
    // The listener must exist before the message is posted, or nobody would receive it.
    InitHttpRequest();
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_HTTP_REQUEST, command,
                                                  RequestMessage{replyCommand, replyKey, m_parameters});
}

// Does not look at `succeeded`, so the text may be an error instead of a result.
std::string GetJsonStringBase(ByteView message) {
    const auto reply = protocol::decodeHead<ReplyMessage>(message);
    QD_CHECK(reply, {});
    return reply->text;
}

bool GetJsonStringBase(QDJson& document, ByteView message) {
    const auto reply = protocol::decodeHead<ReplyMessage>(message);
    QD_CHECK(reply, false);
    QDLog::debug("{}", reply->text);
    // The error text of a failed request ends here too: "xml parse error" is not JSON, so the
    // player gets the message box.
    document = QDJson::parse(reply->text);
    if (!document) {
        QDMessageMGT::GetInstance()->popupMessageBox("处理结果发生异常，请稍后再试！");
    }
    return static_cast<bool>(document);
}

// A missing "success" member counts as a refusal. The loading indicator is taken down only then;
// after a success it is left to the caller.
bool IsSuccessRead(const QDJson& document) {
    if (document["success"].asString() == "success") {
        return true;
    }
    QDMessageMGT::GetInstance()->setNetWorkLoading(false);
    popupErrorMessage(document);
    return false;
}

bool IsSuccessReadEx(QDJson& document, ByteView message) {
    // The second check runs only on parsed JSON, so the player sees at most one message box.
    return GetJsonStringBase(document, message) && IsSuccessRead(document);
}

void popupContentMessage(const QDJson& document) {
    if (const std::optional<std::string> text = document["msg"].asString()) {
        QDMessageMGT::GetInstance()->popupMessageBox(*text);
    }
}

} // namespace QDHttp
