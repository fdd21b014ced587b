// The fixed-asset register over the reference server as the demo accountant: the
// parameter check before opening, the search's identifier ranges by locality and its
// bound filters, a new asset numbered after the greatest number or under its group's
// prefix, the save's refusals and value rules, and deleting and restoring an asset.

#include "accountingsession.h"
#include "ledgerturnover.h"

#include "accounting/assets/assetregister.h"
#include "accounting/core/assetrules.h"
#include "accounting/core/kmglobals.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbgrid.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/gridexportprint.h"
#include "shell/savedsearch.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "textprinters.h"
#include "controls/zgrid.h"
#include "controls/zduallist.h"
#include "accounting/common/accountingservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>

namespace {

using qiro::Decimal;

// A message or caption of the register, as the register words it.
QString said(int id, const char *text)
{
    // The fallback text goes through fromUtf8 because the captions hold accented Hungarian
    // letters, which a Latin-1 conversion would garble. Comparing messages through the same lookup
    // keeps the expectations valid when the language table words an entry differently from the
    // fallback.
    return GetLangText(id, QString::fromUtf8(text));
}

// Checks the pure numbering rule without a server or window, so a failure here points at the rule
// itself and not at the register's use of it.
TEST(AssetRules, IdentifiersUnderAPrefixArePaddedToFiveDigits)
{
    // The number is filled with zeros to five digits behind the prefix: 42 under AB gives AB00042,
    // and an empty prefix gives the bare 00007. The last case fixes what happens above five
    // digits: 1234567 keeps its first five, giving GB12345.
    const struct
    {
        const char *prefix;
        qint64 number;
        const char *identifier;
    } cases[] = {{"AB", 42, "AB00042"}, {"JM", 1, "JM00001"}, {"", 7, "00007"}, {"GB", 1234567, "GB12345"}};
    for (const auto &c : cases)
        EXPECT_EQ(AssetPrefixedIdentifier(QString::fromLatin1(c.prefix), c.number), QLatin1String(c.identifier));
}

// The net is compared with the gross less the accumulated depreciation and replaced only when it
// is off by more than a hundredth. The same rule is seen through the window in the save test
// further down, where a typed 650 becomes 700.
TEST(AssetRules, ANetOffGrossLessAccumulatedIsCorrectedAndTheAnnualCapped)
{
    // With a gross of 1000 and 300 accumulated the right net is 700. 650 is replaced; 700.01 is a
    // hundredth off and stays as typed; 699.98 is two hundredths off and is replaced. A zero gross
    // switches the check off, so 50 stays although 0 less 300 is not 50.
    const struct
    {
        const char *gross, *accumulated, *net, *result;
        bool corrected;
    } cases[] = {{"1000", "300", "650", "700", true},
                 {"1000", "300", "700.01", "700.01", false},
                 {"1000", "300", "699.98", "700", true},
                 {"0", "300", "50", "50", false}};
    for (const auto &c : cases) {
        const TAssetNetCheck check = CheckAssetNet(Decimal::FromString(QString::fromLatin1(c.gross)),
                                                   Decimal::FromString(QString::fromLatin1(c.accumulated)),
                                                   Decimal::FromString(QString::fromLatin1(c.net)));
        EXPECT_EQ(check.net, Decimal::FromString(QString::fromLatin1(c.result))) << c.net;
        EXPECT_EQ(check.corrected, c.corrected) << c.net;
    }
    // The annual depreciation is limited to the second amount: 400 against 300 gives 300, while
    // 200 is below the limit and passes unchanged.
    EXPECT_EQ(CapAnnualDepreciation(Decimal(400), Decimal(300)), Decimal(300));
    EXPECT_EQ(CapAnnualDepreciation(Decimal(200), Decimal(300)), Decimal(200));
}

// Base fixture for the tests that open the register window. It seeds three assets whose names
// start with "Teszt", pins the locality, and offers helpers that drive the window by keyboard and
// mouse and read the result back from the server. The key, movement, accessory, invoice and list
// fixtures derive from it and count on these same three assets.
class AssetRegister : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so the result
        // has to be asked for here. Without the return the seeding below would run against a
        // session that did not start.
        if (HasFatalFailure())
            return;
        // The locality is a global that outlives the test object, and some tests change it while
        // they run. It is remembered before it is overwritten so that TearDown can put it back for
        // the tests that follow.
        m_locality = KMGlobals().localityVersion;
        KMGlobals().localityVersion = QStringLiteral("HU");
        // The case's own assets: identifiers far from the demo's, one with a movement.
        serverSql(QStringLiteral(
            "insert into targyi_eszk (id, azonosito, megnevezes, telep, csoport, mennyiseg, egysegar, ebrutto, "
            "brutto, netto, tnetto, torolve, uzhely_dat, ut_ecs) values "
            "(33690, '90009', 'Teszt kompresszor', '001', 33502, 1, 250000, 250000, 250000, 250000, 250000, 6, "
            "'2026-01-10 00:00:00', '2026-01-10 00:00:00'), "
            "(33691, '90011', 'Teszt moso', '002', 33502, 1, 0, 0, 0, 0, 0, 6, null, null), "
            "(33692, '80007', 'Teszt szerszamkocsi', '001', 33502, 1, 90000, 90000, 0, 0, 0, 6, "
            "'2026-01-10 00:00:00', '2026-01-10 00:00:00')"));
        // Gives 33692 its single movement, while 33690 and 33691 start with none. The deletion
        // test relies on the difference: 80007 must be refused because of this row and 90011 must
        // be deletable.
        serverSql(QStringLiteral("insert into targyi_forg (id, targyi_id, mozgaskod, datumig, ertek, brutto, netto, tnetto) values "
                                 "(33690, 33692, 1, '2026-01-10 00:00:00', 90000, 90000, 90000, 90000)"));
        // Drops the calls recorded while seeding, so that a test's first takeSent returns only
        // what the test itself caused.
        takeSent();
    }
    void TearDown() override
    {
        // The locality is put back before the base class ends the session, so the base TearDown
        // already runs with the value it had before this fixture.
        KMGlobals().localityVersion = m_locality;
        AccountingSession::TearDown();
    }
    // Runs a check inside the open register and closes the window afterwards. An ASSERT that fails
    // inside the check leaves only the check, so reject still runs and the modal window does not
    // stay open.
    void onRegister(const std::function<void(TtargyiForm *)> &check)
    {
        // The handler must exist before the opener is called: the window is modal, so Call returns
        // only once the handler has worked with the window and rejected it.
        qiro::test::OnModal<TtargyiForm> window([&](TtargyiForm *w) {
            check(w);
            w->reject();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_r"), {}, QStringLiteral("accounting"));
        // If the window did not open, the dialogs' messages are printed, since a refusal to open
        // is told to the user there. The ASSERT ends this helper, not the calling test.
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // The identifiers the list shows, of this case's own assets ("Teszt ...").
    static QStringList shownOwn(TtargyiForm *w)
    {
        // The result follows the order of the rows on screen, so comparisons with it also check
        // the sorting unless the caller sorts it. Column 1 is read for the name and column 0 for
        // the identifier; the demo data's own assets are skipped, which keeps the expected lists
        // independent of them.
        QStringList out;
        QAbstractItemModel *m = w->targyigrid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 1)).toString().startsWith(QStringLiteral("Teszt")))
                out << m->data(m->index(r, 0)).toString();
        return out;
    }
    static void search(TtargyiForm *w, const QString &from, const QString &to)
    {
        // Both bounds are cleared before typing, because one window serves several searches in a
        // row and a bound of the previous one would otherwise remain. An empty text types nothing
        // and so leaves that bound empty.
        for (auto [edit, text] : {std::pair{w->eAzonTol, from}, std::pair{w->eAzonIg, to}}) {
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        QTest::mouseClick(w->keresButton, Qt::LeftButton);
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // Selecting the text makes the first typed key replace the old content. With an empty text
        // nothing is typed and the old content stays, so callers that want an empty field call
        // clear() instead.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Enter leaves the field as the register's users do (the field checks run).
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Picks an entry by typing the start of its text, as a user at the keyboard does. The choice
    // therefore depends on the texts in the box: a letter such as "M" must lead to a real entry in
    // the demo data, or the later checks on the card fail.
    static void choose(QComboBox *box, const QString &typed)
    {
        box->setFocus();
        QTest::keyClicks(box, typed);
    }
    // The column argument is placed into the SQL as an expression, so callers may pass several
    // columns joined with "||" to compare them in one string. A null result comes back as "-",
    // which the tests use to tell an unset value from an empty one.
    QString asset(const char *column, const QString &identifier)
    {
        // The two-argument form of arg replaces both places in one pass, so a percent sign inside
        // the column expression cannot be taken for the second place.
        return serverValue(QStringLiteral("select nvl(%1, '-') from targyi_eszk where azonosito = '%2'")
                               .arg(QLatin1String(column), identifier));
    }
    // Holds the global locality found at SetUp until TearDown restores it.
    QString m_locality;
};

// Opening checks the movement parameters first. Each of the two emptied parameters is named in its
// own message, in the order the register checks them, and no window appears.
TEST_F(AssetRegister, AMissingParameterIsNamedAndKeepsTheRegisterClosed)
{
    serverSql(QStringLiteral("update system_params set num_value = null where code in ('targyi_r_akt', "
                             "'targyi_atv_minusz')"));
    // No window is expected, but a handler is still set up: if the register did open, it would be
    // closed instead of blocking the test, and answered() would tell.
    qiro::test::OnModal<TtargyiForm> window([](TtargyiForm *w) { w->reject(); }, 500);
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_r"), {}, QStringLiteral("accounting"));
    EXPECT_FALSE(window.answered());
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Tárgyi eszköz ráaktiválás mozgásneme"),
                                               QStringLiteral("Tartozék átadás mozgásneme")}));
}

