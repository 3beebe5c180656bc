/*
 * Checks the event bus end to end: listeners register a callback under an event id, a post hands
 * its parameter to them in order, and the bus is created on a node when first needed. Calls go
 * mostly through the extension's static functions, which find or make the bus, while
 * EventDispatcher::Instance() is used to look inside it. Listeners record what they received and,
 * when given a journal, the order among them. Later tests change the list from within a post, add
 * a second bus, load scenes, and destroy the node or the whole runtime. The bus belongs to the
 * current runtime, so a runtime must exist before listeners can be registered.
 */
#include "game/core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/core/EventDispatcherExtension.h"
#include "support/LogCapture.h"

namespace game {
namespace {

using Bus = EventDispatcherExtension;

// A listener that writes its name to a shared journal on every call.
struct Listener {
  // When null, calls are still recorded in params but no name is written. The lifetime tests rely
  // on this, as they run without the fixture that owns the journal.
  std::vector<std::string>* journal = nullptr;
  std::string name;
  std::vector<std::any> params;

  void OnEvent(const std::any& param) {
    params.push_back(param);
    if (journal != nullptr) journal->push_back(name);
  }
  void OnOther(const std::any&) {
    if (journal != nullptr) journal->push_back(name + ".other");
  }
  // Two calls give equal callbacks, since the target and method are the same. That is why tests
  // can pass a newly made one to RemoveListener. The callback refers to this object by address, so
  // a registered Listener must stay where it is.
  ActionCallback Callback() { return ActionCallback::Bind<&Listener::OnEvent>(this); }
  int Calls() const { return static_cast<int>(params.size()); }
};

// GoogleTest builds a new fixture for each test, so each gets its own runtime, and with it its own
// bus and an empty journal.
class EventDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A bus left over from another test would make every result here wrong.
    ASSERT_EQ(EventDispatcher::Instance(), nullptr);
  }

  // All listeners made here share the fixture's journal, so calls to different listeners end up in
  // one list and their order can be compared.
  Listener Make(std::string name) { return Listener{&journal, std::move(name), {}}; }
  engine::Node* BusNode() const { return runtime.FindRoot(EventDispatcherExtension::kNodeName); }

  engine::Runtime runtime;
  std::vector<std::string> journal;
};

// Each value is spelled out because an enumerator inserted in the middle would shift those after
// it: a new one before Shoot would move Shoot from 1 to 2.
TEST_F(EventDispatcherTest, EventIdsHaveTheirFixedValues) {
  const std::vector<std::pair<EventID, int>> ids = {
      {EventID::Score_Change, 0},
      {EventID::Shoot, 1},
      {EventID::Shoot_Done, 2},
      {EventID::Life_Change, 3},
      {EventID::Bullet_Count_Change, 4},
      {EventID::Start_New_Game, 5},
      {EventID::Game_Over, 6},
      {EventID::Game_Win, 7},
      {EventID::User_Exit_Game, 8},
      {EventID::RewardVideo_Available, 9},
      {EventID::RewardVideo_Unavailable, 10},
      {EventID::Banner_Available, 11},
      {EventID::Banner_Unavailable, 12},
      {EventID::Banner_Show, 13},
      {EventID::Banner_Hide, 14},
      {EventID::Goal_Progress, 15},
      {EventID::Game_Continue, 16},
  };
  for (const auto& [id, value] : ids) EXPECT_EQ(static_cast<int>(id), value);
}

TEST_F(EventDispatcherTest, PostingAnIdNobodyListensToCreatesTheBusAndCallsNothing) {
  Listener other = Make("other");
  ASSERT_EQ(BusNode(), nullptr);

  Bus::PostEvent(EventID::Shoot);

  engine::Node* node = BusNode();
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(EventDispatcher::HasLiveInstance());
  EXPECT_EQ(node->GetComponent<EventDispatcher>(), EventDispatcher::Instance());
  // Posting must not leave an empty entry behind for an id without listeners.
  EXPECT_FALSE(EventDispatcher::Instance()->HasKey(EventID::Shoot));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(runtime.RootCount(), 1u);

  // A second post reuses the bus.
  Bus::PostEvent(EventID::Game_Win, std::any(5));
  EXPECT_EQ(runtime.RootCount(), 1u);
}

