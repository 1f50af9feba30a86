/*
 * Signs the function name and the ordered parameters into one form body, using up the name but
 * keeping the parameters.
 */
#include "Classes/WebService/QDWebServicceHeader.h"

#include "protocol/Settings.h"
#include "protocol/Web.h"

std::string QDWebServicceHeader::ToString() {
    if (m_function.empty()) {
        return {};
    }
    return protocol::signedForm(std::exchange(m_function, {}), QDJsonText::object(m_parameters).str(),
                                protocol::settings().signKey);
}
