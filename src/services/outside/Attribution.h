#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

/// Tells which campaign brought a player.
class Attribution {
public:
    struct Config {
        std::string appToken;
        bool sandbox = false;
        std::function<void(const std::string& link)> onDeferredLink;
    };

    struct TrackedEvent {
        /// What the token stands for. Unlike the token, it may be shown.
        std::string role;
        std::string token;
        std::vector<std::pair<std::string, std::string>> callbackParameters;
        std::optional<std::string> productId;
    };

    virtual ~Attribution() = default;

    virtual void Start(const Config& config) = 0;
    virtual void Track(const TrackedEvent& event) = 0;
};

} // namespace host
