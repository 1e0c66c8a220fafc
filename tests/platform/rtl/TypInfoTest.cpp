#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

using namespace vcl;

namespace {

enum TShade { shLight, shMedium, shDark };
// VCL_ENUM registers the names in value order, so shLight..shDark are 0..2. GetEnumName and
// GetEnumValue use this table.
VCL_ENUM(TShade, shLight, shMedium, shDark)
enum TMark { mkBold, mkItalic, mkUnderline, mkStrike };
// The TMark values 0..3 give the set its bit positions: mkBold is bit 0 and mkStrike is bit 3.
VCL_ENUM(TMark, mkBold, mkItalic, mkUnderline, mkStrike)
using TMarks = Set<TMark>;
// Registering TMarks gives it the type name "TMarks" with TMark as its component type. A set that
// is not registered, such as Set<TShade>, is named "set of TShade".
VCL_SET(TMarks)

// A persistent sub-object: its setters log, so tests see that reflection runs them.
class TPen : public TPersistent {
  VCL_CLASS(TPen, TPersistent)
 public:
  TPen() = default;
  Integer Width() const { return FWidth; }
  // Each call is counted in Changes, so a path write can show it went through this setter rather
  // than straight to FWidth.
  void SetWidth(Integer value) {
    FWidth = value;
    ++Changes;
  }
  TShade Shade() const { return FShade; }
  void SetShade(TShade value) { FShade = value; }
  int Changes = 0;

 private:
  Integer FWidth = 1;
  TShade FShade = shMedium;
};
// Both defaults equal the field initialisers, so a fresh pen holds its declared defaults.
VCL_PUBLISHED(TPen,
  property("Width", &TPen::Width, &TPen::SetWidth).defaultValue(1),
  property("Shade", &TPen::Shade, &TPen::SetShade).defaultValue(shMedium));

class TPropShape : public TComponent {
  VCL_CLASS(TPropShape, TComponent)
  VCL_PUBLISHED_ACCESS(TPropShape)
 public:
  // The shape creates its pen and string list and frees both in the destructor. The getters hand
  // out these owned instances.
  explicit TPropShape(TComponent* owner) : TComponent(owner), FPen(TPen::Create()), FLines(TStringList::Create()) {}
  ~TPropShape() override {
    FPen->Free();
    FLines->Free();
  }

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value) { FCaption = value; }
  TMarks Marks() const { return FMarks; }
  void SetMarks(TMarks value) { FMarks = value; }
  TShade Shade() const { return FShade; }
  void SetShade(TShade value) { FShade = value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value) { FVisible = value; }
  double Ratio() const { return FRatio; }
  void SetRatio(double value) { FRatio = value; }
  Integer Color() const { return FColor; }
  void SetColor(Integer value) { FColor = value; }
  Char Accel() const { return FAccel; }
  void SetAccel(Char value) { FAccel = value; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& value) { FValue = value; }
  TPen* Pen() const { return FPen; }
  // Copies width and shade into the owned pen instead of keeping the pointer, so the caller still
  // owns and frees the argument. value is dereferenced without a check and must not be null.
  void SetPen(TPen* value) {
    FPen->SetWidth(value->Width());
    FPen->SetShade(value->Shade());
  }
  TStrings* Lines() const { return FLines; }
  // Assign copies the lines, the same copying rule as SetPen.
  void SetLines(TStrings* value) { FLines->Assign(value); }
  TPropShape* Buddy() const { return FBuddy; }
  void SetBuddy(TPropShape* value) { FBuddy = value; }
  // Registered with a null setter below, so Area is read-only: IsWritable is false and SetOrdProp
  // raises EPropertyError.
  Integer Area() const { return 42; }

  // A plain field, published without accessors, so reflection reads and writes it directly.
  TNotifyEvent OnClick;
  void Clicked(TObject*) { ++Clicks; }
  int Clicks = 0;

 protected:
  // Color counts as stored unless it equals 0x00FF00: the initial 0 is stored and 0x00FF00 is not.
  bool IsColorStored() const { return FColor != 0x00FF00; }

