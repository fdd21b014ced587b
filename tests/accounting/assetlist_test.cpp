// The asset list over the reference server as the demo accountant: the values as of the
// day summed from the movement rows, the status options, an asset without movements
// never listed, a net bound alone, and a bound that is not a number refused.

#include "accountingsession.h"

#include "accounting/assets/assetregister.h"
#include "accounting/core/kmglobals.h"
#include "accounting/core/kmtexthelpers.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "controls/zduallist.h"
#include "controls/zform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "qtwait.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "textprinters.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

using accountingtest::SqlDay;

// All cases share four assets, 90201 to 90204, and their movements. Their stored values differ on
// purpose from what the movements add up to, so a result shows which of the two it was taken from.
class AssetList : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // The text printers replace the program's printer backend for the length of a case; the
        // old one is kept for TearDown.
        m_previousPrinters = TPrinterBackend::Set(&printers);
        // Taken from the program's own clock, and used for the future movement as well as for the
        // expected texts.
        today = qiro::ClockNow().date();
        const QDate yearStart(KMGlobals().workingYear, 1, 1);
        const QDate lastYearStart = yearStart.addYears(-1);
        // 90201 live, 90202 not live, 90203 live without movements, 90204 written off.
        serverSql(
            QStringLiteral(
                "insert into targyi_eszk (id, azonosito, megnevezes, telep, csoport, mennyiseg, brutto, "
                "netto, "
                "tnetto, maradvert, torolve, uzhely_dat) values "
                "(33710, '90201', 'Teszt emelo', '001', 33502, 1, 100000, 90000, 92000, 0, 6, '%1'), "
                "(33711, '90202', 'Teszt futoberendezes', '001', 33502, 1, 30000, 5000, 5000, 0, 2, '%1'), "
                "(33712, '90203', 'Teszt allvany', '001', 33502, 1, 10000, 10000, 10000, 0, 6, '%1'), "
                "(33713, '90204', 'Teszt mero', '001', 33502, 1, 20000, 0.05, 0.05, 0, 5, '%1')")
                .arg(SqlDay(lastYearStart)));
        // Each row carries the balance after it. For 90201: 100000 less 10000 gives 90000 (less
        // 8000 gives 92000 in tnetto), then the increase of 50000, dated five days ahead, gives
        // 150000, 140000 and 142000. Asset 33712 gets no row at all.
        serverSql(
            QStringLiteral(
                "insert into targyi_forg (id, targyi_id, sorszam, mozgaskod, datumtol, datumig, ertek, "
                "ertekcsokk, tertekcsokk, brutto, netto, tnetto, halmertekcsokk, thalmertekcsokk) values "
                "(33710, 33710, 1, 1, '%1', '%1', 100000, 0, 0, 100000, 100000, 100000, 0, 0), "
                "(33711, 33710, 2, 7, '%2', '%2', 0, 10000, 8000, 100000, 90000, 92000, 10000, 8000), "
                "(33712, 33710, 3, 3, '%3', '%3', 50000, 0, 0, 150000, 140000, 142000, 10000, 8000), "
                "(33713, 33711, 1, 1, '%1', '%1', 30000, 0, 0, 30000, 30000, 30000, 0, 0), "
                "(33714, 33713, 1, 1, '%1', '%1', 20000, 0, 0, 20000, 20000, 20000, 0, 0)")
                .arg(SqlDay(lastYearStart), SqlDay(yearStart), SqlDay(today.addDays(5))));
        takeSent();
    }

    // The identifiers of this case's assets the list shows, with the asked columns.
    static QStringList shown(TZcxGridDBTableView *grid, std::initializer_list<const char *> fields = {})
    {
        QStringList out;
        // Gives -1 for a field the grid has no column for, instead of reading through a null
        // pointer.
        const auto column = [grid](const char *name) {
            TZcxGridDBColumn *c = grid->ColumnByFieldName(QLatin1String(name));
            return c ? c->Index() : -1;
        };
        for (int r = 0; r < grid->RowCount(); ++r) {
            // Group captions and group sums are display rows too, but they stand for no asset.
            if (grid->IsGroupRow(r) || grid->IsGroupFooterRow(r))
                continue;
            const QString id = grid->CellValue(r, column("AZONOSITO")).toString();
            // The server may hold other assets; only identifiers beginning with 902 belong to this
            // case.
            if (!id.startsWith(QStringLiteral("902")))
                continue;
            // The fields follow the identifier in the order asked, as in "90201/150000/140000".
            QString line = id;
            for (const char *f : fields)
                line += u'/' + grid->CellValue(r, column(f)).toString();
            out << line;
        }
        return out;
    }

    // Opens the list, hands the form, its grid and its search button to the check, then closes it.
    // A fatal failure inside the check returns only from the check, so the reject() after it still
    // runs.
    void onList(const std::function<void(TZForm *, TZcxGridDBTableView *, QPushButton *)> &check)
    {
        qiro::test::OnModal<TZForm> window([&](TZForm *f) {
            ASSERT_EQ(f->objectName(), QStringLiteral("elist"));
            check(f, f->findChild<TZcxGridDBTableView *>(QStringLiteral("elistgrid")),
                  f->findChild<QPushButton *>(QStringLiteral("bb_keres")));
            f->reject();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_list"), {}, QStringLiteral("accounting"));
        // Catches a list that never opened, in which case none of the checks would have run.
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }

    // The old backend is put back before the base class takes the session down and before the
    // printers member is destroyed.
    void TearDown() override
    {
        TPrinterBackend::Set(m_previousPrinters);
        AccountingSession::TearDown();
    }

    QDate today;
    // A member, because the backend is set to its address and it has to live as long as the case.
    qiro::test::TextPrinters printers;
    TPrinterBackend *m_previousPrinters = nullptr;
};

TEST_F(AssetList, TheValuesOfTheDayAreSummedFromTheMovementsAndTheStatusesChooseTheAssets)
{
    onList([&](TZForm *f, TZcxGridDBTableView *grid, QPushButton *search) {
        // For 90201 the first two movements count: net 100000 - 10000 = 90000, TNETTO 100000 -
        // 8000 = 92000, and TELT is the difference 10000 - 8000 = 2000. 90202 shows 30000 and not
        // its stored 5000.
        QTest::mouseClick(search, Qt::LeftButton);
        // The increase after today is not counted yet.
        EXPECT_EQ(shown(grid, {"BRUTTO", "NETTO", "TNETTO", "EVESECS", "HALMECS", "THALMECS", "TELT"}),
                  QStringList({QStringLiteral("90201/100000/90000/92000/10000/10000/8000/2000"),
                               QStringLiteral("90202/30000/30000/30000/0/0/0/0"),
                               QStringLiteral("90204/20000/20000/20000/0/0/0/0")}));
        // Option 0 takes statuses 6 and 5, option 1 status 2, option 2 status 5, and option 3 all
        // of them. 90203 is live but has no movements, so it is expected under none.
        const struct
        {
            int option;
            QStringList ids;
        } cases[] = {{0, {QStringLiteral("90201"), QStringLiteral("90204")}},
                     {1, {QStringLiteral("90202")}},
                     {2, {QStringLiteral("90204")}},
                     {3, {QStringLiteral("90201"), QStringLiteral("90202"), QStringLiteral("90204")}}};
        // The order matters for what follows: the loop ends on option 3, so the net bound below is
        // tried on all three assets.
        for (const auto &c : cases) {
            f->findChild<QRadioButton *>(QStringLiteral("csoportosit_%1").arg(c.option))->click();
            QTest::mouseClick(search, Qt::LeftButton);
            EXPECT_EQ(shown(grid), c.ids) << c.option;
        }
        // A net bound alone limits by the stored net value.
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("nertekig")), QStringLiteral("1"));
        // Only 90204 has a stored net of at most 1, namely 0.05, although the list values it at
        // 20000 from its movement.
        QTest::mouseClick(search, Qt::LeftButton);
        EXPECT_EQ(shown(grid), QStringList({QStringLiteral("90204")}));
        // Valued as of a later day the increase counts.
        f->findChild<QLineEdit *>(QStringLiteral("nertekig"))->clear();
        // Exactly the day of the increase, so this also shows that the upper day is included:
        // 100000 + 50000 and 90000 + 50000.
        f->findChild<TZDateEdit *>(QStringLiteral("datig"))->SetDate(qiro::ToDateTime(today.addDays(5)));
        QTest::mouseClick(search, Qt::LeftButton);
        // value(0) gives an empty string for an empty list, so the check fails there instead of
        // reading out of range.
        EXPECT_EQ(shown(grid, {"BRUTTO", "NETTO"}).value(0), QStringLiteral("90201/150000/140000"));
    });
}

