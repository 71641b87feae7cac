#pragma once

#include "support/Host.h"

namespace host {

/// The store's in-app review. The store decides whether a launch really shows a prompt.
class ReviewPrompt {
public:
    struct Step final : Operation {
        bool IsDone() const override { return done; }

        bool done = false;
        /// The name of the error code; empty for none.
        std::string error;
        /// What a request gives and a launch needs.
        std::string reviewInfo;
    };

    virtual ~ReviewPrompt() = default;

    virtual Ref<Step> RequestReviewFlow() = 0;
    virtual Ref<Step> LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

} // namespace host