 private:
  String FCaption;
  // Matches the declared default TMarks{mkBold}, whose ordinal is 1 (bit 0).
  TMarks FMarks{mkBold};
  TShade FShade = shLight;
  bool FVisible = true;
  double FRatio = 0;
  Integer FColor = 0;
  Char FAccel = U'a';
  Variant FValue;
  TPen* FPen;
  TStringList* FLines;
  TPropShape* FBuddy = nullptr;
};
// The registration order fixes the list order after the inherited Name and Tag. Shade declares no
// default, so its OrdDefault is NoDefault. Color reports "TColor" as its type name while staying
// an integer kind.
VCL_PUBLISHED(TPropShape,
  property("Caption", &TPropShape::Caption, &TPropShape::SetCaption),
  property("Marks", &TPropShape::Marks, &TPropShape::SetMarks).defaultValue(TMarks{mkBold}),
  property("Shade", &TPropShape::Shade, &TPropShape::SetShade),
  property("Visible", &TPropShape::Visible, &TPropShape::SetVisible).defaultValue(true),
  property("Ratio", &TPropShape::Ratio, &TPropShape::SetRatio),
  property("Color", &TPropShape::Color, &TPropShape::SetColor).typeName("TColor").stored(&TPropShape::IsColorStored),
  property("Accel", &TPropShape::Accel, &TPropShape::SetAccel),
  property("Value", &TPropShape::Value, &TPropShape::SetValue),
  property("Pen", &TPropShape::Pen, &TPropShape::SetPen),
  property("Lines", &TPropShape::Lines, &TPropShape::SetLines),
  property("Buddy", &TPropShape::Buddy, &TPropShape::SetBuddy),
  property("Area", &TPropShape::Area, nullptr),
  property("OnClick", &TPropShape::OnClick),
  method("Clicked", &TPropShape::Clicked));

// Redeclares an inherited property with another default, and adds one.
class TRoundShape : public TPropShape {
  VCL_CLASS(TRoundShape, TPropShape)
 public:
  using TPropShape::TPropShape;
  Integer Radius() const { return FRadius; }
  void SetRadius(Integer value) { FRadius = value; }

 private:
  Integer FRadius = 5;
};
// Listing Shade again keeps it at its inherited list position but makes TRoundShape its declaring
// class, with default shLight. Radius is new and goes at the end.
VCL_PUBLISHED(TRoundShape,
  property("Radius", &TRoundShape::Radius, &TRoundShape::SetRadius).defaultValue(5),
  property("Shade", &TRoundShape::Shade, &TRoundShape::SetShade).defaultValue(shLight));

// Collects the property names in list order, so whole lists compare as plain vectors.
std::vector<String> Names(const std::vector<PPropInfo>& list) {
  std::vector<String> names;
  for (PPropInfo p : list) names.push_back(p->Name());
  return names;
}

// Both shapes have no owner, so the fixture frees them. buddy is the second object for paths,
// object properties and event binding.
struct ShapeFixture : ::testing::Test {
  TPropShape* shape = TPropShape::Create(nullptr);
  TPropShape* buddy = TPropShape::Create(nullptr);
  ~ShapeFixture() override {
    shape->Free();
    buddy->Free();
  }
};

TEST(TypInfoRegistration, ListIsInheritedThenOwnWithOverridesInPlace) {
  EXPECT_EQ(Names(GetPropList(TPropShape::StaticClass())),
            (std::vector<String>{"Name", "Tag", "Caption", "Marks", "Shade", "Visible", "Ratio", "Color", "Accel",
                                 "Value", "Pen", "Lines", "Buddy", "Area", "OnClick"}));
  auto round = GetPropList(TRoundShape::StaticClass());
  EXPECT_EQ(Names(round), (std::vector<String>{"Name", "Tag", "Caption", "Marks", "Shade", "Visible", "Ratio",
                                               "Color", "Accel", "Value", "Pen", "Lines", "Buddy", "Area",
                                               "OnClick", "Radius"}));
  // Lookup ignores case, so "shade" finds Shade.
  PPropInfo shade = GetPropInfo(TRoundShape::StaticClass(), "shade");
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->DeclaringClass(), TRoundShape::StaticClass());
  EXPECT_TRUE(shade->HasDefault());
  // The override leaves the base class's entry alone, which still has no default.
  EXPECT_FALSE(GetPropInfo(TPropShape::StaticClass(), "Shade")->HasDefault());
}

