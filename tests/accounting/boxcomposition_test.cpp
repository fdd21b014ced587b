// The BOX composition against the reference server: the codes a data row is written
// with (dimension status, item filter, vehicle filter, formula lines, the ledger
// comparison), the composition window opened from the report editor's popup and from the
// auxiliary labels, its header save and its refusals, and the data editor's new, changed,
// copied and deleted rows as they reach the server.

#include "accountingsession.h"

#include "accounting/core/boxdata.h"
#include "accounting/core/kmglobals.h"
#include "accounting/posting/kontirtetel.h"
#include "accounting/reports/bm98_boxanalit.h"
#include "accounting/reports/bm98adat.h"
#include "accounting/reports/bm98afej.h"
#include "accounting/reports/bm98konstedit.h"
#include "accounting/reports/bm98list.h"
#include "accounting/reports/bm98seged.h"
#include "accounting/reports/bmikonstans.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/reports/kmmessage.h"
#include "accounting/reports/kmrepedit.h"
#include "accounting/reports/repedit_chk.h"
#include "accounting/reports/repeditdatam.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "documents/output/printdialog.h"
#include "textprinters.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"
#include "shell/moduleopeners.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The status is 40 characters long, with "I" at the place of a ticked dimension, counted from 1,
// and "N" elsewhere. Of {1, 4, 41, 0} two leave a mark: 0 and 41 lie outside 1 to 40 and are
// dropped without making the text longer.
TEST(BoxData, TheDimensionStatusHasOnePlacePerDimension)
{
    const QString status = BoxDimensionStatus({1, 4, 41, 0});
    EXPECT_EQ(status.size(), 40);
    EXPECT_EQ(status.count(u'I'), 2);
    EXPECT_TRUE(BoxDimensionTicked(status, 1));
    EXPECT_TRUE(BoxDimensionTicked(status, 4));
    EXPECT_FALSE(BoxDimensionTicked(status, 3));
    EXPECT_EQ(BoxDimensionStatus({}), QString(40, u'N'));
    // A shorter stored status counts as padded with "N".
    EXPECT_TRUE(BoxDimensionTicked(QStringLiteral("NI"), 2));
    EXPECT_FALSE(BoxDimensionTicked(QStringLiteral("NI"), 7));
}

TEST(BoxData, TheItemFilterReadsBackAsWritten)
{
    const struct
    {
        const char *code;
        // The code holds the side first and the storno mark second, and a missing character reads
        // as blank. A second "N" reads as 'T', so " N" gives {' ', 'T'}. The unknown side in "XT"
        // becomes blank while its 'T' is kept.
        char side, storno;
    } cases[] = {{"T", 'T', ' '}, {"KS", 'K', 'S'}, {" N", ' ', 'T'}, {"", ' ', ' '}, {"XT", ' ', 'T'}};
    for (const auto &c : cases) {
        const TBoxItemFilter f = BoxItemFilterOf(QString::fromLatin1(c.code));
        EXPECT_EQ(f.side, QChar::fromLatin1(c.side)) << c.code;
        EXPECT_EQ(f.storno, QChar::fromLatin1(c.storno)) << c.code;
    }
    EXPECT_EQ(BoxItemFilterCode({u'K', u'T'}), QStringLiteral("KT"));
    // An empty choice is written as two blanks, not as an empty text. addRow() below stores the
    // same two blanks.
    EXPECT_EQ(BoxItemFilterCode({}), QStringLiteral("  "));
}

TEST(BoxData, TheVehicleFilterIsMadeFromTheChoicesAndReadBack)
{
    EXPECT_TRUE(BoxCarFilterText({}).isEmpty());
    // The values stand in the order kind, kindNot, fleet, fleetNot, latest. Kind 0 is a real
    // choice and must give text, unlike the default filter above. The cases with kind -1 choose by
    // fleet alone.
    const TBoxCarFilter cases[] = {
        {0, false, false, false, false}, {1, true, false, false, true}, {-1, false, true, false, true},
        {-1, false, true, true, false},  {1, false, true, true, true}};
    for (const TBoxCarFilter &f : cases) {
        const QString text = BoxCarFilterText(f);
        ASSERT_TRUE(text.startsWith(QLatin1String(" and 0 < ( SELECT count (*) FROM t_gk_karton where 1 = 1")));
        const TBoxCarFilter back = BoxCarFilterOf(text);
        EXPECT_EQ(back.kind, f.kind) << text.toStdString();
        EXPECT_EQ(back.kindNot, f.kindNot) << text.toStdString();
        EXPECT_EQ(back.fleet, f.fleet) << text.toStdString();
        EXPECT_EQ(back.fleetNot, f.fleetNot) << text.toStdString();
        EXPECT_EQ(back.latest, f.latest) << text.toStdString();
        // Writing the filter that was read back must give the same text, character for character.
        // Otherwise opening a row and saving it untouched would change its stored filter.
        EXPECT_EQ(BoxCarFilterText(back), text);
    }
    EXPECT_TRUE(BoxCarFilterText({1, true, false, false, false}).contains(QLatin1String(" AND NVL(fajta, 0) <> 1")));
    // Only a sales category still says which card of the vehicle is meant.
    EXPECT_TRUE(BoxCarFilterText({-1, false, true, false, false})
                    .endsWith(QLatin1String("AND t_gk_telephely = fkv_forgalom.dim4_kont_telephely )")));
    // A kind outside the list chooses nothing.
    EXPECT_TRUE(BoxCarFilterText({7, false, false, false, true}).isEmpty());
}

