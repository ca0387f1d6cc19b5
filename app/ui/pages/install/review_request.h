// The store's review request as the install-result page calls it. One function, so that the page
// reaches CoreV2::Core::Reviewer::ReviewRequester::RequestReview() through a single place.
// UI thread only.
#pragma once

namespace CoreV2::UI::InstallScreen {

// Asks the store's review service for its dialog; returns at once.
void RequestStoreReview();

}  // namespace CoreV2::UI::InstallScreen
