// The accountant's pre-posting and booking, through her windows.

#include "flows/accountingdesk.h"

#include "accounting/common/accountingservices.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/prepostingbatch.h"
#include "accounting/reports/kmlekerdezes.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "controls/zbuttons.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"
#include <QListWidget>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace qiro::test::flows {

// Opens the batch through its menu opener, clicks the boxes asked for, starts it and closes it,
// noting what it showed at each stage. When no window appears, the result comes back with
// everything false and both lists empty. Otherwise waiting and ticked get one entry for each kind,
// in the order of kinds.
PrePostingRun PrePostTheTray(const QList<int> &kinds, MessageDialogRecorder &dialogs)
{
    PrePostingRun r;
    // Looks the window up afresh on each call, because it serves both to find the opened batch
    // and, after closing, to see that none is visible.
    const auto shown = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFrmFkvBedolg *>(w); f && f->isVisible())
                return f;
        return static_cast<TFrmFkvBedolg *>(nullptr);
    };
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_fkv_bedolg"), {}, QStringLiteral("accounting"));
    TFrmFkvBedolg *batch = shown();
    r.opened = batch != nullptr;
    EXPECT_TRUE(r.opened) << dialogs.messages().join(u'|').toStdString();
    if (!batch)
        return r;
    r.prePostingChosen = batch->rbPrePosting->isChecked();
    for (int k : kinds) {
        QCheckBox *box = batch->boxes.at(k);
        r.waiting << batch->CountersOf(k).total;
        // The click lands near the left edge, on the tick box itself: in a widget stretched wider
        // than its label, a click in the middle could miss.
        if (box->isEnabled())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        r.ticked << (box->isEnabled() && box->isChecked());
    }
    QTest::mouseClick(batch->BtnStart, Qt::LeftButton);
    QTest::mouseClick(batch->Button1, Qt::LeftButton);
    // Deferred deletions otherwise wait for the event loop; they are carried out here so that the
    // closed window is gone before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    r.closed = shown() == nullptr;
    return r;
}

// The handler for the modal window is set up before ShowPosting, since the window is answered
// while that call is still running. The outcome is read from the request's booked member
// afterwards.
bool BookInPostingWindow(const QString &kind, const QString &key, MessageDialogRecorder &dialogs)
{
    TPostingWindowRequest r;
    r.kind = kind;
    r.key = key;
    // ASSERT_NE leaves only this lambda, not the function around it. The guard is created before
    // it, so a missing page still closes the window, while a window that has already closed itself
    // is left alone.
    OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        // Whatever the case finds, the window does not stay open.
        const auto close = qScopeGuard([&] {
            if (w->isVisible()) {
                dialogs.answerNext(mrYes);
                w->reject();
            }
        });
        const TfrmKontirozas::TPage *page = w->Page(kind);
        ASSERT_NE(page, nullptr);
        EXPECT_GT(page->items->count(), 0) << key.toStdString();
        QTest::mouseClick(page->book, Qt::LeftButton);
    });
    EXPECT_TRUE(TAccountingServices::ShowPosting(r));
    EXPECT_TRUE(window.answered());
    return r.booked;
}

// Returns null only when the window did not open. If the sites' row is not found, the window still
// comes back, with refreshEnabled false and nothing listed, so the caller has to close it in that
// case too.
TKMLekerdezesForm *OpenTrayQuery(int menuEntry, MessageDialogRecorder &dialogs, TrayBooking &r)
{
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_KMLekerdezes_%1").arg(menuEntry), {},
                         QStringLiteral("accounting"));
    TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
    r.opened = w && w->isVisible();
    EXPECT_TRUE(r.opened) << dialogs.messages().join(u'|').toStdString();
    if (!r.opened)
        return nullptr;
    // The search starts after the first PathCount() rows and returns -1 when no row of level kind
    // 1 has the name.
    const auto rowOf = [w](const QString &name) {
        for (int i = w->PathCount(); i < w->Rows().size(); ++i)
            if (w->Rows().at(i).levelKind == 1 && w->Rows().at(i).name == name)
                return i;
        return -1;
    };
    // The sites' dimension opened by a double click, each site ticked by a click on its box.
    const int site = rowOf(QStringLiteral("Telephely"));
    EXPECT_GE(site, 0);
    if (site < 0)
        return w;
    // A double click as the window system sends it: a click, then the second press.
    const QPoint at = w->lbDim->visualItemRect(w->lbDim->item(site)).center();
    QTest::mouseClick(w->lbDim->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->lbDim->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(w->lbDim->viewport(), Qt::LeftButton, {}, at);
    // Size and rows are read again on each pass, as the double click and the ticks work on the
    // same list. Rows of level kind 2 are the ones ticked.
    for (int i = w->PathCount(); i < w->Rows().size(); ++i) {
        if (w->Rows().at(i).levelKind != 2)
            continue;
        const QRect box = w->lbDim->visualItemRect(w->lbDim->item(i));
        // Aims at the icon drawn at the row's left end: with a left edge of 0 and icons 16 wide, x
        // is 0 + 8 + 2 = 10.
        QTest::mouseClick(w->lbDim->viewport(), Qt::LeftButton, {},
                          QPoint(box.left() + w->lbDim->iconSize().width() / 2 + 2, box.center().y()));
        EXPECT_NE(w->Rows().at(i).selState, 0) << w->Rows().at(i).code.toStdString();
        r.sites << w->Rows().at(i).code;
    }
    r.refreshEnabled = w->btnFrissites->isEnabled();
    EXPECT_TRUE(r.refreshEnabled);
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    TZRpcClientDBQuery *q = w->Result();
    // An id found on several rows is listed once, at its first place: 5, 5, 7 gives 5, 7. A query
    // that is not active leaves the list empty.
    if (q->Active())
        for (q->First(); !q->Eof(); q->Next())
            if (const TField *id = q->FindField(QStringLiteral("KAKUK_ID_OSZLOP")); id && !r.listed.contains(id->AsString()))
                r.listed << id->AsString();
    return w;
}

void CloseTrayQuery(TKMLekerdezesForm *w, MessageDialogRecorder &dialogs)
{
    // Her criteria are not kept: the window asks, and she says no.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btnKilepes, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Booking is tried only when the refresh listed something and the button is enabled; otherwise the
// report stays empty. An opened window is closed either way.
TrayBooking BookTheTray(int menuEntry, MessageDialogRecorder &dialogs)
{
    TrayBooking r;
    TKMLekerdezesForm *w = OpenTrayQuery(menuEntry, dialogs, r);
    if (!w)
        return r;
    if (!r.listed.isEmpty() && w->btnAutKontir->isEnabled()) {
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_A, Qt::ControlModifier);
        // Earlier messages are dropped so that the last one read below can only come from the
        // booking.
        dialogs.clear();
        QTest::mouseClick(w->btnAutKontir, Qt::LeftButton);
        r.report = dialogs.messages().isEmpty() ? QString() : dialogs.messages().constLast();
    }
    CloseTrayQuery(w, dialogs);
    return r;
}

} // namespace qiro::test::flows