// The cuts lose nothing: the lines joined together give the formula again. Positions are counted
// anew after each cut. In "abc-d" the minus is fourth and cuts, in "ab-cd" it is third and does
// not. An operator that begins the remaining text does not cut a second time, so no empty line
// arises before it.
TEST(BoxData, TheFormulaIsBrokenBeforeOperatorsAndAfterAnd)
{
    const struct
    {
        const char *formula;
        QStringList lines;
    } cases[] = {
        {"A = + B - C", {QStringLiteral("A = "), QStringLiteral("+ B "), QStringLiteral("- C")}},
        // An operator at position 2 or 3 of the remaining text does not cut it.
        {"a+b", {QStringLiteral("a+b")}},
        {"ab-cd", {QStringLiteral("ab-cd")}},
        {"abc-d", {QStringLiteral("abc"), QStringLiteral("-d")}},
        {"x és y", {QStringLiteral("x és "), QStringLiteral("y")}},
        // The last character never cuts.
        {"abc+", {QStringLiteral("abc+")}},
        {"x és ", {QStringLiteral("x és ")}},
        {"", {QString()}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BoxFormulaLines(QString::fromUtf8(c.formula)), c.lines) << c.formula;
}

TEST(BoxData, AnalyticsTotalsSubtractOnlyMinusRows)
{
    double debit = 0, credit = 0;
    // Debit is 100 - 30 + 2 + 0 + 1 = 73 and credit is 0 - 5 + 1 + 4 + 0 = 0. Rows marked "*", "/"
    // or with no operator are added like "+" rows, for the totals do not multiply or divide.
    BoxAnalyticsTotals({{QStringLiteral("+"), 100, 0}, {QStringLiteral("-"), 30, 5}, {QStringLiteral("*"), 2, 1},
                        {QStringLiteral("/"), 0, 4}, {QString(), 1, 0}},
                       debit, credit);
    EXPECT_DOUBLE_EQ(debit, 73);
    EXPECT_DOUBLE_EQ(credit, 0);
    // Amounts smaller than 0.01 in either direction are shown as zero, which hides the remainders
    // of floating-point sums. 0.01 itself is kept.
    EXPECT_DOUBLE_EQ(BoxShownSelectionTotal(0.004), 0);
    EXPECT_DOUBLE_EQ(BoxShownSelectionTotal(-0.009), 0);
    EXPECT_DOUBLE_EQ(BoxShownSelectionTotal(0.01), 0.01);
}

TEST(BoxData, TheLedgerComparisonLooksAtAbsoluteValues)
{
    EXPECT_FALSE(BoxSumsDiffer(-100, 100));
    EXPECT_DOUBLE_EQ(BoxSumDifference(-100, 100), 0);
    EXPECT_TRUE(BoxSumsDiffer(-100, 60));
    EXPECT_DOUBLE_EQ(BoxSumDifference(-100, 60), 40);
    // The difference has no sign: 30 against 100 gives 70, not -70, whichever side is larger.
    EXPECT_DOUBLE_EQ(BoxSumDifference(30, -100), 70);
}

// The tests make a BOX of their own through newBox(), give it rows and turnover by SQL or through
// the windows, and then compare what the windows show with what the server stored. Modal windows
// are answered by OnModal handlers set up before the call that opens them, because that call does
// not return until the window closes.
class BoxComposition : public accountingtest::AccountingSession
{
protected:
    // Composing a BOX needs the edit right, which the demo accountant lacks. The modules are set
    // up after the login because the factory takes the session that the login leaves behind. The
    // calls recorded on the way are dropped.
    void loginAdmin()
    {
        login(QStringLiteral("admin"), QStringLiteral("admin"), false);
        TNeighbourServices::AccountingModulesFactory(session.get());
        takeSent();
    }
    // A BOX of its own on the demo report, so that the case counts only its rows.
    QString newBox(const QString &boxId)
    {
        TDMRepedit::Ensure()->Proc(QStringLiteral("BM98CIMKE_NEW_INS"),
                                   {{QStringLiteral("FEJ_ID"), QStringLiteral("34001")},
                                    {QStringLiteral("SOR_ID"), QVariant()},
                                    {QStringLiteral("PLABEL_TYPE"), QStringLiteral("N")},
                                    {QStringLiteral("PBOX_AZONOSITO"), boxId},
                                    {QStringLiteral("PCIMKE_SZOVEG"), boxId},
                                    {QStringLiteral("PBOX_MUVELET"), QStringLiteral("+")},
                                    {QStringLiteral("PBOX_KONSTANS"), QStringLiteral("0")}});
        // The label's id is looked up by the BOX name, so each name must be used once per server.
        // An empty result means that the BOX was not made, which is why callers check it before
        // using it in further SQL.
        return serverValue(
            QStringLiteral("select k_bm98_cimke_id from k_bm98_riport_cimke where box_azonosito = '%1'").arg(boxId));
    }
    // A year no seeded turnover falls in.
    static int year() { return qiro::ClockToday().year() + 6; }
    // Each statement runs through a client of its own, separate from the session under test. A
    // failed assertion ends this helper but not its caller: the test is marked as failed and
    // continues with the data it has.
    void sql(const QString &text)
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply = admin.seedSql(text);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    }
    // Posts one item dated 10 May of year() plus the offset. The document number "W171-" with the
    // id lets a test recognise its own items in a list.
    void post(int id, const char *account, const char *side, int amount, const char *kind, int yearOffset = 0)
    {
        // Each arg() call fills the lowest marker still left, so the calls must stay in this
        // order. The first one fills both places of %1: the id and the document number.
        sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim1_kont_fkv_szam, "
                           "dim2_kont_datum, bizonylattipus, kont_bizszam) values (%1, '%2', %3, 'K', '%4', "
                           "'%5-05-10 00:00:00', '%6', 'W171-%1')")
                .arg(id)
                .arg(QLatin1String(side))
                .arg(amount)
                .arg(QLatin1String(account))
                .arg(year() + yearOffset)
                .arg(QLatin1String(kind)));
    }
    // Kind 'G' makes a collector row that points at BOX 34005; other kinds store null there. An
    // empty account is stored as null, so addRow(box, "G", "", "+") takes over a BOX without
    // filtering on an account.
    void addRow(const QString &box, const char *kind, const char *account, const char *op)
    {
        // The id is the highest one in use plus 1. The status 'I' is one character long and still
        // ticks dimension 1 alone, because a short status counts as padded with "N". The two
        // blanks of the item filter accept either side.
        sql(QStringLiteral("insert into k_bm98_riport_new (k_bm98_id, k_bm98_cimke_id, adat_tipus, gyujto_id, boxmuvelet, "
                           "dimenzio_status, dim1, tetel_filter) values ((select max(k_bm98_id) + 1 from "
                           "k_bm98_riport_new), %1, '%2', %3, '%4', 'I', %5, '  ')")
                .arg(box, QLatin1String(kind), *kind == 'G' ? QStringLiteral("34005") : QStringLiteral("null"),
                     QLatin1String(op),
                     *account ? QStringLiteral("'%1'").arg(QLatin1String(account)) : QStringLiteral("null")));
    }
    // The account is entered with year(), the same year in which post() books by default, so that
    // account and turnover meet in the ledger checks.
    void ledgerAccount(int id, const char *number, const char *name)
    {
        sql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev) "
                           "values (%1, '%2', '%3', %4)")
                .arg(id)
                .arg(QLatin1String(number), QString::fromUtf8(name))
                .arg(year()));
    }
    // The text of the next printed list; empty when none was printed.
    QString printed(const std::function<void()> &print)
    {
        QTemporaryDir dir;
        qiro::test::TextPrinters printers;
        printers.file = dir.filePath(QStringLiteral("lista.pdf"));
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        // The backend is a local object, so the former one must be set again before it is
        // destroyed. The guard is declared after it and therefore runs first, also when print()
        // throws.
        const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        // The chooser opens inside print(), so its answer has to be ready beforehand.
        qiro::test::OnModal<Tfrm_choose_printer> chooser(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
        print();
        EXPECT_TRUE(chooser.answered());
        return printers.texts.isEmpty() ? QString() : printers.texts.join(u'\n');
    }
    // Counts the rows at the server, which tells stored rows from those that a grid merely shows.
    int rowsOf(const QString &label)
    {
        return serverValue(QStringLiteral("select count(*) from k_bm98_riport_new where k_bm98_cimke_id = %1").arg(label))
            .toInt();
    }
    // Goes the user's way: opens the report list, selects report 34001 and presses the edit
    // button. The result is nullptr when the list, the report or a visible editor is missing, so
    // callers must check it first.
    static TkmRiportEditorForm *openEditor()
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_bm98_new"), {}, QStringLiteral("accounting"));
        TfrmBM98_New *w = ReportListWindow();
        if (!w || !w->SelectReport(QStringLiteral("34001")))
            return nullptr;
        QTest::mouseClick(w->btnSzerkesztes, Qt::LeftButton);
        // The click gives no pointer to the window it opens, so the editor is looked up among the
        // top-level windows. Hidden ones are passed over.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TkmRiportEditorForm *>(t); e && e->isVisible())
                return e;
        return nullptr;
    }
    // The windows are deleted before the base TearDown() runs, while the session they were opened
    // under is still there.
    void TearDown() override
    {
        // Deleting an editor deletes its popup, another top-level window: collect first.
        QList<QPointer<TkmRiportEditorForm>> editors;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TkmRiportEditorForm *>(t))
                editors << e;
        // A QPointer becomes null when its widget is deleted. An editor that went away along with
        // an earlier one is then a delete of null, which does nothing, instead of a second delete.
        for (const QPointer<TkmRiportEditorForm> &e : editors)
            delete e.data();
        // A test that opened no report list gets null here, and deleting null has no effect.
        delete ReportListWindow();
        AccountingSession::TearDown();
    }
};

