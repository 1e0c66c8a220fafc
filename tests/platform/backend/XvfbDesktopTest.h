// A desktop test on a private Xvfb that its suite starts once; a death test's child works on its
// parent's server (DISPLAY as it is) rather than starting one of its own.
#pragma once
#include <cstdlib>
#include <memory>

#include "tests/platform/backend/XvfbServer.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace backendtest {

class TXvfbDesktopTest : public uitest::DesktopTest {
 protected:
  static std::unique_ptr<TXvfbServer>& Server() {
    static std::unique_ptr<TXvfbServer> server;
    return server;
  }
  // Set in a death test's parent so that its child keeps the parent's server.
  static constexpr const char* ParentsServer = "VARNIX_TEST_PARENTS_X_SERVER";
  static void SetUpTestSuite() {
    if (std::getenv(ParentsServer)) return;
    Server() = std::make_unique<TXvfbServer>();
    Server()->Start();
  }
  static void TearDownTestSuite() { Server().reset(); }

  void SetUp() override {
    DesktopTest::SetUp();
    if (TXvfbServer::FindProgram().empty()) GTEST_SKIP() << "Xvfb is not installed: no X server to test with";
    if (Server()) {
      ASSERT_TRUE(Server()->Error.empty()) << "Xvfb did not start: " << Server()->Error;
    }
  }
};

}  // namespace backendtest
