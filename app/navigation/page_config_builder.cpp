/*
 * Passes a named callback on to the request being built and returns the builder for chaining.
 */
#include "app/navigation/page_config_builder.h"

PageConfigBuilder& PageConfigBuilder::AddCallback(const std::string& key,
                                                  PageConfig::Callback callback) {
    currConfig->AddWindowCallback(key, std::move(callback));
    return *this;
}
