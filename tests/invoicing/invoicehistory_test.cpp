// An invoice's change log and a supplier invoice's payability against the reference
// server: the events newest first with the fields of the current one, print corrections
// only for a user with the right; paying asks for a not payable invoice (with its memo)
// and not for a payable one; the payability window writes only what changed.

#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"

#include "invoicing/cash/invoicehistory.h"
#include "invoicing/invoicingservices.h"
#include "shell/moduleopeners.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace choosertest;

namespace {

// Checks the invoice history window and the supplier invoice payability functions against data on
// the server. The history tests open the window for one invoice as different users and compare
// what the grids show, with the expected rows depending on the user's rights. The payability tests
// set the invoice's flag and memo, then count the questions asked or the write requests sent.
// Queued answers and window handlers have to be in place before the call that uses them.
class InvoiceHistoryTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base class sets up the session first; registering the module then makes its openers
        // reachable by name, which the payability window test relies on.
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
    }

    // Copied out of the window by showHistory, since the grids are gone once it closes.
    struct Shown
    {
        int events = 0;
        QString currentAction;
        QStringList firstEventFields;
    };

    Shown showHistory()
    {
        Shown shown;
        OnModal<Tinvoice_history_frm> window([&](Tinvoice_history_frm *w) {
            // The action is read before a row is picked, so it belongs to the event that was
            // current on opening. Row 0 is then made current and the item grid is read again, as
            // field name from column 2 and value from column 4 joined by an equals sign.
            shown.events = w->tv_head->rowCount();
            if (w->tv_items->rowCount() > 0)
                shown.currentAction = w->tv_items->item(0, 1)->text();
            w->tv_head->setCurrentCell(0, 0);
            for (int r = 0; r < w->tv_items->rowCount(); ++r)
                shown.firstEventFields << w->tv_items->item(r, 2)->text() + QLatin1Char('=') + w->tv_items->item(r, 4)->text();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        ShowInvoiceHistory(nullptr, 71001, QStringLiteral("PSZ-2026/000701"));
        EXPECT_TRUE(window.answered());
        return shown;
    }

    void payabilityCheckOn() { serverSql(QStringLiteral("UPDATE system_params SET flag = 'y' WHERE code = "
                                                        "'supplier_invoices_not_payable_by_default'")); }
};

} // namespace

TEST_F(InvoiceHistoryTest, TheNewestEventIsCurrentAndItsFieldsAreShown)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const Shown shown = showHistory();
    EXPECT_EQ(shown.events, 2);
    EXPECT_EQ(shown.currentAction, GetLangText(1012649, QStringLiteral("Nyomtatási javítás")))
        << "the newest event, a print correction, is current";
    EXPECT_EQ(shown.firstEventFields,
              (QStringList{QStringLiteral("Fizetési határidő=2026.12.16"),
                           QStringLiteral("Megjegyzés=Részletfizetés megbeszélve")}))
        << "the first event's fields under their translated names";
}

