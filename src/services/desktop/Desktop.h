#pragma once

#include "engine/core/Json.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"

// The desktop's services reach no server. They answer as game.json says at the time of the call, and keep a journal of
// what they were sent; see docs/services.md.

namespace host {

std::shared_ptr<AppPlatform> MakeDesktopAppPlatform();
std::shared_ptr<Attribution> MakeDesktopAttribution();
std::shared_ptr<ProductAnalytics> MakeDesktopProductAnalytics();
std::shared_ptr<ReviewPrompt> MakeDesktopReviewPrompt();
std::shared_ptr<AdMediation> MakeDesktopAdMediation();
std::shared_ptr<AndroidBridge> MakeDesktopAndroidBridge(const Application& application);

/// Appends a line to services.jsonl, with the members of `details`, which must hold no key or token.
void WriteJournal(std::string_view service, std::string_view call, const Json& details);
void WriteJournal(std::string_view service, std::string_view call);

/// Runs `answer` on the dispatcher's next pass at the earliest.
void AnswerLater(std::function<void()> answer, double seconds = 0);

} // namespace host
