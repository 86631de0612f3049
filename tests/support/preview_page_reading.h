#pragma once

#include <map>
#include <optional>
#include <string>

// What a preview page hands its initialiser, read back the way the browser reads it.
struct PreviewPageContent {
    std::string code; // UTF-8
    std::map<std::string, std::string> pictures; // address -> data URL
    int posterWidth = 0;
    int posterHeight = 0;
    std::string scriptNonce; // the nonce the page's content policy lets scripts run with
};

// Nothing when the page holds no readable page data.
std::optional<PreviewPageContent> readPreviewPage(const std::string& page);
