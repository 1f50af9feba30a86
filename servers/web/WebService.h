#pragma once

#include "protocol/Settings.h"
#include "servers/store/Store.h"
#include "servers/web/Reply.h"

namespace servers {

/// Records, recordings, the rank list, the room-card contact and the notice page. Any thread may ask.
class WebService {
public:
    WebService(const protocol::Settings& settings, Store& store) : m_settings(settings), m_store(store) {}

    /// `from` is the asker's address, which a refusal logs.
    Reply answerForm(std::string_view body, std::string_view from) const;
    Reply answerSoap(std::string_view body, std::string_view from) const;
    static Reply noticePage();

private:
    Reply rooms(const QDJson& param) const;
    Reply hands(const QDJson& param) const;
    Reply recording(const QDJson& param) const;
    Reply rankList(const QDJson& param) const;

    const protocol::Settings& m_settings;
    Store& m_store;
};

} // namespace servers
