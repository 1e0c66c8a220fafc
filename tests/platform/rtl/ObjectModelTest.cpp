#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Sets.h"

using namespace vcl;

namespace {

std::vector<std::string> trace;

class TShape : public TComponent {
  VCL_CLASS(TShape, TComponent)
 public:
  explicit TShape(TComponent* owner) : TComponent(owner) { trace.push_back("ctor TShape"); }
  ~TShape() override { trace.push_back("dtor TShape"); }
  void AfterConstruction() override {
    inherited::AfterConstruction();
    Kind = CreateKind();  // an overridable factory: must reach the most derived class
  }
  virtual std::string CreateKind() { return "shape"; }
  std::string Kind;
};

class TCircle : public TShape {
  VCL_CLASS(TCircle, TShape)
 public:
  explicit TCircle(TComponent* owner) : TShape(owner) {}
  std::string CreateKind() override { return "circle"; }
};

class TFailing : public TShape {
  VCL_CLASS(TFailing, TShape)
 public:
  explicit TFailing(TComponent* owner) : TShape(owner) {}
  std::string CreateKind() override { throw EConvertError("no kind"); }
};

// Records the notices it gets and, like a grid repairing a ring, reads the dying partner.
class TWatcher : public TComponent {
  VCL_CLASS(TWatcher, TComponent)
 public:
  explicit TWatcher(TComponent* owner) : TComponent(owner) {}
  TComponent* Watched = nullptr;
  std::vector<std::string> Seen;
  std::vector<std::string>* SeenOutlives = nullptr;  // a copy that outlives the watcher

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == Watched) {
      Seen.push_back(component->Name() + (component->ComponentState().Contains(csDestroying) ? " destroying" : ""));
      if (SeenOutlives) SeenOutlives->push_back(Seen.back());
      Watched = nullptr;
    }
  }
};

// Counts the removal notices it hears; frees what it owns one by one before it goes, as a parent
// control frees its children, each leaving its owner on its own.
class TCounter : public TComponent {
  VCL_CLASS(TCounter, TComponent)
 public:
  explicit TCounter(TComponent* owner) : TComponent(owner) {}
  static inline Integer Notices = 0;
  void BeforeDestruction() override {
    inherited::BeforeDestruction();
    while (ComponentCount() > 0) Components(ComponentCount() - 1)->Free();
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    if (operation == opRemove) ++Notices;
  }
};

// A clean-up that fails while an error unwinds drops its own error: the first one reaches the
// caller; on a normal exit its error is the caller's.
TEST(Finally, TheFirstErrorReachesTheCaller) {
  std::vector<std::string> done;
  try {
    auto cleanUp = Finally([&] {
      done.push_back("clean-up");
      throw std::runtime_error("second");
    });
    throw std::runtime_error("first");
  } catch (const std::runtime_error& e) {
    done.push_back(e.what());
  }
  EXPECT_EQ(done, (std::vector<std::string>{"clean-up", "first"}));
  try {
    {
      auto cleanUp = Finally([] { throw std::runtime_error("only"); });
    }
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "only");
  }
}

}  // namespace

TEST(ObjectModel, ClassReferencesNameParentsAndCreateTheDescendant) {
  TClass cls = TCircle::StaticClass();
  EXPECT_EQ(cls->ClassName(), "TCircle");
  EXPECT_EQ(cls->ClassParent(), TShape::StaticClass());
  EXPECT_TRUE(cls->InheritsFrom(TComponent::StaticClass()));
  EXPECT_FALSE(TShape::StaticClass()->InheritsFrom(cls));

  TComponent* made = cls->Create<TComponent>(nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ClassName(), "TCircle");
  EXPECT_EQ(static_cast<TShape*>(made)->Kind, "circle");  // AfterConstruction after the whole chain
  made->Free();
  EXPECT_FALSE(TObject::StaticClass()->CanCreate<TComponent>());
  EXPECT_THROW(TObject::StaticClass()->Create<TComponent>(nullptr), EInvalidOperation);
}

TEST(ObjectModel, FailingConstructionDestroysThePartlyBuiltObjectAndLeavesTheOwner) {
  auto* owner = TComponent::Create(nullptr);
  trace.clear();
  EXPECT_THROW(TFailing::Create(owner), EConvertError);
  EXPECT_EQ(trace, (std::vector<std::string>{"ctor TShape", "dtor TShape"}));
  EXPECT_EQ(owner->ComponentCount(), 0);
  owner->Free();
}

TEST(ObjectModel, IsAndAs) {
  auto* c = TCircle::Create(nullptr);
  TObject* o = c;
  EXPECT_TRUE(Is<TShape>(o));
  EXPECT_FALSE(Is<TWatcher>(o));
  EXPECT_EQ(As<TShape>(o), c);
  EXPECT_THROW(As<TWatcher>(o), EInvalidCast);
  EXPECT_EQ(As<TShape>(nullptr), nullptr);
  TShape* p = c;
  FreeAndNil(p);
  EXPECT_EQ(p, nullptr);
}

TEST(Component, OwnerFreesOwnedAndAnOwnedOneLeavesWhenFreedFirst) {
  auto* form = TComponent::Create(nullptr);
  auto* a = TShape::Create(form);
  a->SetName("ShapeA");
  auto* b = TShape::Create(form);
  b->SetName("ShapeB");
  EXPECT_EQ(form->FindComponent("shapeb"), b);
  EXPECT_THROW(a->SetName("SHAPEB"), EComponentError);
  EXPECT_THROW(a->SetName("1bad"), EComponentError);
  b->Free();
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(form->FindComponent("ShapeB"), nullptr);
  trace.clear();
  form->Free();
  EXPECT_EQ(trace, (std::vector<std::string>{"dtor TShape"}));
}