TEST_F(AssetList, EachGroupEndsWithItsSumsAndTheFooterTotalsTheList)
{
    onList([&](TZForm *f, TZcxGridDBTableView *grid, QPushButton *search) {
        // The two bounds shut out other assets of the server, so the sums depend on the seeded
        // rows alone. Three remain, as 90203 has no movements.
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("aztol")), QStringLiteral("90201"));
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("azig")), QStringLiteral("90204"));
        QTest::mouseClick(search, Qt::LeftButton);
        ASSERT_EQ(shown(grid).size(), 3);
        // Strips separators and any other signs, so "150 000" compares as "150000". It would drop
        // a minus sign or a decimal mark as well, so it suits only whole sums that are not
        // negative.
        const auto digits = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
        const int gross = grid->ColumnByFieldName(QStringLiteral("BRUTTO"))->Index();
        const int accumulated = grid->ColumnByFieldName(QStringLiteral("HALMECS"))->Index();
        QStringList groups, footers;
        for (int r = 0; r < grid->RowCount(); ++r) {
            // A footer row knows its group through the display row, and the group's text is then
            // asked for the gross column. Group captions are read from the first column.
            if (grid->IsGroupFooterRow(r))
                footers << digits(grid->GroupFooterText(grid->Engine().displayRow(r).group, gross));
            else if (grid->IsGroupRow(r))
                groups << grid->model()->data(grid->model()->index(r, 0)).toString();
        }
        // One group of this case's three assets, its rows followed by their sum.
        ASSERT_EQ(groups.size(), 1);
        EXPECT_TRUE(groups.first().contains(QStringLiteral("Műhelyi gépek"))) << groups.first().toStdString();
        // 100000 + 30000 + 20000. With a single group the footer of the whole list has to show the
        // same sum.
        EXPECT_EQ(footers, QStringList({QStringLiteral("150000")}));
        EXPECT_EQ(digits(grid->FooterText(gross)), QStringLiteral("150000"));
        // A header click chooses the column the typed search looks in.
        QHeaderView *header = grid->horizontalHeader();
        const int name = grid->ColumnByFieldName(QStringLiteral("MEGNEVEZES"))->Index();
        // The section position is relative to the header's viewport, so the click goes there, five
        // pixels inside the column and at half height.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(name) + 5, header->height() / 2));
        EXPECT_EQ(grid->IncSearchItem, grid->ColumnByFieldName(QStringLiteral("MEGNEVEZES")));
        // Only 90201 has accumulated depreciation, so its 10000 is the total.
        EXPECT_EQ(digits(grid->FooterText(accumulated)), QStringLiteral("10000"));
    });
}

