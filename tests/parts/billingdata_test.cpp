// The billing-data window: its widget-free rules, and the window against the reference
// server offscreen (choosing rows for a receipt, the replacement number check, deleting
// and bringing back, the Ford rows removed for good, the card copy, the import by brand).

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/jsondoc.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/billing/billingdata.h"
#include "parts/billing/billingimport.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsservices.h"
#include "parts/core/billingdatarules.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// The document as it goes on the wire.
QJsonObject wire(const QVariant &doc)
{
    // Going through JSON text and back gives the checks the keys and value types the server would
    // receive, not the variants the program holds.
    return QJsonDocument::fromJson(qiro::toJsonText(doc).toUtf8()).object();
}

// The same filters are turned into a document twice, the second time with the switches reversed,
// to show which keys disappear when unset and which stay with another value.
TEST(BillingDataRules, SearchDocumentCarriesOnlyTheFiltersGiven)
{
    TBillingDataFilters f;
    f.shortDateFormat = QStringLiteral("yyyy.mm.dd.");
    // Surrounding spaces are trimmed before sending, and a filter of nothing but spaces, like the
    // part number below, counts as not given.
    f.invoiceNumber = QStringLiteral("  INV-1 ");
    f.partNumber = QStringLiteral("   ");
    f.notReceived = true;
    f.brandId = 7;
    const QJsonObject doc = wire(BillingDataSearchDocument(f));
    EXPECT_EQ(doc.value(QStringLiteral("e_invoicenumber")).toString(), QStringLiteral("INV-1"));
    EXPECT_FALSE(doc.contains(QStringLiteral("e_finiscode")));
    EXPECT_FALSE(doc.contains(QStringLiteral("de_importfrom")));
    EXPECT_EQ(doc.value(QStringLiteral("cb_not_received")).toString(), QStringLiteral("y"));
    // This switch and the anomaly one keep their key when off, merely with a value other than y,
    // whereas cb_not_received is left out altogether.
    EXPECT_TRUE(doc.contains(QStringLiteral("cbx_deleted_too")));
    EXPECT_NE(doc.value(QStringLiteral("cbx_deleted_too")).toString(), QStringLiteral("y"));
    EXPECT_TRUE(doc.contains(QStringLiteral("cb_anomalies")));
    EXPECT_EQ(doc.value(QStringLiteral("ShortDateFormat")).toString(), QStringLiteral("yyyy.mm.dd."));
    // The same two codes, 3 and 5, are the ones BillingDataRowChoosable accepts in the next test;
    // a change to one set has to be matched in the other.
    EXPECT_EQ(doc.value(QStringLiteral("no_billing_data_anomalies")).toString(), QStringLiteral("3,5"));
    EXPECT_EQ(doc.value(QStringLiteral("pbrand_id")).toInt(), 7);
    // The main-site switch: one key when set, the other when not.
    EXPECT_FALSE(doc.contains(QStringLiteral("system_flag_value")));
    EXPECT_TRUE(doc.contains(QStringLiteral("sprint_subsite_site_billing_data")));
    // Only the fields set from here on differ; the invoice number, brand and date format carry
    // over from the first document.
    f.mainSiteRows = true;
    f.notReceived = false;
    f.deletedToo = true;
    f.anomaliesOnly = true;
    f.importFrom = QStringLiteral("2026.11.20.");
    const QJsonObject main = wire(BillingDataSearchDocument(f));
    EXPECT_EQ(main.value(QStringLiteral("system_flag_value")).toString(), QStringLiteral("y"));
    EXPECT_FALSE(main.contains(QStringLiteral("sprint_subsite_site_billing_data")));
    EXPECT_FALSE(main.contains(QStringLiteral("cb_not_received")));
    EXPECT_EQ(main.value(QStringLiteral("cbx_deleted_too")).toString(), QStringLiteral("y"));
    EXPECT_EQ(main.value(QStringLiteral("cb_anomalies")).toString(), QStringLiteral("y"));
    EXPECT_EQ(main.value(QStringLiteral("de_importfrom")).toString(), QStringLiteral("2026.11.20."));
}