// The same bounds select different assets depending on whether they are compared as numbers or as
// texts. The cases run in one window, each with its own locality.
TEST_F(AssetRegister, IdentifierRangesCompareAsNumbersInHungaryAndAsTextsElsewhere)
{
    // As numbers, 80008 to 100010 holds 90009 and 90011. As texts "100010" sorts before "80008",
    // so the CZ range is empty. A lower bound alone means that one identifier, an upper bound
    // alone everything up to it. "9000-" is no number, so even under HU the texts are compared:
    // "9000-" sorts before "90009", and 90011 lies above 90010.
    const struct
    {
        const char *locality, *from, *to;
        QStringList shown;
    } cases[] = {{"HU", "80008", "100010", {"90009", "90011"}},
                 {"CZ", "80008", "100010", {}},
                 {"HU", "90009", "", {"90009"}},
                 {"HU", "", "90010", {"90009", "80007"}},
                 {"CZ", "9", "90010", {"90009"}},
                 {"HU", "9000-", "90010", {"90009"}}};
    onRegister([&](TtargyiForm *w) {
        // With this box off the discarded assets are listed too, so the identifier range alone
        // decides which of the three seeded assets appear.
        w->cbKivezetettNelkul->setChecked(false);
        for (const auto &c : cases) {
            // The locality changes while the window is open, so the search has to read it at each
            // press; a value remembered at opening would make the CZ cases fail.
            KMGlobals().localityVersion = QLatin1String(c.locality);
            search(w, QLatin1String(c.from), QLatin1String(c.to));
            EXPECT_EQ(shownOwn(w), c.shown) << c.locality << " " << c.from << "-" << c.to;
        }
    });
    // A bound that is not a number, such as "9000-", is searched without a message; it is not
    // treated as a typing error.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// Types filters into the open window and then looks at the recorded calls. The first half checks
// what the filters select, the second that the typed text does not become part of the SQL.
TEST_F(AssetRegister, FiltersReachTheServerAsBoundValuesAndTheCardShowsTheFoundAsset)
{
    onRegister([&](TtargyiForm *w) {
        // The apostrophe would end a string literal if the name were pasted into the SQL. Here it
        // is an ordinary character that no name contains, so the list is empty and the focus
        // returns to the first search field for the next attempt.
        QTest::keyClicks(w->eNevSzuro, QStringLiteral("Teszt'"));
        QTest::mouseClick(w->keresButton, Qt::LeftButton);
        EXPECT_TRUE(shownOwn(w).isEmpty());
        EXPECT_EQ(w->focusWidget(), w->eAzonTol);
        w->eNevSzuro->clear();
        // The lower-case "teszt k" must find "Teszt kompresszor", so the name filter ignores case.
        // "Teszt szerszamkocsi" also holds a k, but not right after "Teszt ", so one asset remains
        // and its values fill the card.
        QTest::keyClicks(w->eNevSzuro, QStringLiteral("teszt k"));
        QTest::mouseClick(w->keresButton, Qt::LeftButton);
        EXPECT_EQ(shownOwn(w), QStringList({QStringLiteral("90009")}));
        EXPECT_EQ(w->eMegnevezes->text(), QStringLiteral("Teszt kompresszor"));
        EXPECT_EQ(w->eBrutto->text(), QStringLiteral("250000.00"));
        EXPECT_EQ(w->cbAllapot->currentText(), said(9001380, "Élő"));
        // Only assets with a gross value: the washer (no gross) drops out.
        w->eNevSzuro->clear();
        QTest::keyClicks(w->eNevSzuro, QStringLiteral("Teszt"));
        w->cbCsakBrutto->setChecked(true);
        w->cbKivezetettNelkul->setChecked(false);
        QTest::mouseClick(w->keresButton, Qt::LeftButton);
        // 90011 was seeded with a gross of 0 and is left out. 80007 stays, because its gross is
        // 90000 although its net is 0; the filter looks at the gross alone.
        EXPECT_EQ(shownOwn(w), QStringList({QStringLiteral("90009"), QStringLiteral("80007")}));
        w->cbCsakBrutto->setChecked(false);
        QTest::mouseClick(w->keresButton, Qt::LeftButton);
        EXPECT_EQ(shownOwn(w).size(), 3);
        // Every shown column is wide enough for its caption to be read.
        QHeaderView *header = w->targyigrid->horizontalHeader();
        // Hidden columns are skipped because Qt reports a section size of 0 for them, which would
        // fail the comparison. For the others the caption's width in the header's own font is the
        // least the section may have.
        for (int c = 0; c < w->targyigrid->ColumnCount(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            EXPECT_GE(header->sectionSize(c),
                      header->fontMetrics().horizontalAdvance(w->targyigrid->GetColumn(c)->Caption()))
                << w->targyigrid->GetColumn(c)->FieldName().toStdString();
        }
    });
    int queries = 0;
    // The first parameter of a query call is its SQL text. The typed "Teszt" may not appear there
    // in either case; it has to travel as a bound value. Other recorded methods are passed over.
    for (const Sent &s : takeSent()) {
        if (s.method != u"db.execute_query")
            continue;
        ++queries;
        EXPECT_FALSE(s.params.at(0).toString().contains(QStringLiteral("Teszt"), Qt::CaseInsensitive));
    }
    // Without this the loop above would also succeed if no query had been recorded at all.
    EXPECT_GT(queries, 0);
}

// The list's columns of the reference day's year: what of the accumulated depreciation,
// accounting and tax, was written off since 1 January of that day's year.
TEST_F(AssetRegister, TheYearsAccumulatedDepreciationIsWhatTheReferenceDaysYearAdded)
{
    // The rows are dated relative to the clock's year, so the expected figures hold in whatever
    // year the tests run.
    const int year = qiro::ClockNow().date().year();
    const auto day = [](int y, int m, int d) { return accountingtest::SqlDay(QDate(y, m, d)); };
    serverSql(QStringLiteral("insert into targyi_eszk (id, azonosito, megnevezes, telep, csoport, mennyiseg, brutto, "
                             "netto, tnetto, torolve, uzhely_dat) values (33693, '90013', 'Teszt emelopad', '001', "
                             "33502, 1, 120000, 120000, 120000, 6, '%1')")
                  .arg(day(year - 1, 1, 15)));
    // Seeds an activation in January of last year, a depreciation on its last day and two in this
    // year. The last two columns carry the running totals, 12000, 15000, 18000 for accounting and
    // 10000, 12500, 15000 for tax, from which the yearly figures can be checked.
    serverSql(QStringLiteral("insert into targyi_forg (id, targyi_id, sorszam, mozgaskod, datumtol, datumig, ertek, "
                             "ertekcsokk, tertekcsokk, brutto, netto, tnetto, halmertekcsokk, thalmertekcsokk) values "
                             "(33693, 33693, 1, 1, '%1', '%1', 120000, 0, 0, 120000, 120000, 120000, 0, 0), "
                             "(33694, 33693, 2, 7, '%2', '%2', 0, 12000, 10000, 120000, 108000, 110000, 12000, 10000), "
                             "(33695, 33693, 3, 7, '%3', '%3', 0, 3000, 2500, 120000, 105000, 107500, 15000, 12500), "
                             "(33696, 33693, 4, 7, '%4', '%4', 0, 3000, 2500, 120000, 102000, 105000, 18000, 15000)")
                  .arg(day(year - 1, 1, 15), day(year - 1, 12, 31), day(year, 3, 31), day(year, 9, 30)));
    // On 30 June 15000 is accumulated, 12000 of it before 1 January, leaving 3000. On 31 December
    // it is 18000 less 12000, so 6000. For the end of last year nothing preceded the year, so the
    // whole 12000 counts. At the end of last January no depreciation had been booked yet, giving
    // 0.
    const struct
    {
        QDate reference;
        double accounting, tax;
    } cases[] = {{QDate(year, 6, 30), 3000, 2500},
                 {QDate(year, 12, 31), 6000, 5000},
                 {QDate(year - 1, 12, 31), 12000, 10000},
                 {QDate(year - 1, 1, 31), 0, 0}};
    onRegister([&](TtargyiForm *w) {
        // The field chooser offers both under their captions; they start hidden.
        const QStringList captions{said(9000925, "Tárgyévi számv. écs."), said(9000926, "Tárgyévi adótv. écs.")};
        for (const char *field : {"OHALMECS_YEAR", "OHALMECS_T_YEAR"}) {
            TZcxGridDBColumn *c = w->targyigrid->ColumnByFieldName(QLatin1String(field));
            ASSERT_NE(c, nullptr) << field;
            EXPECT_FALSE(c->Visible()) << field;
        }
        // Set up before the button below is pressed, because the field chooser is modal. Its
        // source list loses an entry whenever one is moved over, so the search starts again for
        // each caption and stops after the move.
        qiro::test::OnModal<TZDualListForm> chooser([&](TZDualListForm *d) {
            for (const QString &wanted : captions)
                for (int i = 0; i < d->SrcList->count(); ++i)
                    if (d->SrcList->item(i)->text() == wanted) {
                        d->SrcList->clearSelection();
                        d->SrcList->setCurrentRow(i);
                        d->IncBtnClick();
                        break;
                    }
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->bt_mezok, Qt::LeftButton);
        ASSERT_TRUE(chooser.answered());
        for (const char *field : {"OHALMECS_YEAR", "OHALMECS_T_YEAR"})
            EXPECT_TRUE(w->targyigrid->ColumnByFieldName(QLatin1String(field))->Visible()) << field;
        for (const auto &c : cases) {
            // The reference day has to be set before searching: the yearly columns are filled by
            // the search, so a later change of the day would leave the old figures in the list.
            w->eRefDatum->SetDate(qiro::ToDateTime(c.reference));
            search(w, QStringLiteral("90013"), QStringLiteral("90013"));
            ASSERT_EQ(shownOwn(w), QStringList({QStringLiteral("90013")})) << c.reference.toString().toStdString();
            // The row is found by the value of its identifier field, not by position, and stays -1
            // if it is not there. The ASSERT below then stops the check before CellValue is asked
            // for a negative row.
            int row = -1;
            for (int r = 0; r < w->targyigrid->RowCount(); ++r)
                if (w->targyigrid->CellValue(r, w->targyigrid->ColumnByFieldName(QStringLiteral("AZONOSITO"))->Index())
                        .toString() == QLatin1String("90013"))
                    row = r;
            ASSERT_GE(row, 0);
            const auto cell = [&](const char *field) {
                return w->targyigrid->CellValue(row, w->targyigrid->ColumnByFieldName(QLatin1String(field))->Index())
                    .toDouble();
            };
            EXPECT_DOUBLE_EQ(cell("OHALMECS_YEAR"), c.accounting) << c.reference.toString().toStdString();
            EXPECT_DOUBLE_EQ(cell("OHALMECS_T_YEAR"), c.tax) << c.reference.toString().toStdString();
        }
    });
}

// Runs the same entry twice, first with the prefix parameter unset and then with it set, and
// follows the number from the card to the saved row.
TEST_F(AssetRegister, ANewAssetIsNumberedAfterTheGreatestNumberOrUnderItsGroupsPrefix)
{
    // Without a prefix the new number is one above the greatest plain number, here the seeded
    // 90011, giving 90012. With it the number is counted under the prefix: 41 is already used for
    // GB, so the next is 42, padded to GB00042.
    const struct
    {
        bool prefixed;
        const char *identifier;
    } cases[] = {{false, "90012"}, {true, "GB00042"}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'asset_prefix'")
                      .arg(c.prefixed ? QStringLiteral("'y'") : QStringLiteral("null")));
        serverSql(QStringLiteral("update targyi_eszk set prefix = 'GB', prefix_num = 41 where id = 33502"));
        // The flag was written straight to the server, so the client's cached parameters still
        // hold the old value; without the reset the second run would number the asset as the first
        // did.
        km()->KMResetSysParamCache();
        const QString name = QStringLiteral("Teszt uj %1").arg(c.identifier);
        onRegister([&](TtargyiForm *w) {
            QTest::mouseClick(w->keresButton, Qt::LeftButton);
            // Insert on the list starts a new asset and switches to the card page. The search
            // before it fills the list first.
            QTest::keyClick(w->targyigrid, Qt::Key_Insert);
            ASSERT_EQ(w->Targyik->currentWidget(), w->cardPage);
            EXPECT_FALSE(w->eAzonosito->isEnabled());
            // A plain number is known at once. A prefixed one depends on the group, so the field
            // stays empty until a group has been chosen below. In both cases the user cannot edit
            // it, as the field is disabled.
            EXPECT_EQ(w->eAzonosito->text(), c.prefixed ? QString() : QString::fromLatin1(c.identifier));
            type(w->eMegnevezes, name);
            choose(w->cbCsoport, QStringLiteral("M"));
            choose(w->cbTelep, QStringLiteral("G"));
            EXPECT_EQ(w->eAzonosito->text(), QLatin1String(c.identifier));
            // The inventory number is filled with the identifier after the site has been chosen.
            EXPECT_EQ(w->eLeltszam->text(), QLatin1String(c.identifier));
            type(w->eMennyiseg, QStringLiteral("2"));
            type(w->eEgysegar, QStringLiteral("500"));
            // The gross is the quantity times the unit price, 2 x 500, and is worked out as soon
            // as the price field is left.
            EXPECT_EQ(w->eBrutto->text(), QStringLiteral("1000.00"));
            QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
            EXPECT_EQ(shownOwn(w), QStringList({QString::fromLatin1(c.identifier)}));
        });
        // One press of save must lead to one call of the head procedure. The prefix is sent to it
        // apart from the identifier, and is empty in the unprefixed run.
        const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("TARGYI_FELIRAS_FEJ"));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.at(0).value(QStringLiteral("pprefix")).toString(), c.prefixed ? QStringLiteral("GB") : QString());
        EXPECT_EQ(asset("megnevezes", QLatin1String(c.identifier)), name);
        EXPECT_EQ(asset("ebrutto", QLatin1String(c.identifier)), QStringLiteral("1000"));
        EXPECT_EQ(asset("telep", QLatin1String(c.identifier)), QStringLiteral("002"));
        // The counter is stored only for a prefixed asset: 42 here, so that the next one can be
        // counted on from it. The plain run leaves it null, which the helper shows as "-".
        EXPECT_EQ(asset("prefix_num", QLatin1String(c.identifier)), c.prefixed ? QStringLiteral("42") : QStringLiteral("-"));
    }
}

// First presses save on an incomplete card again and again, mending one field each time, then
// checks how the values are adjusted on the save that succeeds.
TEST_F(AssetRegister, TheSaveRefusesMissingFieldsInOrderThenCorrectsTheNetAndCapsTheAnnual)
{
    onRegister([&](TtargyiForm *w) {
        QTest::mouseClick(w->ujbizbtn, Qt::LeftButton);
        // Clears what starting a new card may have said, so that the list compared below begins
        // with the first press of save.
        dialogs.clear();
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        choose(w->cbCsoport, QStringLiteral("M"));
        // A new card does not leave the quantity empty by itself, so it is cleared here to reach
        // that refusal. After it come the name and the site, each still empty.
        w->eMennyiseg->clear();
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        type(w->eMennyiseg, QStringLiteral("1"));
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        type(w->eMegnevezes, QStringLiteral("Teszt fekpad"));
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        // None of the four refused presses may reach the server, although each was confirmed by
        // the question.
        EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("TARGYI_FELIRAS_FEJ")).size(), 0);
        const QString question = said(9001890, "Felírja az eszköz adatait?");
        // The question comes first and the check after it, so each press leaves a pair of
        // messages. One refusal is reported at a time, in the order group, quantity, name, site.
        const QStringList refused{question, said(9001894, "A csoport nem lehet üres!"),
                                  question, said(9001895, "A mennyiség nem lehet üres!"),
                                  question, said(9001896, "A megnevezés nem lehet üres!"),
                                  question, said(9001897, "A telep nem lehet üres!")};
        EXPECT_EQ(dialogs.messages(), refused);
        dialogs.clear();
        choose(w->cbTelep, QStringLiteral("B"));
        // With a quantity of 1 the price makes the gross 1000, and 300 accumulated then gives the
        // net 700 without typing it. The values typed next break the rules on purpose: net 650,
        // annual 400 and a negative tax depreciation.
        type(w->eEgysegar, QStringLiteral("1000"));
        type(w->eHalmecs, QStringLiteral("300"));
        EXPECT_EQ(w->eNetto->text(), QStringLiteral("700.00"));
        type(w->eNetto, QStringLiteral("650"));
        type(w->eEvesecs, QStringLiteral("400"));
        type(w->eThalmecs, QStringLiteral("-5"));
        EXPECT_EQ(dialogs.messages(), QStringList({said(9002348, "Nem lehet negatív!")}));
        // The negative value was reported on leaving the field; it is put right here so that the
        // save below meets only the wrong net and the too high annual amount.
        type(w->eThalmecs, QStringLiteral("0"));
        dialogs.clear();
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        // The corrected net is announced, the capped annual amount is not: the only messages are
        // the question and the one about the net.
        EXPECT_EQ(dialogs.messages(), QStringList({question, said(9001898, "A számviteli nettó érték nem egyezik a bruttó és a halmozott écs. különbségével, javítva!")}));
    });
    // The identifier was given by the register, so the asset is looked up by its name. The saved
    // net is 1000 - 300 = 700 instead of 650, the annual depreciation is cut from 400 to the 300
    // accumulated, and the tax net is 1000 - 0.
    const QString id = serverValue(QStringLiteral("select azonosito from targyi_eszk where megnevezes = 'Teszt fekpad'"));
    EXPECT_EQ(asset("netto", id), QStringLiteral("700"));
    EXPECT_EQ(asset("evesecs", id), QStringLiteral("300"));
    EXPECT_EQ(asset("tnetto", id), QStringLiteral("1000"));
}

// Where the accounting keeps the consolidated kind ("targyi_konsz"), the card shows the
// consolidated accumulated and annual depreciation and net, loads them, follows the gross
// with the net and corrects a net that differs from the gross less the accumulated
// depreciation, saying so; without the flag the three stay hidden.
TEST_F(AssetRegister, TheConsolidatedValuesShowUnderTheirFlagAndTheirNetIsCorrectedOnSave)
{
    serverSql(QStringLiteral("update targyi_eszk set konsz_halm_ecs = 40000, konsz_eves_ecs = 10000 where id = 33690"));
    // The parameter stays on the server and in the cache after the test body, so the guard resets
    // both, also when an ASSERT leaves the body early.
    const auto restoreFlag = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'targyi_konsz'"));
        km()->KMResetSysParamCache();
    });
    // First opened without the flag. isHidden is asked because it tells whether the field itself
    // was hidden, whichever tab page is in front; isVisible would also be false for a shown field
    // on a page behind.
    onRegister([&](TtargyiForm *w) { EXPECT_TRUE(w->eKonszNetto->isHidden()); });
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'targyi_konsz'"));
    km()->KMResetSysParamCache();
    onRegister([&](TtargyiForm *w) {
        for (QLineEdit *e : {w->eKonszHalmecs, w->eKonszEvesecs, w->eKonszNetto})
            EXPECT_FALSE(e->isHidden()) << e->objectName().toStdString();
        // Loading the asset gives the net as gross less accumulated, 250000 - 40000 = 210000,
        // although only the two depreciation values were written on the server.
        search(w, QStringLiteral("90009"), QString());
        EXPECT_EQ(w->eKonszHalmecs->text(), QStringLiteral("40000.00"));
        EXPECT_EQ(w->eKonszEvesecs->text(), QStringLiteral("10000.00"));
        EXPECT_EQ(w->eKonszNetto->text(), QStringLiteral("210000.00"));
        QTest::mouseClick(w->ujbizbtn, Qt::LeftButton);
        choose(w->cbCsoport, QStringLiteral("M"));
        choose(w->cbTelep, QStringLiteral("B"));
        type(w->eMennyiseg, QStringLiteral("1"));
        type(w->eMegnevezes, QStringLiteral("Teszt konszolidalt"));
        type(w->eEgysegar, QStringLiteral("1000"));
        // On a new card the consolidated net first follows the gross of 1000, then drops to 700
        // when 300 is entered as accumulated. The 650 typed afterwards stays until the save.
        EXPECT_EQ(w->eKonszNetto->text(), QStringLiteral("1000.00"));
        type(w->eKonszHalmecs, QStringLiteral("300"));
        EXPECT_EQ(w->eKonszNetto->text(), QStringLiteral("700.00"));
        type(w->eKonszNetto, QStringLiteral("650"));
        type(w->eKonszEvesecs, QStringLiteral("100"));
        dialogs.clear();
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        // Looks for the message among the others, since the save also asks its question. The rows
        // read below show the correction: net 700, while the accumulated 300 and annual 100 are
        // written as typed.
        EXPECT_TRUE(dialogs.messages().contains(said(9002117, "A konszolidált nettó érték nem egyezik a bruttó és a "
                                                              "halmozott écs. különbségével, javítva!")))
            << dialogs.messages().join(u'|').toStdString();
    });
    const QString id =
        serverValue(QStringLiteral("select azonosito from targyi_eszk where megnevezes = 'Teszt konszolidalt'"));
    EXPECT_EQ(asset("konsz_netto", id), QStringLiteral("700"));
    EXPECT_EQ(asset("konsz_halm_ecs", id), QStringLiteral("300"));
    EXPECT_EQ(asset("konsz_eves_ecs", id), QStringLiteral("100"));
}