TEST_F(EventDispatcherTest, AddingMakesTheBusAndItsCreationIsLogged) {
  // The capture has to start before the first AddListener, because that call creates the bus and
  // writes the line counted below.
  testing_support::LogCapture log;
  Listener a = Make("a");
  Bus::AddListener(EventID::Shoot, a.Callback());
  ASSERT_NE(BusNode(), nullptr);
  EXPECT_EQ(log.Count("event bus ready"), 1);
  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(a.Calls(), 1);
}

TEST_F(EventDispatcherTest, RemovingWhenNoBusExistsDoesNotCreateOne) {
  Listener a = Make("a");
  Bus::RemoveListener(EventID::Shoot, a.Callback());
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(runtime.RootCount(), 0u);
}

TEST_F(EventDispatcherTest, RemovingAfterTheBusIsGoneDoesNotCreateOne) {
  Listener a = Make("a");
  Bus::AddListener(EventID::Shoot, a.Callback());
  // Destroy marks the node and the flush frees it. Both are needed here to reach a root count of
  // zero without running a frame.
  runtime.Destroy(*BusNode());
  runtime.FlushPendingDestroys();
  ASSERT_EQ(runtime.RootCount(), 0u);

  Bus::RemoveListener(EventID::Shoot, a.Callback());
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(runtime.RootCount(), 0u);
}

TEST_F(EventDispatcherTest, CallbacksRunInRegistrationOrderWithTheParameter) {
  Listener a = Make("a");
  Listener b = Make("b");
  Listener c = Make("c");
  // Registered as b, a, c, so an order sorted by name or by declaration would fail the check.
  Bus::AddListener(EventID::Score_Change, b.Callback());
  Bus::AddListener(EventID::Score_Change, a.Callback());
  Bus::AddListener(EventID::Score_Change, c.Callback());

  Bus::PostEvent(EventID::Score_Change, std::any(120));

  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "c"}));
  for (const Listener* l : {&a, &b, &c}) {
    ASSERT_EQ(l->Calls(), 1);
    EXPECT_EQ(std::any_cast<int>(l->params[0]), 120);
  }
}

TEST_F(EventDispatcherTest, ParametersReachTheListenerUnchanged) {
  Listener a = Make("a");
  Bus::AddListener(EventID::Start_New_Game, a.Callback());

  Bus::PostEvent(EventID::Start_New_Game);
  // A boxed zero must arrive as a value, distinct from the empty std::any of the post before it.
  Bus::PostEvent(EventID::Start_New_Game, std::any(0));
  Bus::PostEvent(EventID::Start_New_Game, std::any(999));
  Bus::PostEvent(EventID::Start_New_Game, std::any(std::string("text")));

  ASSERT_EQ(a.Calls(), 4);
  EXPECT_FALSE(a.params[0].has_value());
  EXPECT_EQ(std::any_cast<int>(a.params[1]), 0);
  EXPECT_EQ(std::any_cast<int>(a.params[2]), 999);
  EXPECT_EQ(std::any_cast<std::string>(a.params[3]), "text");
}

TEST_F(EventDispatcherTest, IdsAreIndependent) {
  Listener win = Make("win");
  Listener over = Make("over");
  Bus::AddListener(EventID::Game_Win, win.Callback());
  Bus::AddListener(EventID::Game_Over, over.Callback());

  Bus::PostEvent(EventID::Game_Over);
  Bus::PostEvent(EventID::Game_Over);
  Bus::PostEvent(EventID::Shoot);

  EXPECT_EQ(win.Calls(), 0);
  EXPECT_EQ(over.Calls(), 2);
}

TEST_F(EventDispatcherTest, BulletCountChangeCarriesTheShotsAdded) {
  // The cannon's counter adds the change it is told about.
  struct ShotCounter {
    // Starts above zero so that adding and replacing give different results: 3 + 10 is 13, whereas
    // taking the parameter as a new total would give 10.
    int shots = 3;
    int lastChange = 0;
    void OnBulletCountChange(const std::any& param) {
      lastChange = std::any_cast<int>(param);
      shots += lastChange;
    }
  } counter;
  Bus::AddListener(EventID::Bullet_Count_Change, ActionCallback::Bind<&ShotCounter::OnBulletCountChange>(&counter));

  // The plain 10 converts to an std::any holding an int. The type must match the listener's
  // any_cast exactly; a long would make the cast throw.
  Bus::PostEvent(EventID::Bullet_Count_Change, 10);

  EXPECT_EQ(counter.lastChange, 10);
  EXPECT_EQ(counter.shots, 13);
}

