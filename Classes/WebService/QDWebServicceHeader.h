#pragma once

#include "QDCore/QDJson.h"

/// Builds the signed body of a form post.
class QDWebServicceHeader {
public:
    void SetReqFunction(std::string name) { m_function = std::move(name); }

    /// An integer or a text. Parameters keep their order.
    void AddParamenters(std::string name, QDJsonText value) {
        m_parameters.emplace_back(std::move(name), std::move(value));
    }

    /// Empty unless a function has been set since the last call.
    std::string ToString();

private:
    std::string m_function;
    std::vector<QDJsonText::Member> m_parameters;
};
