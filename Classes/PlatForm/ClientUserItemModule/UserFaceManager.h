#pragma once

#include "engine/scene/Node.h"

#include <algorithm>

/// Custom faces, each a node tagged with its user's id. No server sends any, so none is ever downloaded.
class CUserFaceManager {
public:
    void AddUserFace(engine::Ref<engine::Node> face) { m_faces.push_back(std::move(face)); }

    engine::Node* SearchArray(u32 userId) const {
        const auto found = std::ranges::find(m_faces, static_cast<int>(userId), &engine::Node::tag);
        return found != m_faces.end() ? found->get() : nullptr;
    }

    int SearchUserFace(u32 /*userId*/) const { return 0; }
    void OnDownLoadUserFace() {}

private:
    std::vector<engine::Ref<engine::Node>> m_faces;
};
