/*
 * Checks an ordered list whose members carry next and previous links and which can be closed into
 * a ring. Members are probes that write their updates and destruction into a shared string, so the
 * tests can read from it what the list called and in which order. Inserting and removing update
 * the neighbours, while swapping, interleaving and clearing with deletion must update nothing. The
 * list deletes members only when told to, so lists of probes owned by a test are emptied with
 * clear(false).
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/track/DoubleRingList.h"

namespace {

// A named ring member that logs its updates and its destruction.
class Probe : public IDLRLComponent {
public:
    // The log is held by reference and written even in the destructor, so it must outlive the
    // probe. The tests declare it first for that reason.
    Probe(char name, std::string& log) : name(name), log(log) {}
    ~Probe() override { log += '~'; log += name; }
    void update() override { log += name; }

    char name;
    std::string& log;
};

// The list's order as names, after checking that every link matches the array: each
// component's next is the following entry and its previous the one before, the ends linked to
// each other when closed and to nothing when open.
std::string checkedOrder(const DoubleRingList& list) {
    std::string order;
    const int count = list.getCount();
    for (int i = 0; i < count; ++i) {
        const IDLRLComponent* c = list.get(i);
        // In a closed list of one entry both expected links are the entry itself, since get(0) is
        // then also the last one.
        const IDLRLComponent* expectedNext = i + 1 < count ? list.get(i + 1) : (list.isClosed() ? list.get(0) : nullptr);
        const IDLRLComponent* expectedPrevious = i > 0 ? list.get(i - 1) : (list.isClosed() ? list.get(count - 1) : nullptr);
        EXPECT_EQ(c->next, expectedNext) << "entry " << i;
        EXPECT_EQ(c->previous, expectedPrevious) << "entry " << i;
        // The cast is valid only because these tests put nothing but probes into a list.
        order += static_cast<const Probe*>(c)->name;
    }
    return order;
}

struct RingCase {
    const char* operations;  // i<index> insert the next new probe, x<index> remove and delete,
                             // c close, o open, r<k> rotate, C clear
    const char* order;       // names after all operations
    bool closed;
};

} // namespace

TEST(DoubleRingList, OperationSequencesKeepTheLinksConsistent) {
    // Rotating by k brings entry k to the front: r2 turns ABCD into CDAB. The count wraps, so r-6
    // equals r2, and r2147483647 equals r3 and r-1 because it leaves 3 when divided by 4. An open
    // list ignores rotation. Removing the last member leaves the list closed, while clearing it
    // opens it.
    const RingCase cases[] = {
        {"i0 i1 i2", "ABC", false},
        {"i0 i0 i0", "CBA", false},
        {"i0 i1 i1", "ACB", false},
        {"i0 i1 i2 c", "ABC", true},
        {"i0 i1 i2 c o", "ABC", false},
        {"i0 i1 i2 c i1", "ADBC", true},
        {"i0 i1 i2 c i3", "ABCD", true},
        {"i0 i1 i2 c x1", "AC", true},
        {"i0 i1 i2 c x0", "BC", true},
        {"i0 i1 i2 x2 x0", "B", false},
        {"i0 i1 i2 i3 c r2", "CDAB", true},
        {"i0 i1 i2 i3 c r-1", "DABC", true},
        {"i0 i1 i2 i3 c r-6", "CDAB", true},
        {"i0 i1 i2 i3 c r2147483647", "DABC", true},
        {"i0 i1 i2 r1", "ABC", false},
        {"i0 c x0", "", true},
        {"i0 c i1", "AB", true},
        {"i0 i1 i2 c C", "", false},
        {"c i0 i1", "AB", true},
    };
    for (const auto& c : cases) {
        std::string log;
        std::vector<std::unique_ptr<Probe>> made;
        DoubleRingList list;
        std::istringstream operations(c.operations);
        std::string op;
        while (operations >> op) {
            // Operations without a number, such as c and o, get 0 and do not use it.
            const int argument = op.size() > 1 ? std::stoi(op.substr(1)) : 0;
            switch (op[0]) {
            case 'i':
                // The name comes from the number of probes made so far, before this one is added,
                // so the first is A. Removed probes still count, and a name is never used twice in
                // a case.
                made.push_back(std::make_unique<Probe>(static_cast<char>('A' + made.size()), log));
                ASSERT_TRUE(list.insert(made.back().get(), argument)) << c.operations;
                break;
            case 'x': {
                // Removed probes are deleted by the list: hand over ownership.
                for (auto& p : made) {
                    // The owner must let go before the removal below, or the probe would be
                    // deleted twice. Its slot stays behind as a null pointer and keeps the count
                    // used for naming.
                    if (p.get() == list.get(argument)) {
                        p.release();
                    }
                }
                ASSERT_TRUE(list.remove(argument, true)) << c.operations;
                break;
            }
            case 'c': list.closeRing(); break;
            case 'o': list.openRing(); break;
            case 'r': list.rotate(argument); break;
            case 'C': list.clear(false); break;
            }
            // The links are checked after each operation, not just at the end, so a break that a
            // later step would mend is still caught. The order itself is compared only once,
            // below.
            checkedOrder(list);
        }
        EXPECT_EQ(checkedOrder(list), c.order) << c.operations;
        EXPECT_EQ(list.isClosed(), c.closed) << c.operations;
        list.clear(false);
    }
}

TEST(DoubleRingList, InsertUpdatesTheNewComponentBetweenItsNeighbours) {
    std::string log;
    Probe a('A', log), b('B', log), x('X', log);
    DoubleRingList list;
    list.insert(&a, 0);
    list.insert(&b, 1);
    log.clear();
    list.insert(&x, 1);
    // An insertion updates the previous neighbour, the new component and the next neighbour, in
    // that order. The log was emptied before it, so updates from the setup do not count.
    EXPECT_EQ(log, "AXB");
    log.clear();
    list.remove(1, false);
    // Removal updates the two components that now meet, but not the removed one, whose links are
    // set to null.
    EXPECT_EQ(log, "AB");
    EXPECT_EQ(x.previous, nullptr);
    EXPECT_EQ(x.next, nullptr);
    list.clear(false);
}

TEST(DoubleRingList, RefusesInsertionsOutsideTheListAndRemovalsOfMissingEntries) {
    std::string log;
    Probe a('A', log), b('B', log);
    DoubleRingList list;
    // Valid places run from 0 to the current count, so an empty list accepts only 0 and a list of
    // one accepts 0 and 1. Refused calls leave the count as it was, and get returns null outside
    // the list.
    EXPECT_FALSE(list.insert(&a, 1));
    EXPECT_FALSE(list.insert(&a, -1));
    EXPECT_FALSE(list.insert(nullptr, 0));
    ASSERT_TRUE(list.insert(&a, 0));
    EXPECT_FALSE(list.insert(&b, 2));
    EXPECT_FALSE(list.remove(1, false));
    EXPECT_FALSE(list.remove(-1, false));
    EXPECT_EQ(list.getCount(), 1);
    EXPECT_EQ(list.get(5), nullptr);
    list.clear(false);
}

TEST(DoubleRingList, ClearDeletesOnlyWhenAsked) {
    std::string log;
    DoubleRingList list;
    // These probes are made with new and have no other owner, so clear(true) is what deletes them.
    list.insert(new Probe('A', log), 0);
    list.insert(new Probe('B', log), 1);
    list.closeRing();
    log.clear();
    list.clear(true);
    EXPECT_NE(log.find("~A"), std::string::npos);
    EXPECT_NE(log.find("~B"), std::string::npos);
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_FALSE(list.isClosed());
}

TEST(DoubleRingList, SwapExchangesComponentsAndClosedStateWithoutUpdates) {
    std::string log;
    Probe a('A', log), b('B', log), c('C', log);
    DoubleRingList closedRing;
    DoubleRingList openList;
    closedRing.insert(&a, 0);
    closedRing.insert(&b, 1);
    closedRing.closeRing();
    openList.insert(&c, 0);
    log.clear();
    // The closed state travels with the members: the list that was a ring ends up open with C, and
    // the other one becomes the ring of A and B.
    closedRing.swap(openList);
    EXPECT_EQ(log, "");
    EXPECT_EQ(checkedOrder(closedRing), "C");
    EXPECT_FALSE(closedRing.isClosed());
    EXPECT_EQ(checkedOrder(openList), "AB");
    EXPECT_TRUE(openList.isClosed());
    closedRing.clear(false);
    openList.clear(false);
}

TEST(DoubleRingList, InterleavePutsEachNewComponentAfterItsPlaceWithoutUpdates) {
    struct Case { int existing; int added; bool closed; const char* order; };
    // The first new component goes after the first existing one, the second after the second, and
    // so on. With three and two, AxByC leaves C without a follower; with three and three, z comes
    // last, and in a ring it links back to A.
    const Case cases[] = {
        {3, 2, false, "AxByC"}, {3, 3, true, "AxByCz"}, {3, 3, false, "AxByCz"},
        {1, 0, true, "A"},      {2, 1, false, "AxB"},   {0, 0, false, ""},
    };
    for (const Case& c : cases) {
        std::string log;
        std::vector<std::unique_ptr<Probe>> probes;
        DoubleRingList list;
        for (int i = 0; i < c.existing; ++i) {
            probes.push_back(std::make_unique<Probe>(static_cast<char>('A' + i), log));
            list.insert(probes.back().get(), i);
        }
        if (c.closed) {
            list.closeRing();
        }
        std::vector<IDLRLComponent*> fill;
        for (int i = 0; i < c.added; ++i) {
            probes.push_back(std::make_unique<Probe>(static_cast<char>('x' + i), log));
            fill.push_back(probes.back().get());
        }
        // The insertions above have logged updates of their own. They are dropped so that the
        // empty log below speaks for interleave alone.
        log.clear();
        ASSERT_TRUE(list.interleave(fill)) << c.order;
        EXPECT_EQ(log, "") << c.order;
        EXPECT_EQ(checkedOrder(list), c.order);
        EXPECT_EQ(list.isClosed(), c.closed) << c.order;
        list.clear(false);
    }
}

TEST(DoubleRingList, InterleaveRefusesNullsAndMoreComponentsThanPlaces) {
    std::string log;
    Probe a('A', log), x('x', log), y('y', log);
    DoubleRingList list;
    list.insert(&a, 0);
    // One member offers one place, so two components are too many. Both refusals must leave the
    // list as it was, not partly filled.
    EXPECT_FALSE(list.interleave({&x, &y}));
    EXPECT_FALSE(list.interleave({nullptr}));
    EXPECT_EQ(checkedOrder(list), "A");
    list.clear(false);
}

TEST(DoubleRingList, ClearingWithDeletionUpdatesNothingAndDeletesFromTheLast) {
    std::string log;
    DoubleRingList list;
    for (int i = 0; i < 4; ++i) {
        list.insert(new Probe(static_cast<char>('A' + i), log), i);
    }
    list.closeRing();
    log.clear();
    list.clear(true);
    // Each name appears only after a tilde, so no neighbour was updated while members were
    // disappearing. Deletion runs from the last entry to the first.
    EXPECT_EQ(log, "~D~C~B~A");
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_FALSE(list.isClosed());
    // The emptied list works as a new one.
    Probe e('E', log);
    EXPECT_TRUE(list.insert(&e, 0));
    // The probe is a local declared after the list and so dies before it. Clearing without
    // deletion keeps the list from holding a dead pointer.
    list.clear(false);
}