// Leaving the card's fields: an empty name is said and keeps the focus, leaving the site
// gives the inventory number the identifier, and a development reserve's value sets its
// start that many days of the key's tax depreciation before the tax expiry.
TEST_F(AssetRegister, LeavingTheNameSiteAndReserveValueChecksAndFillsTheCard)
{
    serverSql(QStringLiteral("insert into targyi_kulcsok (id, targyi_id, leirasimod, kulcs, leirasimod_ado, torvkulcs, "
                             "mikortol, torvlej_datum) values (33694, 33690, 1, 20, 1, 20, '2026-01-10 00:00:00', "
                             "'2031-01-10 00:00:00')"));
    onRegister([&](TtargyiForm *w) {
        // The checks under test run when a field loses the focus, which Qt delivers properly only
        // to an active window, so the window is activated first.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        search(w, QStringLiteral("90009"), QString());
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        dialogs.clear();
        w->eMegnevezes->setFocus();
        w->eMegnevezes->clear();
        QTest::keyClick(w->eMegnevezes, Qt::Key_Return);
        // Return on the emptied name gives the message once and leaves the focus where it was, so
        // the user cannot go on without a name.
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001896, "A megnevezés nem lehet üres!")}));
        EXPECT_EQ(w->focusWidget(), w->eMegnevezes);
        type(w->eMegnevezes, QStringLiteral("Teszt kompresszor"));
        // A group left empty is said on leaving it and takes the focus back.
        const int group = w->cbCsoport->currentIndex();
        dialogs.clear();
        w->cbCsoport->setFocus();
        // The first entry of the box is the empty one. The previous index is kept above so that
        // the group can be put back before the other fields are tried.
        w->cbCsoport->setCurrentIndex(0);
        QTest::keyClick(w->cbCsoport, Qt::Key_Tab);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001914, "Válasszon csoportot!")}));
        EXPECT_EQ(w->focusWidget(), w->cbCsoport);
        w->cbCsoport->setCurrentIndex(group);
        dialogs.clear();
        // A different inventory number is set beforehand, so that the check below shows leaving
        // the site overwrites it with the identifier and does not merely keep an equal value.
        w->eLeltszam->setText(QStringLiteral("L-1"));
        w->cbTelep->setFocus();
        QTest::keyClick(w->cbTelep, Qt::Key_Tab);
        EXPECT_EQ(w->eLeltszam->text(), QStringLiteral("90009"));
        // 50000 at 250000 x 20 % a year is 365 days before 10 January 2031.
        type(w->eFejlTartertek, QStringLiteral("50000"));
        // At 20 % of 250000 a year depreciates 50000, which is exactly the reserve. So 365 days
        // are counted back from the tax expiry, and as 2030 is no leap year the result is the same
        // day a year earlier.
        EXPECT_EQ(qiro::ToOptionalQDate(w->eFejlTarttol->Date()), QDate(2030, 1, 10));
    });
}

// "T.eszk. karton" asks for the accessories and then whether to show the card first: Yes
// opens the print dialog on it, No prints it at once on the default printer.
TEST_F(AssetRegister, TheCardIsShownOrPrintedAtOnceAsAnswered)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("card.pdf"));
    // The backend is replaced by one that collects the printed texts. The guard is declared after
    // the printers object, so it runs first and the global pointer does not outlive the object it
    // points to.
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
    onRegister([&](TtargyiForm *w) {
        search(w, QStringLiteral("80007"), QString());
        dialogs.clear();
        // The answers are used in the order of the questions: the first No declines the
        // accessories, the second the preview on screen. The card is then printed without a
        // dialog.
        dialogs.answerNext(mrNo);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btn_karton, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9000197, "A tartozékokat is nyomtatja?"),
                                                   said(9002372, "Képernyőre kéri a kartont?")}));
        ASSERT_EQ(printers.texts.size(), 1);
        EXPECT_TRUE(printers.texts.first().contains(QStringLiteral("Teszt szerszamkocsi")));
        qiro::test::OnModal<Tfrm_choose_printer> shown([](Tfrm_choose_printer *p) {
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        // Same button, but the second answer is Yes. The print dialog must appear, and as it is
        // cancelled the number of printed texts stays at 1.
        dialogs.answerNext(mrNo);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_karton, Qt::LeftButton);
        EXPECT_TRUE(shown.answered());
        EXPECT_EQ(printers.texts.size(), 1);
    });
}

// Covers both sides of deletion in one window: the refusal for an asset with a movement, and the
// full way to deleted and back for one without.
TEST_F(AssetRegister, AnAssetWithMovementsStaysAndOneWithoutIsDeletedAndRestored)
{
    onRegister([&](TtargyiForm *w) {
        search(w, QStringLiteral("80007"), QString());
        QTest::keyClick(w->targyigrid, Qt::Key_Delete);
        EXPECT_EQ(dialogs.messages(), QStringList({said(4000440, "Mozgással rendelkező eszköz nem törölhető!")}));
        // The refusal is decided before anything is sent, so the delete procedure must not be
        // among the recorded calls.
        EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("TARGYI_TOROL")).isEmpty());
        dialogs.clear();
        search(w, QStringLiteral("90011"), QString());
        QTest::mouseClick(w->btnTorles, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001891, "Töröltté teszi az eszközt?")}));
        // After the deletion the list is refreshed without the asset. To work with it again the
        // box for deleted ones must be on, and the same button then offers the restoring.
        EXPECT_TRUE(shownOwn(w).isEmpty());
        w->cbToroltek->setChecked(true);
        search(w, QStringLiteral("90011"), QString());
        EXPECT_EQ(w->btnTorles->text(), said(9200456, "Törölés vissza"));
        dialogs.clear();
        // The first restore is declined, so the asset must still hold 1, the value deletion gave
        // it. The second press is answered with the default and brings back the 6 it was seeded
        // with. Both presses ask, hence two equal messages.
        dialogs.answerNext(mrCancel);
        QTest::mouseClick(w->btnTorles, Qt::LeftButton);
        EXPECT_EQ(asset("torolve", QStringLiteral("90011")), QStringLiteral("1"));
        QTest::mouseClick(w->btnTorles, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001892, "Visszaállítja a törölt eszközt?"), said(9001892, "Visszaállítja a törölt eszközt?")}));
    });
    EXPECT_EQ(asset("torolve", QStringLiteral("90011")), QStringLiteral("6"));
    EXPECT_EQ(asset("torolve", QStringLiteral("80007")), QStringLiteral("6"));
}

// Saves the asset twice with a replaced partner chooser: once confirming a partner and filling the
// optional lookups, once refusing, to see which values stay and which are emptied.
TEST_F(AssetRegister, TheSupplierIsChosenByTheTypedNameAndTheCardKeepsWorkerProjectOrderAndNumber)
{
    QString typed;
    bool choose = true;
    // The chooser receives the typed text in the record's name and gives back the partner through
    // the same record. The override captures the switch by reference, so setting it to false later
    // changes the answer without a new override. It ends with the test body.
    TSlotOverride picker(TAccountingServices::SelectAccountingPartnerSlot(), [&](QWidget *, AccountingPartnerRecord &p) {
        typed = p.name;
        if (!choose)
            return false;
        p.knyvcim_id = 2;
        p.name = QStringLiteral("Rába Logisztika Zrt.");
        return true;
    });
    onRegister([&](TtargyiForm *w) {
        search(w, QStringLiteral("90011"), QString());
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        type(w->eSzallito, QStringLiteral("Raba"));
        EXPECT_EQ(typed, QStringLiteral("Raba"));
        // The field takes the name from the returned record, replacing the unaccented text that
        // was typed.
        EXPECT_EQ(w->eSzallito->text(), QStringLiteral("Rába Logisztika Zrt."));
        // Each box must offer something besides its empty first entry; otherwise index 1 would not
        // exist and the checks on the saved columns would test nothing.
        for (QComboBox *box : {w->cbDolgozo, w->cbProject, w->cbRendeles, w->cbKsh}) {
            ASSERT_GT(box->count(), 1) << box->objectName().toStdString();
            box->setCurrentIndex(1);
        }
        type(w->eItjBto, QStringLiteral("8708"));
        type(w->eKarbGyak, QStringLiteral("90x"));
        w->eGaranciaV->SetDate(qiro::ToDateTime(QDate(2028, 6, 30)));
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
    });
    // Only digits reach the frequency.
    EXPECT_EQ(asset("itj_bto || '/' || karb_gyak_n || '/' || substr(garancia_v, 1, 10)", QStringLiteral("90011")),
              QStringLiteral("8708/90/2028-06-30"));
    EXPECT_EQ(asset("szallito", QStringLiteral("90011")), QStringLiteral("2"));
    for (const char *column : {"dolgozo", "project", "rendeles", "ksh_id"})
        EXPECT_NE(asset(column, QStringLiteral("90011")), QStringLiteral("-")) << column;
    // From here on the chooser answers false, as if the user had closed it. The register is opened
    // anew, so the checks that follow read what was stored by the first save.
    choose = false;
    onRegister([&](TtargyiForm *w) {
        search(w, QStringLiteral("90011"), QString());
        EXPECT_EQ(w->eSzallito->text(), QStringLiteral("Rába Logisztika Zrt."));
        EXPECT_EQ(w->eKarbGyak->text(), QStringLiteral("90"));
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        // Delete empties the worker; a typed name the chooser does not confirm keeps no partner.
        w->cbDolgozo->setFocus();
        QTest::keyClick(w->cbDolgozo, Qt::Key_Delete);
        EXPECT_EQ(w->cbDolgozo->currentIndex(), 0);
        // The typed text stays in the field, but no partner belongs to it, so the save stores null
        // and drops the one chosen before. The worker emptied with Delete is stored as null too.
        type(w->eSzallito, QStringLiteral("Kovacs"));
        EXPECT_EQ(w->eSzallito->text(), QStringLiteral("Kovacs"));
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
    });
    EXPECT_EQ(asset("szallito", QStringLiteral("90011")), QStringLiteral("-"));
    EXPECT_EQ(asset("dolgozo", QStringLiteral("90011")), QStringLiteral("-"));
}

// The gross is taken from the accessories when its box is ticked. Saving must book this as an
// activation, and saving again without a change must not book a second one.
TEST_F(AssetRegister, AGrossFollowingTheAccessoriesIsActivatedFromTheirTotalOnce)
{
    serverSql(QStringLiteral("insert into targyi_tartozek (id, targyi_id, sorszam, megnevezes, ertek, uzhely_dat, "
                             "torolve) values (33691, 33691, 1, 'Teszt szivattyu', 500, '2026-02-10 00:00:00', 6)"));
    // Opens a new window for each save, so that the second one starts from the stored values and
    // not from what the first window still held.
    const auto save = [&] {
        onRegister([&](TtargyiForm *w) {
            search(w, QStringLiteral("90011"), QString());
            QTest::mouseClick(w->modositbtn, Qt::LeftButton);
            w->cbTartErt->setChecked(true);
            QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        });
    };
    save();
    // 90011 had no gross. Its one accessory is worth 500, so unit price, both gross values and the
    // net become 500.
    EXPECT_EQ(asset("egysegar || '/' || ebrutto || '/' || brutto || '/' || netto", QStringLiteral("90011")),
              QStringLiteral("500/500/500/500"));
    // Shows each movement as kind, value, gross and day. The activation carries the accessory's
    // own day, 10 February, and not the day of the save.
    const QString rows = QStringLiteral("select group_concat(mozgaskod || ':' || ertek || ':' || brutto || ':' || "
                                        "substr(datumig, 1, 10), ';') from targyi_forg where targyi_id = 33691");
    EXPECT_EQ(serverValue(rows), QStringLiteral("1:500:500:2026-02-10"));
    // The total is already the gross: a second save activates nothing.
    save();
    EXPECT_EQ(serverValue(rows), QStringLiteral("1:500:500:2026-02-10"));
}

// With several rows selected the card starts empty and acts as a form of changes: fields left
// empty keep their old values in each chosen asset.
TEST_F(AssetRegister, SeveralChosenAssetsTakeOnlyTheFilledFieldsOfTheCard)
{
    onRegister([&](TtargyiForm *w) {
        search(w, QStringLiteral("90009"), QStringLiteral("90011"));
        ASSERT_EQ(shownOwn(w).size(), 2);
        w->targyigrid->selectAll();
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        EXPECT_TRUE(w->eMegnevezes->text().isEmpty());
        // No group chosen: the group check stands aside for several assets.
        w->cbTelep->setCurrentIndex(w->cbTelep->findData(QStringLiteral("001")));
        type(w->eMegjegyzes, QStringLiteral("Leltar 2026"));
        dialogs.clear();
        // Forgets the calls made by searching and opening, so that the two checks below see the
        // save alone.
        takeSent();
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001890, "Felírja az eszköz adatait?")}));
        const auto sent = takeSent();
        // The group change goes through its own procedure in one call for both assets; the
        // procedure for a single asset is not used.
        EXPECT_TRUE(procedureCalls(sent, QStringLiteral("TARGYI_FELIRAS_FEJ")).isEmpty());
        EXPECT_EQ(procedureCalls(sent, QStringLiteral("TARGYI_CSOPORTOS_MOD")).size(), 1);
    });
    for (const char *identifier : {"90009", "90011"}) {
        // Site and remark are taken over by both. The group and, for 90011, the name were left
        // empty on the card and must be unchanged.
        EXPECT_EQ(asset("telep || '/' || megjegyzes", QString::fromLatin1(identifier)), QStringLiteral("001/Leltar 2026"));
        EXPECT_EQ(asset("csoport", QString::fromLatin1(identifier)), QStringLiteral("33502"));
    }
    EXPECT_EQ(asset("megnevezes", QStringLiteral("90011")), QStringLiteral("Teszt moso"));
}

} // namespace