TEST_F(AssetList, TheFieldChooserShowsExactlyTheChosenColumnsAndTheDifferenceListDropsTheDetails)
{
    onList([&](TZForm *f, TZcxGridDBTableView *grid, QPushButton *) {
        // Columns used for grouping are left out, because they appear as group captions and not as
        // columns.
        const auto visible = [grid] {
            QStringList out;
            for (int c = 0; c < grid->ColumnCount(); ++c)
                if (grid->GetColumn(c)->Visible() && grid->GetColumn(c)->GroupIndex() < 0)
                    out << grid->GetColumn(c)->FieldName();
            return out;
        };
        EXPECT_FALSE(visible().contains(QStringLiteral("TELEP")));
        EXPECT_TRUE(visible().contains(QStringLiteral("LELTSZAM")));
        // The chooser lists captions and not field names, so the wanted columns are looked up by
        // the language texts.
        const QString site = GetLangText(9000894, QStringLiteral("Telep"));
        const QString inventory = GetLangText(9637014, QStringLiteral("Leltári sz."));
        qiro::test::OnModal<TZDualListForm> chooser([&](TZDualListForm *d) {
            // Everything is taken out first, so the result is exactly the three columns put back
            // below.
            d->ExclAllBtnClick();
            for (const QString &wanted : {GetLangText(9000028, QStringLiteral("Azonosító")), site, inventory})
                for (int i = 0; i < d->SrcList->count(); ++i)
                    if (d->SrcList->item(i)->text() == wanted) {
                        // The old selection is cleared so that only this one entry is moved over.
                        d->SrcList->clearSelection();
                        d->SrcList->setCurrentRow(i);
                        d->IncBtnClick();
                        // Moving the entry changes the source list, so the loop over its rows must
                        // not go on.
                        break;
                    }
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("bt_mezok")), Qt::LeftButton);
        ASSERT_TRUE(chooser.answered());
        QStringList shown = visible();
        // Only the set of columns is checked, not their order on the screen.
        shown.sort();
        EXPECT_EQ(shown, QStringList({QStringLiteral("AZONOSITO"), QStringLiteral("LELTSZAM"),
                                      QStringLiteral("TELEP")}));
        // The local list hides the fixture's method of the same name, hence the qualified call. It
        // shows that the rows are still there after the columns changed.
        EXPECT_FALSE(AssetList::shown(grid).isEmpty());
        // The difference list leaves out the details band, the chosen rest stays.
        f->findChild<QRadioButton *>(QStringLiteral("tipus_2"))->click();
        // LELTSZAM goes with the details band, though it was chosen; AZONOSITO and TELEP lie
        // outside that band.
        shown = visible();
        shown.sort();
        EXPECT_EQ(shown, QStringList({QStringLiteral("AZONOSITO"), QStringLiteral("TELEP")}));
    });
}