struct KindCase {
  const char* name;
  TTypeKind kind;
  const char* typeName;
  bool writable;
};
class TypInfoKinds : public ::testing::TestWithParam<KindCase> {};
TEST_P(TypInfoKinds, KindTypeNameAndAccess) {
  const KindCase& c = GetParam();
  PPropInfo p = GetPropInfo(TPropShape::StaticClass(), c.name);
  ASSERT_NE(p, nullptr) << c.name;
  EXPECT_EQ(p->Kind(), c.kind);
  EXPECT_EQ(p->PropType()->Name, c.typeName);
  EXPECT_EQ(p->IsWritable(), c.writable);
}
// Boolean is an enumeration kind named "Boolean", the inherited Tag is tkInt64, and Color is
// tkInteger under its "TColor" name. Each instance is named after its property, so these names
// must stay unique and alphanumeric, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Shape, TypInfoKinds,
    ::testing::Values(KindCase{"Caption", tkUString, "string", true}, KindCase{"Marks", tkSet, "TMarks", true},
                      KindCase{"Shade", tkEnumeration, "TShade", true},
                      KindCase{"Visible", tkEnumeration, "Boolean", true}, KindCase{"Ratio", tkFloat, "Double", true},
                      KindCase{"Color", tkInteger, "TColor", true}, KindCase{"Accel", tkWChar, "Char", true},
                      KindCase{"Value", tkVariant, "Variant", true}, KindCase{"Pen", tkClass, "TPen", true},
                      KindCase{"Lines", tkClass, "TStrings", true}, KindCase{"Area", tkInteger, "Integer", false},
                      KindCase{"OnClick", tkMethod, "TNotifyEvent", true}, KindCase{"Tag", tkInt64, "Int64", true}),
    [](const ::testing::TestParamInfo<KindCase>& p) { return std::string(p.param.name); });

TEST(TypInfoTypes, EnumerationAndSetNames) {
  PTypeInfo shade = TypeInfoOf<TShade>();
  // MinValue and MaxValue span the registered names, 0..2.
  EXPECT_EQ(shade->MinValue, 0);
  EXPECT_EQ(shade->MaxValue, 2);
  EXPECT_EQ(GetEnumName(shade, 2), "shDark");
  // An ordinal outside the names gives "". A name lookup ignores case and gives -1 when the name
  // is absent.
  EXPECT_EQ(GetEnumName(shade, 3), "");
  EXPECT_EQ(GetEnumValue(shade, "SHMEDIUM"), 1);
  EXPECT_EQ(GetEnumValue(shade, "shNone"), -1);
  PTypeInfo marks = TypeInfoOf<TMarks>();
  EXPECT_EQ(marks->CompType, TypeInfoOf<TMark>());
  // 0b1010 has bits 1 and 3 set, which are mkItalic and mkStrike, listed in bit order and inside
  // brackets because the last argument asks for them.
  EXPECT_EQ(SetToString(marks, 0b1010, true), "[mkItalic,mkStrike]");
  // Spaces and any order are accepted: mkStrike (bit 3) plus mkBold (bit 0) is 0b1001 = 9.
  EXPECT_EQ(StringToSet(marks, "[ mkStrike , mkBold ]"), 0b1001);
  EXPECT_EQ(StringToSet(marks, "[]"), 0);
  // One unknown name raises instead of being skipped.
  EXPECT_THROW(StringToSet(marks, "[mkBold, mkWavy]"), EPropertyConvertError);
  EXPECT_EQ(TypeInfoOf<Set<TShade>>()->Name, "set of TShade");
}