// Covers the small rules the window builds on: sort order, which shipment codes may be taken,
// gathering of numbers, row styles and the condition for copying a card.
TEST(BillingDataRules, SortChoosableRowsNumbersAndStyles)
{
    TBillingDataFilters f;
    EXPECT_EQ(BillingDataSortFields(f), (QStringList{"INVOICE_NUMBER", "FINISCODE"}));
    f.orderReference = QStringLiteral("R1");
    EXPECT_EQ(BillingDataSortFields(f), (QStringList{"ORDER_REFERENCE_NUM", "FINISCODE"}));
    // The order reference is still set, so the shipment note takes precedence over it, just as the
    // reference did over the default invoice number.
    f.shipmentNote = QStringLiteral("S1");
    EXPECT_EQ(BillingDataSortFields(f), (QStringList{"SHIPMENT_NOTE_NUM", "FINISCODE"}));

    // The range runs past both accepted codes on either side and includes a negative one, so
    // unknown codes are shown to be refused.
    for (int code = -1; code <= 7; ++code)
        EXPECT_EQ(BillingDataRowChoosable(code), code == 3 || code == 5) << code;

    QStringList numbers;
    // The second 312 differs only by spaces and is dropped, as are the empty text and the repeated
    // 12. 3120 stays, because whole numbers are compared, and the first occurrence decides the
    // order.
    for (const char *n : {"312", "12", " 312 ", "", "3120", "12"})
        AddDistinctNumber(numbers, QString::fromLatin1(n));
    EXPECT_EQ(numbers, (QStringList{"312", "12", "3120"}));

    struct Case
    {
        const char *replacement;
        int replacementId, articleId;
        bool manual;
        int style;
        bool copy;
    };
    // A replacement number without an id gives 37, even when the row has an article or is manual.
    // Otherwise a manual row without an article gives 43, and the rest give 0. Copying needs a
    // replacement number with an id on a row that has no article: the two rows with id 9 and
    // article 0 qualify, the one with id 9 and article 4 does not.
    const Case cases[] = {
        {"NEW-1", 0, 5, false, 37, false}, {"NEW-1", 0, 0, true, 37, false}, {"NEW-1", 9, 0, true, 43, true},
        {"NEW-1", 9, 0, false, 0, true},   {"", 0, 0, true, 43, false},      {"", 0, 0, false, 0, false},
        {" ", 0, 4, true, 0, false},       {"NEW-1", 9, 4, true, 0, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BillingDataRowStyle(QString::fromLatin1(c.replacement), c.replacementId, c.articleId, c.manual),
                  c.style)
            << c.replacement << c.replacementId << c.articleId << c.manual;
        EXPECT_EQ(BillingDataCardCopyAllowed(QString::fromLatin1(c.replacement), c.replacementId, c.articleId), c.copy)
            << c.replacement << c.replacementId << c.articleId;
    }
}

// Answers the input boxes one after the other: each answer is typed and confirmed, an
// answer of "<cancel>" cancels; the prompts' default texts are kept.
class InputAnswers : public QObject
{
public:
    // An input box blocks the code that opened it, so the answers come from a timer, which keeps
    // firing in the box's own event loop.
    explicit InputAnswers(QStringList answers) : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }
    // The text each box proposed before it was answered, in order of appearance.
    QStringList defaults;

private:
    void poll()
    {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        // A box may still be the active window at the next tick after it was answered. Remembering
        // it keeps one box from using up two answers. Once the answers run out, further boxes are
        // left alone.
        if (!box || box == m_last || m_answers.isEmpty())
            return;
        m_last = box;
        // The proposed text has to be read before the answer replaces it.
        defaults << box->textValue();
        const QString answer = m_answers.takeFirst();
        if (answer == QLatin1String("<cancel>")) {
            box->reject();
            return;
        }
        box->setTextValue(answer);
        box->accept();
    }
    QStringList m_answers;
    // A guarded pointer turns null when its box is destroyed, so a later box that happens to get
    // the same address is not mistaken for the one already answered.
    QPointer<QInputDialog> m_last;
    QTimer m_timer;
};

