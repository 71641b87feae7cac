#pragma once

#include "engine/scene/World.h"
#include "support/Host.h"

namespace host {

class AdMediation;
class AndroidBridge;
class AppPlatform;
class Attribution;
class ProductAnalytics;
class ReviewPrompt;

/// The outside services: the desktop's, unless a platform puts its own in their place before the first scene. Whatever
/// one of them answers through a function comes on the main thread, and never from inside the call that asked.
class Services : public System {
public:
    explicit Services(World& world);

    std::shared_ptr<AppPlatform> appPlatform;
    std::shared_ptr<Attribution> attribution;
    std::shared_ptr<ProductAnalytics> productAnalytics;
    std::shared_ptr<ReviewPrompt> review;
    std::shared_ptr<AdMediation> ads;
    std::shared_ptr<AndroidBridge> android;
};

} // namespace host