// The printed invoice list names the period of the last search: "... dátumtol" for a
// lower bound, "... dátumig" for an upper one, only the parts given.
TEST_F(AssetList, TheInvoiceListPrintsUnderItsTitleAndThePeriodOfTheLastSearch)
{
    QList<TGridExportPrintArgs> asked;
    // The handler only records what would be printed, so no export or print dialog comes up.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { asked << args; });
    // The handler is shared by the whole program and this one refers to a local list. The guard
    // puts the old one back even when an assertion leaves the case early.
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    qiro::test::OnModal<TZForm> window([&](TZForm *f) {
        auto *from = f->findChild<TZDateEdit *>(QStringLiteral("eTol"));
        // Only the lower bound is set here. The upper bound expected in both titles is today,
        // which the window brings by itself.
        from->SetDate(qiro::ToDateTime(today.addDays(-30)));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ZBitBtn1")), Qt::LeftButton);
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btlista")), Qt::LeftButton);
        // An invalid date empties the lower bound. The search is run again before printing, as the
        // title follows the last search and not the fields.
        from->SetDate(qiro::ToDateTime(QDate()));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ZBitBtn1")), Qt::LeftButton);
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btlista")), Qt::LeftButton);
        f->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_targyi_szla"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered());
    // Fatal, because both recorded requests are read by index below.
    ASSERT_EQ(asked.size(), 2);
    const QString fromPart = FormatB(GetLangText(9200078, QStringLiteral("%s dátumtol")), {KMDateToStr(today.addDays(-30))});
    const QString toPart = FormatB(GetLangText(9200079, QStringLiteral("%s dátumig")), {KMDateToStr(today)});
    const QString head = GetLangText(9200437, QStringLiteral("Tárgyieszköz")) + u'\n' +
                         GetLangText(9200457, QStringLiteral("Számla lista")) + u'\n';
    // The parts are joined by a space and the title closes with a line break and a space. Without
    // a lower bound that part and its joining space are both gone.
    EXPECT_EQ(asked.at(0).reportTitle, head + fromPart + u' ' + toPart + QStringLiteral("\n "));
    EXPECT_EQ(asked.at(1).reportTitle, head + toPart + QStringLiteral("\n "));
}

TEST_F(AssetList, AnIdentifierBoundThatIsNotANumberIsRefusedBeforeTheServerIsAsked)
{
    onList([&](TZForm *f, TZcxGridDBTableView *, QPushButton *search) {
        // Drops the queries made while the window opened, so the count below covers the one click.
        takeSent();
        QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("aztol")), QStringLiteral("9x"));
        QTest::mouseClick(search, Qt::LeftButton);
        EXPECT_EQ(countOf(takeSent(), QStringLiteral("db.execute_query")), 0);
    });
    // Compares the whole list, so the refusal has to come exactly once and with no other message.
    EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9860065, QStringLiteral("Az érték nem szám!"))}));
}

