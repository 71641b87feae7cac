/*
 * Shows the store's review prompt in a routine of two steps, asking for the review and then
 * launching it. Failures are only logged, so the caller learns nothing of the outcome.
 */
#include "services/CrossReviewManager.h"

#include "engine/reflect/Type.h"
#include "services/Services.h"
#include "services/outside/ReviewPrompt.h"

namespace host {

void CrossReviewManager::OnCreate()
{
    m_ReviewManager = GetSystem<Services>().review;
    m_Instance = Ref<CrossReviewManager>(this);
}

void CrossReviewManager::GotoGooglePlayReview()
{
    // The routine runs on the component, so one must have been created before this is called.
    CrossReviewManager& instance = *GetInstance();
    instance.StartRoutine(instance.GotoGooglePlayReviewCo());
}

Routine CrossReviewManager::GotoGooglePlayReviewCo()
{
    const Ref<ReviewPrompt::Step> request = m_ReviewManager->RequestReviewFlow();
    // `error` and `reviewInfo` are read only after the wait. The launch needs that info, so a
    // failed request ends the routine here.
    co_await request;
    if (!request->error.empty()) {
        LogInfo("RequestReviewFlow.Error = {}", request->error);
        co_return;
    }
    const Ref<ReviewPrompt::Step> launch = m_ReviewManager->LaunchReviewFlow(request->reviewInfo);
    co_await launch;
    if (!launch->error.empty())
        LogInfo("LaunchReviewFlow.Error = {}", launch->error);
}

void Describe(Type<CrossReviewManager>& type)
{
    type.Summary("Asks the store for its review prompt.");
    type.Base<Component>();
    type.StaticMethod("GetInstance", &CrossReviewManager::GetInstance);
    type.StaticMethod("GotoReview", &CrossReviewManager::GotoReview);
    type.StaticMethod("GotoGooglePlayReview", &CrossReviewManager::GotoGooglePlayReview);
    type.StaticMethod("GotoIOSReview", &CrossReviewManager::GotoIOSReview);
}

} // namespace host