TEST_F(EventDispatcherTest, RegisteringTwiceCallsTwiceAndRemovingOnceLeavesOne) {
  Listener a = Make("a");
  Bus::AddListener(EventID::Shoot_Done, a.Callback());
  Bus::AddListener(EventID::Shoot_Done, a.Callback());
  Bus::PostEvent(EventID::Shoot_Done);
  EXPECT_EQ(a.Calls(), 2);

  // Takes away one of the two equal entries, so the next post adds a single call: 2 + 1 = 3.
  Bus::RemoveListener(EventID::Shoot_Done, a.Callback());
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::Shoot_Done), 1u);
  Bus::PostEvent(EventID::Shoot_Done);
  EXPECT_EQ(a.Calls(), 3);
}

TEST_F(EventDispatcherTest, RemovingTakesAwayTheLastOccurrence) {
  Listener a = Make("a");
  Listener b = Make("b");
  Bus::AddListener(EventID::Shoot, a.Callback());
  Bus::AddListener(EventID::Shoot, b.Callback());
  Bus::AddListener(EventID::Shoot, a.Callback());

  Bus::RemoveListener(EventID::Shoot, a.Callback());
  Bus::PostEvent(EventID::Shoot);

  // Had the first one gone, the order would be b, a.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatcherTest, AfterEveryCallbackIsRemovedPostingCallsNothingAndTheKeyStays) {
  Listener a = Make("a");
  Listener b = Make("b");
  Bus::AddListener(EventID::Life_Change, a.Callback());
  Bus::AddListener(EventID::Life_Change, b.Callback());
  Bus::RemoveListener(EventID::Life_Change, a.Callback());
  Bus::RemoveListener(EventID::Life_Change, b.Callback());

  Bus::PostEvent(EventID::Life_Change);

  EXPECT_TRUE(journal.empty());
  EventDispatcher* bus = EventDispatcher::Instance();
  // A known key does not mean there are listeners. Removing the last callback leaves an empty list
  // under the id, so ListenerCount is the one to ask.
  EXPECT_TRUE(bus->HasKey(EventID::Life_Change));
  EXPECT_EQ(bus->ListenerCount(EventID::Life_Change), 0u);

  // An emptied id takes registrations again.
  Bus::AddListener(EventID::Life_Change, b.Callback());
  Bus::PostEvent(EventID::Life_Change);
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(EventDispatcherTest, RemovingWhatIsNotRegisteredChangesNothing) {
  Listener a = Make("a");
  Listener b = Make("b");
  // Same type and same method as a, so only the object's address tells their callbacks apart.
  Listener stranger = Make("stranger");
  Bus::AddListener(EventID::Shoot, a.Callback());
  Bus::AddListener(EventID::Shoot, b.Callback());

  Bus::RemoveListener(EventID::Shoot, stranger.Callback());                           // other target
  Bus::RemoveListener(EventID::Shoot, ActionCallback::Bind<&Listener::OnOther>(&a));  // other method
  Bus::RemoveListener(EventID::Game_Over, a.Callback());                              // id never added

  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  // Removing from an id that was not added must not create an entry for it.
  EXPECT_FALSE(EventDispatcher::Instance()->HasKey(EventID::Game_Over));
}

TEST_F(EventDispatcherTest, TwoMethodsOfOneTargetAreSeparateRegistrations) {
  Listener a = Make("a");
  Bus::AddListener(EventID::Shoot, a.Callback());
  Bus::AddListener(EventID::Shoot, ActionCallback::Bind<&Listener::OnOther>(&a));
  Bus::RemoveListener(EventID::Shoot, a.Callback());
  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.other"}));
}

TEST_F(EventDispatcherTest, AddingAnEmptyCallbackRegistersNothing) {
  Bus::AddListener(EventID::Shoot, ActionCallback{});
  // Dereferences the instance without a check: adding an empty callback still brings the bus into
  // being, though it registers nothing.
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::Shoot), 0u);
  Bus::PostEvent(EventID::Shoot);  // must not call through an empty callback
}

// ---- changes made by callbacks during a post

struct Adder {
  EventID id;
  ActionCallback late;
  int calls = 0;
  // Registers late again on each call without looking for an earlier copy, so the list grows by
  // one per post.
  void OnEvent(const std::any&) {
    ++calls;
    Bus::AddListener(id, late);
  }
};