TEST(Component, FreeNotificationReachesThePartnerWhileTheDyingOneIsWhole) {
  auto* watcher = TWatcher::Create(nullptr);
  auto* shape = TShape::Create(nullptr);
  shape->SetName("Watched");
  watcher->Watched = shape;
  shape->FreeNotification(watcher);
  EXPECT_TRUE(watcher->HasFreeNotification(shape));  // the link is two-way
  shape->Free();
  EXPECT_EQ(watcher->Seen, (std::vector<std::string>{"Watched destroying"}));
  EXPECT_FALSE(watcher->HasFreeNotification(shape));

  // The other direction: the watcher goes first, the shape forgets it.
  auto* other = TShape::Create(nullptr);
  other->FreeNotification(watcher);
  watcher->Free();
  EXPECT_FALSE(other->HasFreeNotification(watcher));
  other->Free();
}

TEST(Component, WithoutFreeNotificationNothingArrivesAndRemovalUnlinks) {
  auto* watcher = TWatcher::Create(nullptr);
  auto* shape = TShape::Create(nullptr);
  watcher->Watched = shape;  // assigned without free notification on purpose
  shape->Free();
  EXPECT_TRUE(watcher->Seen.empty());

  auto* second = TShape::Create(nullptr);
  watcher->Watched = second;
  second->FreeNotification(watcher);
  second->RemoveFreeNotification(watcher);
  second->Free();
  EXPECT_TRUE(watcher->Seen.empty());
  watcher->Free();
}

// A live owner tells every component it owns that one of them went; an owner that is going
// frees them with a notice for itself only, however many there are, while free notifications
// still reach the partners that need them, inside the owner and outside it.
TEST(Component, AnOwnerGoingFreesItsOwnWithoutTellingEachOfTheRest) {
  constexpr Integer count = 300;
  auto* form = TCounter::Create(nullptr);
  auto* inside = TWatcher::Create(form);  // owned first: freed last
  for (Integer i = 0; i < count; ++i) TCounter::Create(form);
  auto* outside = TWatcher::Create(nullptr);
  auto* first = form->Components(1);
  first->SetName("First");
  auto* last = form->Components(count);
  last->SetName("Last");
  std::vector<std::string> seenInside;
  inside->SeenOutlives = &seenInside;
  inside->Watched = first;
  first->FreeNotification(inside);
  outside->Watched = last;
  last->FreeNotification(outside);

  TCounter::Notices = 0;
  form->Components(2)->Free();
  EXPECT_EQ(TCounter::Notices, 1 + count);  // the form, and each counter it owned

  TCounter::Notices = 0;
  form->Free();
  EXPECT_EQ(TCounter::Notices, count);  // the form's own, one a component
  EXPECT_EQ(seenInside, (std::vector<std::string>{"First destroying"}));
  EXPECT_EQ(outside->Seen, (std::vector<std::string>{"Last destroying"}));
  EXPECT_FALSE(outside->HasFreeNotification(last));
  outside->Free();
}

TEST(Component, StateFlagsHaveExactLifetimes) {
  auto* owner = TComponent::Create(nullptr);
  auto* child = TShape::Create(owner);
  EXPECT_TRUE(child->ComponentState().Empty());
  owner->SetDesigning(true);
  EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
  auto* late = TShape::Create(owner);  // inserted into a designing owner
  EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
  child->SetLoadingState(true);
  EXPECT_TRUE(child->ComponentState().Contains(csLoading));
  child->Loaded();
  EXPECT_FALSE(child->ComponentState().Contains(csLoading));
  owner->Free();
}

TEST(Events, CompareByObjectAndMethod) {
  struct THandler : TObject {
    void A(TObject*) { ++calls; }
    void B(TObject*) {}
    int calls = 0;
  } h1, h2;
  TNotifyEvent e1(&h1, &THandler::A), e2(&h1, &THandler::A), e3(&h2, &THandler::A), e4(&h1, &THandler::B);
  EXPECT_EQ(e1, e2);
  EXPECT_NE(e1, e3);
  EXPECT_NE(e1, e4);
  TNotifyEvent none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none, nullptr);
  e1(nullptr);
  EXPECT_EQ(h1.calls, 1);
  TNotifyEvent lambda([](TObject*) {});
  TNotifyEvent copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_NE(lambda, TNotifyEvent([](TObject*) {}));
}

enum TSampleOption { soA, soB, soC, soD };
TEST(Sets, OperationsAndMasks) {
  using S = Set<TSampleOption>;
  S s{soA, soC};
  EXPECT_EQ(s.ToMask(), 0x5u);
  EXPECT_EQ(S::FromMask(0x5), s);
  EXPECT_EQ((s + soB).ToMask(), 0x7u);
  EXPECT_EQ((s - S{soA}).ToMask(), 0x4u);
  EXPECT_EQ((s * S{soC, soD}).ToMask(), 0x4u);
  EXPECT_TRUE(S{soA} <= s);
  EXPECT_FALSE(S{soB} <= s);
  std::vector<TSampleOption> members(s.begin(), s.end());
  EXPECT_EQ(members, (std::vector<TSampleOption>{soA, soC}));
}