TEST_F(ShapeFixture, OrdinalsEnumsAndSetsGoThroughTheAccessors) {
  // The ordinal 0b0110 is bits 1 and 2, which are mkItalic and mkUnderline.
  SetOrdProp(shape, "Marks", 0b0110);
  EXPECT_EQ(shape->Marks(), (TMarks{mkItalic, mkUnderline}));
  EXPECT_EQ(GetSetProp(shape, "Marks", true), "[mkItalic,mkUnderline]");
  // Set text without brackets is accepted and replaces the whole set, so only mkStrike, 0b1000,
  // remains.
  SetSetProp(shape, "Marks", "mkStrike");
  EXPECT_EQ(GetOrdProp(shape, "Marks"), 0b1000);
  SetEnumProp(shape, "Shade", "shDark");
  EXPECT_EQ(shape->Shade(), shDark);
  EXPECT_EQ(GetEnumProp(shape, "Shade"), "shDark");
  // A Boolean property takes the ordinal 0 as false.
  SetOrdProp(shape, "Visible", 0);
  EXPECT_FALSE(shape->Visible());
  // A Char property takes its code point as an ordinal and reads back as one-character text. A
  // one-character variant text sets it too.
  SetOrdProp(shape, "Accel", 0x00E9);
  EXPECT_EQ(GetPropValue(shape, "Accel").AsString(), "é");
  SetPropValue(shape, "Accel", Variant("ж"));
  EXPECT_EQ(shape->Accel(), U'ж');
}

TEST_F(ShapeFixture, ValuesOutsideTheTypeOrOfTheWrongKindRaise) {
  // 3 is past shDark, bit 4 is past the four marks, and Visible accepts only 0 and 1. The last two
  // checks find Shade and Marks still at their initial shLight and {mkBold}, so nothing was
  // written.
  EXPECT_THROW(SetOrdProp(shape, "Shade", 3), EPropertyConvertError);
  EXPECT_THROW(SetOrdProp(shape, "Marks", 0b10000), EPropertyConvertError);
  EXPECT_THROW(SetOrdProp(shape, "Visible", 2), EPropertyConvertError);
  EXPECT_THROW(SetEnumProp(shape, "Shade", "shPurple"), EPropertyConvertError);
  // A call for the wrong kind raises EPropertyConvertError. A variant text that does not convert
  // raises EConvertError, and so does an object of the wrong class for Pen. Writing the read-only
  // Area raises EPropertyError.
  EXPECT_THROW(SetStrProp(shape, "Ratio", "1"), EPropertyConvertError);
  EXPECT_THROW(GetOrdProp(shape, "Caption"), EPropertyConvertError);
  EXPECT_THROW(SetPropValue(shape, "Color", Variant("red")), EConvertError);
  EXPECT_THROW(SetObjectProp(shape, "Pen", shape), EConvertError);
  EXPECT_THROW(SetOrdProp(shape, "Area", 1), EPropertyError);
  EXPECT_EQ(shape->Shade(), shLight);
  EXPECT_EQ(shape->Marks(), TMarks{mkBold});
}

TEST_F(ShapeFixture, VariantValuesByKind) {
  // Variants convert by the target's kind: an integer becomes text for Caption, text names an
  // enumerator or a bracketed set, and "2.5" parses as a float.
  SetPropValue(shape, "Caption", Variant(12));
  EXPECT_EQ(shape->Caption(), "12");
  SetPropValue(shape, "Shade", Variant("shMedium"));
  EXPECT_EQ(shape->Shade(), shMedium);
  SetPropValue(shape, "Marks", Variant("[mkBold,mkStrike]"));
  EXPECT_EQ(shape->Marks(), (TMarks{mkBold, mkStrike}));
  SetPropValue(shape, "Ratio", Variant("2.5"));
  EXPECT_EQ(shape->Ratio(), 2.5);
  // A Variant property keeps Null as Null.
  SetPropValue(shape, "Value", Null());
  EXPECT_TRUE(VarIsNull(shape->Value()));
  // A set reads back as text without brackets, unless the last argument is false, which gives the
  // ordinal 0b1001 instead.
  EXPECT_EQ(GetPropValue(shape, "Marks").AsString(), "mkBold,mkStrike");
  EXPECT_EQ(GetPropValue(shape, "Marks", false).AsInt64(), 0b1001);
  // A Boolean property reads as varBoolean rather than as an integer.
  EXPECT_EQ(VarType(GetPropValue(shape, "Visible")), varBoolean);
  // Class properties have no Variant form, so reading Pen raises.
  EXPECT_THROW(GetPropValue(shape, "Pen"), EPropertyConvertError);
}