namespace {

// Covers three small rules used by the key and movement pages: the expiry from a rate, the expiry
// from a number of years, and the effect of a movement's sign on an amount.
TEST(AssetRules, KeyExpiriesFollowTheRateOrTheMethodsYearsAndSignsNeverGoBelowZero)
{
    const QDate newYear(2031, 1, 1);
    // The rate gives 100 / 20 = 5 years counted as 365 days each, 1825 days in all, without leap
    // days. 50 % gives 730. A zero rate has no expiry and yields an invalid date instead of a
    // division by zero.
    EXPECT_EQ(AssetKeyExpiryByRate(newYear, Decimal(20)), newYear.addDays(1825));
    EXPECT_EQ(AssetKeyExpiryByRate(newYear, Decimal(50)), newYear.addDays(730));
    EXPECT_FALSE(AssetKeyExpiryByRate(newYear, Decimal()).isValid());
    // Here calendar years are added, so the day of the month is kept. From 29 February the result
    // falls back to the 28th when the target year has no leap day.
    EXPECT_EQ(AssetKeyExpiryByYears(QDate(2030, 3, 15), 3), QDate(2033, 3, 15));
    EXPECT_EQ(AssetKeyExpiryByYears(QDate(2028, 2, 29), 1), QDate(2029, 2, 28));
    // Plus adds and minus subtracts, but 100 - 130 ends at 0 and not below. "0" clears the amount
    // whatever the value, and an empty sign leaves it at 100.
    const struct
    {
        const char *sign;
        int current, value, result;
    } cases[] = {{"+", 100, 30, 130}, {"-", 100, 30, 70}, {"-", 100, 130, 0}, {"0", 100, 30, 0}, {"", 100, 30, 100}};
    for (const auto &c : cases)
        EXPECT_EQ(ApplyAssetMovementSign(QString::fromLatin1(c.sign), Decimal(c.current), Decimal(c.value)),
                  Decimal(c.result))
            << c.sign << c.value;
}

// Adds the key page to the register fixture: opening an asset for modification there, choosing
// entries by position, and leaving the start date as a user would.
class AssetKeys : public AssetRegister
{
protected:
    // Opens the asset with that identifier for modification on its key page.
    static void openKeys(TtargyiForm *w, const char *identifier)
    {
        search(w, QString::fromLatin1(identifier), QString());
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        // The panel's parent is the tab page it lies on, so the page is found without knowing its
        // index.
        w->Targyik->setCurrentWidget(w->keyPanel->parentWidget());
    }
    static void pick(QComboBox *box, int downs)
    {
        // Home first goes to the top entry, so the result depends on the number of steps alone and
        // not on what was chosen before. With an empty first entry, one step picks the first real
        // one.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    static void setStart(TtargyiForm *w, const QDate &day)
    {
        // Setting the date does not by itself count as leaving the field. Return does, and with it
        // run the checks and calculations tied to the start day.
        w->eMikortol->SetDate(qiro::ToDateTime(day));
        w->eMikortol->setFocus();
        QTest::keyClick(w->eMikortol, Qt::Key_Return);
    }
    static QDate day(TZDateEdit *edit) { return qiro::ToOptionalQDate(edit->Date()); }
    QString keyCount(qint64 asset)
    {
        return serverValue(QStringLiteral("select count(*) from targyi_kulcsok where targyi_id = %1").arg(asset));
    }
};

// Follows a new key through the page: the proposed start, a refused write, the two ways of getting
// an expiry and the row on the server.
TEST_F(AssetKeys, ANewKeyTakesItsExpiryFromTheRateOrTheMethodsLifeAndIsWritten)
{
    onRegister([&](TtargyiForm *w) {
        openKeys(w, "90009");
        EXPECT_TRUE(w->ujkulcs->isEnabled());
        QTest::mouseClick(w->ujkulcs, Qt::LeftButton);
        // A new key starts on 10 January 2026, the day the asset was seeded with. It is the base
        // of both expiry dates below.
        EXPECT_EQ(day(w->eMikortol), QDate(2026, 1, 10));
        // Pressed with nothing chosen, to get the refusal. It is the one message expected at the
        // end, and it must not lead to a call.
        QTest::mouseClick(w->kulcsir, Qt::LeftButton);
        pick(w->cbLeirasimod, 1);
        type(w->eKulcs, QStringLiteral("20"));
        // The accounting side uses the rate: 1825 days from 10 January 2026 end on 9 January 2031,
        // since the leap day of 2028 is inside. The tax method chosen next has a life in years and
        // ends on 10 January, so the two dates differ by a day.
        EXPECT_EQ(day(w->eLejDatum), QDate(2026, 1, 10).addDays(1825));
        pick(w->cbLeirasimodAdo, 3);
        EXPECT_EQ(day(w->eTorvlejDatum), QDate(2031, 1, 10));
        // With a method that has its own life the tax rate is not entered by the user.
        EXPECT_FALSE(w->eTorvkulcs->isEnabled());
        QTest::mouseClick(w->kulcsir, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.messages(), QStringList({said(9001903, "Válasszon leírási módot, adjon meg kulcsot!")}));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("TARGYI_FELIRAS_K"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).value(QStringLiteral("pfejid")).toInteger(), 33690);
    // The asset's id goes as the head and 0 as the key's own id, which is what a key not yet
    // stored carries.
    EXPECT_EQ(calls.at(0).value(QStringLiteral("pid")).toInteger(), 0);
    EXPECT_EQ(keyCount(33690), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select kulcs || '/' || leirasimod_ado || '/' || substr(lej_datum, 1, 10) "
                                         "from targyi_kulcsok where targyi_id = 33690")),
              QStringLiteral("20/3/") + QDate(2026, 1, 10).addDays(1825).toString(Qt::ISODate));
}

// A modified key keeps its worker and share; where the accounting keeps the consolidated
// kind the key shows its consolidated rate and expiry, the rate gives the expiry, and both
// are written.
TEST_F(AssetKeys, AModifiedKeyKeepsItsWorkerAndShareAndTheConsolidatedRateIsWritten)
{
    serverSql(QStringLiteral(
        "insert into targyi_kulcsok (id, targyi_id, leirasimod, kulcs, leirasimod_ado, torvkulcs, konsz_kulcs, "
        "konsz_lej_datum, mikortol, szazalek, dolgozo) values (33693, 33690, 1, 10, 1, 10, 5, '2046-02-01 00:00:00', "
        "'2026-02-01 00:00:00', 60, 12)"));
    // Set before the flag is switched on, so that the reset happens whichever statement ends the
    // test.
    const auto restoreFlag = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'targyi_konsz'"));
        km()->KMResetSysParamCache();
    });
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'targyi_konsz'"));
    km()->KMResetSysParamCache();
    onRegister([&](TtargyiForm *w) {
        openKeys(w, "90009");
        EXPECT_FALSE(w->eKonszKulcs->isHidden());
        EXPECT_EQ(w->eKonszKulcs->text(), QStringLiteral("5.00"));
        EXPECT_EQ(day(w->eKonszLejDatum), QDate(2046, 2, 1));
        QTest::mouseClick(w->kulcsmod, Qt::LeftButton);
        // Only the consolidated rate is changed. It goes through the same rule as the accounting
        // one: 100 / 20 years of 365 days from the key's start, replacing the stored expiry of
        // 2046.
        type(w->eKonszKulcs, QStringLiteral("20"));
        EXPECT_EQ(day(w->eKonszLejDatum), QDate(2026, 2, 1).addDays(1825));
        QTest::mouseClick(w->kulcsir, Qt::LeftButton);
    });
    // Share 60 and worker 12 were not touched, so they must come back as seeded; a write that left
    // them out would lose them.
    EXPECT_EQ(serverValue(QStringLiteral("select konsz_kulcs || '/' || substr(konsz_lej_datum, 1, 10) || '/' || "
                                         "szazalek || '/' || nvl(dolgozo, '-') from targyi_kulcsok where id = 33693")),
              QStringLiteral("20/%1/60/12").arg(QDate(2026, 2, 1).addDays(1825).toString(Qt::ISODate)))
        << dialogs.messages().join(u'|').toStdString();
}

// Three keys a month apart are seeded, so "latest" has a clear meaning. One is changed, and a
// fourth with an earlier start is added after a confirmation.
TEST_F(AssetKeys, OnlyTheLatestKeyIsChangedOrDeletedAndAStartOnTheDepreciatedDayIsConfirmed)
{
    serverSql(QStringLiteral(
        "insert into targyi_kulcsok (id, targyi_id, leirasimod, kulcs, leirasimod_ado, torvkulcs, mikortol) values "
        "(33690, 33690, 1, 10, 1, 10, '2026-02-01 00:00:00'), (33691, 33690, 1, 12, 1, 12, '2026-03-01 00:00:00'), "
        "(33692, 33690, 1, 14, 1, 14, '2026-04-01 00:00:00')"));
    onRegister([&](TtargyiForm *w) {
        openKeys(w, "90009");
        EXPECT_EQ(w->eKulcs->text(), QStringLiteral("10.00"));
        // The page opens on the first key, with rate 10, so the deletion is refused. After it the
        // last key is the current one: the rate 25 typed next lands on the April key, as the final
        // query shows.
        QTest::mouseClick(w->kulcstorl, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001909, "Csak az utolsó tétel törölhető!")}));
        QTest::mouseClick(w->kulcsmod, Qt::LeftButton);
        type(w->eKulcs, QStringLiteral("25"));
        QTest::mouseClick(w->kulcsir, Qt::LeftButton);
        dialogs.clear();
        openKeys(w, "90009");
        QTest::mouseClick(w->ujkulcs, Qt::LeftButton);
        pick(w->cbLeirasimod, 1);
        pick(w->cbLeirasimodAdo, 1);
        type(w->eKulcs, QStringLiteral("20"));
        type(w->eTorvkulcs, QStringLiteral("20"));
        // 10 January is also the asset's last depreciated day, so the start is not later than it
        // and the write asks first.
        setStart(w, QDate(2026, 1, 10));
        // The first write is cancelled and the count must stay at 3. The second is confirmed by
        // the default answer, which is why the same question is expected twice.
        dialogs.answerNext(mrCancel);
        QTest::mouseClick(w->kulcsir, Qt::LeftButton);
        EXPECT_EQ(keyCount(33690), QStringLiteral("3"));
        QTest::mouseClick(w->kulcsir, Qt::LeftButton);
    });
    const QString confirm = said(9001908, "Az érvényesség kezdete nem későbbi az utolsó értékcsökkenésnél. Folytatja?");
    EXPECT_EQ(dialogs.messages(), QStringList({confirm, confirm}));
    // Ordered by start day: the new key of 10 January with 20, the untouched 10 and 12, and the
    // last one changed from 14 to 25.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kulcs, ',') from (select kulcs from targyi_kulcsok "
                                         "where targyi_id = 33690 order by mikortol)")),
              QStringLiteral("20,10,12,25"));
}

} // namespace

namespace {

// Three calculations behind the movement page, checked without a window: what a movement kind does
// to the card, how a reserve cuts the depreciation period, and how a depreciation is limited by
// the net.
TEST(AssetRules, AMovementKindMovesTheCardsValuesAndItsDepreciation)
{
    // Builds a kind from its three signs and two switches. The accounting and tax switches for
    // moving the depreciation are set together, as no case here needs them apart.
    const auto kindOf = [](const char *gross, const char *net, const char *taxNet, bool moves, bool computes) {
        TAssetMovementKind k;
        k.gross = QString::fromLatin1(gross);
        k.net = QString::fromLatin1(net);
        k.taxNet = QString::fromLatin1(taxNet);
        k.movesDepreciation = k.movesTaxDepreciation = moves;
        k.computes = computes;
        return k;
    };
    // Starting from gross 1000, net 700, tax net 800 and 300 accumulated: plus 500 raises the
    // three; minus 1200 stops each at 0; "0" clears them and hands the accumulated 300 to the
    // movement as its depreciation. The computing kind drops the value to 0 and adds its 120 to
    // the accumulated, giving 420.
    const struct
    {
        TAssetMovementKind kind;
        int value, depreciation;
        int gross, net, taxNet, accumulated, movedValue, movedDepreciation;
    } cases[] = {{kindOf("+", "+", "+", false, false), 500, 0, 1500, 1200, 1300, 300, 500, 0},
                 {kindOf("-", "-", "-", false, false), 1200, 0, 0, 0, 0, 300, 1200, 0},
                 {kindOf("0", "0", "0", true, false), 400, 0, 0, 0, 0, 300, 400, 300},
                 {kindOf("", "", "", true, true), 1, 120, 1000, 700, 800, 420, 0, 120}};
    for (const auto &c : cases) {
        // A new card for each case, because the function changes the card, the value and both
        // depreciations in place.
        TAssetCardValues card{Decimal(1000), Decimal(700), Decimal(800), Decimal(), Decimal(300), Decimal(), Decimal(200)};
        Decimal value(c.value), depreciation(c.depreciation), taxDepreciation(c.depreciation);
        ApplyAssetMovementKind(c.kind, card, value, depreciation, taxDepreciation);
        EXPECT_EQ(card.gross, Decimal(c.gross)) << c.kind.gross.toStdString() << c.value;
        EXPECT_EQ(card.net, Decimal(c.net)) << c.kind.gross.toStdString() << c.value;
        EXPECT_EQ(card.taxNet, Decimal(c.taxNet)) << c.kind.gross.toStdString() << c.value;
        EXPECT_EQ(card.accumulated, Decimal(c.accumulated)) << c.kind.gross.toStdString() << c.value;
        EXPECT_EQ(value, Decimal(c.movedValue)) << c.kind.gross.toStdString() << c.value;
        EXPECT_EQ(depreciation, Decimal(c.movedDepreciation)) << c.kind.gross.toStdString() << c.value;
    }
    const QDate s0(2031, 1, 1), e0(2031, 7, 1);
    // The period runs from 1 January to 1 July. A reserve that only touches its first or last day
    // changes nothing, and one around it empties both dates. A reserve reaching in to 1 March
    // moves the start there. One from 1 February to the end empties the start and keeps the end.
    // No reserve leaves the period as it is.
    const struct
    {
        QDate from, to, start, end;
    } cuts[] = {{QDate(2030, 1, 1), s0, s0, e0},
                {e0, QDate(2032, 1, 1), s0, e0},
                {QDate(2030, 6, 1), QDate(2032, 1, 1), QDate(), QDate()},
                {QDate(2030, 6, 1), QDate(2031, 3, 1), QDate(2031, 3, 1), e0},
                {QDate(2031, 2, 1), e0, QDate(), e0},
                {QDate(), QDate(), s0, e0}};
    for (const auto &c : cuts) {
        const TAssetPeriod cut = CutAssetPeriodByReserve({s0, e0}, c.from, c.to);
        EXPECT_EQ(cut.start, c.start) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(cut.end, c.end) << c.from.toString(Qt::ISODate).toStdString();
    }
    // The net is changed along with the result: 150 is cut to the 100 there is, leaving 0. With a
    // residual value of 80 only 20 of the 30 can be written off, and the net stops at 80.
    Decimal net(100);
    EXPECT_EQ(CapAssetDepreciation(Decimal(150), net, Decimal()), Decimal(100));
    EXPECT_EQ(net, Decimal());
    net = Decimal(100);
    EXPECT_EQ(CapAssetDepreciation(Decimal(30), net, Decimal(80)), Decimal(20));
    EXPECT_EQ(net, Decimal(80));
}

// Adds entering a movement to the key fixture, and reading the movements of the compressor, asset
// 33690, as one string.
class AssetMovements : public AssetKeys
{
protected:
    static void newMovement(TtargyiForm *w, int kindDowns, const char *value, const QDate &date)
    {
        // The card must be open for modification. A saved movement ends that state, so tests
        // entering a second one press the modify button again first. The kind's position in the
        // box is also its code in these tests: 3 steps give kind 3, 7 steps kind 7.
        QTest::mouseClick(w->ujforg, Qt::LeftButton);
        pick(w->cbMozgas, kindDowns);
        type(w->eForgErtek, QString::fromLatin1(value));
        w->eDatumig->SetDate(qiro::ToDateTime(date));
        w->eDatumig->setFocus();
        // Leaving the date with Return lets the page react to the movement's day before the test
        // goes on to write it.
        QTest::keyClick(w->eDatumig, Qt::Key_Return);
    }
    QString movements()
    {
        // Each movement reads as kind:value:gross:net:depreciation, in the order of their ids,
        // which is the order they were entered.
        return serverValue(QStringLiteral("select group_concat(v, ';') from (select mozgaskod || ':' || ertek || ':' "
                                          "|| brutto || ':' || netto || ':' || ertekcsokk v from targyi_forg where "
                                          "targyi_id = 33690 order by id)"));
    }
};

// Where the accounting keeps the consolidated kind, a movement carries its consolidated
// depreciation as typed, the key's consolidated rate and the card's consolidated values
// (its net, as the head's save sets it, the gross after the movement less the
// consolidated accumulated depreciation).
TEST_F(AssetMovements, AMovementCarriesItsConsolidatedDepreciationAndTheCardsConsolidatedValues)
{
    // The key supplies the consolidated rate of 5 that the movement has to carry; it is not typed
    // on the movement page.
    serverSql(QStringLiteral("insert into targyi_kulcsok (id, targyi_id, leirasimod, kulcs, leirasimod_ado, torvkulcs, "
                             "konsz_kulcs, mikortol) values (33690, 33690, 1, 20, 1, 20, 5, '2026-01-10 00:00:00')"));
    serverSql(QStringLiteral("update targyi_eszk set konsz_halm_ecs = 40000 where id = 33690"));
    const auto restoreFlag = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'targyi_konsz'"));
        km()->KMResetSysParamCache();
    });
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'targyi_konsz'"));
    km()->KMResetSysParamCache();
    onRegister([&](TtargyiForm *w) {
        openKeys(w, "90009");
        newMovement(w, 3, "50000", QDate(2026, 2, 1));
        EXPECT_FALSE(w->eKonszEcs->isHidden());
        type(w->eKonszEcs, QStringLiteral("70"));
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        EXPECT_EQ(w->eBrutto->text(), QStringLiteral("300000.00"));
    });
    // 70 as typed, 5 from the key, and the card's 40000 accumulated. The net is that of the card
    // after the movement: 250000 + 50000 - 40000 = 260000.
    EXPECT_EQ(serverValue(QStringLiteral("select konsz_ecs || '/' || konsz_ecs_szaz || '/' || konsz_halm_ecs || '/' || "
                                         "konsz_netto from targyi_forg where targyi_id = 33690")),
              QStringLiteral("70/5/40000/260000"))
        << dialogs.messages().join(u'|').toStdString();
}