// Takes another listener off the list while the post is running. From its second call on, the
// victim is already gone and the removal has to be harmless.
struct Remover {
  EventID id;
  ActionCallback victim;
  int calls = 0;
  void OnEvent(const std::any&) {
    ++calls;
    Bus::RemoveListener(id, victim);
  }
};

struct SelfRemover {
  EventID id;
  int calls = 0;
  void OnEvent(const std::any&) {
    ++calls;
    // No handle from the registration is needed: a callback built from the same object and method
    // equals the registered one.
    Bus::RemoveListener(id, ActionCallback::Bind<&SelfRemover::OnEvent>(this));
  }
};

// Empties the whole bus from inside a post, its own registration included.
struct Clearer {
  int calls = 0;
  void OnEvent(const std::any&) {
    ++calls;
    EventDispatcher::Instance()->ClearAllListener();
  }
};

TEST_F(EventDispatcherTest, ACallbackAddedDuringAPostRunsFromTheNextPost) {
  Listener late = Make("late");
  Adder adder{EventID::Shoot, late.Callback()};
  Bus::AddListener(EventID::Shoot, ActionCallback::Bind<&Adder::OnEvent>(&adder));

  // The first post runs the adder alone and leaves adder, late. The second runs both and leaves
  // adder, late, late, so late has been called once after two posts.
  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(adder.calls, 1);
  EXPECT_EQ(late.Calls(), 0);

  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(adder.calls, 2);
  EXPECT_EQ(late.Calls(), 1);  // the copy added by the second post waits for the third
}

TEST_F(EventDispatcherTest, ACallbackRemovedDuringAPostStillRunsInThatPost) {
  Listener victim = Make("victim");
  Remover remover{EventID::Shoot, victim.Callback()};
  Bus::AddListener(EventID::Shoot, ActionCallback::Bind<&Remover::OnEvent>(&remover));
  Bus::AddListener(EventID::Shoot, victim.Callback());

  // The remover runs first and takes the victim off, yet the victim is still called because the
  // post works on the callbacks present when it began. A target must therefore stay alive until
  // the running post ends, even after it has been removed.
  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(victim.Calls(), 1);

  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(remover.calls, 2);
  EXPECT_EQ(victim.Calls(), 1);
}

TEST_F(EventDispatcherTest, ACallbackRemovingItselfDoesNotDisturbTheOthers) {
  Listener before = Make("before");
  Listener after = Make("after");
  SelfRemover once{EventID::Shoot_Done};
  Bus::AddListener(EventID::Shoot_Done, before.Callback());
  // Placed between two others on purpose. If the post walked the live list by index, removing
  // entry 1 would move the last listener into its place and the next step would pass over it.
  Bus::AddListener(EventID::Shoot_Done, ActionCallback::Bind<&SelfRemover::OnEvent>(&once));
  Bus::AddListener(EventID::Shoot_Done, after.Callback());

  Bus::PostEvent(EventID::Shoot_Done);
  Bus::PostEvent(EventID::Shoot_Done);

  EXPECT_EQ(once.calls, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "after", "before", "after"}));
}

TEST_F(EventDispatcherTest, ClearingDuringAPostFinishesThatPost) {
  Listener a = Make("a");
  Listener b = Make("b");
  Clearer clearer;
  Bus::AddListener(EventID::Game_Over, a.Callback());
  Bus::AddListener(EventID::Game_Over, ActionCallback::Bind<&Clearer::OnEvent>(&clearer));
  Bus::AddListener(EventID::Game_Over, b.Callback());

  // The list is a, clearer, b. Clearing in the middle does not cut this post short, so b still
  // follows a in the journal.
  Bus::PostEvent(EventID::Game_Over);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

  Bus::PostEvent(EventID::Game_Over);
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_EQ(clearer.calls, 1);
  // Clearing drops the key itself, unlike removing callbacks one by one, which leaves the key with
  // an empty list.
  EXPECT_FALSE(EventDispatcher::Instance()->HasKey(EventID::Game_Over));
}