TEST_F(ShapeFixture, ObjectPropertiesRunTheirSetters) {
  TPen* other = TPen::Create();
  other->SetWidth(7);
  // SetPen copies the values, so shape keeps its own pen and other can be freed right after.
  SetObjectProp(shape, "Pen", other);
  EXPECT_EQ(shape->Pen()->Width(), 7);
  EXPECT_NE(shape->Pen(), other);
  other->Free();
  EXPECT_EQ(GetObjectProp(shape, "Pen"), shape->Pen());
  // When a class is given, an object not of that class reads as nullptr: TPen derives from
  // TPersistent, not TComponent.
  EXPECT_EQ(GetObjectProp(shape, "Pen", TComponent::StaticClass()), nullptr);
  // The declared type TStrings is reported, not the TStringList actually held.
  EXPECT_EQ(GetObjectPropClass(shape, "Lines"), TStrings::StaticClass());
  SetObjectProp(shape, "Buddy", buddy);
  EXPECT_EQ(shape->Buddy(), buddy);
  // Buddy accepts nullptr.
  SetObjectProp(shape, "Buddy", nullptr);
  EXPECT_EQ(shape->Buddy(), nullptr);
}

TEST_F(ShapeFixture, EventsBindToPublishedMethodsByName) {
  PPropInfo click = GetPropInfo(shape, "OnClick");
  // Method lookup ignores case.
  const TMethodInfo* method = FindPublishedMethod(TPropShape::StaticClass(), "CLICKED");
  ASSERT_NE(method, nullptr);
  EXPECT_FALSE(IsMethodPropAssigned(shape, click));
  // Bind ties Clicked to buddy, so calling shape's event counts on buddy, not on shape.
  SetMethodProp(shape, click, method->Bind(buddy));
  ASSERT_TRUE(shape->OnClick);
  shape->OnClick(shape);
  EXPECT_EQ(buddy->Clicks, 1);
  // The name is found only for the object the method is bound to: buddy gives "Clicked" and shape
  // gives "".
  EXPECT_EQ(GetPublishedMethodName(buddy, click->PropType(), GetMethodProp(shape, click)), "Clicked");
  EXPECT_EQ(GetPublishedMethodName(shape, click->PropType(), GetMethodProp(shape, click)), "");
  // Method values pass as std::any, and one holding an int raises.
  EXPECT_THROW(SetMethodProp(shape, click, std::any(42)), EPropertyConvertError);
}

TEST_F(ShapeFixture, StoredRulesAndDefaults) {
  PPropInfo color = GetPropInfo(shape, "Color");
  // IsStoredProp runs the stored rule IsColorStored: 0 is stored and 0x00FF00 is not. Name is
  // reported as not stored.
  EXPECT_TRUE(IsStoredProp(shape, color));
  shape->SetColor(0x00FF00);
  EXPECT_FALSE(IsStoredProp(shape, "Color"));
  EXPECT_FALSE(IsStoredProp(shape, "Name"));

  struct DefaultCase {
    const char* name;
    bool atStart;
  };
  // Shade, an enumeration with no declared default, is not default even at its initial shLight.
  // Caption, Ratio, Value, OnClick and Buddy also declare no default, yet count as default while
  // empty, zero, unassigned or nil. Marks and Visible match their declared defaults.
  for (auto c : {DefaultCase{"Marks", true}, DefaultCase{"Visible", true}, DefaultCase{"Shade", false},
                 DefaultCase{"Caption", true}, DefaultCase{"Ratio", true}, DefaultCase{"Value", true},
                 DefaultCase{"OnClick", true}, DefaultCase{"Buddy", true}, DefaultCase{"Tag", true}})
    EXPECT_EQ(IsDefaultPropValue(shape, GetPropInfo(shape, c.name)), c.atStart) << c.name;

  // The default ordinal of Marks is 1, which is bit 0, mkBold.
  EXPECT_EQ(GetPropInfo(shape, "Marks")->OrdDefault(), 1);
  EXPECT_EQ(GetPropInfo(shape, "Shade")->OrdDefault(), TPropInfo::NoDefault);
  shape->SetMarks({});
  shape->SetValue(Null());
  shape->SetTag(3);
  // Each of the three has left its start value: an empty set differs from {mkBold}, Null differs
  // from an unassigned Variant, and Tag is now 3.
  for (const char* name : {"Marks", "Value", "Tag"}) EXPECT_FALSE(IsDefaultPropValue(shape, GetPropInfo(shape, name)));
}