// What the card prints: the report's texts, the print dialog cancelled.
QStringList printedCard(qint64 asset, bool accessories, const QString &day, bool *printed)
{
    QStringList texts;
    qiro::test::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
        // The items are read only after Prepare(), and the dialog is then cancelled so that
        // nothing goes to a printer.
        p->report->Prepare();
        for (const qiro::report::TReportItem &i : p->report->Items())
            texts << i.text;
        QTest::mouseClick(p->b_cancel, Qt::LeftButton);
    });
    *printed = PrintAssetCard(nullptr, asset, u'K', accessories, day);
    // Ties the two outcomes together: a card means the dialog came up, even though it was
    // cancelled, and no card means no dialog.
    EXPECT_EQ(print.answered(), *printed);
    return texts;
}

TEST_F(AssetList, TheCardShowsTheValuesAndMovementsOfItsDayAndTheAccessoriesOnlyWhenAsked)
{
    // Status 6 marks the accessory as live. It is seeded in this case only, because the protocol
    // case starts without accessories.
    serverSql(
        QStringLiteral("insert into targyi_tartozek (id, targyi_id, sorszam, megnevezes, biz_szam, ertek, "
                       "torolve) values (33710, 33710, 1, 'Teszt vezerlodoboz', 'TT-1', 1500, 6)"));
    bool printed = false;
    QStringList card = printedCard(33710, false, today.toString(QStringLiteral("yyyy.MM.dd")), &printed);
    ASSERT_TRUE(printed) << dialogs.messages().join(u'|').toStdString();
    // The report prints amounts in the Hungarian format, so the expected texts are built with the
    // same grouping of digits.
    const QLocale hu(QLocale::Hungarian);
    for (const QString &t :
         {QStringLiteral("90201"), QStringLiteral("Teszt emelo"), hu.toString(100000.0, 'f', 0),
          hu.toString(90000.0, 'f', 0), QStringLiteral("Aktiválás")})
        EXPECT_TRUE(card.contains(t)) << t.toStdString() << ": " << card.join(u'|').toStdString();
    // The increase after the day is not on the card, nor are the accessories.
    EXPECT_FALSE(card.contains(QStringLiteral("Érték növekedés"))) << card.join(u'|').toStdString();
    EXPECT_FALSE(card.contains(QStringLiteral("Teszt vezerlodoboz")));
    EXPECT_FALSE(card.contains(GetLangText(9637054, QStringLiteral("Tartozékok"))));

    // With no day given the movements are not limited, so the increase five days ahead is printed
    // too.
    card = printedCard(33710, true, QString(), &printed);
    EXPECT_TRUE(card.contains(QStringLiteral("Érték növekedés"))) << card.join(u'|').toStdString();
    EXPECT_TRUE(card.contains(QStringLiteral("Teszt vezerlodoboz")));
    // An increase prints under the increase column, the value's decrease column holds 0.
    EXPECT_TRUE(card.contains(hu.toString(50000.0, 'f', 0)));

    // An asset without movements has no card.
    printedCard(33712, false, QString(), &printed);
    EXPECT_FALSE(printed);
}

// The report texts of the next print, the print dialog cancelled.
class PrintedTexts
{
public:
    // The watch starts with the object, so it has to be created before the call that prints. The
    // callback keeps a pointer to this object, which must therefore stay where it is.
    PrintedTexts()
        : m_watch([this](Tfrm_choose_printer *p) {
              p->report->Prepare();
              for (const qiro::report::TReportItem &i : p->report->Items())
                  texts << i.text;
              QTest::mouseClick(p->b_cancel, Qt::LeftButton);
          })
    {}
    bool answered() const { return m_watch.answered(); }
    // For finding a text inside a longer item; texts.contains() matches only a whole item.
    QString joined() const { return texts.join(u'|'); }
    QStringList texts;

private:
    // Declared after texts, so it is built last and destroyed first, and the callback never meets
    // a list that is already gone.
    qiro::test::OnModal<Tfrm_choose_printer> m_watch;
};