TEST_F(EventDispatcherTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
  testing_support::LogCapture log;
  // Its cast throws inside the post. The exception must stop there: it may reach neither the next
  // listener nor the code that posted.
  struct Thrower {
    void OnEvent(const std::any& param) { (void)std::any_cast<int>(param); }  // a string arrives: bad_any_cast
  } thrower;
  Listener after = Make("after");
  Bus::AddListener(EventID::Score_Change, ActionCallback::Bind<&Thrower::OnEvent>(&thrower));
  Bus::AddListener(EventID::Score_Change, after.Callback());

  Bus::PostEvent(EventID::Score_Change, std::any(std::string("not a number")));

  EXPECT_EQ(after.Calls(), 1);
  // The log names the event by its number, and Score_Change is 0.
  EXPECT_EQ(log.Count("a listener of event 0 failed"), 1);
}

// ---- the bus as a singleton on a node

TEST_F(EventDispatcherTest, ASecondBusRemovesItselfAndTheFirstKeepsItsRegistrations) {
  Listener a = Make("a");
  Bus::AddListener(EventID::Shoot, a.Callback());
  EventDispatcher* first = EventDispatcher::Instance();

  engine::Node& other = runtime.CreateNode("Another bus");
  // The new component marks its own node for destruction while being added, but the reference
  // stays usable until the pending destroys are carried out. It must not be touched after the Step
  // below.
  EventDispatcher& second = other.AddComponent<EventDispatcher>();
  EXPECT_TRUE(other.IsDestroyed());
  EXPECT_EQ(EventDispatcher::Instance(), first);
  // Registering on the doomed one does not reach the live bus.
  second.AddListener(EventID::Shoot, a.Callback());

  runtime.Step();
  EXPECT_EQ(runtime.FindRoot("Another bus"), nullptr);
  EXPECT_EQ(EventDispatcher::Instance(), first);
  EXPECT_TRUE(EventDispatcher::HasLiveInstance());

  Bus::PostEvent(EventID::Shoot);
  // One call and not two: the registration made on the second bus went away with it.
  EXPECT_EQ(a.Calls(), 1);
}

TEST_F(EventDispatcherTest, TheBusSurvivesSceneLoadsAndASceneCopyGoesAway) {
  runtime.RegisterScene("Level",
                        [](engine::Runtime& rt) { rt.CreateNode("Scene bus").AddComponent<EventDispatcher>(); });
  runtime.RegisterScene("Map", [](engine::Runtime& rt) { rt.CreateNode("Map root"); });
  ASSERT_TRUE(runtime.LoadScene("Level"));
  engine::Node* sceneBus = runtime.FindRoot("Scene bus");
  ASSERT_NE(sceneBus, nullptr);
  // The scene's bus has become the instance, so the Bus calls that follow use it and do not create
  // another.
  ASSERT_EQ(EventDispatcher::Instance(), sceneBus->GetComponent<EventDispatcher>());
  Listener a = Make("a");
  Bus::AddListener(EventID::Life_Change, a.Callback());

  ASSERT_TRUE(runtime.LoadScene("Map"));
  // For a moment there are two roots with the same name. The Step that follows frees the newer
  // one, and the pointer comparison below shows that the first one stayed.
  ASSERT_TRUE(runtime.LoadScene("Level"));  // brings a second bus, which removes itself
  runtime.Step();

  EXPECT_EQ(runtime.FindRoot("Scene bus"), sceneBus);
  EXPECT_EQ(EventDispatcher::Instance(), sceneBus->GetComponent<EventDispatcher>());
  Bus::PostEvent(EventID::Life_Change);
  EXPECT_EQ(a.Calls(), 1);
}

// A probe beside the bus on its node: its teardown runs after the bus's.
class ListenerCountAtDestroy : public engine::Component {
 public:
  ListenerCountAtDestroy(EventDispatcher& bus, std::size_t& seen) : bus_(bus), seen_(seen) {}

 protected:
  // Writes to a variable of the test, since the probe is freed along with its node and could not
  // be asked afterwards.
  void OnDestroy() override { seen_ = bus_.ListenerCount(EventID::Shoot); }

 private:
  EventDispatcher& bus_;
  std::size_t& seen_;
};

TEST_F(EventDispatcherTest, DestroyingTheBusClearsItsListeners) {
  Listener a = Make("a");
  Bus::AddListener(EventID::Shoot, a.Callback());
  EventDispatcher& bus = *EventDispatcher::Instance();
  // A value the count cannot reach with one listener. 0 at the end therefore shows that the probe
  // ran and the bus was cleared, 1 would mean it ran before the list was emptied, and 99 that it
  // did not run.
  std::size_t seen = 99;
  bus.GetNode().AddComponent<ListenerCountAtDestroy>(bus, seen);

  runtime.Destroy(bus.GetNode());
  runtime.FlushPendingDestroys();

  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
}

