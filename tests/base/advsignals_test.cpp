/*
 * Exercises signal channels, the dispatcher table that maps a signal id to a handler, and the
 * handler values and lists passed between them. A signal built with MakeSignal enters through Send
 * on one channel and comes out in the entries its connected peers registered for that id. The
 * dispatcher tests skip the peers and call HandleSignal directly. Results are read straight after
 * Send returns, so the tests rely on peers being called before it does.
 */
#include "base/advsignals.h"

#include <gtest/gtest.h>

#include <QList>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A channel that records the ids it receives through a kind-1 entry.
class RecordingChannel : public TAdvSignalChannel
{
public:
    // Registers the same method for each id, so a signal with an id outside the list leaves
    // `received` untouched. By default only id 1 is recorded.
    explicit RecordingChannel(QList<qint32> ids = {1}) : TAdvSignalChannel(nullptr)
    {
        for (qint32 id : ids)
            RegisterHandler(id, TAdvSignalHandler::Of<&RecordingChannel::Record>(this));
    }
    void Record(const TAdvSignalRec &signal)
    {
        received.append(signal.Signal);
        if (log)
            log->append(name);
    }
    QList<qint32> received;
    // Optional and not owned: several channels can share one list to show the order of calls
    // across them, and it must outlive the sends.
    QList<QString> *log = nullptr;
    QString name;
};

} // namespace

TEST(AdvSignals, ConnectionIsSymmetricUntilDisconnected)
{
    RecordingChannel a, b;
    a.ConnectTo(&b);
    a.Send(MakeSignal(1));
    b.Send(MakeSignal(1));
    // Two signals were sent, yet each list holds one: Send reaches the peer and does not run the
    // sender's own entry.
    EXPECT_EQ(b.received, QList<qint32>{1});
    EXPECT_EQ(a.received, QList<qint32>{1});
    EXPECT_EQ(a.PeerCount(), 1);
    EXPECT_EQ(b.PeerCount(), 1);

    // One side's call ends the link for both; the sizes below stay at 1 although both channels
    // send again.
    a.DisconnectFrom(&b);
    a.Send(MakeSignal(1));
    b.Send(MakeSignal(1));
    EXPECT_EQ(b.received.size(), 1);
    EXPECT_EQ(a.received.size(), 1);
    EXPECT_EQ(a.PeerCount(), 0);
    EXPECT_EQ(b.PeerCount(), 0);
}

TEST(AdvSignals, FreeingAChannelEmptiesItsPeersLists)
{
    // Declared outside the block so that both outlive `a`. One link is made by `a` and the other
    // towards it, so its destruction has to clear both directions.
    RecordingChannel b, c;
    {
        auto a = std::make_unique<RecordingChannel>();
        a->ConnectTo(&b);
        c.ConnectTo(a.get());
        EXPECT_EQ(b.PeerCount(), 1);
        EXPECT_EQ(c.PeerCount(), 1);
    }
    EXPECT_EQ(b.PeerCount(), 0);
    EXPECT_EQ(c.PeerCount(), 0);
    b.Send(MakeSignal(1)); // must not reach the freed channel
}

TEST(AdvSignals, ConnectingTwiceKeepsOneEntryOnEachSide)
{
    RecordingChannel a, b;
    a.ConnectTo(&b);
    b.ConnectTo(&a);
    a.ConnectTo(&b);
    EXPECT_EQ(a.PeerCount(), 1);
    EXPECT_EQ(b.PeerCount(), 1);
    // A duplicate entry on this side would deliver the signal more than once, making the size
    // below 2 or more.
    a.Send(MakeSignal(1));
    EXPECT_EQ(b.received.size(), 1);
}

TEST(AdvSignals, ConstructorsConnectAtOnce)
{
    RecordingChannel a;
    TAdvSignalChannel byChannel(nullptr, &a);
    // A channel's handler is enough to connect to it; the link counts as a peer just like the one
    // made from a pointer.
    TAdvSignalChannel byHandler(nullptr, a.GetHandler());
    EXPECT_EQ(a.PeerCount(), 2);
    byChannel.Send(MakeSignal(1));
    byHandler.Send(MakeSignal(1));
    EXPECT_EQ(a.received.size(), 2);
}

