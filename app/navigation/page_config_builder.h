// PageConfigBuilder: builds one PageConfig with chained calls and hands out that same request.
// UI thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/navigation/page_config.h"

class PageConfigBuilder {
  public:
    explicit PageConfigBuilder(PageType wType) : currConfig(std::make_shared<PageConfig>(wType)) {}

    template <class T>
    PageConfigBuilder& AddData(const std::string& key, T&& value) {
        currConfig->AddPageData(key, std::forward<T>(value));
        return *this;
    }
    PageConfigBuilder& AddCallback(const std::string& key, PageConfig::Callback callback);

    // The request under construction itself, not a copy: every call returns the same object, and
    // later AddData / AddCallback calls show in it.
    std::shared_ptr<PageConfig> Build() const { return currConfig; }

  private:
    std::shared_ptr<PageConfig> currConfig;
};