// Enters an increase and a computed depreciation one after the other, checks the amounts and dates
// they leave behind, and then takes the second back.
TEST_F(AssetMovements, AnIncreaseAndADepreciationMoveTheCardAndOnlyTheLastMovementGoes)
{
    serverSql(QStringLiteral("insert into targyi_kulcsok (id, targyi_id, leirasimod, kulcs, leirasimod_ado, torvkulcs, "
                             "mikortol) values (33690, 33690, 1, 20, 1, 20, '2026-01-10 00:00:00')"));
    // A development reserve around the whole period leaves no tax depreciation.
    serverSql(QStringLiteral("update targyi_eszk set fejl_tartertek = 1000, fejl_tarttol = '2025-12-01 00:00:00', "
                             "fejl_tartig = '2027-12-31 00:00:00' where id = 33690"));
    const QDate due(2026, 7, 1);
    onRegister([&](TtargyiForm *w) {
        openKeys(w, "90009");
        newMovement(w, 3, "50000", QDate(2026, 2, 1));
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        EXPECT_EQ(w->eBrutto->text(), QStringLiteral("300000.00"));
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        // The value typed here has no effect: the kind computes its depreciation, so the field for
        // it is disabled and the movement is stored with the value 0.
        newMovement(w, 7, "1", due);
        EXPECT_FALSE(w->eErtekcsokk->isEnabled());
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        w->Targyik->setCurrentWidget(w->forggrid->parentWidget());
        EXPECT_EQ(w->forggrid->model()->rowCount(), 2);
        EXPECT_TRUE(w->fogrtorl->isEnabled());
        // The grid stands on the first movement when the page opens, so the deletion is refused
        // and both rows stay.
        QTest::mouseClick(w->fogrtorl, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001909, "Csak az utolsó tétel törölhető!")}));
    });
    // The linear stand-in: gross 300000 at 20 % from the day after the last booked
    // depreciation to the day before the movement, in whole forints.
    const double days = QDate(2026, 1, 11).daysTo(due.addDays(-1)) + 1;
    // From 11 January to 30 June are 171 days: 60000 a year x 171 / 365 = 28109.59, rounded to
    // 28110. The net expected below is therefore 300000 - 28110 = 271890. Rounding first to
    // hundredths and then to whole units follows the two steps of the calculation.
    const qint64 depreciation = qint64(std::round(std::round(300000.0 * 0.2 * days / 365.0 * 100.0) / 100.0));
    EXPECT_EQ(movements(), QStringLiteral("3:50000:300000:300000:0;7:0:300000:%1:%2").arg(300000 - depreciation).arg(depreciation));
    // The last depreciated day moves to the day before the movement, so the next run would start
    // on the movement's day and no day is counted twice.
    EXPECT_EQ(asset("substr(ut_ecs, 1, 10)", QStringLiteral("90009")), due.addDays(-1).toString(Qt::ISODate));
    // The reserve covers the period from start to end, so the tax depreciation is 0 and the tax
    // net stays at the full 300000, while the accounting side was reduced.
    EXPECT_EQ(serverValue(QStringLiteral("select tertekcsokk || '/' || tnetto from targyi_forg where targyi_id = 33690 "
                                         "and mozgaskod = 7")),
              QStringLiteral("0/300000"));
    onRegister([&](TtargyiForm *w) {
        openKeys(w, "90009");
        // The window opens on the first movement again. The first press is refused and leaves the
        // last one current, and the second press deletes that one.
        QTest::mouseClick(w->fogrtorl, Qt::LeftButton);
        QTest::mouseClick(w->fogrtorl, Qt::LeftButton);
    });
    EXPECT_EQ(movements(), QStringLiteral("3:50000:300000:300000:0"));
}

// The start is found by walking from the first movement while each gross is greater than the sum
// of those before it. The index where this stops is where the totals of a modified movement begin;
// an index equal to the count means nothing is totalled.
TEST(AssetRules, AModifiedMovementTotalsStartWhereTheRunningGrossStopsGrowing)
{
    const struct
    {
        QList<int> grosses;
        int start;
    } cases[] = {{{}, 0},                      // no movement: nothing to total
                 {{1000}, 1},                  // an activation alone: past the last
                 {{1000, 1500}, 2},            // each gross above the sum before it
                 {{1000, 1000}, 1},            // a depreciation leaves the gross: stops there
                 {{1000, 0}, 1},               // a disposal: stops at it
                 {{1000, 1500, 2000, 500}, 2}}; // 2000 is not above 1000 + 1500
    for (const auto &c : cases) {
        QList<Decimal> grosses;
        for (int g : c.grosses)
            grosses << Decimal(g);
        // Two lists may have the same length, so the printed size narrows a failure down without
        // naming one case in every instance.
        EXPECT_EQ(AssetModifiedMovementStart(grosses), c.start) << c.grosses.size();
    }
}

// Checks that modifying works on the last movement alone, and that the new value replaces the old
// one instead of being added to it.
TEST_F(AssetMovements, OnlyTheLastMovementIsModifiedAndItsKindAppliesToTheValuesBeforeIt)
{
    onRegister([&](TtargyiForm *w) {
        openKeys(w, "90009");
        newMovement(w, 3, "50000", QDate(2026, 2, 1));
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        newMovement(w, 3, "10000", QDate(2026, 3, 1));
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        // Two increases, 50000 and 10000, bring the gross from 250000 to 310000. This is the state
        // the modification has to undo in part.
        EXPECT_EQ(w->eBrutto->text(), QStringLiteral("310000.00"));
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        w->Targyik->setCurrentWidget(w->forggrid->parentWidget());
        // The first movement is not the last: refused, the card's save stays open.
        w->tforg->First();
        ASSERT_TRUE(w->forgmod->isEnabled());
        QTest::mouseClick(w->forgmod, Qt::LeftButton);
        // Refusing must leave the card as it was: its save button stays usable and the movement's
        // editor stays closed.
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001902, "Csak az utolsó tétel módosítható!")}));
        EXPECT_TRUE(w->szerkesztfelirbtn->isEnabled());
        EXPECT_FALSE(w->movePanel->isEnabled());
        w->tforg->Last();
        QTest::mouseClick(w->forgmod, Qt::LeftButton);
        EXPECT_TRUE(w->movePanel->isEnabled());
        EXPECT_FALSE(w->forgmod->isEnabled());
        // While a movement is being edited the card cannot be saved and no second modification can
        // be started; the editor has to be finished first.
        EXPECT_FALSE(w->szerkesztfelirbtn->isEnabled());
        EXPECT_EQ(w->cbMozgas->currentText(), QStringLiteral("Érték növekedés"));
        // The grosses grow past the sums before them: nothing is totalled into the editor.
        EXPECT_EQ(w->eForgErtek->text(), QStringLiteral("0.00"));
        type(w->eForgErtek, QStringLiteral("20000"));
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        // The changed kind is applied to the gross before the last movement, 300000, not to the
        // 310000 on the card, so 20000 gives 320000. The string below shows still two movements,
        // the second one rewritten.
        EXPECT_EQ(w->eBrutto->text(), QStringLiteral("320000.00"));
        EXPECT_FALSE(w->movePanel->isEnabled());
    });
    EXPECT_EQ(movements(), QStringLiteral("3:50000:300000:300000:0;3:20000:320000:320000:0"));
    EXPECT_EQ(asset("brutto", QStringLiteral("90009")), QStringLiteral("320000"));
}

// Handing an accessory to another asset takes two choices, the asset and the accessory. Each is
// left out once to get its refusal, then the finished move is checked on both assets.
TEST_F(AssetMovements, AnAccessoryMovesToTheChosenAssetWithItsValues)
{
    serverSql(QStringLiteral("insert into targyi_tartozek (id, targyi_id, sorszam, megnevezes, ertek, ertekcs, "
                             "tertekcs, uzhely_dat, torolve) values (33690, 33690, 1, 'Teszt tomlo', 20000, 5000, "
                             "4000, '2026-01-10 00:00:00', 6)"));
    // Tab is part of choosing: leaving the kind is what opens the window for the other asset, so
    // callers set up its handler before calling this.
    const auto chooseKind = [](TtargyiForm *w, int downs) {
        QTest::mouseClick(w->ujforg, Qt::LeftButton);
        pick(w->cbMozgas, downs);
        QTest::keyClick(w->cbMozgas, Qt::Key_Tab);

    };
    onRegister([&](TtargyiForm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        openKeys(w, "90009");
        // The other asset's window closed without a choice: the write is refused.
        {
            // The handler lives in its own block so that it is gone before the next one for the
            // same window class is created.
            qiro::test::OnModal<TmasikForm> other([](TmasikForm *f) { f->reject(); });
            chooseKind(w, 2);
            EXPECT_TRUE(other.answered());
        }
        EXPECT_TRUE(w->cbTart->isVisible());
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9645002, "Válassza ki a másik tárgyi eszközt!")}));
        // Gives up the movement that has no other asset, so that a new one can be started with the
        // kind chosen again.
        QTest::mouseClick(w->forgnem, Qt::LeftButton);
        // Back from the message: leaving the kind reaches only the active window.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        {
            qiro::test::OnModal<TmasikForm> other([](TmasikForm *f) {
                // Every asset but the one in the card.
                EXPECT_EQ(f->lookup->findData(33690LL), -1);
                f->lookup->setCurrentIndex(f->lookup->findData(33692LL));
                QTest::mouseClick(f->okBtn, Qt::LeftButton);
            });
            chooseKind(w, 2);
            EXPECT_TRUE(other.answered());
        }
        // No accessory chosen yet: refused.
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), said(9645001, "Válassza ki az átvitt tartozékot!"));
        w->cbTart->setFocus();
        // Picking the accessory fills the movement from it: its value of 20000 and its accounting
        // depreciation of 5000 need not be typed.
        QTest::keyClick(w->cbTart, Qt::Key_Down);
        EXPECT_EQ(w->eForgErtek->text(), QStringLiteral("20000.00"));
        EXPECT_EQ(w->eErtekcsokk->text(), QStringLiteral("5000.00"));
        QTest::mouseClick(w->forgir, Qt::LeftButton);
        // Still the two refusals from before; the write that succeeds says nothing.
        EXPECT_EQ(dialogs.messages().size(), 2);
        EXPECT_FALSE(w->movePanel->isEnabled());
    });
    EXPECT_EQ(serverValue(QStringLiteral("select targyi_id from targyi_tartozek where id = 33690")),
              QStringLiteral("33692"));
    // The gross falls by the full 20000 to 230000. The net falls by the accessory's own net, 20000
    // - 5000 = 15000, to 235000.
    EXPECT_EQ(movements(), QStringLiteral("2:20000:230000:235000:5000"));
    // The receiving asset gets a movement of its own, with a different kind and the same value,
    // that names the accessory.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(mozgaskod || ':' || ertek || ':' || brutto || ':' || "
                                         "tart, ';') from targyi_forg where targyi_id = 33692 and tart = 33690")),
              QStringLiteral("8:20000:20000:33690"));
    // The tax side uses the accessory's tax depreciation: 250000 - (20000 - 4000) = 234000, a
    // thousand less than the accounting net.
    EXPECT_EQ(asset("brutto || '/' || netto || '/' || tnetto", QStringLiteral("90009")),
              QStringLiteral("230000/235000/234000"));
}

} // namespace

#include "accounting/assets/assetmovementtypes.h"
#include "controls/zbuttons.h"

namespace {

// The texts of the report a register's button previews (the log after its period and
// options, all entries or the current row's), the print dialog cancelled.
QStringList previewed(QPushButton *button, bool log, bool all)
{
    // The printers object must live as long as it is the current backend. The guard comes after it
    // and so puts the previous backend back first, when the function returns.
    qiro::test::TextPrinters printers;
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    QStringList texts;
    // The period window belongs to the log alone. Its handler is set up in both cases, and the
    // check at the end compares whether it was used with what the caller expects, so a period
    // asked for a plain list fails too.
    qiro::test::OnModal<TKMDateEditForm> period([](TKMDateEditForm *f) { QTest::mouseClick(f->btnOK, Qt::LeftButton); });
    qiro::test::OnModal<TLista_KezdoForm> options([&](TLista_KezdoForm *f) {
        f->ossz->setChecked(all);
        QTest::mouseClick(f->bbtnOK, Qt::LeftButton);
    });
    qiro::test::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
        // The report's texts exist only after it has been prepared. They are copied out here,
        // because the report is reached through the dialog, which is then cancelled so nothing is
        // printed.
        p->report->Prepare();
        for (const qiro::report::TReportItem &i : p->report->Items())
            texts << i.text;
        QTest::mouseClick(p->b_cancel, Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(period.answered(), log);
    EXPECT_TRUE(print.answered());
    return texts;
}

// Fixture for the movement kinds' own window. It does not derive from the asset register fixture,
// so it brings its own opener and needs none of the seeded assets.
class AssetMovementTypes : public accountingtest::AccountingSession
{
protected:
    void onRegister(const std::function<void(Ttmozgfrom *)> &check)
    {
        qiro::test::OnModal<Ttmozgfrom> window([&](Ttmozgfrom *w) {
            check(w);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_mo"), {}, QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    static QComboBox *box(TMasterEditDialog *d, const char *name)
    {
        // The editor's fields are found by name. The cast gives null when the name belongs to
        // something other than a combo box, so a wrong name shows up at once where the result is
        // used.
        return qobject_cast<QComboBox *>(d->Field(QString::fromLatin1(name)));
    }
};

// Some kinds are fixed and can be neither changed nor deleted. A new one can be entered, and signs
// left unset must reach the server as null and not as a sign of their own.
TEST_F(AssetMovementTypes, FixedTypesStayAndANewTypeIsSavedWithItsSignsOnly)
{
    takeSent();
    onRegister([&](Ttmozgfrom *w) {
        const struct
        {
            const char *code;
            bool open;
        } rows[] = {{"AKT", false}, {"NOV", true}, {"KIV", false}, {"RAKT", true}};
        for (const auto &r : rows) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("MOZGASKOD"), QString::fromLatin1(r.code)));
            EXPECT_EQ(w->b_mod_rec->isEnabled(), r.open) << r.code;
            EXPECT_EQ(w->b_del_rec->isEnabled(), r.open) << r.code;
        }
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MOZGASKOD"), QStringLiteral("AKT")));
        // The key is tried besides the disabled button, since it is a second way to the same
        // action. That no delete call was sent is checked after the window has closed.
        QTest::keyClick(w->tv, Qt::Key_Delete);
        qiro::test::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *code = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_mozgaskod")));
            EXPECT_TRUE(qiro::test::showAndActivate(d));
            // The legend says what the signs do.
            bool legend = false;
            for (const QLabel *label : d->findChildren<QLabel *>())
                legend |= label->isVisible() &&
                          label->text() == QStringLiteral("+ = hozzáadja  - = levonja  0 = kinullázza");
            EXPECT_TRUE(legend);
            code->setFocus();
            // A code that exists already is reported when the field is left, before saving. It is
            // then replaced by a free one, so the save goes through and the message appears once.
            QTest::keyClicks(code, QStringLiteral("NOV"));
            QTest::keyClick(code, Qt::Key_Tab);
            code->clear();
            QTest::keyClicks(code, QStringLiteral("SELEJT"));
            QTest::keyClicks(qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_megnevezes"))),
                             QStringLiteral("Selejtezes"));
            // The signs are chosen by the value behind the entry, not by its text or position. The
            // other signs stay as the new record has them, which the query below reads as null.
            box(d, "cb_brutto")->setCurrentIndex(box(d, "cb_brutto")->findData(QStringLiteral("0")));
            box(d, "cb_thalm")->setCurrentIndex(box(d, "cb_thalm")->findData(QStringLiteral("-")));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        EXPECT_TRUE(w->LocateBy(QStringLiteral("MOZGASKOD"), QStringLiteral("SELEJT")));
    });
    EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9002293, QStringLiteral("Ilyen kódú mozgás már van!"))}));
    const QList<Sent> sent = takeSent();
    EXPECT_TRUE(procedureCalls(sent, QStringLiteral("TMOZG_DEL")).isEmpty());
    const QList<QJsonObject> calls = procedureCalls(sent, QStringLiteral("TMOZG_INS"));
    ASSERT_EQ(calls.size(), 1);
    // The computing flag was not ticked and travels as null. The linked kind was not chosen and
    // travels as 0.
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("pecs_szamitas")).isNull());
    EXPECT_EQ(calls.at(0).value(QStringLiteral("pkapcs_mozg")).toInteger(), 0);
    // Nulls are shown as "_": the gross has "0", the net nothing, the tax depreciation "-", and
    // the computing flag nothing, which reads Selejtezes/0_-/_.
    EXPECT_EQ(serverValue(QStringLiteral("select megnev || '/' || nvl(brutto, '_') || nvl(netto, '_') || "
                                         "nvl(thalmertekcsokk, '_') || '/' || nvl(ecs_szamitas, '_') from targyi_mozg "
                                         "where kod = 'SELEJT'")),
              QStringLiteral("Selejtezes/0_-/_"));
    // The new kind's entry in the change log, and the list prints the computing flag as a word.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from targyi_mozg_log l join targyi_mozg m on m.id = l.eid "
                                         "where m.kod = 'SELEJT' and l.muvelet = 'I' and l.megnev = 'Selejtezes'")),
              QStringLiteral("1"));
    onRegister([&](Ttmozgfrom *w) {
        // The plain list has no period, hence the first false. The new kind appears in it, and a
        // set flag is printed as the word for yes instead of its stored value.
        const QStringList list = previewed(w->b_list, false, false);
        EXPECT_TRUE(list.contains(GetLangText(9200455, QStringLiteral("Mozgások  lista"))));
        EXPECT_TRUE(list.contains(QStringLiteral("SELEJT")));
        EXPECT_TRUE(list.contains(GetLangText(9001417, QStringLiteral("Igen"))));
    });
}

} // namespace