// Unknown names raise on get and set, existence tests never raise, a nil object on a path is
// a missing property: getters give empty values, setters raise.
TEST_F(ShapeFixture, UnknownNamesAndNilObjectsOnPaths) {
  EXPECT_THROW(GetStrProp(shape, "Title"), EPropertyError);
  EXPECT_THROW(SetStrProp(shape, "Title", "x"), EPropertyError);
  // An unknown segment anywhere on the path raises EPropertyError. A segment that is not an
  // object, like Caption, raises EPropertyConvertError, and an empty segment between dots counts
  // as unknown.
  EXPECT_THROW(GetOrdProp(shape, "Pen.Height"), EPropertyError);
  EXPECT_THROW(GetOrdProp(shape, "Nib.Width"), EPropertyError);
  EXPECT_THROW(GetOrdProp(shape, "Caption.Width"), EPropertyConvertError);
  EXPECT_THROW(GetOrdProp(shape, "Pen..Width"), EPropertyError);

  // For the same paths IsPublishedProp only answers false, a nil object included. It matches paths
  // regardless of case.
  EXPECT_NO_THROW(EXPECT_FALSE(IsPublishedProp(shape, "Title")));
  EXPECT_NO_THROW(EXPECT_FALSE(IsPublishedProp(shape, "Nib.Width")));
  EXPECT_NO_THROW(EXPECT_FALSE(IsPublishedProp(shape, "Caption.Width")));
  EXPECT_NO_THROW(EXPECT_FALSE(IsPublishedProp(shape, ".")));
  EXPECT_NO_THROW(EXPECT_FALSE(IsPublishedProp(static_cast<TObject*>(nullptr), "Caption")));
  EXPECT_TRUE(IsPublishedProp(shape, "pen.width"));

  // With Buddy nil, getters on paths through it return "", 0, nullptr or an empty Variant, and
  // GetPropInfo gives nullptr. Only the setter raises.
  ASSERT_EQ(shape->Buddy(), nullptr);
  EXPECT_FALSE(IsPublishedProp(shape, "Buddy.Caption"));
  EXPECT_EQ(GetPropInfo(shape, "Buddy.Caption"), nullptr);
  EXPECT_EQ(GetStrProp(shape, "Buddy.Caption"), "");
  EXPECT_EQ(GetOrdProp(shape, "Buddy.Pen.Width"), 0);
  EXPECT_EQ(GetObjectProp(shape, "Buddy.Pen"), nullptr);
  EXPECT_TRUE(VarIsEmpty(GetPropValue(shape, "Buddy.Caption")));
  EXPECT_THROW(SetStrProp(shape, "Buddy.Caption", "x"), EPropertyError);
}

// Texts read by reference where the reader hands out the text its object holds, and read into
// the room given where the reader makes its text.
class TTextHolder : public TComponent {
  VCL_CLASS(TTextHolder, TComponent)
 public:
  using TComponent::TComponent;
  // Held returns a reference to the stored text, Made builds a new value on each call, and Field
  // is published as a plain field. The test tells the three apart by address.
  const String& Held() const { return FHeld; }
  void SetHeld(const String& value) { FHeld = value; }
  String Made() const { return FHeld + "!"; }
  void SetMade(const String& value) { FHeld = value; }
  String Field;

 private:
  String FHeld;
};
// The default of Held is the text "plain".
VCL_PUBLISHED(TTextHolder,
  property("Held", &TTextHolder::Held, &TTextHolder::SetHeld).defaultValue(String("plain")),
  property("Made", &TTextHolder::Made, &TTextHolder::SetMade),
  property("Field", &TTextHolder::Field));