TEST(AdvSignals, PeersAreCalledInTheOrderTheyConnected)
{
    QList<QString> order;
    TAdvSignalChannel sender;
    RecordingChannel p1, p2, p3;
    p1.name = QStringLiteral("p1");
    p2.name = QStringLiteral("p2");
    p3.name = QStringLiteral("p3");
    // The order p2, p3, p1 matches neither the names nor the declarations, so sorting by either
    // would fail the check.
    for (RecordingChannel *p : {&p2, &p3, &p1}) {
        p->log = &order;
        sender.ConnectTo(p);
    }
    sender.Send(MakeSignal(1));
    EXPECT_EQ(order, (QList<QString>{QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p1")}));
}

TEST(AdvSignals, EntriesAreReplacedAndRemovedPerId)
{
    TAdvSignalDispatcher d;
    int first = 0, second = 0;
    d.RegisterParamsHandler(7, [&](qint32, QVariant &, QVariant &) { ++first; });
    d.RegisterParamsHandler(7, [&](qint32, QVariant &, QVariant &) { ++second; });
    EXPECT_EQ(d.EntryCount(), 1);
    d.HandleSignal(MakeSignal(7));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Registering an empty handler removes the id's entry, so the next signal 7 leaves `second` at
    // 1.
    d.RegisterHandler(7, TAdvSignalHandler());
    EXPECT_EQ(d.EntryCount(), 0);
    d.HandleSignal(MakeSignal(7));
    EXPECT_EQ(second, 1);
    // Removing an id that has no entry adds nothing.
    d.RegisterHandler(8, TAdvSignalHandler());
    EXPECT_EQ(d.EntryCount(), 0);
}

TEST(AdvSignals, UnknownIdsAreIgnoredAndGetEntryReportsThem)
{
    TAdvSignalDispatcher d;
    EXPECT_NO_THROW(d.HandleSignal(MakeSignal(42)));
    // The signal is kept as the current one even when no entry handles it, and can still be read
    // after HandleSignal returns.
    EXPECT_EQ(d.CurrentSignal().Signal, 42);
    // With true, a missing id gives an entry of kind 0; with false, it throws.
    EXPECT_EQ(d.GetEntry(42, true).Kind, 0);
    try {
        d.GetEntry(42, false);
        FAIL() << "no error for an unknown id";
    } catch (const EAdvSignalError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Handler for signal \"42\" has not been found."));
    }
}

TEST(AdvSignals, ParamsHandlerGetsIdAndArgumentsOfACopy)
{
    TAdvSignalDispatcher d;
    qint32 gotId = 0;
    QVariant gotFirst, gotSecond;
    d.RegisterParamsHandler(5, [&](qint32 id, QVariant &first, QVariant &second) {
        gotId = id;
        gotFirst = first;
        gotSecond = second;
        // The arguments are writable references, but these writes must reach neither the caller's
        // signal nor the one CurrentSignal returns.
        first = QStringLiteral("changed");
        second = 99;
    });
    const TAdvSignalRec signal = MakeSignal(5, QStringLiteral("text"), 12);
    d.HandleSignal(signal);
    EXPECT_EQ(gotId, 5);
    EXPECT_EQ(gotFirst.toString(), QStringLiteral("text"));
    EXPECT_EQ(gotSecond.toInt(), 12);
    EXPECT_EQ(signal.Param1.toString(), QStringLiteral("text"));
    EXPECT_EQ(signal.Param2.toInt(), 12);
    EXPECT_EQ(d.CurrentSignal().Param1.toString(), QStringLiteral("text"));
}

TEST(AdvSignals, CatchAllRunsFirstAndAloneWhenItIsTheOnlyEntry)
{
    QList<QString> calls;
    TAdvSignalDispatcher d;
    d.RegisterParamsHandler(qiro::SignalCatchAll, [&](qint32 id, QVariant &, QVariant &) {
        calls.append(QStringLiteral("all %1").arg(id));
    });
    d.HandleSignal(MakeSignal(3));
    EXPECT_EQ(calls, QList<QString>{QStringLiteral("all 3")});

    calls.clear();
    d.RegisterParamsHandler(3,
                            [&](qint32, QVariant &, QVariant &) { calls.append(QStringLiteral("three")); });
    d.HandleSignal(MakeSignal(3));
    // Id 4 has no entry of its own, so only the catch-all runs for it, while id 3 runs the
    // catch-all and then its own entry.
    d.HandleSignal(MakeSignal(4));
    EXPECT_EQ(calls,
              (QList<QString>{QStringLiteral("all 3"), QStringLiteral("three"), QStringLiteral("all 4")}));
}

TEST(AdvSignals, PointerArgumentsKeepTheirFullAddress)
{
    // The answer travels back through the caller's variable, whatever its address.
    auto target = std::make_unique<qint64>(0);
    TAdvSignalChannel answering;
    answering.RegisterParamsHandler(10, [](qint32, QVariant &first, QVariant &second) {
        *static_cast<qint64 *>(first.value<void *>()) = second.toLongLong();
    });
    TAdvSignalChannel asking(nullptr, &answering);
    // The number needs 37 bits: cut to 32 it would arrive as 0x3456789A and fail the check below.
    asking.Send(MakeSignal(10, QVariant::fromValue<void *>(target.get()), Q_INT64_C(0x123456789A)));
    EXPECT_EQ(*target, Q_INT64_C(0x123456789A));

    const TAdvSignalHandler handler = answering.GetHandler();
    const TAdvSignalRec carried = MakeHandlerSignal(-30001, handler);
    EXPECT_TRUE(ExtractHandler(carried) == handler);
    EXPECT_EQ(carried.Param2.value<void *>(), handler.instance());
    // A signal with an ordinary number as its argument yields an empty handler, not an error.
    EXPECT_TRUE(ExtractHandler(MakeSignal(1, 5)).IsEmpty());
}

TEST(AdvSignals, HandlerListAddsOnceAndRemovesTheFirstEqual)
{
    RecordingChannel a, b;
    TAdvSignalHandlerList list;
    list.Add(a.GetHandler());
    list.Add(b.GetHandler());
    list.Add(a.GetHandler());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(b.GetHandler()), 1);
    // The second add of `a` was ignored, so one removal is enough to make it disappear, and `b`
    // moves from index 1 to 0.
    list.Remove(a.GetHandler());
    EXPECT_EQ(list.IndexOf(a.GetHandler()), -1);
    EXPECT_EQ(list.IndexOf(b.GetHandler()), 0);
    EXPECT_TRUE(SameHandler(a.GetHandler(), a.GetHandler()));
    EXPECT_FALSE(SameHandler(a.GetHandler(), b.GetHandler()));
}