// The two calls that create a bus when there is none. Removing is left out because it does not
// create one.
enum class Revival { Post, Add };

struct RevivalCase {
  const char* name;
  Revival op;
  bool freedFirst;  // the old node is gone, not only marked
};

class EventDispatcherRevivalTest : public EventDispatcherTest, public ::testing::WithParamInterface<RevivalCase> {};

TEST_P(EventDispatcherRevivalTest, ADestroyedBusCountsAsAbsent) {
  const RevivalCase& c = GetParam();
  Listener old = Make("old");
  Listener fresh = Make("fresh");
  Bus::AddListener(EventID::Shoot, old.Callback());
  engine::Node& oldNode = *BusNode();
  runtime.Destroy(oldNode);
  // Without the flush the old bus is still in memory and only marked, so a check for a null
  // pointer would take it for a live one. With the flush it is gone altogether.
  if (c.freedFirst) runtime.FlushPendingDestroys();

  if (c.op == Revival::Post) {
    Bus::PostEvent(EventID::Shoot);
  } else {
    Bus::AddListener(EventID::Shoot, fresh.Callback());
  }

  engine::Node* node = BusNode();
  ASSERT_NE(node, nullptr);
  EXPECT_FALSE(node->IsDestroyed());
  EXPECT_TRUE(EventDispatcher::HasLiveInstance());
  EXPECT_EQ(EventDispatcher::Instance(), node->GetComponent<EventDispatcher>());
  // Registrations do not move over from the old bus, so a listener that wants to go on hearing
  // events has to register again.
  EXPECT_EQ(old.Calls(), 0);

  // The old bus's teardown at the frame's end leaves the fresh one in charge.
  runtime.Step();
  EXPECT_EQ(runtime.RootCount(), 1u);
  EXPECT_TRUE(EventDispatcher::HasLiveInstance());
  EXPECT_EQ(EventDispatcher::Instance(), BusNode()->GetComponent<EventDispatcher>());
  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(old.Calls(), 0);
  // In the Post cases nothing was registered on the new bus, so fresh stays at 0. In the Add cases
  // the single post above reaches it once.
  EXPECT_EQ(fresh.Calls(), c.op == Revival::Add ? 1 : 0);
}

// Covers both calls against both states of the old node. The names become part of the test names,
// where GoogleTest accepts only letters, digits and underscores and requires them to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, EventDispatcherRevivalTest,
                         ::testing::Values(RevivalCase{"PostWhileMarked", Revival::Post, false},
                                           RevivalCase{"PostAfterFreed", Revival::Post, true},
                                           RevivalCase{"AddWhileMarked", Revival::Add, false},
                                           RevivalCase{"AddAfterFreed", Revival::Add, true}),
                         [](const ::testing::TestParamInfo<RevivalCase>& p) { return std::string(p.param.name); });

TEST(EventDispatcherLifetimeTest, TheRuntimeTakesTheBusWithIt) {
  // Declared outside the inner scope so that it outlives the first runtime and can show that the
  // second one's bus does not call it.
  Listener a;
  {
    engine::Runtime runtime;
    Bus::AddListener(EventID::Shoot, a.Callback());
    ASSERT_TRUE(EventDispatcher::HasLiveInstance());
  }
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  EXPECT_FALSE(EventDispatcher::HasLiveInstance());

  // A later runtime starts with a fresh, empty bus.
  engine::Runtime next;
  Bus::PostEvent(EventID::Shoot);
  EXPECT_EQ(a.Calls(), 0);
  EXPECT_EQ(next.RootCount(), 1u);
}

TEST(EventDispatcherLifetimeTest, WithoutARuntimeNothingHappensButALogLine) {
  ASSERT_FALSE(engine::Runtime::HasCurrent());
  testing_support::LogCapture log;
  Listener a;
  Bus::AddListener(EventID::Shoot, a.Callback());
  Bus::PostEvent(EventID::Shoot);
  Bus::RemoveListener(EventID::Shoot, a.Callback());
  EXPECT_EQ(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(a.Calls(), 0);
  // Three calls but two lines: adding and posting each need a bus and report that there is no
  // runtime to hold it, while removing has nothing to do.
  EXPECT_EQ(log.Count("no runtime"), 2);
}

}  // namespace
}  // namespace game
