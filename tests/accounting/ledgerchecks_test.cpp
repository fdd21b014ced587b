// The posting checks against the reference server as the demo accountant, on postings
// this case seeds: the documents whose debit and credit differ (opening items by year),
// and the postings entered on or after a day, each opening the posting window on its row.

#include "accountingsession.h"

#include "accounting/common/accountingservices.h"
#include "accounting/ledger/ledgerchecks.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/gridexportprint.h"
#include "shell/runslot.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// Fixture for the ledger check windows. SetUp() seeds postings around one reference day; a case
// opens a window through its opener, sets the period by the date fields, starts the search with
// the button and reads the result back from the window's query.
class LedgerChecks : public accountingtest::AccountingSession
{
protected:
    // A fatal failure in the base SetUp() just returns from that function, so it is looked for
    // here before any seeding is attempted without a working session.
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // The seeded lines take their dates from this day. Their posting date is ten days earlier,
        // 13 days before the clock: with the clock at 20 May, day is 17 May and the posting date 7
        // May.
        day = qiro::ClockNow().date().addDays(-3);
        // An invoice of 1000 against 990, a balanced one, two opening items of one year,
        // and a bank line entered before the day asked and one after.
        line(97001, "T", 1000, "S", "CHK-1", "t_szlafej_id", "H-CHK1", day.addDays(-10));
        // CHK-1 stands at 1000 debit against 990 credit and must be listed; CHK-2 has 500 on both
        // sides and must not.
        line(97002, "K", 990, "S", "CHK-1", "t_szlafej_id", "H-CHK1", day.addDays(-10));
        line(97003, "T", 500, "S", "CHK-2", "t_szlafej_id", "H-CHK2", day.addDays(-10));
        line(97004, "K", 500, "S", "CHK-2", "t_szlafej_id", "H-CHK2", day.addDays(-10));
        // The two opening items carry different document numbers and no header, yet the check puts
        // them together by year: 100 debit against 40 credit.
        line(97005, "T", 100, "N", "NY-A", "t_szlafej_id", "", day.addDays(-10));
        line(97006, "K", 40, "N", "NY-B", "t_szlafej_id", "", day.addDays(-10));
        // Both bank lines share document and posting date. What separates them is the day of
        // entry, five days before and two days after the day asked.
        line(97007, "T", 300, "B", "BK-CHK", "t_bankfej_id", "H-BK", day.addDays(-5));
        line(97008, "K", 300, "B", "BK-CHK", "t_bankfej_id", "H-BK", day.addDays(2));
        takeSent();
    }
    // The posting date is the same for all lines; entered goes into kont_kontirdat. header is the
    // name of the column that receives headerId, which is how one helper seeds both invoices and
    // bank documents.
    void line(int id, const char *side, double amount, const char *kind, const char *number, const char *header,
              const char *headerId, const QDate &entered)
    {
        // Each arg() call fills the lowest markers still left, so the calls have to follow the
        // numbering. An empty header id is stored as null through nullif.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "dim2_kont_datum, kont_kontirdat, bizonylattipus, %1) values (%2, '%3', '%4', %5, 'K', "
                                 "'%6', '%7', '%8', nullif('%9', ''))")
                      .arg(QLatin1String(header))
                      .arg(id)
                      .arg(QLatin1String(side), QLatin1String(number))
                      .arg(amount)
                      .arg(accountingtest::SqlDay(day.addDays(-10)), accountingtest::SqlDay(entered),
                           QLatin1String(kind), QLatin1String(headerId)));
    }
    // Runs the opener, then searches the top-level widgets for a visible window of the wanted
    // class. The visibility test passes over a closed window that still exists. Returns null when
    // nothing opened, so callers check the pointer first.
    template <class Form> Form *open(const char *opener)
    {
        TModuleOpeners::Call(nullptr, QString::fromLatin1(opener), {}, QStringLiteral("accounting"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Form *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    // The field's texts of the rows whose document number is the case's own.
    static QStringList rows(TKMLedgerCheckForm *f, const char *field, const char *numberField)
    {
        QStringList out;
        TZRpcClientDBQuery *q = f->Query();
        // Testing Active() in the loop makes a query that never opened give an empty list. The
        // walk moves the query's own cursor.
        for (q->First(); q->Active() && !q->Eof(); q->Next()) {
            // Other documents of the reference server may fall into the period and are dropped
            // here. The year is accepted as a number because opening items are listed under it; it
            // is worked out from the seeded posting date, 13 days back.
            const QString number = q->FieldByName(QString::fromLatin1(numberField))->AsString();
            if (number.startsWith(QLatin1String("CHK")) || number.startsWith(QLatin1String("BK-CHK")) ||
                number == QString::number(qiro::ClockNow().date().addDays(-13).year()))
                out << number + u'=' + q->FieldByName(QString::fromLatin1(field))->AsString();
        }
        return out;
    }
    static void focus(TKMLedgerCheckForm *f, const char *numberField, const QString &number)
    {
        TZRpcClientDBQuery *q = f->Query();
        // A row of the view need not be the record of the same index, so RowPosition() translates
        // it before the value is read.
        for (int row = 0; row < f->tv->RowCount(); ++row)
            if (q->ValueAt(f->tv->RowPosition(row), q->FindField(QString::fromLatin1(numberField))).toString() ==
                number) {
                f->tv->SetFocusedRowIndex(row);
                return;
            }
        // Reached when no row carries the number. The failure is recorded but the case runs on
        // with the focus where it was.
        ADD_FAILURE() << number.toStdString();
    }

    QDate day;
};

TEST_F(LedgerChecks, OneSidedDocumentsAndLaterPostingsOpenTheirPosting)
{
    TPostingWindowRequest shown;
    // The handler stands in for the posting window: it keeps the last request and reports it as
    // handled, so no real window opens.
    TSlotOverride posting(TAccountingServices::ShowPostingSlot(), [&](TPostingWindowRequest &r) {
        shown = r;
        return true;
    });
    auto *check = open<TFrm_kont_ellenor>("Open_chk_kontir");
    ASSERT_NE(check, nullptr) << dialogs.messages().join(u'|').toStdString();
    // Both bounds are the posting date shared by the seeded lines, so the period lets all of them
    // through and the check itself has to sort them out.
    check->edDatTol->SetDate(qiro::ToDateTime(day.addDays(-10)));
    check->edDatIg->SetDate(qiro::ToDateTime(day.addDays(-10)));
    QTest::mouseClick(check->btnKereses, Qt::LeftButton);
    const QString year = QString::number(day.addDays(-10).year());
    QStringList expected{QStringLiteral("CHK-1=1000"), year + QStringLiteral("=100")};
    QStringList got = rows(check, "T_OSSZEG", "BIZSZAM");
    // Both lists are sorted because the order of the window's rows is not part of what is checked.
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
    focus(check, "BIZSZAM", QStringLiteral("CHK-1"));
    // Return on a focused row has to open the posting just as the button does; the two ways are
    // tried on different rows.
    QTest::keyClick(check->tv, Qt::Key_Return);
    EXPECT_EQ(shown.kind + u':' + shown.key, QStringLiteral("S:H-CHK1"));
    EXPECT_FALSE(shown.readOnly);
    focus(check, "BIZSZAM", year);
    QTest::mouseClick(check->btnBizonylat, Qt::LeftButton);
    // The row of a year stands for several opening items without a header, so the request names
    // the year in trayItem instead of a document in key.
    EXPECT_EQ(shown.kind + u':' + shown.trayItem, QStringLiteral("N:") + year);
    check->close();

    auto *later = open<Tutolagkonyvfrom>("Open_utolag_konyv");
    ASSERT_NE(later, nullptr);
    later->edDatTol->SetDate(qiro::ToDateTime(day.addDays(-10)));
    later->edDatIg->SetDate(qiro::ToDateTime(day.addDays(-10)));
    later->edVDat->SetDate(qiro::ToDateTime(day));
    QTest::mouseClick(later->btnKereses, Qt::LeftButton);
    // Entered before the day: not listed, whatever its posting date.
    EXPECT_EQ(rows(later, "KONT_T_K", "KONT_BIZSZAM"), QStringList{QStringLiteral("BK-CHK=K")});
    focus(later, "KONT_BIZSZAM", QStringLiteral("BK-CHK"));
    // Cleared so that the kind and key compared below can come from nothing but the next click.
    shown = TPostingWindowRequest();
    QTest::mouseClick(later->btnBizonylat, Qt::LeftButton);
    EXPECT_EQ(shown.kind + u':' + shown.key, QStringLiteral("B:H-BK"));
    later->close();
}

// Each list prints under its own title with its period, the later date by its caption:
// the change log portrait, the others as the printer stands.
TEST_F(LedgerChecks, TheListsPrintTheirPeriodsAndTheChangeLogPortrait)
{
    QList<TGridExportPrintArgs> asked;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { asked << args; });
    // The handler refers to the local list asked. The guard puts the previous one back even when
    // an assertion leaves the case early, before that list is gone.
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    const QDate from(2026, 3, 1), to(2026, 3, 31), later(2026, 4, 20);
    // A failed assertion in here leaves just the lambda. A window that did not open therefore
    // shows up as a missing print request in the count below.
    const auto print = [&](TKMLedgerCheckForm *f) {
        ASSERT_NE(f, nullptr);
        f->edDatTol->SetDate(qiro::ToDateTime(from));
        f->edDatIg->SetDate(qiro::ToDateTime(to));
        // The later date is an optional field of the common form, so its pointer is tested first.
        if (f->edVDat)
            f->edVDat->SetDate(qiro::ToDateTime(later));
        QTest::mouseClick(f->btnLista, Qt::LeftButton);
        f->close();
    };
    print(open<Tutolagkonyvfrom>("Open_utolag_konyv"));
    print(open<Tfkvforg_logfrom>("Open_fkvforg_log"));
    print(open<Tlekerd_logfrom>("Open_lekerd_log"));
    // Must be fatal: the checks below index the three requests in the order the windows were
    // printed.
    ASSERT_EQ(asked.size(), 3);
    const QString period = qiro::ShortDateText(from) + u'-' + qiro::ShortDateText(to);
    EXPECT_EQ(asked.at(0).title, QStringLiteral("Megadott dátum utáni könyvelés"));
    EXPECT_EQ(asked.at(0).reportTitle, period + QStringLiteral(" Könyvelési dátum a megadott után: ") +
                                           qiro::ShortDateText(later));
    EXPECT_EQ(asked.at(0).orientation, 2);
    EXPECT_EQ(asked.at(1).title, QStringLiteral("Megadott dátum utáni könyvelés logok"));
    EXPECT_EQ(asked.at(1).reportTitle, period + QStringLiteral(" Törlés dátum a megadott után: ") +
                                           qiro::ShortDateText(later));
    EXPECT_EQ(asked.at(1).orientation, 1);
    EXPECT_EQ(asked.at(2).title, QStringLiteral("Lekérdezések feltételeinek megtekintése"));
    EXPECT_TRUE(asked.at(2).reportTitle.startsWith(period)) << asked.at(2).reportTitle.toStdString();
    EXPECT_EQ(asked.at(2).orientation, 2);
}

} // namespace
