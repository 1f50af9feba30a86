/*
 * Ties each request to a token that the query owns and its reply callbacks watch weakly. `Begin`
 * makes the token and must run before the callbacks are wrapped, since they take hold of the
 * current one. A new token expires the last, which silences late replies to an earlier question.
 */
#include "Classes/WebService/WebQuery.h"

#include "QDCore/QDLog.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"

/// `callback`, made to end the current question, and to do nothing once that has been dropped.
auto WebQuery::WhileAwaited(auto callback) {
    // The token is checked before `this` is used, as the query may be gone by then. `Cancel` comes
    // before the callback because that may ask anew, and a later `Cancel` would drop the new
    // question.
    return [this, question = std::weak_ptr(m_question), callback](const auto&... reply) {
        if (!question.expired()) {
            Cancel();
            callback(reply...);
        }
    };
}

void WebQuery::AskForDocument(std::string body, QDWebServiceReq::DocumentCallback onDocument,
                              ErrorCallback onError) {
    Begin();
    QDWebServiceReq::GetInstance()->sendRequestDocument(std::move(body), WhileAwaited(std::move(onDocument)),
                                                        Reporting(std::move(onError)));
}

void WebQuery::AskForText(std::string body, QDWebServiceReq::TextCallback onText, ErrorCallback onError) {
    Begin();
    QDWebServiceReq::GetInstance()->sendRequestStr(std::move(body), WhileAwaited(std::move(onText)),
                                                   Reporting(std::move(onError)));
}

void WebQuery::Cancel() {
    // With no question waiting, the indicator is left alone, so calling this twice is harmless.
    if (std::exchange(m_question, nullptr)) {
        QDMessageMGT::GetInstance()->setNetWorkLoading(false);
    }
}

void WebQuery::Begin() {
    m_question = std::make_shared<Question>();
    QDMessageMGT::GetInstance()->setNetWorkLoading(true);
}

QDWebServiceReq::ErrorCallback WebQuery::Reporting(ErrorCallback onError) {
    return WhileAwaited([onError = std::move(onError)](const std::string& error, int code) {
        QDLog::debug("error:{}, code:{}", error, code);
        // Else the dialog would only stay empty.
        QDMessageMGT::GetInstance()->popupMessageBox(
            lookUp(code == engine::HttpResponse::kNoResponse ? "@netError" : "@replyDamaged"));
        if (onError) {
            onError();
        }
    });
}