TEST_F(AssetList, ThePlacementProtocolOfTheRegisterNamesTheCompanyAndItsFourValues)
{
    const QString seat = GetLangText(9200430, QStringLiteral("székhelyéről"));
    const QLocale hu(QLocale::Hungarian);
    // Created before the window's watch, because the print dialog opens while the window's
    // callback is still running.
    PrintedTexts printed;
    qiro::test::OnModal<TtargyiForm> window([&](TtargyiForm *w) {
        // Only the lower bound is typed, so the list may go on past 90201. The check on the opened
        // asset's id makes sure the right one is in hand before anything is printed.
        QTest::keyClicks(w->eAzonTol, QStringLiteral("90201"));
        QTest::mouseClick(w->keresButton, Qt::LeftButton);
        QTest::mouseClick(w->modositbtn, Qt::LeftButton);
        ASSERT_EQ(w->assetId, 33710);
        w->Targyik->setCurrentWidget(w->findChild<QTabWidget *>(QStringLiteral("jegyzokonyv")));
        const QStringList values{QStringLiteral("Kovács Béla"), QStringLiteral("Győr, Fő utca 3."),
                                 QStringLiteral("Kihelyezett szerviz"), QStringLiteral("2 hónap")};
        // Runs parallel to the values above, so the order of the two lists has to stay the same.
        QLineEdit *edits[] = {w->haszn, w->cim, w->cel, w->ido};
        // Typed texts with accents go in as text (the key simulation knows ASCII only).
        for (int i = 0; i < 4; ++i)
            edits[i]->setText(values[i]);
        w->alairo->setText(QStringLiteral("Nagy Éva"));
        QTest::mouseClick(w->printPlacement, Qt::LeftButton);
        EXPECT_TRUE(printed.answered());
        for (const QString &v : values)
            EXPECT_TRUE(printed.texts.contains(v))
                << v.toStdString() << ": " << printed.joined().toStdString();
        // The seat is looked for in the joined text, as it may stand inside a longer sentence; the
        // typed values have to be items of their own.
        EXPECT_TRUE(printed.joined().contains(seat)) << printed.joined().toStdString();
        EXPECT_TRUE(printed.texts.contains(QStringLiteral("Nagy Éva")));
        EXPECT_TRUE(printed.texts.contains(hu.toString(100000.0, 'f', 0)));
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_r"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(AssetList, TheActivationProtocolCarriesItsDayAndTheCzechSlovakLayoutLeavesOutMissingAccessories)
{
    const QString locality = KMGlobals().localityVersion;
    // The locality is a global that later cases read as well, so it is put back however this case
    // ends.
    const auto restore = qScopeGuard([&] { KMGlobals().localityVersion = locality; });
    // Three days back, so the printed day can only come from the argument and not from the clock.
    const QDate protocolDay = today.addDays(-3);
    const QString accessories = GetLangText(9200499, QStringLiteral("Tartozékok:"));
    KMGlobals().localityVersion = QStringLiteral("HU");
    {
        // Each printing has its own block, so its watch ends before the next one begins.
        PrintedTexts printed;
        EXPECT_TRUE(PrintAssetHandoverProtocol(
            nullptr, 33710, u'K', protocolDay, QStringLiteral("Második Aláíró"),
            QStringLiteral("Első Aláíró"), QString(), QString(), QString(), QStringLiteral("a")));
        EXPECT_TRUE(printed.texts.contains(QStringLiteral("Budapest, ") + qiro::ShortDateText(protocolDay)))
            << printed.joined().toStdString();
        // The remaining name arguments are empty, and the label that would stand before the user's
        // name is then left out.
        EXPECT_FALSE(
            printed.joined().contains(GetLangText(9200501, QStringLiteral("A tárgyi eszközt használó "
                                                                          "személy neve:"))));
        // The Hungarian layout lists the accessory heading even without accessories.
        EXPECT_TRUE(printed.texts.contains(accessories));
    }
    KMGlobals().localityVersion = QStringLiteral("SK");
    // Gives the asset a supplier, whose name the Slovak page is expected to show further down.
    serverSql(QStringLiteral("update targyi_eszk set szallito = 2 where id = 33710"));
    {
        PrintedTexts printed;
        EXPECT_TRUE(PrintAssetHandoverProtocol(
            nullptr, 33710, u'K', protocolDay, QStringLiteral("Második Aláíró"),
            QStringLiteral("Első Aláíró"), QString(), QString(), QString(), QStringLiteral("a")));
        EXPECT_TRUE(printed.texts.contains(GetLangText(9200550, QStringLiteral("Předávající"))))
            << printed.joined().toStdString();
        // No accessory has been seeded yet in this case; in this layout the heading goes with
        // them, unlike in the Hungarian one.
        EXPECT_FALSE(printed.texts.contains(accessories));
        // The own site heads the page with its registration number; the worker and the
        // supplier are named.
        const TOwnSiteData &site = Tdata_mod::Instance()->OwnSiteData();
        // An empty name could match an empty report item and prove nothing, so it is ruled out
        // first.
        ASSERT_FALSE(site.name.isEmpty());
        EXPECT_TRUE(printed.texts.contains(site.name)) << printed.joined().toStdString();
        EXPECT_TRUE(printed.texts.contains(GetLangText(2102230, QStringLiteral("Cégjegyzékszám")) + u' ' +
                                           site.corporate_registration_number));
        EXPECT_TRUE(printed.texts.contains(QStringLiteral("Rába Logisztika Zrt."))) << printed.joined().toStdString();
        // The lister is the session's user by the name the program shows for them.
        const QString user = Tdata_mod::Instance()->LoggedUserData().displayname;
        // With an empty name the check below would be met by the label alone.
        ASSERT_FALSE(user.isEmpty());
        EXPECT_TRUE(printed.joined().contains(GetLangText(9000188, QStringLiteral("Listázó")) +
                                              QStringLiteral(": ") + user))
            << printed.joined().toStdString();
    }
    {
        // Mode "P" prints at once, without the print dialog.
        QTemporaryDir dir;
        // Hides the fixture's printers on purpose: the count of printed texts starts from zero for
        // this one call.
        qiro::test::TextPrinters printers;
        printers.file = dir.filePath(QStringLiteral("protocol.pdf"));
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        // Declared after the local printers, so it runs before they are destroyed and the backend
        // is not left pointing at them.
        const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        bool asked = false;
        // Present only to notice a dialog that should not come; it would be cancelled, so the case
        // would fail and not hang.
        qiro::test::OnModal<Tfrm_choose_printer> dialog([&](Tfrm_choose_printer *p) {
            asked = true;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        }, 1500);
        EXPECT_TRUE(PrintAssetHandoverProtocol(nullptr, 33710, u'P', protocolDay, QString(), QString(), QString(),
                                               QString(), QString(), QStringLiteral("a")));
        EXPECT_FALSE(asked);
        // Fatal, since the next line reads the first text.
        ASSERT_EQ(printers.texts.size(), 1);
        EXPECT_TRUE(printers.texts.first().contains(GetLangText(9200550, QStringLiteral("Předávající"))))
            << printers.texts.first().toStdString();
    }
    // The accessory is added only now, so the same Slovak layout is seen once without and once
    // with the heading.
    serverSql(QStringLiteral(
        "insert into targyi_tartozek (id, targyi_id, sorszam, megnevezes, ertek, torolve) values "
        "(33711, 33710, 1, 'Teszt tavirányító', 2500, 6)"));
    {
        PrintedTexts printed;
        PrintAssetHandoverProtocol(nullptr, 33710, u'K', protocolDay, QString(), QString(), QString(),
                                   QString(), QString(), QStringLiteral("a"));
        EXPECT_TRUE(printed.texts.contains(accessories));
        EXPECT_TRUE(printed.texts.contains(QStringLiteral("Teszt tavirányító")));
    }
}

} // namespace
