#pragma once
// Debian's Chromium, run headless on a page of a test's service: the page
// as the browser built it (its DOM, serialized) and a screenshot. Each run
// has a profile folder of its own, so tests may run side by side. Throws
// std::runtime_error when chromium is not installed (scripts/deps installs
// it) or gives nothing back: a test that needs it fails, never skips.
#include <string>

namespace testsupport {

// The document after the browser parsed it (chromium --dump-dom).
std::string BrowserDom(const std::string& url);
// A PNG of the page in a window of this size, written to pngPath.
void BrowserScreenshot(const std::string& url, const std::string& pngPath, int width, int height);

}  // namespace testsupport
