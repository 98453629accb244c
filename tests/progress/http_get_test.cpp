// libcurl is opened at run time: when it cannot be, a request fails with a
// reply that says why, and nothing is sent.
#include "progress/http_get.h"

#include <gtest/gtest.h>

#include <string>

#include "progress/curl_library.h"
#include "tests/support/http_responder.h"

TEST(HttpGet, ALibcurlThatCannotBeLoadedGivesAnErrorReply) {
  testsupport::HttpResponder service;
  ASSERT_TRUE(service.Ok());
  service.SetReply("/list", "Ann,61000,");
  struct Case {
    const char* soname;
    std::string detail;  // what dlerror() names
  };
  const Case cases[] = {
      {"libquorbit-no-such-curl.so.4", "libquorbit-no-such-curl.so.4"},
      {"libm.so.6", "curl_global_init"},  // loads, but is not libcurl
  };
  for (const Case& c : cases) {
    const CurlLibrary curl = OpenCurlLibrary(c.soname);
    const HttpReply reply = HttpGet(curl, service.BaseUrl() + "/list", 5);
    EXPECT_FALSE(reply.ok) << c.soname;
    EXPECT_EQ(reply.body, "") << c.soname;
    EXPECT_EQ(reply.error.rfind("libcurl could not be loaded: ", 0), 0u) << reply.error;
    EXPECT_NE(reply.error.find(c.detail), std::string::npos) << reply.error;
  }
  EXPECT_TRUE(service.Targets().empty());
}