TEST(TypInfoTexts, HeldTextsAreReadWhereTheyAreAndMadeOnesIntoTheRoomGiven) {
  TTextHolder* holder = TTextHolder::Create(nullptr);
  holder->SetHeld("plain");
  holder->Field = "field";
  String room = "untouched";
  const TClass cls = TTextHolder::StaticClass();
  // For a reference getter and for a field, GetStrPropRef returns the stored text itself and
  // leaves room untouched.
  EXPECT_EQ(&GetStrPropRef(holder, GetPropInfo(cls, "Held"), room), &holder->Held());
  EXPECT_EQ(&GetStrPropRef(holder, GetPropInfo(cls, "Field"), room), &holder->Field);
  EXPECT_EQ(room, "untouched");
  // A value getter has no stored text to point at, so its result is written into room and room is
  // returned: "plain" plus "!".
  const String& made = GetStrPropRef(holder, GetPropInfo(cls, "Made"), room);
  EXPECT_EQ(&made, &room);
  EXPECT_EQ(made, "plain!");
  // The default is compared with the held text as it stands.
  EXPECT_TRUE(IsDefaultPropValue(holder, GetPropInfo(cls, "Held")));
  SetStrProp(holder, "Held", "changed");
  EXPECT_FALSE(IsDefaultPropValue(holder, GetPropInfo(cls, "Held")));
  EXPECT_EQ(GetStrProp(holder, "Held"), "changed");
  // A property that is not text raises.
  EXPECT_THROW(GetStrPropRef(holder, GetPropInfo(cls, "Tag"), room), EPropertyConvertError);
  holder->Free();
}

TEST_F(ShapeFixture, DottedPathsReadAndWriteThroughObjects) {
  shape->SetBuddy(buddy);
  // Each path segment is reached through its getter, and the write goes through the last object's
  // setter, which raises the pen's Changes to 1.
  SetStrProp(shape, "Buddy.Caption", "Neighbour");
  EXPECT_EQ(buddy->Caption(), "Neighbour");
  SetOrdProp(shape, "Buddy.Pen.Width", 4);
  EXPECT_EQ(buddy->Pen()->Width(), 4);
  EXPECT_EQ(buddy->Pen()->Changes, 1) << "the writer ran";
  SetEnumProp(shape, "Pen.Shade", "shDark");
  EXPECT_EQ(GetPropValue(shape, "Pen.Shade").AsString(), "shDark");
  EXPECT_EQ(PropType(shape, "Buddy.Lines"), tkClass);
  String last;
  // ResolvePropPath returns the object that holds the last segment, here buddy's pen, and puts
  // that segment's name in last.
  EXPECT_EQ(ResolvePropPath(shape, "Buddy.Pen.Width", last), buddy->Pen());
  EXPECT_EQ(last, "Width");
}

class TItem : public TCollectionItem {
  VCL_CLASS(TItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
};
class THolder : public TComponent {
  VCL_CLASS(THolder, TComponent)
 public:
  // The collection is owned by this holder, holds TItem items and is freed in the destructor.
  explicit THolder(TComponent* owner) : TComponent(owner), FItems(TOwnedCollection::Create(this, TItem::StaticClass())) {}
  ~THolder() override { FItems->Free(); }
  TCollection* Items() const { return FItems; }

 private:
  TCollection* FItems;
};
// Items is published without a setter.
VCL_PUBLISHED(THolder, property("Items", &THolder::Items));

TEST(TypInfoCollections, ReachingACollectionGivesItItsPropertyName) {
  THolder* holder = THolder::Create(nullptr);
  holder->SetName("Holder1");
  // Once reflection has read Items, the collection reports "Items" as its property name. An item's
  // name path joins the owner's name, the property name and the index.
  ASSERT_EQ(GetObjectProp(holder, "Items"), holder->Items());
  EXPECT_EQ(holder->Items()->PropName(), "Items");
  EXPECT_EQ(holder->Items()->Add()->GetNamePath(), "Holder1.Items[0]");
  holder->Free();
}

}  // namespace
