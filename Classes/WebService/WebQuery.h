#pragma once

#include "Classes/WebService/QDWebServiceReq.h"

/// A dialog's question to the web service, one at a time, with the loading indicator on while it waits.
///
/// Asking again, cancelling, or destroying the query with its dialog drops the awaited reply, so the
/// callbacks may capture the dialog. However a question ends, the indicator goes off. An error is logged
/// and told to the player here.
class WebQuery {
public:
    using ErrorCallback = std::function<void()>;

    WebQuery() = default;
    WebQuery(const WebQuery&) = delete;
    WebQuery& operator=(const WebQuery&) = delete;
    ~WebQuery() { Cancel(); }

    /// `body` comes from QDWebServicceHeader.
    void AskForDocument(std::string body, QDWebServiceReq::DocumentCallback onDocument,
                        ErrorCallback onError = {});
    void AskForText(std::string body, QDWebServiceReq::TextCallback onText, ErrorCallback onError = {});

    bool IsWaiting() const { return m_question != nullptr; }
    void Cancel();

private:
    struct Question {};

    void Begin();
    auto WhileAwaited(auto callback);
    QDWebServiceReq::ErrorCallback Reporting(ErrorCallback onError);

    std::shared_ptr<Question> m_question; ///< Its replies hold it weakly.
};
