// The host with the pack's design-time package, as the program loads it, on a large screen, over
// a sample database of 30 orders in a folder of the test's own; the example program run over a
// saved form and that database.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/sampledb/SampleData.h"
#include "ide/StringListEditor.h"
#include "platform/ide/Packages.h"
#include "tests/ide/HostTestSupport.h"

// The build gives the paths (tests/CMakeLists.txt).
#ifndef VARNIX_DESIGN_PACKAGE
#define VARNIX_DESIGN_PACKAGE "libDCLVarnix.so"
#endif
#ifndef VARNIX_GRID_FORM
#define VARNIX_GRID_FORM "varnix-grid-form"
#endif

namespace hosttest {

// What the example program wrote and how it ended.
struct TExampleRun {
  int Status = -1;
  std::string Output;
};

class JourneyTest : public HostTest {
 protected:
  // folderName: the start of the test's folder's name, which the process id makes its own.
  explicit JourneyTest(const std::string& folderName) : Folder(folderName) {}

  void SetUp() override {
    Splash = LoadPackages({VARNIX_DESIGN_PACKAGE});
    HostTest::SetUp();
    // A screen with room for the form and the design windows beside each other.
    Desktop().SetSize(1920, 1080);
    Database = (Folder.Path / "orders.db").string();
    TSQLiteDatabase db(Database, omCreate, 1000);
    sampledb::WriteSampleDatabase(db, sampledb::SizesFor(30), 55);
  }
  void TearDown() override {
    HostTest::TearDown();
    UnloadAllDesignPackages();
  }

  // The example program headless over the form file and the test's database.
  TExampleRun RunExample(const std::string& formFile) const {
    const std::string command = std::string(VARNIX_GRID_FORM) + " --headless --form '" + formFile + "' --database '" +
                                Database + "' 2>&1";
    TExampleRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
      run.Status = ::pclose(pipe);
    }
    return run;
  }
  // The ellipsis of the inspector's row opens the string list editor; the lines are typed there.
  void TypeLines(const String& path, const String& text) {
    const Integer row = ClickRow(path);
    bool answered = false;
    auto previous = SetModalIdleHook([&](TCustomForm* form) {
      auto* editor = dynamic_cast<TStringListEditor*>(form);
      if (!editor || answered) return;
      answered = true;
      Input.Click(editor->Memo);
      Input.Type(text);
      Input.Click(editor->OkButton);
    });
    const TRect b = Inspector()->EllipsisButtonRect(row);
    Input.Click(Inspector(), TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    Input.Wait(600);
    SetModalIdleHook(previous);
    EXPECT_TRUE(answered) << path;
  }

  std::vector<std::string> Splash;
  TTestFolder Folder;
  std::string Database;
};

}  // namespace hosttest