TEST_F(BoxComposition, TheEditorsPopupOpensTheBoxAndLeavingUntouchedSavesNothing)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    int vevo = -1;
    // The label is found by its key, since its index in the list is not fixed by the test.
    for (int i = 0; i < e->Labels().size(); ++i)
        if (e->Labels().at(i).key == u"34005")
            vevo = i;
    ASSERT_GE(vevo, 0);
    const TKMLabelProperty &l = e->Labels().at(vevo);
    // The point is worked out from the label's own data: the middle of its width, 8 pixels below
    // the top of its row. The click selects the label before the popup is asked for.
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(l.x + l.width / 2, e->Rows().at(l.rowNumber).y + 8));
    // Emitting the signal stands in for a right click at the same point. The popup's actions are
    // then set for this label, as the next check shows.
    emit e->canvas->customContextMenuRequested(QPoint(l.x + l.width / 2, e->Rows().at(l.rowNumber).y + 8));
    ASSERT_TRUE(e->actBoxKepletSzerk->isEnabled());
    e->popup->hide();
    // From here on the record holds what opening and leaving the window sends, and nothing from
    // the preparation.
    takeSent();
    {
        qiro::test::OnModal<Tbm98af_form> window([](Tbm98af_form *w) {
            EXPECT_EQ(w->edBoxAzonosito->text(), QStringLiteral("VEVO"));
            ASSERT_EQ(w->grid->rowCount(), 1);
            EXPECT_EQ(w->grid->item(0, 1)->text(), QStringLiteral("Főkönyvi"));
            EXPECT_EQ(w->grid->item(0, 2)->text(), QStringLiteral("31"));
            EXPECT_EQ(w->memoKeplet->toPlainText(), QStringLiteral("BOX számítási képlet:VEVO = + főkönyv 31"));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        e->actBoxKepletSzerk->trigger();
        // Needed after each handler: if the window did not open, the checks inside it would not
        // run and the test would pass without them.
        ASSERT_TRUE(window.answered());
    }
    const QList<Sent> sent = takeSent();
    EXPECT_TRUE(procedureCalls(sent, QStringLiteral("BM98CIMKE_EGYSZNEW_UPD")).isEmpty());
    // Nothing changed: the report is not computed again.
    EXPECT_TRUE(procedureCalls(sent, QStringLiteral("SET_BM98_OSSZEG")).isEmpty());
    EXPECT_TRUE(e->EditMode());
}

TEST_F(BoxComposition, TheGridsColumnsAndTheWindowsSizeAreKeptPerUser)
{
    loginAdmin();
    const QString label = newBox(QStringLiteral("W194L"));
    ASSERT_FALSE(label.isEmpty());
    int defaultWidth = 0;
    QSize closedIn;
    qiro::test::OnModal<Tbm98af_form> first([&](Tbm98af_form *w) {
        // The width is noted before it is changed, because the second user must get this value and
        // not the widened one.
        defaultWidth = w->grid->columnWidth(2);
        w->grid->setColumnWidth(2, defaultWidth + 77);
        w->grid->setColumnHidden(5, true);
        w->resize(w->width(), w->height() - 20);
        // Taken after the resize, so that the stored size is compared with what the window really
        // became, even if a size limit changed the request.
        closedIn = w->size();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ShowBoxComposition(label, QStringLiteral("34001"));
    ASSERT_TRUE(first.answered());
    // The size it was closed in is the user's.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(data_value, 'x') from (select data_value from "
                  "saved_form_datas where form_name = 'bm98af_form' and key_value in ('width', "
                  "'height') order by key_value desc)")),
              QStringLiteral("%1x%2").arg(closedIn.width()).arg(closedIn.height()));
    // The same user finds them as left; the rows read again keep them.
    int width = 0;
    bool hidden = false;
    qiro::test::OnModal<Tbm98af_form> again([&](Tbm98af_form *w) {
        // Reading the rows again fills the grid anew. The widths and hidden columns must survive
        // that as well as the reopening.
        w->frissits();
        width = w->grid->columnWidth(2);
        hidden = w->grid->isColumnHidden(5);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ShowBoxComposition(label, QStringLiteral("34001"));
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(width, defaultWidth + 77);
    EXPECT_TRUE(hidden);
    // Another user has the designed columns.
    login(QStringLiteral("kissa"), QStringLiteral("secret"), false);
    TNeighbourServices::AccountingModulesFactory(session.get());
    int otherWidth = 0;
    // Starts as true, the value that the last check refuses, so a handler that did not run could
    // not make it pass.
    bool otherHidden = true;
    qiro::test::OnModal<Tbm98af_form> other([&](Tbm98af_form *w) {
        otherWidth = w->grid->columnWidth(2);
        otherHidden = w->grid->isColumnHidden(5);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ShowBoxComposition(label, QStringLiteral("34001"));
    ASSERT_TRUE(other.answered());
    EXPECT_EQ(otherWidth, defaultWidth);
    EXPECT_FALSE(otherHidden);
}

TEST_F(BoxComposition, WithoutTheEditRightTheBoxIsShownButNotComposed)
{
    // The demo accountant runs reports but edits none.
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_bm98_new"), {}, QStringLiteral("accounting"));
    TfrmBM98_New *list = ReportListWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SelectReport(QStringLiteral("34001")));
    {
        qiro::test::OnModal<TKMDateEditForm> d([](TKMDateEditForm *f) { QTest::mouseClick(f->btnOK, Qt::LeftButton); });
        // Whether this window was shown is not checked, unlike the date window above. The handler
        // is there so that the report does not wait for an answer if it asks for constants.
        qiro::test::OnModal<Tfrm_bmikonstans> constants([](Tfrm_bmikonstans *f) { f->accept(); });
        QTest::mouseClick(list->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    TkmRiportEditorForm *e = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TkmRiportEditorForm *>(t); f && f->isVisible())
            e = f;
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(e->EditRight());
    int vevo = -1;
    for (int i = 0; i < e->Labels().size(); ++i)
        if (e->Labels().at(i).key == u"34005")
            vevo = i;
    ASSERT_GE(vevo, 0);
    const TKMLabelProperty &l = e->Labels().at(vevo);
    const QPoint at(l.x + l.width / 2, e->Rows().at(l.rowNumber).y + 8);
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, at);
    emit e->canvas->customContextMenuRequested(at);
    EXPECT_FALSE(e->actBoxKepletSzerk->isEnabled());
    EXPECT_TRUE(e->actBoxAnalitika->isEnabled());
    e->popup->hide();
    bool opened = false;
    // This window is expected not to open. If it did, the handler would note it and close it, so
    // the test would fail instead of waiting for ever.
    qiro::test::OnModal<Tbm98af_form> window([&](Tbm98af_form *w) {
        opened = true;
        w->reject();
    });
    // Called directly, past the disabled menu action: the method itself must refuse without the
    // edit right.
    e->EditBoxComposition();
    EXPECT_FALSE(opened);
}

TEST_F(BoxComposition, TheHeaderIsSavedWithItsCodes)
{
    loginAdmin();
    const QString box = newBox(QStringLiteral("W171FEJ"));
    ASSERT_FALSE(box.isEmpty());
    bool changed = false;
    {
        qiro::test::OnModal<Tbm98af_form> window([](Tbm98af_form *w) {
            EXPECT_EQ(w->grid->rowCount(), 0);
            w->cbElmultEv->setChecked(true);
            w->cbNotChk->setCheckState(Qt::PartiallyChecked);
            // An emptied constant is not refused; the check below finds it stored as 0.
            w->edKonstans->clear();
            w->grpMuvelet->button(3)->setChecked(true);
            w->grpEredmeny->button(1)->setChecked(true);
            QTest::mouseClick(w->btnMegfelel, Qt::LeftButton);
        });
        changed = ShowBoxComposition(box, QStringLiteral("34001"));
        ASSERT_TRUE(window.answered());
    }
    EXPECT_TRUE(changed);
    // The five codes joined: "Y" for the ticked last year, "y" in lower case for the half-checked
    // box, "0" for the emptied constant, "/" for button 3 and "N" for button 1.
    EXPECT_EQ(serverValue(QStringLiteral("select last_year || not_chk || box_konstans || box_muvelet || box_maxmin from "
                                         "k_bm98_riport_cimke where k_bm98_cimke_id = %1")
                              .arg(box)),
              QStringLiteral("Yy0/N"));
    // "Mégsem" leaves the header as stored.
    {
        // Opening the same BOX again shows that the codes are read back into the controls, the
        // half-checked state included. The tick is then removed so that leaving with "Mégsem" has
        // something to throw away.
        qiro::test::OnModal<Tbm98af_form> window([](Tbm98af_form *w) {
            EXPECT_TRUE(w->cbElmultEv->isChecked());
            EXPECT_EQ(w->cbNotChk->checkState(), Qt::PartiallyChecked);
            w->cbElmultEv->setChecked(false);
            QTest::mouseClick(w->btnMegsem, Qt::LeftButton);
        });
        changed = ShowBoxComposition(box, QStringLiteral("34001"));
        ASSERT_TRUE(window.answered());
    }
    EXPECT_FALSE(changed);
    EXPECT_EQ(serverValue(QStringLiteral("select last_year from k_bm98_riport_cimke where k_bm98_cimke_id = %1").arg(box)),
              QStringLiteral("Y"));
}

TEST_F(BoxComposition, DataRowsAreWrittenChangedCopiedAndDeleted)
{
    loginAdmin();
    const QString box = newBox(QStringLiteral("W171ADAT"));
    ASSERT_FALSE(box.isEmpty());
    // The filter that the choices in the editor below must store: kind 1, negated, with the latest
    // card. It is compared as text with the stored column at the end.
    const TBoxCarFilter car{1, true, false, false, true};
    bool changed = false;
    {
        qiro::test::OnModal<Tbm98af_form> window([&](Tbm98af_form *w) {
            // A new turnover row: refused without an account, then written with its filters.
            {
                qiro::test::OnModal<Tbm98adat_form> editor([&](Tbm98adat_form *d) {
                    EXPECT_TRUE(d->rbFokonyvi->isChecked());
                    EXPECT_EQ(d->Mode(), QStringLiteral("I"));
                    dialogs.clear();
                    QTest::mouseClick(d->btnOk, Qt::LeftButton);
                    ASSERT_EQ(dialogs.messages().size(), 1);
                    EXPECT_EQ(dialogs.messages().first(),
                              QStringLiteral("Főkönyvi adathoz meg kell adni a főkönyvi számot!"));
                    // The refusal leaves the editor open with its input, so the same window can be
                    // filled in and saved below.
                    ASSERT_TRUE(d->isVisible());
                    Tbm98adat_form::TSlot *account = d->SlotOf(1);
                    ASSERT_NE(account, nullptr);
                    account->check->setChecked(true);
                    account->list->setEditText(QStringLiteral("38"));
                    d->cbTartozik->setChecked(true);
                    d->cbKovetel->setChecked(true);
                    // The two sides exclude each other: ticking credit has removed the tick from
                    // debit.
                    EXPECT_FALSE(d->cbTartozik->isChecked());
                    d->cbJelleg->setCurrentIndex(1);
                    d->cbJellegNem->setChecked(true);
                    d->cbAktualis->setChecked(true);
                    // A constant that is not a number is refused with one message, and the editor
                    // stays open for the next try.
                    d->edKonstans->setText(QStringLiteral("abc"));
                    dialogs.clear();
                    QTest::mouseClick(d->btnOk, Qt::LeftButton);
                    EXPECT_EQ(dialogs.messages().size(), 1);
                    // The decimal comma is accepted; the row is found below with konstans = 1.5.
                    d->edKonstans->setText(QStringLiteral("1,5"));
                    d->grpMuvelet->button(2)->setChecked(true);
                    QTest::mouseClick(d->btnOk, Qt::LeftButton);
                });
                QTest::mouseClick(w->btnUj, Qt::LeftButton);
                ASSERT_TRUE(editor.answered());
            }
            ASSERT_EQ(w->grid->rowCount(), 1);
            EXPECT_EQ(w->grid->item(0, 2)->text(), QStringLiteral("38"));
            EXPECT_EQ(w->grid->item(0, w->grid->columnCount() - 1)->checkState(), Qt::Checked);
            // Changed and saved again: the stored filter reads back; "Mentés újként" adds a copy.
            {
                qiro::test::OnModal<Tbm98adat_form> editor([&](Tbm98adat_form *d) {
                    EXPECT_EQ(d->Mode(), QStringLiteral("U"));
                    EXPECT_TRUE(d->SlotOf(1)->check->isChecked());
                    EXPECT_EQ(d->SlotOf(1)->list->currentText(), QStringLiteral("38"));
                    EXPECT_TRUE(d->cbKovetel->isChecked());
                    EXPECT_EQ(d->cbJelleg->currentIndex(), 1);
                    EXPECT_TRUE(d->cbJellegNem->isChecked());
                    EXPECT_TRUE(d->cbAktualis->isChecked());
                    // The copy gets another BOX operator than the original, which is how the two
                    // otherwise equal rows are told apart later.
                    d->grpBoxMuvelet->button(1)->setChecked(true);
                    QTest::mouseClick(d->btnMentesUj, Qt::LeftButton);
                });
                QTest::mouseClick(w->btnModosit, Qt::LeftButton);
                ASSERT_TRUE(editor.answered());
            }
            ASSERT_EQ(w->grid->rowCount(), 2);
            // A collector row of another BOX.
            {
                qiro::test::OnModal<Tbm98adat_form> editor([&](Tbm98adat_form *d) {
                    d->rbGyujto->setChecked(true);
                    EXPECT_FALSE(d->carPanel->isVisible());
                    d->cbBox->setCurrentIndex(d->cbBox->findText(QStringLiteral("PENZ")));
                    QTest::mouseClick(d->btnOk, Qt::LeftButton);
                });
                QTest::mouseClick(w->btnUj, Qt::LeftButton);
                ASSERT_TRUE(editor.answered());
            }
            ASSERT_EQ(w->grid->rowCount(), 3);
            QTest::mouseClick(w->btnMegsem, Qt::LeftButton);
        });
        changed = ShowBoxComposition(box, QStringLiteral("34001"));
        ASSERT_TRUE(window.answered());
    }
    // The window was left with "Mégsem", yet the result is true. The rows were written when their
    // editor was accepted, and the cancel button gives up the header's changes, not the rows.
    EXPECT_TRUE(changed);
    ASSERT_EQ(rowsOf(box), 3);
    const QString filter = BoxCarFilterText(car);
    // Both the original and its copy must match in full, hence 2. 'K ' is the credit side with no
    // choice about reversals, and the dimension status ticks the account alone.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_bm98_riport_new where k_bm98_cimke_id = %1 and "
                                         "adat_tipus = 'F' and dim1 = '38' and tetel_filter = 'K ' and muvelet = '*' "
                                         "and konstans = 1.5 and dimenzio_status = '%2' and car_filter = '%3'")
                              .arg(box, BoxDimensionStatus({1}), filter)),
              QStringLiteral("2"));
    // In the order of their ids the original still has "+" and the copy has "-", so saving as new
    // did not alter the row it started from.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(boxmuvelet, '') from (select boxmuvelet from "
                                         "k_bm98_riport_new where k_bm98_cimke_id = %1 and adat_tipus = 'F' order by "
                                         "k_bm98_id)")
                              .arg(box)),
              QStringLiteral("+-"));
    // The chosen BOX is stored by its id, 34007 for PENZ, and the row has no account.
    EXPECT_EQ(serverValue(QStringLiteral("select gyujto_id || '|' || nvl(dim1, '') from k_bm98_riport_new where "
                                         "k_bm98_cimke_id = %1 and adat_tipus = 'G'")
                              .arg(box)),
              QStringLiteral("34007|"));

    // Copying: a cancelled chooser copies nothing; a chosen BOX's rows come over. Then a
    // confirmed delete.
    const QString copy = newBox(QStringLiteral("W171MAS"));
    {
        qiro::test::OnModal<Tbm98af_form> window([&](Tbm98af_form *w) {
            {
                qiro::test::OnModal<TFrmReadDate> chooser(
                    [](TFrmReadDate *c) { QTest::mouseClick(c->btnMegsem, Qt::LeftButton); });
                QTest::mouseClick(w->btnMasol, Qt::LeftButton);
                ASSERT_TRUE(chooser.answered());
            }
            // Checked before the real copy, since Changed() turns true there and could no longer
            // show that cancelling left it alone.
            EXPECT_FALSE(w->Changed());
            EXPECT_EQ(w->grid->rowCount(), 0);
            {
                qiro::test::OnModal<TFrmReadDate> chooser([](TFrmReadDate *c) {
                    EXPECT_EQ(c->ZLabel1->text(), QStringLiteral("Adja meg, vagy válasszon másolandó adatcimkét!"));
                    c->constanscombo->setCurrentIndex(c->constanscombo->findText(QStringLiteral("W171ADAT")));
                    QTest::mouseClick(c->btnOk, Qt::LeftButton);
                });
                QTest::mouseClick(w->btnMasol, Qt::LeftButton);
                ASSERT_TRUE(chooser.answered());
            }
            EXPECT_TRUE(w->Changed());
            ASSERT_EQ(w->grid->rowCount(), 3);
            // The answer to the confirmation has to be queued before the click that asks for it.
            // With mrCancel the row count stays at 3, with mrOk it falls to 2.
            dialogs.answerNext(mrCancel);
            QTest::mouseClick(w->btnTorol, Qt::LeftButton);
            EXPECT_EQ(w->grid->rowCount(), 3);
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->btnTorol, Qt::LeftButton);
            EXPECT_EQ(w->grid->rowCount(), 2);
            QTest::mouseClick(w->btnMegfelel, Qt::LeftButton);
        });
        EXPECT_TRUE(ShowBoxComposition(copy, QStringLiteral("34001")));
        ASSERT_TRUE(window.answered());
    }
    EXPECT_EQ(rowsOf(copy), 2);
    // The copy lost a row and the source still has three, so the copied rows are records of their
    // own and not shared ones.
    EXPECT_EQ(rowsOf(box), 3);
}