// The grid that has the focus is framed: it is the one "Nyomtatás" and "Exportálás" take.
TEST_F(InvoiceHistoryTest, TheFocusedGridIsFramed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<int> onItems, onEvents;
    OnModal<Tinvoice_history_frm> window([&](Tinvoice_history_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->tv_items->setFocus(Qt::MouseFocusReason);
        // Each pair holds the frame width of the event grid, then of the item grid, so {0, 1}
        // means the items are framed.
        onItems = {w->tv_head->lineWidth(), w->tv_items->lineWidth()};
        w->tv_head->setFocus(Qt::MouseFocusReason);
        onEvents = {w->tv_head->lineWidth(), w->tv_items->lineWidth()};
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowInvoiceHistory(nullptr, 71001, QStringLiteral("PSZ-2026/000701"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(onItems, (QList<int>{0, 1}));
    EXPECT_EQ(onEvents, (QList<int>{1, 0}));
}

TEST_F(InvoiceHistoryTest, APrintCorrectionEventIsHiddenWithoutTheRight)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const Shown shown = showHistory();
    // The same invoice shows two events to the administrator; for this user the newest one drops
    // out and the older one becomes current.
    EXPECT_EQ(shown.events, 1) << "the print correction's event is not listed";
    EXPECT_NE(shown.currentAction, GetLangText(1012649, QStringLiteral("Nyomtatási javítás")));
    EXPECT_EQ(shown.firstEventFields.size(), 2);
}

TEST_F(InvoiceHistoryTest, PayingAsksOnlyForAnInvoiceNotMarkedPayable)
{
    payabilityCheckOn();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A payable invoice passes without a question. With no flag the user is asked and the answer
    // decides the result: No refuses, Yes lets the payment go on.
    const struct
    {
        const char *flag;
        const char *memo;
        int answer;
        bool asked, result;
    } cases[] = {{"y", nullptr, mrNo, false, true},
                 {nullptr, nullptr, mrNo, true, false},
                 {nullptr, "Minőségi kifogás", mrYes, true, true}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("UPDATE invoice SET payable_flag = %1, payable_memo = %2 WHERE inv_id = 12001")
                      .arg(c.flag ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.flag)) : QStringLiteral("NULL"),
                           c.memo ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.memo)) : QStringLiteral("NULL")));
        // The log of dialogs grows over the cases, so a question is recognised by the count rising
        // during this call. An answer is queued for the cases that expect a question, so none is
        // left over for the next case.
        const int before = int(dialogs.records().size());
        if (c.asked)
            dialogs.answerNext(c.answer);
        EXPECT_EQ(CheckSupplierInvoicePayable(12001, QString()), c.result) << (c.flag ? c.flag : "null");
        const bool asked = dialogs.records().size() > before;
        EXPECT_EQ(asked, c.asked) << (c.flag ? c.flag : "null");
        if (asked) {
            const QString message = dialogs.records().last().Message;
            EXPECT_EQ(message.contains(QStringLiteral("Minőségi kifogás")), c.memo != nullptr) << message.toStdString();
        }
    }
}

TEST_F(InvoiceHistoryTest, ThePayabilityWindowWritesOnlyAChange)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Takes the requests gathered since the last take and counts those naming the write procedure.
    // Taking empties the list, so two calls in a row do not count a request twice.
    auto writes = [this] {
        int count = 0;
        for (const Sent &sent : takeSent())
            if (QString::fromUtf8(QJsonDocument(sent.params).toJson()).contains(QStringLiteral("write_sup_inv_payable_info")))
                ++count;
        return count;
    };
    TInvoicePayableInfo info;
    info.invoiceId = 12001;
    info.invoiceNumber = QStringLiteral("ANK-2025/004512");
    info.memo = QStringLiteral("Ellenőrzés alatt");
    OnModal<Tinvoice_payable_info_frm> unchanged([](Tinvoice_payable_info_frm *w) {
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    takeSent();
    // OK on untouched values still returns true; that nothing was written shows only in the
    // request count.
    EXPECT_TRUE(EditInvoicePayableInfo(info));
    EXPECT_EQ(writes(), 0) << "nothing changed, nothing written";
    OnModal<Tinvoice_payable_info_frm> changed([](Tinvoice_payable_info_frm *w) {
        w->rb_yes->setChecked(true);
        w->m_memo->setPlainText(QStringLiteral("Rendben, fizethető"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // The changed run goes through the opener registered by name, with its arguments passed by
    // position, so this path is covered as well as the direct call above.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("EditInvoicePayableInfo"),
                                     {false, info.memo, info.invoiceNumber, info.invoiceId}, QStringLiteral("finance")));
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select payable_flag || '|' || payable_memo from invoice where inv_id = 12001")),
              QStringLiteral("y|Rendben, fizethető"));
}
