#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// Named static calls into the layer that hosts the game. The host defines them at start-up:
///
///     bridge.define("Device", "Vibrate", [](int milliseconds) { return true; });
///     const std::optional<bool> done = bridge.call<bool>("Device", "Vibrate", 200);
///
/// A method is found only by its exact result and argument types; every kind of text is one type.
class Bridge {
public:
    /// Replaces an earlier method of that name.
    template <typename Method>
    void define(std::string_view className, std::string_view name, Method method) {
        m_methods[keyOf(className, name)] = erase(std::function(std::move(method)));
    }

    /// Empty when there is no such method.
    template <typename Result, typename... Arguments>
    std::optional<Result> call(std::string_view className, std::string_view name,
                               const Arguments&... arguments) const {
        const auto entry = m_methods.find(keyOf(className, name));
        const auto* method =
            entry != m_methods.end() ? std::any_cast<Stored<Result, Arguments...>>(&entry->second) : nullptr;
        return method ? std::optional((*method)(Passed<Arguments>(arguments)...)) : std::nullopt;
    }

private:
    template <typename T>
    using Passed =
        std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, std::decay_t<T>>;

    template <typename Result, typename... Arguments>
    using Stored = std::function<Result(Passed<Arguments>...)>;

    template <typename Result, typename... Arguments>
    static std::any erase(std::function<Result(Arguments...)> method) {
        return Stored<Result, Arguments...>(std::move(method));
    }

    static std::string keyOf(std::string_view className, std::string_view name) {
        return std::string(className).append(".").append(name);
    }

    std::map<std::string, std::any> m_methods;
};

} // namespace engine