// Runs the window under a brand id of its own and puts back whatever it changed in state that
// outlives a test: the current brand, the service slot, the registered opener and the system
// flags. The helpers seed rows, read the grid by billing id and open the window as the menu does.
class BillingDataTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        Tdata_mod *d = Tdata_mod::Instance();
        // Brand, slot and opener registration are noted before RegisterBillingDataWindow and the
        // brand change below touch them.
        m_brand = {d->CurrentBrandId(), d->CurrentBrandName()};
        m_slot = TPartsServices::ShowBillingDataSlot();
        m_opened = TModuleOpeners::IsRegistered(QStringLiteral("Open_billingdata"));
        RegisterBillingDataWindow();
        // The rows of these cases belong to a brand of their own.
        d->SetCurrentBrand(TestBrand, QStringLiteral("KIA"));
    }
    // Undoes SetUp and setFlag. The base class comes last, because clearing the flags still needs
    // the server and the data module.
    void TearDown() override
    {
        Tdata_mod *d = Tdata_mod::Instance();
        d->SetCurrentBrand(m_brand.first, m_brand.second);
        TPartsServices::ShowBillingDataSlot() = m_slot;
        // The opener is removed only if it was not registered before this test, so a registration
        // made elsewhere survives.
        if (!m_opened)
            TModuleOpeners::Unregister(QStringLiteral("Open_billingdata"));
        for (const QString &flag : std::as_const(m_flags)) {
            serverSql(QStringLiteral("update system_params set flag = null where code = '%1'").arg(flag));
            // Clearing the database value is not enough; the forced read keeps the client from
            // carrying the flag into the next test.
            d->GetSysParamFlag(flag, 0, 0, true);
        }
        ChooserSessionTest::TearDown();
    }

    // Switches a flag on in the database and has the client read it again; the code is remembered
    // for TearDown. The parameter row must already exist, as an update that matches no row changes
    // nothing.
    void setFlag(const char *code)
    {
        m_flags << QString::fromLatin1(code);
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = '%1'").arg(QLatin1String(code)));
        Tdata_mod::Instance()->GetSysParamFlag(QString::fromLatin1(code), 0, 0, true);
    }

    // A row of this test: id, invoice, part, shipment code, shipment note, replacement.
    void seed(int id, const char *invoice, const char *part, int code, const char *shipment,
              const char *replacement = nullptr)
    {
        // Each arg call fills the lowest placeholder still open, so the arguments have to follow
        // the order of the columns. The replacement is quoted only when given and is otherwise a
        // real null.
        serverSql(QStringLiteral("insert into billing_data (billing_data_id, brand_id, site_id, invoice_number, "
                                 "art_number, quantity, price, shipment_code, shipment_note_num, replacement_finis, "
                                 "import_date) values (%1, %2, %3, '%4', '%5', 1, 100, %6, '%7', %8, "
                                 "datetime('now', '-2 days'))")
                      .arg(id)
                      .arg(TestBrand)
                      .arg(Tdata_mod::Instance()->CurrentSiteId())
                      .arg(QLatin1String(invoice), QLatin1String(part))
                      .arg(code)
                      .arg(QLatin1String(shipment),
                           replacement ? QStringLiteral("'%1'").arg(QLatin1String(replacement))
                                       : QStringLiteral("null")));
    }

    // The ids the list shows, in the grid's order.
    static QList<int> shown(Tbilling_data_frm *w)
    {
        QList<int> ids;
        const TField *id = w->rows()->FindField(QStringLiteral("BILLING_DATA_ID"));
        // The grid shows its rows sorted, so RowPosition translates the grid row into the record's
        // position in the dataset. A closed dataset gives an empty list.
        for (int row = 0; w->rows()->Active() && row < w->tv->RowCount(); ++row)
            ids << w->rows()->ValueAt(w->tv->RowPosition(row), id).toInt();
        return ids;
    }
    // Returns the grid row that SetFocusedRowIndex expects, or -1 when the row is not listed.
    static int rowOf(Tbilling_data_frm *w, int billingId)
    {
        const TField *id = w->rows()->FindField(QStringLiteral("BILLING_DATA_ID"));
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->rows()->ValueAt(w->tv->RowPosition(row), id).toInt() == billingId)
                return row;
        return -1;
    }
    // Replaces the invoice filter by typing and starts the search. Callers read the grid straight
    // afterwards, so the list must be filled by the time the click returns.
    static void search(Tbilling_data_frm *w, const char *invoice)
    {
        w->e_invoicenumber->clear();
        QTest::keyClicks(w->e_invoicenumber, QString::fromLatin1(invoice));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
    }
    // The window from the menu: browsing, import allowed.
    void browse(const std::function<void(Tbilling_data_frm *)> &action)
    {
        // A failed ASSERT inside the action leaves only the action, so the closing step below
        // still runs. Without it the window would stay open and the opener's call would not
        // return.
        OnModal<Tbilling_data_frm> user([&](Tbilling_data_frm *w) {
            action(w);
            if (w->isVisible())
                QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_billingdata"), {}, QStringLiteral("parts")));
        EXPECT_TRUE(user.answered());
    }
    QString server(const QString &sql) { return serverValue(sql); }

    // The seeded rows carry this brand id, and every search of these tests is limited to it.
    static constexpr int TestBrand = 12901;
    std::pair<int, QString> m_brand;
    QStringList m_flags;
    TPartsServices::ShowBillingDataFn m_slot;
    bool m_opened = false;
};

// Chooses with several rows, then with a single one, then closes without choosing, and checks how
// the request passed in is filled or left alone.
TEST_F(BillingDataTest, ChoosingTakesCleanRowsAndListsEachNumberOnce)
{
    // Three rows on one invoice with codes 3, 5 and 4, and one row on a second invoice that
    // repeats shipment note 312. Code 4 is the one that cannot be taken.
    seed(12101, "H7T-A1", "1K0615301AA", 3, "12");
    seed(12102, "H7T-A1", "03L115562", 5, "312");
    seed(12103, "H7T-A1", "5Q0698151", 4, "X9");
    seed(12104, "H7T-A2", "G052195M2", 3, "312");
    // Another brand's row under the same invoice is not listed.
    serverSql(QStringLiteral("insert into billing_data (billing_data_id, brand_id, invoice_number, art_number, "
                             "shipment_code, import_date) values (12105, %1, 'H7T-A1', 'OTHER', 3, "
                             "datetime('now'))")
                  .arg(TestBrand + 1));
    TBillingDataRequest request;
    // The lower-case start of a number must find both invoices; the window turns it into H7T-A
    // before searching.
    request.invoiceNumber = QStringLiteral("h7t-a");
    request.notReceived = true;
    request.searchAtOnce = true;
    // An entry left from earlier must be replaced by the chosen numbers, not added to.
    request.invoiceNumbers = {QStringLiteral("before")};
    QList<int> listed;
    QString invoiceFilter;
    bool importSet = true;
    bool notReceived = false, okShown = false;
    OnModal<Tbilling_data_frm> user([&](Tbilling_data_frm *w) {
        // With searchAtOnce the window starts the search itself, so the callback waits until the
        // rows have arrived.
        QIRO_WAIT_TRUE(w->rows()->Active(), 10000);
        listed = shown(w);
        invoiceFilter = w->e_invoicenumber->text();
        importSet = qiro::ToOptionalQDate(w->de_importfrom->Date()).isValid();
        notReceived = w->cb_not_received->isChecked();
        okShown = w->b_ok->isVisible();
        // Selects the row with code 4 as well; leaving it out is up to the OK handling.
        QTest::mouseClick(w->cb_select_all, Qt::LeftButton);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    takeSent();
    EXPECT_TRUE(ShowBillingData(request));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(invoiceFilter, QStringLiteral("H7T-A"));
    EXPECT_FALSE(importSet) << "an invoice number keeps the import date empty";
    EXPECT_TRUE(notReceived);
    EXPECT_TRUE(okShown);
    EXPECT_EQ(listed, (QList<int>{12102, 12101, 12103, 12104})) << "by invoice number, then part number";
    // In list order and without 12103, whose code cannot be taken.
    EXPECT_EQ(request.chosen, (QList<int>{12102, 12101, 12104}));
    EXPECT_EQ(request.invoiceNumbers, (QStringList{"H7T-A1", "H7T-A2"}));
    // Rows 12102, 12101 and 12104 carry 312, 12 and 312, so 312 is kept once, at its first place.
    // X9 is missing because its row was not taken.
    EXPECT_EQ(request.shipmentNoteNumbers, (QStringList{"312", "12"}));
    const QList<QJsonArray> asked = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_billing_data"));
    // The search on opening is the only one; setting the filters from the request must not start
    // another.
    ASSERT_EQ(asked.size(), 1);
    const QJsonObject doc = asked.at(0).at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("e_invoicenumber")).toString(), QStringLiteral("H7T-A"));
    EXPECT_EQ(doc.value(QStringLiteral("cb_not_received")).toString(), QStringLiteral("y"));
    EXPECT_FALSE(doc.contains(QStringLiteral("de_importfrom")));
    EXPECT_EQ(doc.value(QStringLiteral("pbrand_id")).toInt(), TestBrand);

    // A single choice of the cancelled row: OK, but nothing taken; the given part number
    // cannot be changed.
    TBillingDataRequest single;
    single.invoiceNumber = QStringLiteral("H7T-A1");
    single.articleNumber = QStringLiteral("5Q0698151");
    single.singleChoice = true;
    single.searchAtOnce = true;
    QString partAfterTyping;
    QList<int> singleListed;
    OnModal<Tbilling_data_frm> again([&](Tbilling_data_frm *w) {
        QIRO_WAIT_TRUE(w->rows()->Active(), 10000);
        singleListed = shown(w);
        // A part number given by the caller is fixed, so the typed letter must have no effect.
        QTest::keyClicks(w->e_finiscode, QStringLiteral("X"));
        partAfterTyping = w->e_finiscode->text();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // The result tells that OK was pressed, not that something was chosen; a caller has to look at
    // the chosen list as well.
    EXPECT_TRUE(ShowBillingData(single));
    EXPECT_TRUE(again.answered());
    EXPECT_EQ(singleListed, QList<int>{12103});
    EXPECT_EQ(partAfterTyping, QStringLiteral("5Q0698151"));
    EXPECT_TRUE(single.chosen.isEmpty());
    EXPECT_TRUE(single.invoiceNumbers.isEmpty());

    // Closing without OK answers false and leaves the lists alone.
    TBillingDataRequest closed;
    // The entry put in beforehand shows whether closing clears the list.
    closed.chosen = {1};
    OnModal<Tbilling_data_frm> close([&](Tbilling_data_frm *w) { QTest::mouseClick(w->b_close, Qt::LeftButton); });
    EXPECT_FALSE(ShowBillingData(closed));
    EXPECT_EQ(closed.chosen, QList<int>{1});
}

// First the check is started by its button for one row, then it runs on OK for every selected row
// because the flag demands it.
TEST_F(BillingDataTest, TheReplacementCheckStoresOnlyAKnownNumberAndCancelLeavesTheRow)
{
    // Both replacement numbers belong to no article, so each row needs an answer.
    seed(12201, "H7T-R1", "1K0615301AA", 3, "S1", "H7T-NOCARD");
    seed(12202, "H7T-R1", "5Q0698151", 3, "S1", "H7T-NOCARD2");
    QStringList defaults;
    int replaceId = -1;
    browse([&](Tbilling_data_frm *w) {
        search(w, "H7T-R1");
        const int row = rowOf(w, 12201);
        ASSERT_GE(row, 0);
        w->tv->SetFocusedRowIndex(row);
        // The answers must be ready before the click, since the click returns only when the last
        // input box is closed. The first answer is unknown on purpose and makes the box come back.
        InputAnswers answers({QStringLiteral("H7T-STILL-UNKNOWN"), QStringLiteral("03L115562")});
        QTest::mouseClick(w->b_replace, Qt::LeftButton);
        defaults = answers.defaults;
        replaceId = FocusedRowValue(w->tv, w->rows(), "REPLACE_ID").toInt();
    });
    // The second box proposes the refused answer, so the user can correct it instead of starting
    // again from the stored number.
    EXPECT_EQ(defaults, (QStringList{"H7T-NOCARD", "H7T-STILL-UNKNOWN"})) << "an unknown number is asked again";
    EXPECT_EQ(server(QStringLiteral("select replacement_finis from billing_data where billing_data_id = 12201")),
              QStringLiteral("03L115562"));
    EXPECT_EQ(replaceId, 2) << "the row shows the card of the new number";

    // Choosing with the check on: the row whose check is cancelled is not taken, the one
    // answered with a known number is, and neither unknown number is stored.
    setFlag("verify_replacement_finis");
    // Puts the unknown number back directly in the database, so the row has to be checked again.
    serverSql(QStringLiteral("update billing_data set replacement_finis = 'H7T-NOCARD' where billing_data_id = 12201"));
    TBillingDataRequest request;
    request.invoiceNumber = QStringLiteral("H7T-R1");
    request.searchAtOnce = true;
    // Held outside the callback because the proposed texts are read after the window has closed;
    // the object must also live through the click on OK.
    std::unique_ptr<InputAnswers> answers;
    OnModal<Tbilling_data_frm> user([&](Tbilling_data_frm *w) {
        QIRO_WAIT_TRUE(w->rows()->Active(), 10000);
        QTest::mouseClick(w->cb_select_all, Qt::LeftButton);
        // In the list's order (part number): 12201 first, then 12202.
        answers = std::make_unique<InputAnswers>(QStringList{QStringLiteral("5Q0698151"), QStringLiteral("<cancel>")});
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowBillingData(request));
    EXPECT_TRUE(user.answered());
    ASSERT_TRUE(answers);
    EXPECT_EQ(answers->defaults, (QStringList{"H7T-NOCARD", "H7T-NOCARD2"}));
    // Cancelling one row's check drops that row alone; the window still closes with OK and the
    // answered row is taken.
    EXPECT_EQ(request.chosen, QList<int>{12201});
    // Both rows are read in id order as one text: the first has its new number, the second keeps
    // the old unknown one.
    EXPECT_EQ(server(QStringLiteral("select group_concat(replacement_finis, ',') from (select replacement_finis from "
                                    "billing_data where billing_data_id in (12201, 12202) order by billing_data_id)")),
              QStringLiteral("5Q0698151,H7T-NOCARD2"));
}

// The first half turns a row's deleted mark on and off under the fixture's brand; the second
// removes a row entirely under another brand name with its flag set.
TEST_F(BillingDataTest, DeleteTurnsTheFlagOverAndFordDealisRowsGoForGood)
{
    seed(12301, "H7T-D1", "1K0615301AA", 3, "S1");
    seed(12302, "H7T-D1", "03L115562", 3, "S1");
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial) values "
                             "(12301, 'BEV', 2026, 12301)"));
    // This stock movement refers to billing row 12302, which is what makes it a received row.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, billing_data_id) "
                             "values (12301, 12301, 2, 1, 12302)"));
    QList<int> afterDelete, withDeleted, afterUndelete;
    bool receivedDeletable = true, deletedColumn = false, okShown = true;
    browse([&](Tbilling_data_frm *w) {
        okShown = w->b_ok->isVisible();
        search(w, "H7T-D1");
        w->tv->SetFocusedRowIndex(rowOf(w, 12302));
        receivedDeletable = w->b_delete->isEnabled();
        w->tv->SetFocusedRowIndex(rowOf(w, 12301));
        ASSERT_TRUE(w->b_delete->isEnabled());
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        // Read without another search: the delete itself refreshes the list, and the marked row is
        // gone from it.
        afterDelete = shown(w);
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        EXPECT_FALSE(w->rows()->Active()) << "a filter change closes the list";
        // Since the filter change closed the list, the rows have to be fetched again before
        // anything can be focused.
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        withDeleted = shown(w);
        deletedColumn = w->tv->ColumnByFieldName(QStringLiteral("deleteds"))->Visible();
        w->tv->SetFocusedRowIndex(rowOf(w, 12301));
        // The same button on a row already marked as deleted brings it back.
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        afterUndelete = shown(w);
    });
    EXPECT_FALSE(okShown) << "browsing has no OK";
    EXPECT_FALSE(receivedDeletable) << "a received row is kept";
    EXPECT_EQ(afterDelete, QList<int>{12302});
    EXPECT_EQ(withDeleted, (QList<int>{12302, 12301}));
    EXPECT_TRUE(deletedColumn);
    EXPECT_EQ(afterUndelete, (QList<int>{12302, 12301}));
    // An active row has a null mark, not another letter; ifnull makes that visible in the
    // comparison.
    EXPECT_EQ(server(QStringLiteral("select ifnull(deleted, 'active') from billing_data where billing_data_id = 12301")),
              QStringLiteral("active"));

    // Ford with Dealis data: the received row may go too; it is removed and its receipt
    // link cleared.
    Tdata_mod::Instance()->SetCurrentBrand(TestBrand, QStringLiteral("FORD"));
    // The brand id stays the same, so the seeded rows are still found; the brand's name together
    // with this flag selects the other way of deleting. The flag is set before the window opens.
    setFlag("billdata_from_dealis");
    browse([&](Tbilling_data_frm *w) {
        search(w, "H7T-D1");
        w->tv->SetFocusedRowIndex(rowOf(w, 12302));
        ASSERT_TRUE(w->b_delete->isEnabled());
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        afterDelete = shown(w);
    });
    EXPECT_EQ(afterDelete, QList<int>{12301});
    EXPECT_EQ(server(QStringLiteral("select count(*) from billing_data where billing_data_id = 12302")),
              QStringLiteral("0"));
    // The movement itself must remain; only its reference to the removed billing row becomes null.
    EXPECT_EQ(server(QStringLiteral("select ifnull(billing_data_id, 'none') from storemove where storemove_id = 12301")),
              QStringLiteral("none"));
}

