#pragma once

#include "support/Host.h"

#include <memory>

namespace host {

class ReviewPrompt;

/// Asks the store for its review prompt. The game is not told what came of it.
class CrossReviewManager : public Component {
public:
    static Ref<CrossReviewManager> GetInstance() { return m_Instance.Lock(); }

    /// These two raise unless the scene holds the instance.
    static void GotoReview() { GotoGooglePlayReview(); }
    static void GotoGooglePlayReview();
    /// Nothing in this edition.
    static void GotoIOSReview() {}

    void OnCreate() override;

private:
    friend void Describe(Type<CrossReviewManager>&);

    static inline WeakRef<CrossReviewManager> m_Instance;

    Routine GotoGooglePlayReviewCo();

    std::shared_ptr<ReviewPrompt> m_ReviewManager;
};

} // namespace host
