/*
 * Signs requests with MD5: a form post hashes its text, appends the key to that digest and hashes
 * again, while the SOAP signature hashes method, param and key once, joined without separators.
 */
#include "protocol/Web.h"

#include "QDCore/QDTools.h"

#include <fmt/core.h>

namespace protocol {

std::string signedForm(std::string_view method, std::string_view param, std::string_view signKey) {
    const std::string form = fmt::format("method={}&param={}", method, param);
    return fmt::format("{}&sign={}", form, QDTools::md5Hex(QDTools::md5Hex(form).append(signKey)));
}

std::string soapSignature(std::string_view method, std::string_view param, std::string_view signKey) {
    return QDTools::md5Hex(fmt::format("{}{}{}", method, param, signKey));
}

} // namespace protocol