// Focuses a row that already has a card and one that has none, copies the card for the latter, and
// compares the new article with the one it was made from.
TEST_F(BillingDataTest, TheCardCopyMakesTheBilledNumbersCardFromTheReplacement)
{
    // Set before the window opens, because the button's visibility is checked as soon as it is
    // shown.
    setFlag("billdata_manual_art_ins");
    // The billed number has no article while its replacement has one, the combination that allows
    // copying. The second row's number already has its article and no replacement.
    seed(12401, "H7T-C1", "H7T-NEWCARD", 3, "S1", "03L115562");
    seed(12402, "H7T-C1", "1K0615301AA", 3, "S1");
    bool shownBefore = false, enabledOnCardless = false, enabledOnCarded = true, enabledAfter = true;
    QString focusedAfter;
    browse([&](Tbilling_data_frm *w) {
        shownBefore = w->b_copy_card->isVisible();
        search(w, "H7T-C1");
        w->tv->SetFocusedRowIndex(rowOf(w, 12402));
        enabledOnCarded = w->b_copy_card->isEnabled();
        w->tv->SetFocusedRowIndex(rowOf(w, 12401));
        enabledOnCardless = w->b_copy_card->isEnabled();
        QTest::mouseClick(w->b_copy_card, Qt::LeftButton);
        // After the copy the focus must still be on the same billing row, so the button state read
        // next belongs to the row that was just given its card.
        focusedAfter = FocusedRowValue(w->tv, w->rows(), "FINISCODE").toString();
        enabledAfter = w->b_copy_card->isEnabled();
    });
    EXPECT_TRUE(shownBefore);
    EXPECT_FALSE(enabledOnCarded);
    EXPECT_TRUE(enabledOnCardless);
    EXPECT_EQ(focusedAfter, QStringLiteral("H7T-NEWCARD"));
    EXPECT_FALSE(enabledAfter) << "the billed number has its card now";
    // Article 2 is the card of the replacement number. Name and group joined into one text must be
    // equal on both articles, which shows that the values were copied.
    EXPECT_EQ(server(QStringLiteral("select art_name || '|' || artgroup_id from article where art_number = "
                                    "'H7T-NEWCARD'")),
              server(QStringLiteral("select art_name || '|' || artgroup_id from article where art_id = 2")));
}