#include "accounting/assets/depreciationmethods.h"

namespace {

// Derives from the movement kinds' fixture without using its window; it adds an opener for the
// depreciation methods, which share the same style of list and editor.
class DepreciationMethods : public AssetMovementTypes
{
protected:
    void onMethods(const std::function<void(Ttleis_frm *)> &check)
    {
        qiro::test::OnModal<Ttleis_frm> window([&](Ttleis_frm *w) {
            check(w);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_TARGY_leiras"), {}, QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    QStringList listed(Ttleis_frm *w)
    {
        // Asks the list for four known names one by one, so the result is in the order of this
        // array and not of the list. Locating moves the current row, so a test has to locate its
        // own row again afterwards.
        QStringList out;
        for (const char *name : {"Lineáris (kulcs szerint)", "Rovnoměrné odpisy", "Gyorsított", "Régi"})
            if (w->LocateBy(QStringLiteral("TNEV"), QString::fromUtf8(name)))
                out << QString::fromUtf8(name);
        return out;
    }
};

TEST_F(DepreciationMethods, OnlyTheLocalitysLiveMethodsAreListedAndAnUncheckedFlagIsNotSent)
{
    // Adds one live and one deleted method for HU. With the two demo names that makes four to look
    // for: one drops out as deleted, another because it is not the locality's.
    serverSql(QStringLiteral("insert into ecs_tipus (id, megnev, ev, locality_version, torolt, ecs_fennmarado_ev) "
                             "values (33690, 'Gyorsított', 0, 'HU', 'N', 'I'), (33691, 'Régi', 0, 'HU', 'Y', null)"));
    takeSent();
    onMethods([&](Ttleis_frm *w) {
        EXPECT_EQ(listed(w), QStringList({QStringLiteral("Lineáris (kulcs szerint)"), QStringLiteral("Gyorsított")}));
        w->cbx_deleted_too->click();
        // Showing the deleted ones brings back the old method. The name of the other locality
        // stays out, so it is three and not four.
        EXPECT_EQ(listed(w).size(), 3);
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TNEV"), QStringLiteral("Gyorsított")));
        qiro::test::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *flag = qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cb_fennmarado")));
            EXPECT_TRUE(flag->isChecked());
            flag->click();
            qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cb_eladaskor")))->click();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
    });
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("tleir_upd"));
    ASSERT_EQ(calls.size(), 1);
    // The box that was unticked is left out of the parameters altogether, and the server then
    // stores null for it, as the query below shows. The one that was ticked is sent as "I".
    EXPECT_FALSE(calls.at(0).contains(QStringLiteral("pecs_fennmarado_ev")));
    EXPECT_EQ(calls.at(0).value(QStringLiteral("pecs_eladaskor_fel_ecs")).toString(), QStringLiteral("I"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(ecs_fennmarado_ev, '-') || nvl(ecs_eladaskor_fel_ecs, '-') from "
                                         "ecs_tipus where id = 33690")),
              QStringLiteral("-I"));
}

} // namespace

namespace {

// Works on the accessories' page of a demo asset. The helper returns the names in the list's
// order, so the tests can see both what is shown and where.
class AssetAccessories : public AssetKeys
{
protected:
    static QStringList shownAccessories(TtargyiForm *w)
    {
        QStringList out;
        QAbstractItemModel *m = w->tartgrid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, 1)).toString();
        return out;
    }
};

// A modified accessory keeps its consolidated depreciation; where the accounting keeps the
// consolidated kind the editor shows it and a typed one is written.
TEST_F(AssetAccessories, AModifiedAccessoryKeepsOrWritesItsConsolidatedDepreciation)
{
    serverSql(QStringLiteral("update targyi_tartozek set konsz_eves_ecs = 1500 where id = 33501"));
    const auto consolidatedOf = [this] {
        return serverValue(QStringLiteral("select konsz_eves_ecs from targyi_tartozek where id = 33501"));
    };
    // One round of modifying the first accessory: open, change, write, close. Each round opens the
    // window again, so the flag set between the two rounds takes effect and the values come from
    // the server.
    const auto modifyFirst = [&](const std::function<void(TtargyiForm *)> &change) {
        onRegister([&](TtargyiForm *w) {
            w->cbKivezetettNelkul->setChecked(false);
            openKeys(w, "12");
            w->Targyik->setCurrentWidget(w->tartgrid->parentWidget());
            QTest::mouseClick(w->tartmod, Qt::LeftButton);
            change(w);
            QTest::mouseClick(w->tartir, Qt::LeftButton);
        });
    };
    // Without the flag the field is hidden and the user changes something else. The write sends
    // the whole accessory, so the stored 1500 has to be carried along unseen or it would be lost.
    modifyFirst([](TtargyiForm *w) {
        EXPECT_TRUE(w->eTartKonszEcs->isHidden());
        type(w->eMuszaki, QStringLiteral("i5"));
    });
    EXPECT_EQ(consolidatedOf(), QStringLiteral("1500"));
    const auto restoreFlag = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'targyi_konsz'"));
        km()->KMResetSysParamCache();
    });
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'targyi_konsz'"));
    km()->KMResetSysParamCache();
    modifyFirst([](TtargyiForm *w) {
        EXPECT_FALSE(w->eTartKonszEcs->isHidden());
        EXPECT_EQ(w->eTartKonszEcs->text(), QStringLiteral("1500.00"));
        type(w->eTartKonszEcs, QStringLiteral("1800"));
    });
    EXPECT_EQ(consolidatedOf(), QStringLiteral("1800"));
}

// Goes through the accessories' list in one sitting: deleting the last, modifying the one that is
// left, and adding one marked deleted from the start.
TEST_F(AssetAccessories, OnlyTheLastAccessoryGoesAModifiedOneTakesTheNextNumberAndADeletedOneDropsOut)
{
    onRegister([&](TtargyiForm *w) {
        w->cbKivezetettNelkul->setChecked(false);
        openKeys(w, "12");
        w->Targyik->setCurrentWidget(w->tartgrid->parentWidget());
        EXPECT_EQ(shownAccessories(w), QStringList({QString::fromUtf8("Asztali számítógép"), QStringLiteral("Monitor 27\"")}));
        // The list names each accessory's status between its technical data and its user.
        QStringList headers;
        for (int c = 0; c < w->tartgrid->model()->columnCount(); ++c)
            headers << w->tartgrid->model()->headerData(c, Qt::Horizontal).toString();
        // The column is found by its caption, so only its place next to the technical data is
        // fixed and not an absolute number. The ASSERT stops before a position of -1 would be
        // used.
        const qsizetype technical = headers.indexOf(GetLangText(9000934, QStringLiteral("Műszaki adatok")));
        ASSERT_GE(technical, 0) << headers.join(u'|').toStdString();
        EXPECT_EQ(headers.value(technical + 1), GetLangText(9001003, QStringLiteral("Törölve"))) << headers.join(u'|').toStdString();
        EXPECT_EQ(w->tartgrid->model()->data(w->tartgrid->model()->index(0, int(technical) + 1)).toString(),
                  QStringLiteral("6"));
        // The list starts on the first accessory, so the first press is refused. The refusal
        // leaves the last one current, and pressing again removes the monitor.
        QTest::mouseClick(w->tarttorl, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({said(9001909, "Csak az utolsó tétel törölhető!")}));
        QTest::mouseClick(w->tarttorl, Qt::LeftButton);
        EXPECT_EQ(shownAccessories(w), QStringList({QString::fromUtf8("Asztali számítógép")}));
        QTest::mouseClick(w->tartmod, Qt::LeftButton);
        type(w->eMuszaki, QStringLiteral("i7, 32 GB"));
        QTest::mouseClick(w->tartir, Qt::LeftButton);
        QTest::mouseClick(w->ujtart, Qt::LeftButton);
        // A day before the close dates warns and keeps the focus on the date.
        dialogs.clear();
        w->eTartUzhely->SetDate(qiro::ToDateTime(QDate(2000, 1, 3)));
        w->eTartUzhely->setFocus();
        QTest::keyClick(w->eTartUzhely, Qt::Key_Return);
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(w->focusWidget(), w->eTartUzhely);
        // The date is put right without leaving the field by key, so that the new accessory can be
        // written with today's day.
        w->eTartUzhely->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
        type(w->eTartNev, QStringLiteral("Billentyuzet"));
        type(w->eTartErtek, QStringLiteral("15000"));
        // The accessory is marked deleted before it is stored for the first time. It is written
        // all the same, but the list does not show it.
        w->cbTartTorolve->click();
        QTest::mouseClick(w->tartir, Qt::LeftButton);
        EXPECT_EQ(shownAccessories(w), QStringList({QString::fromUtf8("Asztali számítógép")}));
    });
    const QList<QJsonObject> updates = procedureCalls(takeSent(), QStringLiteral("targyi_update_t"));
    // The change of the computer is the one update. It is sent with the sequence number 2 and with
    // the accessory's own id under the name pfejid.
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).value(QStringLiteral("psorszam")).toInteger(), 2);
    EXPECT_EQ(updates.at(0).value(QStringLiteral("pfejid")).toInteger(), 33501);
    // Deleted rows are kept with the value 1: the monitor is still there after its deletion, and
    // the keyboard was written with it. The computer holds 6 and its new technical data.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(v, ';') from (select megnevezes || ':' || torolve || ':' "
                                         "|| nvl(muszaki_adatok, '-') v from targyi_tartozek where targyi_id = 33503 "
                                         "order by id)")),
              QString::fromUtf8("Asztali számítógép:6:i7, 32 GB;Monitor 27\":1:-;Billentyuzet:1:-"));
}

} // namespace

#include "accounting/assets/assetgroups.h"
#include "accounting/masterdata/chartofaccounts.h"

namespace {

// Fixture for the asset groups. It prepares three ledger accounts: two that can be posted to and
// one collective account, which the editor must not accept as it stands.
class AssetGroups : public AssetMovementTypes
{
protected:
    void SetUp() override
    {
        AssetMovementTypes::SetUp();
        if (HasFatalFailure())
            return;
        // Accounts of the working year, whatever the day: two to post to and a collective one.
        serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, "
                                 "fkv_ervenyessegiev, fkv_gyujtoszam) values (33961, '14191', 'Teszt gepek', %1, 'N'), "
                                 "(33962, '14192', 'Teszt szallito', %1, 'N'), (33963, '1490', 'Teszt gyujto', %1, 'Y')")
                      .arg(KMGlobals().workingYear));
        takeSent();
    }
    void onGroups(const std::function<void(Ttcsopf *)> &check)
    {
        qiro::test::OnModal<Ttcsopf> window([&](Ttcsopf *w) {
            check(w);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_cs"), {}, QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    static void typeInto(TMasterEditDialog *d, const char *field, const QString &text)
    {
        auto *e = qobject_cast<QLineEdit *>(d->Field(QString::fromLatin1(field)));
        // Replaces the text without pressing Enter or Tab, so the checks for leaving a field are
        // not asked for here; the tests using it look at the checks done on saving.
        e->clear();
        QTest::keyClicks(e, text);
    }
};

// The groups' change log goes on without bounds when the period is not chosen, and offers
// no choice to leave out the data entries.
TEST_F(AssetGroups, TheChangeLogWithoutAPeriodListsEveryChangeAndOffersNoEntryFilter)
{
    serverSql(QStringLiteral(
        "insert into targyi_eszk_csop_log (id, eid, megnev, tfokonyv, status, muvelet, datetime) "
        "values (33692, 33501, 'Teszt regen', '1412', 'E', 'U', '2001-03-04 10:00:00')"));
    onGroups([&](Ttcsopf *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 33501));
        // The steps of the shared preview helper are written out here, because that helper
        // confirms the period while this test has to cancel it.
        qiro::test::TextPrinters printers;
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        QStringList texts;
        bool entryFilterOffered = true;
        // Cancelling the period does not cancel the log: it goes on without dates. The entry of
        // 2001 would lie outside a recent period, so finding it in the report proves that no
        // bounds were applied.
        qiro::test::OnModal<TKMDateEditForm> period(
            [](TKMDateEditForm *f) { QTest::mouseClick(f->btnCancel, Qt::LeftButton); });
        qiro::test::OnModal<TLista_KezdoForm> options([&](TLista_KezdoForm *f) {
            // Read while the options window is open and checked later. The start value is true, so
            // the check would also fail if the window had not come up.
            entryFilterOffered = f->mind->isVisible();
            QTest::mouseClick(f->bbtnOK, Qt::LeftButton);
        });
        qiro::test::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
            p->report->Prepare();
            for (const qiro::report::TReportItem &i : p->report->Items())
                texts << i.text;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_log, Qt::LeftButton);
        EXPECT_TRUE(period.answered());
        ASSERT_TRUE(print.answered());
        EXPECT_FALSE(entryFilterOffered);
        EXPECT_TRUE(texts.contains(QStringLiteral("Teszt regen"))) << texts.join(u'|').toStdString();
    });
}

TEST_F(AssetGroups, TheChangeLogListsTheChosenGroupsChangesAndTheListOnlyLiveGroups)
{
    const QDate today = qiro::ClockNow().date();
    serverSql(QStringLiteral("insert into targyi_eszk_csop (id, megnev, torolt) values (33690, 'Teszt torolt', 'Y')"));
    // Both changes are dated today, because the preview accepts the period as it is proposed and
    // the entries have to lie inside it.
    serverSql(QStringLiteral("insert into targyi_eszk_csop_log (id, eid, megnev, tfokonyv, status, muvelet, datetime) "
                             "values (33690, 33501, 'Teszt regi jarmuvek', '1412', 'E', 'U', '%1'), (33691, 33502, "
                             "'Teszt masik', '1413', 'E', 'U', '%1')")
                  .arg(accountingtest::SqlDay(today)));
    onGroups([&](Ttcsopf *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 33501));
        // The current row's log names its own group's old text and leaves out the other group's.
        // The second preview, with the option for all entries, has to show the other one as well.
        QStringList log = previewed(w->b_log, true, false);
        EXPECT_TRUE(log.contains(GetLangText(9000883, QStringLiteral("Csoport eseménynaplója"))));
        EXPECT_TRUE(log.contains(QStringLiteral("Teszt regi jarmuvek"))) << log.join(u'|').toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Teszt masik")));
        log = previewed(w->b_log, true, true);
        EXPECT_TRUE(log.contains(QStringLiteral("Teszt masik")));
        EXPECT_EQ(w->b_list->toolTip(), QString::fromUtf8("Lista az élő törzsről"));
        EXPECT_EQ(w->tv->toolTip(),
                  QString::fromUtf8("  Felvitel <INS>,   Módosítás <CTRL-ENTER>,   Töröltté tesz <DEL>,   Bezárás < ESC >"));
        // The printed list leaves out the group seeded as deleted, in line with the button's hint
        // that it lists the live ones.
        const QStringList list = previewed(w->b_list, false, false);
        EXPECT_TRUE(list.contains(GetLangText(9200411, QStringLiteral("Csoport lista"))));
        EXPECT_TRUE(list.contains(QStringLiteral("Járművek")));
        EXPECT_FALSE(list.contains(QStringLiteral("Teszt torolt")));
    });
}

