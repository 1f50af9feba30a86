#pragma once

#include "engine/base/Tracked.h"

#include <array>
#include <optional>
#include <string_view>

namespace engine {
class Node;
}

/// Any value but MB_OK has both buttons.
enum MBStyle : i32 { MB_OK, MB_OK_CANCEL };

enum class EMClicked { Ok, Cancel };

/// Whom a message box tells of the button pressed: `ccMBCallBack::to<&Scene::OnAnswer>(this)`, where the
/// target is Tracked and has `void OnAnswer(engine::Node*, EMClicked)`. An empty callback, and one whose
/// target has been destroyed, does nothing.
class ccMBCallBack {
public:
    template <auto Method, typename Target>
    static ccMBCallBack to(Target* target) {
        ccMBCallBack callback;
        callback.m_owner = target->weakHandle();
        callback.m_target = target;
        callback.m_thunk = [](void* object, engine::Node* box, EMClicked clicked) {
            (static_cast<Target*>(object)->*Method)(box, clicked);
        };
        return callback;
    }

    void operator()(engine::Node* box, EMClicked clicked) const {
        if (m_owner.isAlive()) {
            m_thunk(m_target, box, clicked);
        }
    }

private:
    engine::WeakHandle m_owner;
    void* m_target = nullptr;
    void (*m_thunk)(void*, engine::Node*, EMClicked) = nullptr;
};

/// A request for a message box. It never leaves the process, so it travels as it lies in memory.
struct STMessage {
    MBStyle style = MB_OK;
    ccMBCallBack callback;
    std::array<char, 256> text{}; ///< UTF-8, always terminated.

    /// Cuts a text that is too long.
    static STMessage make(MBStyle style, std::string_view text, ccMBCallBack callback = {});

    /// Empty when `bytes` has another size.
    static std::optional<STMessage> fromBytes(ByteView bytes);
};
