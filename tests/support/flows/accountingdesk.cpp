// The accountant's pre-posting and booking, through her windows.

#include "flows/accountingdesk.h"

#include "accounting/common/accountingservices.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/prepostingbatch.h"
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

PrePostingRun PrePostTheTray(const QList<int> &kinds, MessageDialogRecorder &dialogs)
{
    PrePostingRun r;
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
        if (box->isEnabled())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        r.ticked << (box->isEnabled() && box->isChecked());
    }
    QTest::mouseClick(batch->BtnStart, Qt::LeftButton);
    QTest::mouseClick(batch->Button1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    r.closed = shown() == nullptr;
    return r;
}

bool BookInPostingWindow(const QString &kind, const QString &key, MessageDialogRecorder &dialogs)
{
    TPostingWindowRequest r;
    r.kind = kind;
    r.key = key;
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

} // namespace qiro::test::flows