// Leads the editor through two failed saves and a good one, then deletes the group. The editor
// stays open after each failure, so the typed fields remain.
TEST_F(AssetGroups, AGroupNeedsItsValueIncreaseAccountsAndACollectiveAccountGoesToThePicker)
{
    int pickerShown = 0;
    onGroups([&](Ttcsopf *w) {
        qiro::test::OnModal<Tcsopadat_Form> dialog([&](Tcsopadat_Form *d) {
            typeInto(d, "e_megnevezes", QStringLiteral("Teszt csoport"));
            typeInto(d, "e_tfokonyv", QStringLiteral("14191"));
            // Only one of the two accounts for a value increase is filled, so this save is refused
            // with a message. The second account follows before the next attempt.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "e_kfokonyv", QStringLiteral("14192"));
            typeInto(d, "e_tecsfokonyv", QStringLiteral("1490"));
            {
                // Saving with a collective account opens the account picker instead of storing it.
                // The picker is closed without a choice, so the account still has to be emptied
                // before the group can be saved.
                qiro::test::OnModal<Tfokszamfu> picker([&](Tfokszamfu *p) {
                    ++pickerShown;
                    p->reject();
                });
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                EXPECT_TRUE(picker.answered());
            }
            typeInto(d, "e_tecsfokonyv", QString());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MEGNEVEZES"), QStringLiteral("Teszt csoport")));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("NEV1")).toString(), QStringLiteral("Teszt gepek"));
        QTest::keyClick(w->tv, Qt::Key_Delete);
        // The deleted group leaves the list and comes back with the box for deleted ones. On such
        // a row the delete button changes to taking the deletion back.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MEGNEVEZES"), QStringLiteral("Teszt csoport")));
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(9200153, QStringLiteral("Törlés vissza")));
    });
    EXPECT_EQ(pickerShown, 1);
    EXPECT_EQ(dialogs.messages().value(0),
              GetLangText(9002242, QStringLiteral("Az érték növekedés számláit meg kell adni!")));
    const QList<Sent> sent = takeSent();
    const QList<QJsonObject> calls = procedureCalls(sent, QStringLiteral("TCSOP_INS"));
    ASSERT_EQ(calls.size(), 1);
    // The account travels as the id of its row, and for the other side the number is checked too.
    // An account left empty is not sent at all, while an empty prefix is sent as null.
    EXPECT_EQ(calls.at(0).value(QStringLiteral("ptfoksz")).toInteger(), 33961);
    EXPECT_EQ(calls.at(0).value(QStringLiteral("pkfokonyv")).toString(), QStringLiteral("14192"));
    EXPECT_FALSE(calls.at(0).contains(QStringLiteral("ptecsfoksz")));
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("pprefix")).isNull());
    const QList<QJsonObject> deletes = procedureCalls(sent, QStringLiteral("TCSOP_DEL"));
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes.at(0).value(QStringLiteral("ch")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(serverValue(QStringLiteral("select torolt || '/' || tfokonyv || '/' || nvl(tecsfokonyv, '-') from "
                                         "targyi_eszk_csop where megnev = 'Teszt csoport'")),
              QStringLiteral("Y/14191/-"));
}

// Each account shows its name beside its number: read from the list for a group that is
// opened, looked up when the number is left, and the picker's for a collective account.
TEST_F(AssetGroups, EachAccountShowsItsNameAndALeftCollectiveNumberOpensThePicker)
{
    serverSql(QStringLiteral("insert into targyi_eszk_csop (id, megnev, tfokonyv, kfokonyv, takt_fokonyv, torolt) "
                             "values (33695, 'Teszt nevek', '14191', '14192', '14192', 'N')"));
    int pickerShown = 0;
    QString pickerFor;
    onGroups([&](Ttcsopf *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 33695));
        qiro::test::OnModal<Tcsopadat_Form> dialog([&](Tcsopadat_Form *d) {
            // The name field beside an account is found by the account field's name with "_nev"
            // added, so one short helper serves all the accounts tested here.
            auto name = [d](const char *field) {
                return d->findChild<QLineEdit *>(QString::fromLatin1(field) + QStringLiteral("_nev"));
            };
            ASSERT_NE(name("e_takt_fokonyv"), nullptr);
            EXPECT_EQ(name("e_tfokonyv")->text(), QStringLiteral("Teszt gepek"));
            // The field holds 12 characters, so the fourteen of "Teszt szallito" are cut to "Teszt
            // szalli". "Teszt gepek" has eleven and fits.
            EXPECT_EQ(name("e_takt_fokonyv")->text(), QStringLiteral("Teszt szalli"));
            EXPECT_TRUE(name("e_tfokonyv")->isReadOnly());
            EXPECT_EQ(name("e_tfokonyv")->maxLength(), 12);
            EXPECT_TRUE(name("e_kakt_fokonyv")->text().isEmpty());
            auto *button = d->findChild<QPushButton *>(QStringLiteral("e_tecsfokonyvButton"));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QStringLiteral("---"));
            auto *number = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_tecsfokonyv")));
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            number->setFocus();
            QTest::keyClicks(number, QStringLiteral("14191"));
            // Leaving a number that was typed looks its account up at once and shows the name,
            // without saving.
            QTest::keyClick(number, Qt::Key_Tab);
            EXPECT_EQ(name("e_tecsfokonyv")->text(), QStringLiteral("Teszt gepek"));
            auto *collective = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_kecsfokonyv")));
            collective->setFocus();
            QTest::keyClicks(collective, QStringLiteral("1490"));
            {
                qiro::test::OnModal<Tfokszamfu> picker([&](Tfokszamfu *p) {
                    ++pickerShown;
                    // The picker is opened for the typed number, which is still in the field at
                    // that moment. It is then closed without a choice, so no name may appear
                    // beside the collective account.
                    pickerFor = collective->text();
                    p->reject();
                });
                QTest::keyClick(collective, Qt::Key_Tab);
                EXPECT_TRUE(picker.answered());
            }
            EXPECT_TRUE(name("e_kecsfokonyv")->text().isEmpty());
            // The editor is closed without saving; this test is about what the fields show and
            // leaves the group as it was seeded.
            d->reject();
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
    });
    EXPECT_EQ(pickerShown, 1);
    EXPECT_EQ(pickerFor, QStringLiteral("1490"));
}

} // namespace

namespace {

// Adds nothing to the register fixture; it gives the invoice test its own name in the results.
class AssetInvoices : public AssetRegister
{
};

// Takes invoice items from their own window into a new asset. The total, the day and the
// accessories must all follow from the chosen items, and saving twice must not double them.
TEST_F(AssetInvoices, ChosenItemsOpenTheRegisterWithTheirTotalAndBecomeAccessoriesOnce)
{
    const QDate today = qiro::ClockNow().date();
    // The two days differ so that the test can tell which one the asset takes; the later one is
    // expected.
    const QDate first = today.addDays(-9), last = today.addDays(-2);
    serverSql(QStringLiteral(
        "insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, knyvcim_id, t_szlafej_teljdat, "
        "t_szlafej_bizszama) values ('001.TT1', '001', 'B', 1, '%1', 'TT-1'), ('001.TT2', '001', 'B', 1, '%2', 'TT-2'), "
        "('001.TT3', '001', 'B', 1, '%2', 'TT-3')")
                  .arg(accountingtest::SqlDay(first), accountingtest::SqlDay(last)));
    serverSql(QStringLiteral(
        "insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_megnevezes, t_sztorzs_netto, k_jogc_id) "
        "values ('001.TT1.1', '001.TT1', 'Teszt emelo', 300, '141001'), ('001.TT2.1', '001.TT2', 'Teszt tolto', 200, "
        "'141001'), ('001.TT3.1', '001.TT3', 'Teszt javitott', 50, '141001')"));
    // Books the three items. The third carries a value in ki_javit and must not be offered, which
    // is why two rows are expected below although three invoices were entered.
    serverSql(QStringLiteral(
        "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, t_sztorzs_id, ki_javit) values "
        "(33691, 'T', 300, 'K', '001.TT1.1', null), (33692, 'T', 200, 'K', '001.TT2.1', null), (33693, 'T', 50, 'K', "
        "'001.TT3.1', 1)"));
    const auto ownRows = [](TZDBGrid *grid) {
        QList<int> rows;
        QAbstractItemModel *m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toString().startsWith(QStringLiteral("TT-")))
                rows << r;
        return rows;
    };
    int registerShown = 0;
    qiro::test::OnModal<TZForm> window([&](TZForm *f) {
        auto *grid = f->findChild<TZDBGrid *>(QStringLiteral("szlagrid"));
        auto *from = f->findChild<TZDateEdit *>(QStringLiteral("eTol"));
        auto *to = f->findChild<TZDateEdit *>(QStringLiteral("eIg"));
        // Enter steps through the window's controls, Shift+Enter back.
        ASSERT_TRUE(qiro::test::showAndActivate(f));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(f->focusWidget(), to);
        QTest::keyClick(to, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(f->focusWidget(), from);
        from->SetDate(qiro::ToDateTime(today.addDays(-30)));
        // The search runs after the lower date has been moved back 30 days, so that invoices nine
        // and two days old are both inside the period.
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ZBitBtn1")), Qt::LeftButton);
        // A column's header makes it the column typing searches in.
        const int partner = 4;
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(partner) + 5, 5));
        EXPECT_EQ(grid->IncSearchField, QStringLiteral("KNYVCIM_NEV"));
        const QList<int> rows = ownRows(grid);
        ASSERT_EQ(rows.size(), 2);
        grid->clearSelection();
        // Selecting through the model with the Rows flag marks whole rows and adds to what is
        // selected, so both items end up chosen together.
        for (const int r : rows)
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        qiro::test::OnModal<TtargyiForm> reg([&](TtargyiForm *w) {
            ++registerShown;
            // The register opens with the items' total as gross: 300 + 200 = 500.
            EXPECT_EQ(w->eBrutto->text(), QStringLiteral("500.00"));
            QTest::mouseClick(w->ujbizbtn, Qt::LeftButton);
            // A new asset takes the later invoice's day as its start of use.
            EXPECT_EQ(qiro::ToOptionalQDate(w->eUzhelyDat->Date()), last);
            type(w->eMegnevezes, QStringLiteral("Teszt muhelyfelszereles"));
            choose(w->cbCsoport, QStringLiteral("M"));
            choose(w->cbTelep, QStringLiteral("B"));
            QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
            // The second press saves an asset that already has its accessories. The query at the
            // end still expects one accessory for each item.
            QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
            w->reject();
        });
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("bttargyi")), Qt::LeftButton);
        EXPECT_TRUE(reg.answered());
        // Once they belong to an asset the items are no longer offered, so the list must already
        // be refreshed when the register closes.
        EXPECT_TRUE(ownRows(grid).isEmpty());
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_targyi_szla"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(registerShown, 1);
    // Each accessory keeps the name, amount and id of the invoice item it came from; the id is
    // what links the two.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(v, ';') from (select a.megnevezes || ':' || a.ertek || ':' "
                                         "|| a.t_szlatet_id v from targyi_tartozek a join targyi_eszk e on e.id = "
                                         "a.targyi_id where e.megnevezes = 'Teszt muhelyfelszereles' order by a.id)")),
              QStringLiteral("Teszt emelo:300:001.TT1.1;Teszt tolto:200:001.TT2.1"));
}

} // namespace

