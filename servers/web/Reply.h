/*
 * Builds HTTP answers with a JSON body; refusals pass through json() too, so both kinds carry the
 * same content type.
 */
#pragma once

#include "QDCore/QDJson.h"

namespace servers {

inline constexpr int kHttpOk = 200;
inline constexpr int kHttpBadRequest = 400;
inline constexpr int kHttpForbidden = 403;
inline constexpr int kHttpNotFound = 404;
inline constexpr int kHttpServerError = 500;

struct Reply {
    int status = kHttpOk;
    std::string contentType;
    std::string body;

    static Reply json(const std::vector<QDJsonText::Member>& members, int status = kHttpOk) {
        return {status, "application/json; charset=utf-8", QDJsonText::object(members).str()};
    }

    // The status has no default here, unlike in json(), where leaving it out means 200.
    static Reply refusal(int status, std::string_view reason) {
        return json({{"success", false}, {"msg", reason}}, status);
    }
};

} // namespace servers