TEST(AdvSignals, AHandlerErrorReachesTheSenderAndStopsTheRest)
{
    TAdvSignalChannel sender;
    TAdvSignalChannel failing;
    failing.RegisterParamsHandler(
        1, [](qint32, QVariant &, QVariant &) { throw Exception(QStringLiteral("x")); });
    RecordingChannel after;
    // The failing peer must connect first: peers are called in connection order, so the other way
    // round `after` would already have received the signal.
    sender.ConnectTo(&failing);
    sender.ConnectTo(&after);
    EXPECT_THROW(sender.Send(MakeSignal(1)), Exception);
    EXPECT_TRUE(after.received.isEmpty());
}

TEST(AdvSignals, ForwardPassesSignalsOnToEveryPeer)
{
    TAdvSignalChannel hub;
    // Forwarding is an ordinary entry registered per id, here the hub's own handler under id 1, so
    // signal 2 finds no entry and stops at the hub.
    hub.RegisterHandler(1, hub.ForwardHandler());
    RecordingChannel x, y;
    hub.ConnectTo(&x);
    hub.ConnectTo(&y);
    TAdvSignalChannel source(nullptr, &hub);
    source.Send(MakeSignal(1));
    source.Send(MakeSignal(2)); // the hub forwards only what it registered
    EXPECT_EQ(x.received, QList<qint32>{1});
    EXPECT_EQ(y.received, QList<qint32>{1});
}

TEST(AdvSignals, SendingFromSeveralThreadsWhilePeersComeAndGo)
{
    // Atomic because the handler may run on several sending threads at once, where a plain int
    // could lose increments.
    std::atomic<int> counted{0};
    TAdvSignalChannel target;
    target.RegisterParamsHandler(1, [&](qint32, QVariant &, QVariant &) { ++counted; });
    TAdvSignalChannel sender(nullptr, &target);

    constexpr int threads = 4;
    constexpr int perThread = 2000;
    std::atomic<bool> stop{false};
    // A peer that keeps joining and leaving (it lives through the whole test: a
    // channel must not be freed while another thread may still send to it).
    RecordingChannel visitor({2});
    // The visitor handles only id 2, so signal 1 never appends to its unguarded list from several
    // threads. Each round ends with a disconnect, which leaves `target` as the sole peer at the
    // end.
    std::thread churn([&] {
        while (!stop) {
            visitor.ConnectTo(&sender);
            visitor.DisconnectFrom(&sender);
        }
    });
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([&] {
            for (int i = 0; i < perThread; ++i)
                sender.Send(MakeSignal(1));
        });
    }
    for (auto &t : senders)
        t.join();
    // Set only after the senders have joined, so the peer list can keep changing for as long as
    // signals are sent. The churn thread must be joined before the counts are read: 4 threads
    // times 2000 sends gives exactly 8000.
    stop = true;
    churn.join();
    EXPECT_EQ(counted.load(), threads * perThread);
    EXPECT_EQ(sender.PeerCount(), 1);
}