namespace {

// The data rows of a grouped list (not its group or sum lines) of the asset, each as the
// fields' values joined by "/".
QStringList listRows(TZcxGridDBTableView *view, const QString &identifier, std::initializer_list<const char *> fields)
{
    QStringList out;
    const int id = view->ColumnByFieldName(QStringLiteral("AZONOSITO"))->Index();
    for (int r = 0; r < view->RowCount(); ++r) {
        // Group headings and sum lines are rows of the view too. They are skipped before the
        // identifier is compared, so that a row returned here stands for a record.
        if (view->IsGroupRow(r) || view->IsGroupFooterRow(r) || view->CellValue(r, id).toString() != identifier)
            continue;
        QStringList values;
        for (const char *f : fields)
            values << view->CellValue(r, view->ColumnByFieldName(QLatin1String(f))->Index()).toString();
        out << values.join(u'/');
    }
    return out;
}

// A footer's amount without its grouping and sign characters.
QString footerDigits(TZcxGridDBTableView *view, const char *field)
{
    // How a footer writes thousands depends on the formatting, so only its digits are compared.
    return view->FooterText(view->ColumnByFieldName(QLatin1String(field))->Index())
        .remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

// "---" sets both dates through the period dialog.
void choosePeriodOn(TZForm *f, const QDate &from, const QDate &to)
{
    qiro::test::OnModal<TKMDateEditForm> period([&](TKMDateEditForm *d) {
        d->medFrom->SetDate(qiro::ToDateTime(from));
        d->medTo->SetDate(qiro::ToDateTime(to));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    // The button opens a modal dialog, so its handler above has to be in place first. Both dates
    // are set there, which spares the callers from typing them.
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btperiod")), Qt::LeftButton);
    EXPECT_TRUE(period.answered());
}

// Fixture for the posting list. Each row of the compressor is reduced to its value and its
// depreciation, enough to tell the seeded movements apart.
class AssetPostingList : public AssetRegister
{
protected:
    static QStringList shownRows(TZcxGridDBTableView *grid)
    {
        return listRows(grid, QStringLiteral("90009"), {"OSSZEG", "ERTEKCSOKK"});
    }
};

// The value change list and the posting list step through their filters with Enter and
// back with Shift+Enter.
TEST_F(AssetPostingList, TheListsStepThroughTheirFiltersWithEnter)
{
    for (const char *opener : {"Open_targy_hl", "Open_targy_fl"}) {
        qiro::test::OnModal<TZForm> window([&](TZForm *f) {
            ASSERT_TRUE(qiro::test::showAndActivate(f));
            auto *from = f->findChild<QLineEdit *>(QStringLiteral("dattol"));
            ASSERT_NE(from, nullptr) << opener;
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            // Which control comes next differs between the two windows and is not fixed here. It
            // only has to be another one, from which Shift+Enter leads back.
            QWidget *next = f->focusWidget();
            EXPECT_NE(next, from) << opener;
            QTest::keyClick(next, Qt::Key_Return, Qt::ShiftModifier);
            EXPECT_EQ(f->focusWidget(), from) << opener;
            // Enter must not have triggered a default button that closes the window.
            EXPECT_TRUE(f->isVisible()) << opener;
            f->reject();
        });
        TModuleOpeners::Call(nullptr, QString::fromLatin1(opener), {}, QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << opener;
    }
}

// Four unposted movements are seeded, one of them 60 days old. The search covers 30 days, so three
// are listed and posted and the fourth stays behind.
TEST_F(AssetPostingList, TheUnpostedRowsOfThePeriodArePostedOnceWithTheirSigns)
{
    const QDate today = qiro::ClockNow().date();
    serverSql(QStringLiteral(
        "insert into targyi_forg (id, targyi_id, mozgaskod, datumig, ertek, ertekcsokk, brutto, netto, tnetto, "
        "halmertekcsokk) values (33691, 33690, 3, '%1', 40000, 0, 290000, 290000, 290000, 0), (33692, 33690, 4, '%1', "
        "15000, 0, 275000, 275000, 275000, 0), (33693, 33690, 7, '%2', 0, 5000, 275000, 270000, 270000, 5000), (33694, "
        "33690, 3, '%3', 1000, 0, 276000, 271000, 271000, 5000)")
                  .arg(accountingtest::SqlDay(today.addDays(-20)), accountingtest::SqlDay(today.addDays(-5)),
                       accountingtest::SqlDay(today.addDays(-60))));
    serverSql(QStringLiteral("update targyi_forg set ecs_szaz_sz = 12.5, ecs_szaz_t = 14.5 where id = 33693"));
    takeSent();
    qiro::test::OnModal<TZForm> window([&](TZForm *f) {
        auto *grid = f->findChild<TZcxGridDBTableView *>(QStringLiteral("tetelesgrid"));
        auto *post = f->findChild<QPushButton *>(QStringLiteral("bt_felad"));
        auto *search = f->findChild<QPushButton *>(QStringLiteral("bb_keres"));
        // There is nothing to post before the first search, and later nothing when the list shows
        // posted rows, so the button is disabled in both states.
        EXPECT_FALSE(post->isEnabled());
        choosePeriodOn(f, today.addDays(-30), today);
        QTest::mouseClick(search, Qt::LeftButton);
        // Grouped by the movement kind's name: the decrease, the increase, the depreciation.
        EXPECT_EQ(shownRows(grid), QStringList({QStringLiteral("-15000/0"), QStringLiteral("40000/0"),
                                                QStringLiteral("0/5000")}));
        QStringList groups;
        // Group rows are counted apart from their sum lines. At least three are expected, one for
        // each movement kind in the period; other assets may add more.
        for (int r = 0; r < grid->RowCount(); ++r)
            if (grid->IsGroupRow(r) && !grid->IsGroupFooterRow(r))
                groups << grid->model()->data(grid->model()->index(r, 0)).toString();
        EXPECT_GE(groups.size(), 3);
        // The row's accounting and tax depreciation percentages stand after the posting number.
        TZcxGridDBColumn *rate = grid->ColumnByFieldName(QStringLiteral("ECS_SZAZ_SZ"));
        TZcxGridDBColumn *taxRate = grid->ColumnByFieldName(QStringLiteral("ECS_SZAZ_T"));
        ASSERT_NE(rate, nullptr);
        ASSERT_NE(taxRate, nullptr);
        EXPECT_TRUE(rate->Visible());
        EXPECT_EQ(rate->Caption(), GetLangText(9000984, QStringLiteral("Leírási kulcs")));
        EXPECT_EQ(taxRate->Caption(), GetLangText(9000985, QStringLiteral("Adótv")));
        // The displayed text is read through the model, not the raw value, so the decimal sign
        // depends on the formatting and both forms are accepted.
        QStringList rates;
        for (int r = 0; r < grid->RowCount(); ++r)
            if (!grid->IsGroupRow(r))
                rates << grid->model()->data(grid->model()->index(r, rate->Index())).toString();
        EXPECT_TRUE(rates.contains(QStringLiteral("12,50")) || rates.contains(QStringLiteral("12.50")))
            << rates.join(u'|').toStdString();
        ASSERT_TRUE(post->isEnabled());
        // Posting refreshes the list. As it shows the unposted rows, the three are gone from it,
        // and they are found again after switching to the posted ones.
        QTest::mouseClick(post, Qt::LeftButton);
        EXPECT_TRUE(shownRows(grid).isEmpty());
        f->findChild<QRadioButton *>(QStringLiteral("feladott1"))->click();
        QTest::mouseClick(search, Qt::LeftButton);
        EXPECT_EQ(shownRows(grid).size(), 3);
        EXPECT_FALSE(post->isEnabled());
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_fl"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered());
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("FKV_FORGALOM_TARGYI_INS"));
    ASSERT_EQ(calls.size(), 1);
    // No group was chosen, so the group goes as null. The year sent is that of the period's first
    // day, which matters when the period reaches across New Year.
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("pcsop")).isNull());
    EXPECT_EQ(calls.at(0).value(QStringLiteral("pev")).toString(), QString::number(today.addDays(-30).year()));
    // Two different posting numbers among the four rows, one of them 0 and held by one row: the
    // three posted movements share a document and the old one has none.
    EXPECT_EQ(serverValue(QStringLiteral("select count(distinct fok_feladas) || '/' || sum(case when fok_feladas = 0 "
                                         "then 1 else 0 end) from targyi_forg where id between 33691 and 33694")),
              QStringLiteral("2/1"));
}

TEST_F(AssetPostingList, APostedDepreciationRunIsBookedInTheLedgerWithItsDebitsEqualToItsCredits)
{
    // A month's depreciation and a value increase of the compressor (group accounts 1411,
    // 454, 571 and 1491), posted itemised through the window.
    // The period is this month's, so that its accounts are of the chart's year on any day.
    const QDate today = qiro::ClockNow().date();
    const QDate from(today.year(), today.month(), 1);
    serverSql(QStringLiteral(
                  "insert into targyi_forg (id, targyi_id, mozgaskod, datumig, ertek, ertekcsokk, brutto, "
                  "netto, tnetto, halmertekcsokk) values (33695, 33690, 7, '%1', 0, 4200, 250000, 245800, "
                  "245800, 4200), (33696, 33690, 3, '%1', 30000, 0, 280000, 275800, 275800, 4200)")
                  .arg(accountingtest::SqlDay(today)));
    // The accounts may carry other bookings of the year, so the turnover is taken before and after
    // the posting and only the difference is compared.
    const auto turnover = [&] {
        return accountingtest::ExtractTurnover(QDate(from.year(), 1, 1), today, QStringLiteral("1411"),
                                               QStringLiteral("571"));
    };
    const QMap<QString, accountingtest::TLedgerTurnover> before = turnover();
    qiro::test::OnModal<TZForm> window([&](TZForm *f) {
        choosePeriodOn(f, from, today);
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("bb_keres")), Qt::LeftButton);
        auto *post = f->findChild<QPushButton *>(QStringLiteral("bt_felad"));
        EXPECT_TRUE(post->isEnabled());
        QTest::mouseClick(post, Qt::LeftButton);
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_fl"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // One document: its booked lines balance, each amount between its two accounts.
    const QString document =
        serverValue(QStringLiteral("select fok_feladas from targyi_forg where id = 33695"));
    // The posting number of a movement is the id of its document. 0 would mean it was not posted,
    // and the queries below would then find nothing to compare.
    ASSERT_NE(document.toInt(), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select fok_feladas from targyi_forg where id = 33696")), document);
    // The increase of 30000 is booked as debit of 1411 against credit of 454, the depreciation of
    // 4200 as debit of 571 against credit of 1491. T marks the debit side and K the credit side.
    // The accounts sort as texts, so 1491 comes before 454.
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select group_concat(l, ' ') from (select kont_t_k || dim1_kont_fkv_szam || "
                              "':' || cast(kont_osszeg as integer) l from fkv_forgalom where k_vegyes_fejid "
                              "= %1 and kont_status = 'K' order by dim1_kont_fkv_szam, kont_t_k)")
                              .arg(document)),
              QStringLiteral("T1411:30000 K1491:4200 K454:30000 T571:4200"));
    // Debits count as plus and credits as minus: 30000 + 4200 - 4200 - 30000 is 0, so the document
    // balances as a whole and not just line by line.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select sum(case kont_t_k when 'T' then kont_osszeg else -kont_osszeg end) "
                                 "from fkv_forgalom where k_vegyes_fejid = %1")
                      .arg(document))
                  .toDouble(),
              0.0);

    // The ledger extract of the accounts shows them.
    const QMap<QString, accountingtest::TLedgerTurnover> after = turnover();
    const struct
    {
        const char *account;
        double debit, credit;
    } expected[] = {{"1411", 30000, 0}, {"1491", 0, 4200}, {"454", 0, 30000}, {"571", 4200, 0}};
    for (const auto &e : expected) {
        const QString account = QLatin1String(e.account);
        EXPECT_DOUBLE_EQ(after.value(account).debit - before.value(account).debit, e.debit) << e.account;
        EXPECT_DOUBLE_EQ(after.value(account).credit - before.value(account).credit, e.credit) << e.account;
    }
}

// The depreciation needs an account that has been taken from the group. The movement and the
// ledger must both be as before, so a half-finished posting would be noticed on either side.
TEST_F(AssetPostingList, AGroupWithoutItsLedgerAccountPostsNothing)
{
    const QDate today = qiro::ClockNow().date();
    serverSql(QStringLiteral("update targyi_eszk_csop set tecsfokonyv = null where id = 33502"));
    serverSql(QStringLiteral(
                  "insert into targyi_forg (id, targyi_id, mozgaskod, datumig, ertek, ertekcsokk, brutto, "
                  "netto, tnetto, halmertekcsokk) values (33697, 33690, 7, '%1', 0, 4200, 250000, 245800, "
                  "245800, 4200)")
                  .arg(accountingtest::SqlDay(today)));
    // The count is taken before the window opens, so one added line is enough to fail the
    // comparison at the end.
    const QString linesBefore = serverValue(QStringLiteral("select count(*) from fkv_forgalom"));
    qiro::test::OnModal<TZForm> window([&](TZForm *f) {
        choosePeriodOn(f, QDate(today.year(), today.month(), 1), today);
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("bb_keres")), Qt::LeftButton);
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("bt_felad")), Qt::LeftButton);
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_fl"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered());
    // The server refuses: nothing is marked posted or booked.
    EXPECT_EQ(serverValue(QStringLiteral("select fok_feladas from targyi_forg where id = 33697")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fkv_forgalom")), linesBefore);
}

} // namespace

namespace {

// Adds nothing of its own; the monthly list's test works on the register fixture's compressor.
class AssetMonthlyList : public AssetRegister
{
};

// Seeds an increase, a decrease, a depreciation and a movement without any amount. The list must
// show the first three with their signs, total them, fold and unfold, and refuse a filter that is
// not a number.
TEST_F(AssetMonthlyList, SignedRowsOfTheFiltersAreListedAndANonNumericBoundIsRefused)
{
    const QDate today = qiro::ClockNow().date();
    serverSql(QStringLiteral(
        "insert into targyi_forg (id, targyi_id, mozgaskod, datumtol, datumig, ertek, ertekcsokk, tertekcsokk, brutto) "
        "values (33691, 33690, 3, '%1', '%1', 40000, 0, 0, 290000), (33692, 33690, 4, '%1', '%1', 15000, 0, 0, 275000), "
        "(33693, 33690, 7, '%2', '%2', 0, 5000, 4000, 275000), (33694, 33690, 7, '%2', '%2', 0, 0, 0, 275000)")
                  .arg(accountingtest::SqlDay(today.addDays(-20)), accountingtest::SqlDay(today.addDays(-5))));
    takeSent();
    qiro::test::OnModal<TZForm> window([&](TZForm *f) {
        auto *grid = f->findChild<TZcxGridDBTableView *>(QStringLiteral("forggrid"));
        auto *search = f->findChild<QPushButton *>(QStringLiteral("bb_keres"));
        choosePeriodOn(f, today.addDays(-30), today);
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("aztol")), QStringLiteral("90009"));
        QTest::mouseClick(search, Qt::LeftButton);
        // The decrease was stored as 15000 and is listed as -15000, its sign coming from the
        // movement kind. The fourth movement, with all three amounts 0, does not appear.
        const QStringList rows{QStringLiteral("40000/0/0"), QStringLiteral("-15000/0/0"),
                               QStringLiteral("0/5000/4000")};
        EXPECT_EQ(listRows(grid, QStringLiteral("90009"), {"ERTEK", "ERTEKCSOKK", "TERTEKCSOKK"}), rows);
        // The signed values total under the list; folding the groups hides their rows.
        EXPECT_EQ(footerDigits(grid, "ERTEK"), QStringLiteral("25000"));
        // The totals follow the signed values: 40000 - 15000 = 25000 for the value above, and the
        // single 4000 for the tax depreciation.
        EXPECT_EQ(footerDigits(grid, "TERTEKCSOKK"), QStringLiteral("4000"));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("bt_bezar")), Qt::LeftButton);
        EXPECT_TRUE(listRows(grid, QStringLiteral("90009"), {"ERTEK"}).isEmpty());
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("bt_kinyit")), Qt::LeftButton);
        // Unfolding must bring back the same rows in the same order, so folding only hides them
        // and does not change the list.
        EXPECT_EQ(listRows(grid, QStringLiteral("90009"), {"ERTEK", "ERTEKCSOKK", "TERTEKCSOKK"}), rows);
        // Delete empties a lookup of the filters.
        auto *kind = f->findChild<QComboBox *>(QStringLiteral("mozg"));
        // An entry other than the first is set beforehand, so that Delete has something to empty;
        // index 0 is the empty entry.
        kind->setCurrentIndex(2);
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_Delete);
        EXPECT_EQ(kind->currentIndex(), 0);
        takeSent();
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("bertektol")), QStringLiteral("sok"));
        QTest::mouseClick(search, Qt::LeftButton);
        // The bound is checked before the query is built. With the earlier calls dropped, no query
        // at all may have been recorded after the refused search.
        EXPECT_EQ(countOf(takeSent(), QStringLiteral("db.execute_query")), 0);
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_hl"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9860065, QStringLiteral("Az érték nem szám!"))}));
}

} // namespace

namespace {

TEST_F(AssetRegister, TheSearchTakesPeriodsFromTheDialogAndTheListShowsExactlyTheChosenFields)
{
    // This asset was seeded without a start day and would be outside any period. With the same
    // January day as the other two, all three are expected from the search.
    serverSql(QStringLiteral("update targyi_eszk set uzhely_dat = '2026-01-10 00:00:00' where id = 33691"));
    onRegister([&](TtargyiForm *w) {
        const QDate start(2026, 1, 1), end(2026, 1, 31);
        qiro::test::OnModal<TKMDateEditForm> period([&](TKMDateEditForm *d) {
            d->medFrom->SetDate(qiro::ToDateTime(start));
            d->medTo->SetDate(qiro::ToDateTime(end));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->aktPeriod, Qt::LeftButton);
        ASSERT_TRUE(period.answered());
        EXPECT_EQ(qiro::ToOptionalQDate(w->eAktTol->Date()), start);
        EXPECT_EQ(qiro::ToOptionalQDate(w->eAktIg->Date()), end);
        search(w, QString(), QString());
        // Sorted before comparing, because the test is about which assets the period selects and
        // not about their order.
        QStringList own = shownOwn(w);
        own.sort();
        EXPECT_EQ(own, QStringList({QStringLiteral("80007"), QStringLiteral("90009"), QStringLiteral("90011")}));
        // A discard period lists the discarded assets too.
        qiro::test::OnModal<TKMDateEditForm> discard([&](TKMDateEditForm *d) {
            d->medFrom->SetDate(qiro::ToDateTime(start));
            d->medTo->SetDate(qiro::ToDateTime(end));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->kivPeriod, Qt::LeftButton);
        // The period for discarded assets would make no sense with the box that leaves them out,
        // so setting it takes the tick away.
        EXPECT_FALSE(w->cbKivezetettNelkul->isChecked());
        const QString name = GetLangText(9000032, QStringLiteral("Megnevezés"));
        const QString site = GetLangText(9000894, QStringLiteral("Telep"));
        qiro::test::OnModal<TZDualListForm> chooser([&](TZDualListForm *d) {
            // First moves every field out of the list's columns, then takes two back in. The list
            // must end up with exactly these two visible, in this order, whatever was shown
            // before.
            d->ExclAllBtnClick();
            for (const QString &wanted : {name, site})
                for (int i = 0; i < d->SrcList->count(); ++i)
                    if (d->SrcList->item(i)->text() == wanted) {
                        d->SrcList->clearSelection();
                        d->SrcList->setCurrentRow(i);
                        d->IncBtnClick();
                        break;
                    }
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->bt_mezok, Qt::LeftButton);
        ASSERT_TRUE(chooser.answered());
        QStringList visible;
        for (int c = 0; c < w->targyigrid->ColumnCount(); ++c)
            if (w->targyigrid->GetColumn(c)->Visible())
                visible << w->targyigrid->GetColumn(c)->FieldName();
        EXPECT_EQ(visible, QStringList({QStringLiteral("MEGNEVEZES"), QStringLiteral("TELEPNEV")}));
    });
}

} // namespace

namespace {

// Saves a layout without the name column, shows the column again, and lets the stock-take list
// bring the saved layout back.
TEST_F(AssetRegister, TheSavedLayoutComesBackForTheStockTakeList)
{
    QList<TGridExportPrintArgs> asked;
    // The handler receives what would be exported or printed and merely records it. The guard
    // restores the previous one, since the handler refers to a local list that ends with the test.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { asked << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    const auto name = [](TtargyiForm *w) { return w->targyigrid->ColumnByFieldName(QStringLiteral("MEGNEVEZES")); };
    onRegister([&](TtargyiForm *w) {
        search(w, QStringLiteral("90009"), QString());
        name(w)->SetVisible(false);
        qiro::test::OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            // The layout is stored under this name, and the stock-take button below is expected to
            // find it by itself, without asking the user for one.
            f->e_sscname->setText(QStringLiteral("LELT"));
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->felt_ment, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
        // Made visible again after saving, so that a hidden column at the end can only come from
        // the saved layout and not from the earlier change.
        name(w)->SetVisible(true);
        QTest::mouseClick(w->btn_leltar, Qt::LeftButton);
        // The stock-take list prints in the saved layout, without the name.
        EXPECT_FALSE(name(w)->Visible());
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().title, GetLangText(1005331, QStringLiteral("Leltár")));
    });
    // The saved layout is stored on the server and would be found by a later stock-take list, so
    // the rows belonging to that name are removed.
    serverSql(QStringLiteral("delete from saved_search_crit where ssc_id in (select ssc_id from saved_search_crit "
                             "where ssc_form_id = 120 and ssc_field_id is null and ssc_field_value = 'LELT')"));
}

} // namespace