// Runs the same steps under three brand names: two open the import window, the third opens none,
// although its import button is enabled too.
TEST_F(BillingDataTest, ImportStartsTheBrandsWindowAndListsAgain)
{
    seed(12501, "H7T-I1", "1K0615301AA", 3, "S1");
    struct Case
    {
        const char *brand;
        bool opens;
    };
    for (const Case &c : {Case{"PEUGEOT", true}, Case{"CITROEN", true}, Case{"MAZDA", false}}) {
        // Only the name changes between the rounds; the id stays, so the seeded row belongs to the
        // current brand every time.
        Tdata_mod::Instance()->SetCurrentBrand(TestBrand, QString::fromLatin1(c.brand));
        bool opened = false;
        int searches = -1;
        browse([&](Tbilling_data_frm *w) {
            ASSERT_TRUE(w->b_import->isEnabled());
            search(w, "H7T-I1");
            // Drops the request of the search just made, so that the count below holds only what
            // the import button causes.
            takeSent();
            // The wait is short for the brand without an import window, as nothing is going to
            // appear, and long for the others.
            OnModal<Tpeugeot_billingimport_frm> import([&](Tpeugeot_billingimport_frm *f) {
                opened = true;
                // The import is left without importing anything, and the list is still fetched
                // again afterwards.
                f->reject();
            }, c.opens ? 15000 : 300);
            QTest::mouseClick(w->b_import, Qt::LeftButton);
            searches = int(qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_billing_data")).size());
        });
        EXPECT_EQ(opened, c.opens) << c.brand;
        // One new search after an import window has closed, and none where no window opened.
        EXPECT_EQ(searches, c.opens ? 1 : 0) << c.brand;
    }
}

} // namespace