TEST_F(BoxComposition, TheServerRefusesATurnoverRowWithoutAccountAndAnotherUsersChange)
{
    loginAdmin();
    const QString box = newBox(QStringLiteral("W171SRV"));
    ASSERT_FALSE(box.isEmpty());
    // The call goes straight to the procedure, past the editor's own check of the account. The
    // rule must hold at the server too, and the refusal must leave no row behind.
    EXPECT_THROW(TDMRepedit::Ensure()->Proc(QStringLiteral("BM98ADAT_NEW_INS"),
                                            {{QStringLiteral("pk_bm98_cimke_id"), box},
                                             {QStringLiteral("padat_tipus"), QStringLiteral("F")},
                                             {QStringLiteral("pdim1"), QString()}}),
                 Exception);
    EXPECT_EQ(rowsOf(box), 0);
    // The demo accountant may run reports but not change their BOXes.
    qiro::test::RpcTestClient accountant(server.port());
    ASSERT_TRUE(accountant.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // The request is sent without any window, so no disabled button can be the reason for the
    // refusal. The row count afterwards shows that nothing was copied before the error.
    const QJsonObject reply = accountant.procedure(
        QStringLiteral("COPY_BMI_CIMKEDAT"),
        {qiro::test::RpcTestClient::param(QStringLiteral("PCOPY_CIMKE_ID"), QStringLiteral("INTEGER"), 34005),
         qiro::test::RpcTestClient::param(QStringLiteral("PNEW_CIMKE_ID"), QStringLiteral("INTEGER"), box.toInt())});
    EXPECT_FALSE(qiro::test::errorMessage(reply).isEmpty());
    EXPECT_EQ(rowsOf(box), 0);
}

TEST_F(BoxComposition, TheAnalyticsListsTheItemsBehindTheBoxWithTheirTotals)
{
    loginAdmin();
    const QString box = newBox(QStringLiteral("W171AN"));
    ASSERT_FALSE(box.isEmpty());
    addRow(box, "F", "9981", "+");
    addRow(box, "F", "9982", "-");
    addRow(box, "F", "9983", "*");
    // The collector row brings in a BOX that has no turnover in this year, so it must add no line:
    // the list below has three rows for four data rows.
    addRow(box, "G", "", "+");
    post(971001, "9981", "T", 1000, "B");
    post(971002, "9982", "T", 300, "S");
    post(971003, "9983", "K", 200, "P");
    // The same account one year later. It must fall outside the period, or the debit total would
    // be 5700 instead of 700.
    post(971004, "9981", "T", 5000, "B", 1);
    TDMRepedit *m = TDMRepedit::Ensure();
    // ShowBoxAnalytics() is given no dates. The period reaches it through the shared data module,
    // so it has to be set before the call.
    m->periodFrom = QDate(year(), 1, 1);
    m->periodTo = QDate(year(), 12, 31);
    m->site.clear();
    qiro::test::OnModal<TFormBoxAnalit> window([](TFormBoxAnalit *w) {
        ASSERT_EQ(w->grid->rowCount(), 3);
        EXPECT_TRUE(w->btnTablazat->isEnabled());
        // Debit is 1000 - 300 = 700: the "-" row is subtracted. Credit is 200, as the "*" row
        // counts like "+". The balance is 700 - 200 = 500 and stands under debit.
        EXPECT_EQ(w->edOsszT->text(), QStringLiteral("700"));
        EXPECT_EQ(w->edOsszK->text(), QStringLiteral("200"));
        EXPECT_EQ(w->edEgyenleg->text(), QStringLiteral("500"));
        EXPECT_TRUE(w->BalanceUnderDebit());
        // The totals of an empty selection are zero, and a zero balance counts as standing under
        // debit.
        w->grid->clearSelection();
        EXPECT_EQ(w->edKijT->text(), QStringLiteral("0"));
        EXPECT_EQ(w->edKijEgyenleg->text(), QStringLiteral("0"));
        EXPECT_TRUE(w->SelectionBalanceUnderDebit());
        int minus = -1;
        // The row is looked up by its operator, so the test does not rely on the order of the
        // items.
        for (int r = 0; r < w->grid->rowCount(); ++r)
            if (w->grid->item(r, 2)->text() == u"-")
                minus = r;
        ASSERT_GE(minus, 0);
        EXPECT_EQ(w->grid->item(minus, 1)->text(), QStringLiteral("9982"));
        w->grid->selectRow(minus);
        EXPECT_EQ(w->edKijT->text(), QStringLiteral("-300"));
        // The selected total is -300 in debit. The balance is shown without its sign and moves to
        // the other side instead, hence 300 and not under debit.
        EXPECT_EQ(w->edKijEgyenleg->text(), QStringLiteral("300"));
        EXPECT_FALSE(w->SelectionBalanceUnderDebit());
        // The posting item of the row, read-only.
        qiro::test::OnModal<TfrmKontirTetel> item([](TfrmKontirTetel *e) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Számla kontírozása"));
            EXPECT_EQ(e->EBIZONYLATSZAM->text(), QStringLiteral("W171-971002"));
            EXPECT_EQ(e->meFokonyvi_szam->text(), QStringLiteral("9982"));
            EXPECT_FALSE(e->bbtnMegfelelo->isEnabled());
            EXPECT_FALSE(e->pKontirTetel->isEnabled());
            e->reject();
        });
        emit w->grid->cellDoubleClicked(minus, 0);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    // The key's part after "/" names a cycle copy of the same label.
    ShowBoxAnalytics(box + QStringLiteral("/1"));
    ASSERT_TRUE(window.answered());
    // Every BOX of the report: this case's items are all there (no other turnover falls in
    // the year).
    qiro::test::OnModal<TFormBoxAnalit> all([](TFormBoxAnalit *w) {
        // Other BOXes of the report may bring items too, so the case counts its own by their
        // document numbers instead of the whole grid.
        int mine = 0;
        for (int r = 0; r < w->grid->rowCount(); ++r)
            mine += w->grid->item(r, 6)->text().startsWith(QLatin1String("W171-")) ? 1 : 0;
        EXPECT_EQ(mine, 3);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    ShowReportBoxAnalytics(QStringLiteral("34001"));
    ASSERT_TRUE(all.answered());
}

TEST_F(BoxComposition, TheLedgerChecksListTheReportsAccountsAndTheirDifferences)
{
    loginAdmin();
    const QString one = newBox(QStringLiteral("W171CHK"));
    const QString two = newBox(QStringLiteral("W171CHK2"));
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    // Account 9971 stands in two BOXes and 9972 in one. Of the other accounts, 9979 gets turnover
    // but no row, and 9978 gets neither.
    addRow(one, "F", "9971", "+");
    addRow(one, "F", "9972", "+");
    addRow(two, "F", "9971", "+");
    ledgerAccount(971101, "9971", "Próba egy");
    ledgerAccount(971102, "9972", "Próba kettő");
    ledgerAccount(971103, "9979", "Lefedetlen");
    ledgerAccount(971104, "9978", "Forgalom nélkül");
    post(971011, "9971", "T", 500, "B");
    post(971012, "9972", "K", 100, "S");
    post(971013, "9979", "T", 50, "P");
    // post() does not fill fkv_id, so the items are tied to their accounts here: 971100 + 1 is the
    // id given to 9971 above, + 2 that of 9972 and + 3 that of 9979. A changed account id must be
    // followed here.
    sql(QStringLiteral("update fkv_forgalom set fkv_id = 971100 + (case dim1_kont_fkv_szam when '9971' then 1 when "
                       "'9972' then 2 else 3 end) where kont_id between 971011 and 971013"));
    const QDate from(year(), 1, 1), to(year(), 12, 31);
    // The amounts as the accounting's display format gives them, two decimals here.
    const QString format = KMGlobals().amountFormat;
    KMGlobals().amountFormat = QStringLiteral(",##0.00;-,##0.00");
    // The format is shared by the whole program, so it is put back when the test ends, also after
    // a failed assertion, or later tests would see it.
    const auto restoreFormat = qScopeGuard([format] { KMGlobals().amountFormat = format; });

    // The sums: 9971 is taken twice by the report (1000 against 500); 9972 agrees.
    QString text;
    {
        qiro::test::OnModal<TFrm_chkfkvsum> window([&](TFrm_chkfkvsum *w) {
            // The window starts with the choice that lists differences alone, which is why 9972
            // must be missing from the first print and appear in the second.
            EXPECT_TRUE(w->rbCsakAy->isChecked());
            text = printed([w] { QTest::mouseClick(w->btnLista, Qt::LeftButton); });
            QTest::mouseClick(w->btnKilepes, Qt::LeftButton);
        });
        // The end of the period is passed before its start.
        ShowReportLedgerSumCheck(nullptr, QStringLiteral("34001"), QStringLiteral("Mérleg (demó)"), to, from);
        ASSERT_TRUE(window.answered());
    }
    // The three amounts are the ledger's 500, the report's 1000 from two BOXes, and the difference
    // of 500. The space in "1 000,00" separates the thousands.
    EXPECT_TRUE(text.contains(QStringLiteral("9971 Próba egy 500,00 1 000,00 500,00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("9972"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lista vége.")));
    {
        qiro::test::OnModal<TFrm_chkfkvsum> window([&](TFrm_chkfkvsum *w) {
            w->rbMinden->setChecked(true);
            text = printed([w] { QTest::mouseClick(w->btnLista, Qt::LeftButton); });
            QTest::mouseClick(w->btnKilepes, Qt::LeftButton);
        });
        ShowReportLedgerSumCheck(nullptr, QStringLiteral("34001"), QStringLiteral("Mérleg (demó)"), to, from);
        ASSERT_TRUE(window.answered());
    }
    // Turnover on the credit side is shown as negative in both columns, and the agreeing account
    // has a difference of zero.
    EXPECT_TRUE(text.contains(QStringLiteral("9972 Próba kettő -100,00 -100,00 0,00"))) << text.toStdString();

    // The accounts in the report: one account, once, with a line per BOX.
    {
        qiro::test::OnModal<TFrrm_fkvlist> window([&](TFrrm_fkvlist *w) {
            // The text is taken as the beginning of the account number: "997" covers 9971 and
            // 9972. 9979 begins with it too but is left out, because no row of the report uses it.
            w->edFkvSzam->setText(QStringLiteral("997"));
            text = printed([w] { QTest::mouseClick(w->btnLista, Qt::LeftButton); });
            EXPECT_EQ(text.count(QStringLiteral("Próba egy")), 1) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("W171CHK2"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("9979"))) << text.toStdString();
            // A prefix no row uses.
            w->edFkvSzam->setText(QStringLiteral("99799"));
            text = printed([w] { QTest::mouseClick(w->btnLista, Qt::LeftButton); });
            EXPECT_TRUE(text.contains(QStringLiteral("A megadott (99799) főkönyvi szám nem szerepel a riportban.")))
                << text.toStdString();
            // The accounts with turnover that no row covers.
            w->rbHianyzo->setChecked(true);
            // The list of uncovered accounts does not use the prefix, so its field is switched
            // off. The "99799" left in it must not keep 9979 out of the list.
            EXPECT_FALSE(w->edFkvSzam->isEnabled());
            text = printed([w] { QTest::mouseClick(w->btnLista, Qt::LeftButton); });
            EXPECT_TRUE(text.contains(QStringLiteral("9979 Lefedetlen"))) << text.toStdString();
            // 9978 is not covered by a row either, but without turnover it does not count as
            // missing.
            EXPECT_FALSE(text.contains(QStringLiteral("9978"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("Próba egy"))) << text.toStdString();
            QTest::mouseClick(w->btnKilepes, Qt::LeftButton);
        });
        ShowReportLedgerAccounts(nullptr, QStringLiteral("34001"), QStringLiteral("Mérleg (demó)"), to, from);
        ASSERT_TRUE(window.answered());
    }
}

TEST_F(BoxComposition, TheFormulaListComesFromTheEditorsPopup)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    // No label is clicked first: the list covers the BOXes of the whole report and does not depend
    // on a selected one.
    const QString text = printed([e] { e->actBoxKepletLista->trigger(); });
    EXPECT_TRUE(text.contains(QStringLiteral("Box képletek listája"))) << text.toStdString();
    // Numbered by the rows, each BOX with its formula; the dimensions the rows filter on follow.
    EXPECT_TRUE(text.contains(QStringLiteral("7 FOARB FOARB = + BOX ARBEV / BOX LETSZ 8 ARBEZ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A képletben szereplő dimenziók: Főkönyvi szám Lista vége.")))
        << text.toStdString();
}

TEST_F(BoxComposition, AStoredVehicleFilterSelectsTheItemsOfItsVehicles)
{
    loginAdmin();
    // The demo BOX of commercial vehicles' revenue: debit items of the site, no reversals.
    const char *items[][4] = {{"971021", "T", "800", "K32002"}, {"971022", "T", "700", "K32001"},
                              {"971023", "K", "100", "K32002"}};
    for (const auto &i : items)
        sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim1_kont_fkv_szam, "
                           "dim2_kont_datum, dim4_kont_telephely, t_car_kulsoid, bizonylattipus) values (%1, '%2', %3, "
                           "'K', '913', '%4-03-01 00:00:00', '001', '%5', 'S')")
                .arg(QLatin1String(i[0]), QLatin1String(i[1]), QLatin1String(i[2]))
                .arg(year())
                .arg(QLatin1String(i[3])));
    TDMRepedit *m = TDMRepedit::Ensure();
    m->periodFrom = QDate(year(), 1, 1);
    m->periodTo = QDate(year(), 12, 31);
    m->site.clear();
    qiro::test::OnModal<TFormBoxAnalit> window([](TFormBoxAnalit *w) {
        // One item of three passes. 971022 belongs to another vehicle and 971023 is on the credit
        // side, so the debit total is the 800 of 971021.
        ASSERT_EQ(w->grid->rowCount(), 1);
        EXPECT_EQ(w->edOsszT->text(), QStringLiteral("800"));
        // The key goes to the grid and not to the window, so this also shows that Escape closes
        // the window while the list has the focus.
        QTest::keyClick(w->grid, Qt::Key_Escape);
    });
    ShowBoxAnalytics(QStringLiteral("34801"));
    ASSERT_TRUE(window.answered());
    // The composition shows the row with its vehicle filter and reads it back unchanged.
    qiro::test::OnModal<Tbm98af_form> composition([](Tbm98af_form *w) {
        ASSERT_EQ(w->grid->rowCount(), 1);
        EXPECT_EQ(w->grid->item(0, 1)->text(), QStringLiteral("Főkönyvi"));
        EXPECT_EQ(w->grid->item(0, w->grid->columnCount() - 1)->checkState(), Qt::Checked);
        qiro::test::OnModal<Tbm98adat_form> editor([](Tbm98adat_form *d) {
            EXPECT_EQ(d->cbJelleg->currentIndex(), 1);
            EXPECT_FALSE(d->cbJellegNem->isChecked());
            EXPECT_FALSE(d->cbAktualis->isChecked());
            EXPECT_TRUE(d->cbTartozik->isChecked());
            EXPECT_TRUE(d->cbNemStorno->isChecked());
            ASSERT_NE(d->SlotOf(4), nullptr);
            EXPECT_TRUE(d->SlotOf(4)->check->isChecked());
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnModosit, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        QTest::mouseClick(w->btnMegsem, Qt::LeftButton);
    });
    // True although no value was altered: accepting the row's editor writes the row again, and
    // that counts as a change.
    EXPECT_TRUE(ShowBoxComposition(QStringLiteral("34801"), QStringLiteral("34002")));
    ASSERT_TRUE(composition.answered());
    // The rewritten row must still hold the same filter text, the site 001 and the ticks of
    // dimensions 1 and 4. A part that the editor failed to read back would be lost here.
    EXPECT_EQ(serverValue(QStringLiteral("select car_filter || '|' || dim4 || '|' || dimenzio_status from "
                                         "k_bm98_riport_new where k_bm98_id = 34801")),
              BoxCarFilterText({1, false, false, false, false}) + QStringLiteral("|001|") + BoxDimensionStatus({1, 4}));
}

TEST_F(BoxComposition, AConstantSeriesIsMadeInItsEditorAndChosenForARow)
{
    loginAdmin();
    const QString box = newBox(QStringLiteral("W171KONST"));
    ASSERT_FALSE(box.isEmpty());
    qiro::test::OnModal<Tbm98adat_form> editor([&](Tbm98adat_form *d) {
        d->rbKonstans->setChecked(true);
        ASSERT_TRUE(d->constPanel->isVisible());
        // findText() gives -1 when there is no such entry, so the series found later can only come
        // from this test.
        EXPECT_EQ(d->cbConstans->findText(QStringLiteral("W171 sorozat")), -1);
        {
            qiro::test::OnModal<TFrmBmiKonsteditor> series([&](TFrmBmiKonsteditor *k) {
                const int before = k->grid->rowCount();
                QTest::mouseClick(k->btnUj, Qt::LeftButton);
                ASSERT_TRUE(k->editPanel->isVisible());
                // The list is locked while the entry panel is open, so the current row cannot
                // change under a half-finished entry.
                EXPECT_FALSE(k->grid->isEnabled());
                // A series needs its name.
                dialogs.clear();
                QTest::mouseClick(k->btnFelir, Qt::LeftButton);
                // The entry is refused, and the panel keeps its state so that the name can be
                // added and saved.
                EXPECT_EQ(dialogs.messages().size(), 1);
                k->edMegnevezes->setText(QStringLiteral("W171 sorozat"));
                k->edMertek->setText(QStringLiteral("db"));
                QTest::mouseClick(k->btnFelir, Qt::LeftButton);
                EXPECT_FALSE(k->editPanel->isVisible());
                ASSERT_EQ(k->grid->rowCount(), before + 1);
                int row = -1;
                for (int r = 0; r < k->grid->rowCount(); ++r)
                    if (k->grid->item(r, 0)->text() == u"W171 sorozat")
                        row = r;
                ASSERT_GE(row, 0);
                EXPECT_EQ(k->grid->item(row, 1)->text(), QStringLiteral("db"));
                // Deleting marks it; shown with the deleted ones; a second delete restores it.
                k->grid->setCurrentCell(row, 0);
                QTest::mouseClick(k->btnTorol, Qt::LeftButton);
                // Deleting hides the row from the normal list without removing it; with the
                // deleted ones shown it is back, marked "D".
                EXPECT_EQ(k->grid->rowCount(), before);
                k->cbToroltek->setChecked(true);
                ASSERT_EQ(k->grid->rowCount(), before + 1);
                // The row is looked up again because showing the deleted ones fills the grid anew
                // and may move it.
                for (int r = 0; r < k->grid->rowCount(); ++r)
                    if (k->grid->item(r, 0)->text() == u"W171 sorozat")
                        row = r;
                EXPECT_EQ(k->grid->item(row, 3)->text(), QStringLiteral("D"));
                k->grid->setCurrentCell(row, 0);
                QTest::mouseClick(k->btnTorol, Qt::LeftButton);
                k->cbToroltek->setChecked(false);
                // The deleted ones are hidden again, so the full count shows that the mark is
                // really gone.
                EXPECT_EQ(k->grid->rowCount(), before + 1);
                QTest::mouseClick(k->btnKilepes, Qt::LeftButton);
            });
            QTest::mouseClick(d->btnKonstansEditor, Qt::LeftButton);
            ASSERT_TRUE(series.answered());
        }
        // The data editor stayed open beneath the series editor. Its list must have been filled
        // again when that closed, without opening the data editor anew.
        const int chosen = d->cbConstans->findText(QStringLiteral("W171 sorozat"));
        ASSERT_GE(chosen, 0);
        d->cbConstans->setCurrentIndex(chosen);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    // With an empty third argument the editor starts a new row for the BOX.
    ShowBoxDataEditor(QStringLiteral("34001"), box, QString());
    ASSERT_TRUE(editor.answered());
    // A constant row takes its value from the series and filters on no dimension, so account and
    // status are both empty: hence the "||" at the end.
    EXPECT_EQ(serverValue(QStringLiteral("select a.megnevezes || '|' || a.type || '|' || nvl(n.dim1, '') || '|' || "
                                         "nvl(n.dimenzio_status, '') from k_bm98_riport_new n join agazati_adatsorok a "
                                         "on a.adat_id = n.adat_id where n.k_bm98_cimke_id = %1 and n.adat_tipus = 'C'")
                              .arg(box)),
              QStringLiteral("W171 sorozat|C||"));
}

// The editor offers the active ledger dimensions marked for the BOX rows only.
TEST_F(BoxComposition, TheEditorOffersTheDimensionsMarkedForTheRows)
{
    loginAdmin();
    const QString box = newBox(QStringLiteral("W171JELOLT"));
    ASSERT_FALSE(box.isEmpty());
    sql(QStringLiteral("update dimenzio_leiro set stat_str = 'N' where dim_id = 3 and fo_tipus = '2'"));
    // The other tests need this dimension, so the mark is put back when the test body ends. That
    // is before TearDown(), while the server still takes SQL.
    const auto restore = qScopeGuard([this] { sql(QStringLiteral("update dimenzio_leiro set stat_str = 'Y' where dim_id = 3")); });
    // Both start with the value that the checks at the end refuse, so they cannot pass unless the
    // handler has set them.
    bool account = false, partner = true;
    qiro::test::OnModal<Tbm98adat_form> editor([&](Tbm98adat_form *d) {
        account = d->SlotOf(1) != nullptr;
        partner = d->SlotOf(3) != nullptr;
        QTest::mouseClick(d->btnMegsem, Qt::LeftButton);
    });
    ShowBoxDataEditor(QStringLiteral("34001"), box, QString());
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(account);
    EXPECT_FALSE(partner);
}

// Choosing a source kind in the shown editor takes the user to its list.
TEST_F(BoxComposition, ChoosingASourceKindGoesToItsList)
{
    loginAdmin();
    const QString box = newBox(QStringLiteral("W171FOKUSZ"));
    ASSERT_FALSE(box.isEmpty());
    QStringList focused;
    qiro::test::OnModal<Tbm98adat_form> editor([&](Tbm98adat_form *d) {
        // Qt reports a focus widget only for an active window, so without this the names below
        // would be empty.
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        for (QRadioButton *kind : {d->rbAgazati, d->rbKonstans, d->rbGyujto}) {
            // On the button's mark: a wide button takes a click only on its mark and text.
            QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(6, kind->height() / 2));
            // With no focus widget an empty name is noted. The comparison at the end then shows
            // which kind failed, where a null pointer would end the run.
            focused << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        QTest::mouseClick(d->btnMegsem, Qt::LeftButton);
    });
    ShowBoxDataEditor(QStringLiteral("34001"), box, QString());
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(focused, (QStringList{QStringLiteral("cbAgazat"), QStringLiteral("cbConstans"), QStringLiteral("cbBox")}));
}

TEST_F(BoxComposition, AnAuxiliaryBoxIsComposedByADoubleClick)
{
    loginAdmin();
    {
        qiro::test::OnModal<Tfrmsegedcimkek> aux([](Tfrmsegedcimkek *a) {
            ASSERT_GE(a->grid->rowCount(), 1);
            int seged = -1;
            for (int r = 0; r < a->grid->rowCount(); ++r)
                if (a->grid->item(r, 0)->text() == u"SEGED")
                    seged = r;
            ASSERT_GE(seged, 0);
            a->grid->setCurrentCell(seged, 0);
            // The handler for the composition is set up inside the outer one, because that window
            // opens on top of the label list and must be closed before the list can go on.
            qiro::test::OnModal<Tbm98af_form> window([](Tbm98af_form *w) {
                EXPECT_EQ(w->edBoxAzonosito->text(), QStringLiteral("SEGED"));
                ASSERT_EQ(w->grid->rowCount(), 1);
                EXPECT_EQ(w->grid->item(0, 4)->text(), QStringLiteral("*"));
                QTest::mouseClick(w->btnMegfelel, Qt::LeftButton);
            });
            // The double click's signal is emitted directly with the row found above. It returns
            // once the composition is closed, so its answer can be checked at once.
            emit a->grid->cellDoubleClicked(seged, 0);
            EXPECT_TRUE(window.answered());
            QTest::mouseClick(a->btnKilepes, Qt::LeftButton);
        });
        ShowAuxiliaryLabels(QStringLiteral("34001"), QStringLiteral("34001"));
        ASSERT_TRUE(aux.answered());
    }
}

} // namespace
