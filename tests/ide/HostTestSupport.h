// The design host on the offscreen desktop and the virtual clock: a host with a new form, shown
// beside it, worked by synthetic mouse and keys.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ide/HostSession.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"

namespace hosttest {
using namespace vcl;
using namespace vnide;

// A folder of the test's own under the temporary one (its name and the process id), made with
// the object and removed, with what it holds, when the object goes.
struct TTestFolder {
  explicit TTestFolder(const std::string& name)
      : Path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(Path);
  }
  ~TTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;
  const std::filesystem::path Path;
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recent files go to a store of the test's own, not the user's.
    UseMemoryRegistry();
    Desktop().Reset();
    DiscardPostedMessages();
    Input.Reset();
    Host = CreateHost("");
    Desktop().SetSize(Host->Width() + 200, Host->Height());
    Host->Show();
    Host->PlaceDesignedForm();
    Surface()->ShowForm();
    Input.Pump();
  }
  void TearDown() override {
    // What the test left to the loop (a closed design window's release, a deferred free) runs
    // here, before the host goes and after it: a fault or a leak there belongs to this test.
    RunPendingFrees();
    if (Host) Host->Free();
    Host = nullptr;
    RunPendingFrees();
    Input.Reset();
    DiscardPostedMessages();
    Desktop().Reset();
    EXPECT_TRUE(Application->ShownExceptions().empty())
        << (Application->ShownExceptions().empty() ? "" : Application->ShownExceptions()[0].Message);
    Application->ClearShownExceptions();
  }

  static void RunPendingFrees() {
    Input.Pump();
    FreeDeferredObjects();
  }

  TForm* Form() const { return Host->DesignedForm(); }
  TFormDesigner* Surface() const { return Host->Surface(); }
  TObjectInspector* Inspector() const { return Host->Inspector(); }

  // Chooses the class on the palette (its tab, then its button) and clicks the form there.
  TComponent* Place(TClass cls, TPoint formPoint) {
    TSpeedButton* button = Host->Palette()->ButtonOf(cls);
    EXPECT_NE(button, nullptr) << cls->ClassName();
    auto* sheet = static_cast<TTabSheet*>(button->Parent());
    const TRect tab = Host->Palette()->TabRect(sheet->TabIndex());
    Input.Click(Host->Palette(), TPoint((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2));
    Input.Click(button);
    Input.Wait(600);
    BringIntoSight(formPoint);
    Input.Click(Form(), formPoint);
    Input.Wait(600);
    auto selected = Surface()->SelectedComponents();
    return selected.size() == 1 ? selected[0] : nullptr;
  }
  // Scrolls the surface with the wheel (Shift+wheel across) until the form's point shows on it.
  void BringIntoSight(TPoint formPoint) {
    const TRect area = Host->SurfaceArea()->ScreenArea();
    const TPoint middle((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
    for (Integer turns = 0; turns < 200; ++turns) {
      const TPoint p = Form()->ClientToScreen(formPoint);
      if (p.Y < area.Top + 4) Input.Wheel(middle, 1);
      else if (p.Y >= area.Bottom - 4) Input.Wheel(middle, -1);
      else if (p.X < area.Left + 4) Input.Wheel(middle, 1, {ssShift});
      else if (p.X >= area.Right - 4) Input.Wheel(middle, -1, {ssShift});
      else return;
    }
  }
  // Clicks a component: a control where it stands, an icon at its position.
  void ClickComponent(TComponent* c, TShiftState shift = {}) {
    BringIntoSight(CentreOf(c));
    Input.Click(Form(), CentreOf(c), mbLeft, shift);
    Input.Wait(600);
  }
  TPoint CentreOf(TComponent* c) {
    if (auto* control = dynamic_cast<TControl*>(c)) {
      const TPoint p = Form()->ScreenToClient(control->ClientToScreen(TPoint(0, 0)));
      return TPoint(p.X + control->Width() / 2, p.Y + control->Height() / 2);
    }
    const TRect square = Surface()->IconSquare(c);
    return TPoint((square.Left + square.Right) / 2, (square.Top + square.Bottom) / 2);
  }
  // Selects the inspector's row by a click on its name.
  Integer ClickRow(const String& path) {
    const Integer row = Inspector()->FindRow(path);
    EXPECT_GE(row, 0) << path;
    if (row < 0) return row;
    // The wheel brings the row into sight.
    for (Integer turns = 0; !Inspector()->IsRowVisible(row) && turns < 100; ++turns)
      Input.Wheel(Inspector()->ClientToScreen(TPoint(10, 10)), row < Inspector()->TopRow() ? 1 : -1);
    EXPECT_TRUE(Inspector()->IsRowVisible(row)) << path;
    const TRect r = Inspector()->NameRect(row);
    Input.Click(Inspector(), TPoint(r.Right - 4, (r.Top + r.Bottom) / 2));
    Input.Wait(600);
    return row;
  }
  // Expands (or collapses) the row with a click on its +.
  void ClickExpander(const String& path) {
    const Integer row = ClickRow(path);
    if (row < 0) return;
    Input.Click(Inspector(), Inspector()->ExpanderPoint(row));
    Input.Wait(600);
  }
  // Opens the row's value list and clicks the value in it.
  void ChooseFromList(const String& path, const String& value) {
    const Integer row = ClickRow(path);
    const TRect b = Inspector()->DropDownButtonRect(row);
    ASSERT_FALSE(b.IsEmpty()) << path << " offers no list";
    Input.Click(Inspector(), TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    TListBox* list = Inspector()->ValueList();
    ASSERT_TRUE(list->Visible());
    const Integer index = list->Items()->IndexOf(value);
    ASSERT_GE(index, 0) << value << " is not in the list of " << path;
    list->SetTopIndex(index);
    const TRect item = list->ItemRect(index);
    Input.Click(list, TPoint(item.Left + 4, (item.Top + item.Bottom) / 2));
    Input.Wait(600);
  }
  // Types a value into the row and presses Enter.
  void TypeValue(const String& path, const String& text) {
    ClickRow(path);
    Inspector()->InplaceEdit()->SelectAll();
    Input.Type(text);
    Input.Key(VK_RETURN);
  }

  TVirtualClockScope Clock;
  THostForm* Host = nullptr;
};

}  // namespace hosttest
