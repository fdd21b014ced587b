// The posting templates over the reference server, as the demo accountant, on templates
// the cases seed themselves (ids "9742.."): the register and its deletion marks, the head
// and row windows, the chooser, and the walk of a template's rows on an own document.

#include "accounting/core/kmglobals.h"
#include "accountingsession.h"

#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/ownitemeditor.h"
#include "accounting/posting/ownmiscpage.h"
#include "accounting/posting/postingtemplates.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the real template windows by clicks and then checks the server's tables for what was
// stored. The fixture seeds one live template with two rows and one deleted template, and its
// helpers count table rows, search the recorded messages and position the register's list. Modal
// windows block the click that opens them, so each OnModal handler is set up before that click and
// does its checks inside it; nested windows need nested handlers. A derived fixture also captures
// printed grids as text for the log and list tests.
class PostingTemplates : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it is tested
        // here before anything is seeded.
        if (HasFatalFailure())
            return;
        // Two heads: 974201 is live and 974202 already carries the deletion mark, so filtering can
        // be checked without deleting anything first.
        serverSql(QStringLiteral("insert into kontir_fej (id, torolt, kezelo) values (974201, 'N', 12), "
                                 "(974202, 'Y', 12)"));
        // Names live apart from the records and are found by table and record id, so head 974201
        // and row 974201 can share a number and still have different names.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('KONTIR_FEJ', 1, 974201, 'Teszt sablon'), ('KONTIR_FEJ', 1, 974202, 'Törölt "
                                 "sablon'), ('KONTIR_SOR', 1, 974201, 'Első sor'), ('KONTIR_SOR', 1, 974202, 'Második "
                                 "sor')"));
        // Both rows belong to the live head but to different sites, 001 and 002, which lets a test
        // tell which row a posting came from.
        serverSql(QStringLiteral("insert into kontir_sor (id, fej_id, telep, torolt, kezelo) values "
                                 "(974201, 974201, '001', 'N', 12), (974202, 974201, '002', 'N', 12)"));
        // Each row gets a debit and a credit item of 100 percent. The debit accounts differ, 52
        // and 53, while the credit is 454 in both, so the debit account identifies the row.
        serverSql(QStringLiteral("insert into kontir_torzs (id, sor_id, fej_id, t_k, szazalek, dim1_kont_fkv_szam, "
                                 "torolt) values (974201, 974201, 974201, 'T', 100, '52', 'N'), (974202, 974201, "
                                 "974201, 'K', 100, '454', 'N'), (974203, 974202, 974201, 'T', 100, '53', 'N'), "
                                 "(974204, 974202, 974201, 'K', 100, '454', 'N')"));
        // Drops messages recorded during start-up, so that shown() sees only those of the test.
        dialogs.clear();
    }
    // The text is placed straight after "from", so it may hold a bare table name, a join or a
    // where clause. The count comes from the server, not from what a window displays.
    int rows(const QString &where) { return serverValue(QStringLiteral("select count(*) from ") + where).toInt(); }
    // Whether a message holding the words was shown.
    bool shown(const char *words) const
    {
        // Searches all messages since the last clear(), so a test that expects a second message
        // clears the first one before acting.
        return dialogs.messages().join(u'|').contains(QString::fromUtf8(words), Qt::CaseInsensitive);
    }
    // Puts the register's list on the template.
    static bool standOn(Tkontirfrom *r, int id)
    {
        // Returns false when the id is not in the list, which the tests also use to show that a
        // template is filtered out.
        return r->kontq()->Locate(QStringLiteral("ID"), id, 0);
    }
};

TEST_F(PostingTemplates, TheMenuOpensOneRegisterThatMarksAndRestoresDeletedTemplates)
{
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_kontir"), {}, QStringLiteral("accounting")));
    Tkontirfrom *r = nullptr;
    // The opener only reports success, so the window it opened is looked up among the visible
    // top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *k = qobject_cast<Tkontirfrom *>(w); k && k->isVisible())
            r = k;
    }
    ASSERT_TRUE(r);
    // The second call must succeed as well, yet leave one visible register rather than two.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_kontir"), {}, QStringLiteral("accounting")));
    int registers = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        registers += qobject_cast<Tkontirfrom *>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(registers, 1);
    EXPECT_TRUE(standOn(r, 974201));
    EXPECT_FALSE(standOn(r, 974202));
    // The answer is queued before the click because the question comes up, and is answered, while
    // the click is still being handled.
    dialogs.answerNext(mrOk);
    QTest::mouseClick(r->btnTorles, Qt::LeftButton);
    EXPECT_TRUE(shown("töröltté teszi")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("kontir_fej where id = 974201 and torolt = 'Y'")), 1);
    // The record still exists with its mark set to Y; it has only left the list, which hides
    // deleted templates until the checkbox is ticked.
    EXPECT_FALSE(standOn(r, 974201));
    r->cbxToroltekis->setChecked(true);
    ASSERT_TRUE(standOn(r, 974201));
    // Called directly so that the button reflects the current row: on a deleted template the same
    // button restores.
    r->dstcsopDataChange();
    EXPECT_EQ(r->btnTorles->text(), QStringLiteral("Visszaállít"));
    dialogs.clear();
    dialogs.answerNext(mrOk);
    QTest::mouseClick(r->btnTorles, Qt::LeftButton);
    EXPECT_TRUE(shown("Visszaállítja"));
    EXPECT_EQ(rows(QStringLiteral("kontir_fej where id = 974201 and torolt = 'N'")), 1);
    // One log row for the deletion and one for the restoring; the fixture's own inserts leave
    // none.
    EXPECT_EQ(rows(QStringLiteral("kontir_fej_log where eid = 974201")), 2);
    r->close();
}

TEST_F(PostingTemplates, ANewHeadNeedsANameAndARowNeedsBothAccounts)
{
    Tkontirfrom r;
    int written = 0;
    // Baseline taken before the window opens, to show that the refused save below adds no head.
    const int heads = rows(QStringLiteral("kontir_fej"));
    qiro::test::OnModal<Tkont_fej_from> head([&](Tkont_fej_from *h) {
        // Rows can be added only once the head is stored, because a row needs the head's id.
        EXPECT_FALSE(h->btnFelvitel->isEnabled());
        QTest::mouseClick(h->btnFelir, Qt::LeftButton);
        EXPECT_TRUE(shown("csoport neve nem lehet")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(rows(QStringLiteral("kontir_fej")), heads);
        h->ebxMegnevezes->setText(QStringLiteral("Negyedéves zárás"));
        QTest::mouseClick(h->btnFelir, Qt::LeftButton);
        // Taken from the register after the save, and kept outside the handler because the queries
        // after the window closes need it.
        written = r.CurrentId;
        EXPECT_GT(written, 0);
        EXPECT_TRUE(h->btnFelvitel->isEnabled());
        dialogs.clear();
        qiro::test::OnModal<Tfrmkontsor> row([&](Tfrmkontsor *s) {
            s->tmeFokonyvi_szam->setText(QStringLiteral("52"));
            // Setting text from code does not move the focus, so the handler for leaving the
            // account field is called by hand: true for the debit account, false for the credit
            // one.
            s->accountExit(true);
            // The template row's dimension labels stand right-aligned against their fields.
            ASSERT_FALSE(s->tsbDimenziok->Entries().empty());
            for (const TDimensionPanel::Entry &en : s->tsbDimenziok->Entries())
                EXPECT_TRUE(en.label->alignment() & Qt::AlignRight) << en.dimId;
            // The item editor's list keys are its own: here Delete leaves a chosen value.
            for (const TDimensionPanel::Entry &en : s->tsbDimenziok->Entries()) {
                // Fields without a list, disabled ones and those with fewer than two entries are
                // passed over, since index 1 must exist and be selectable.
                if (!en.lookup || !en.lookup->isEnabled() || en.lookup->count() < 2)
                    continue;
                en.lookup->setCurrentIndex(1);
                QTest::keyClick(en.lookup, Qt::Key_Delete);
                EXPECT_EQ(en.lookup->currentIndex(), 1) << en.dimId;
            }
            // Empties the record of sent calls, so the check after the click sees only what the
            // click sent.
            takeSent();
            QTest::mouseClick(s->bbtnMegfelelo, Qt::LeftButton);
            EXPECT_TRUE(shown("követel főkönyvi számot"));
            // The refusal happens in the window: without a credit account no insert is sent at
            // all.
            EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("KONSOR_INS")).isEmpty());
            s->kmeFokonyvi_szam->setText(QStringLiteral("454"));
            s->accountExit(false);
            s->SetSite(QStringLiteral("002"));
            s->eMegjegyzes->setText(QStringLiteral("Zárási sor"));
            QTest::mouseClick(s->bbtnMegfelelo, Qt::LeftButton);
            EXPECT_FALSE(s->isVisible());
            // Taken once and kept, since both the row insert and the item inserts are looked up in
            // it.
            const QList<accountingtest::Sent> sent = takeSent();
            EXPECT_EQ(procedureCalls(sent, QStringLiteral("KONSOR_INS")).size(), 1);
            // One row is written as one KONSOR_INS and two KONTET_INS calls, the debit item ahead
            // of the credit item.
            const QList<QJsonObject> items = procedureCalls(sent, QStringLiteral("KONTET_INS"));
            ASSERT_EQ(items.size(), 2);
            EXPECT_EQ(items.at(0).value(QStringLiteral("pt_k")).toString(), QStringLiteral("T"));
            EXPECT_EQ(items.at(1).value(QStringLiteral("pt_k")).toString(), QStringLiteral("K"));
        });
        QTest::mouseClick(h->btnFelvitel, Qt::LeftButton);
        EXPECT_EQ(h->kontsor()->RecordCount(), 1);
        // Closing by reject does not undo the head and row already saved; the queries below still
        // find them.
        h->reject();
    });
    QTest::mouseClick(r.btnFelvitel, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("kontir_fej f join params_name p on p.table_id = 'KONTIR_FEJ' and p.record_id = "
                                  "f.id where f.id = %1 and p.description = 'Negyedéves zárás'")
                       .arg(written)),
              1);
    // The join returns one line per item, so a single row with its debit 52 and credit 454 counts
    // as 2. Both lines carry the row's site 002.
    EXPECT_EQ(rows(QStringLiteral("kontir_sor s join kontir_torzs t on t.sor_id = s.id where s.fej_id = %1 and "
                                  "s.telep = '002' and t.szazalek = 100 and ((t.t_k = 'T' and t.dim1_kont_fkv_szam = "
                                  "'52') or (t.t_k = 'K' and t.dim1_kont_fkv_szam = '454'))")
                       .arg(written)),
              2);
    // The register's list already contains the new template once the head window has closed.
    EXPECT_TRUE(standOn(&r, written));
}

TEST_F(PostingTemplates, ATemplateRowListsTheVatCodesValidOnItsDate)
{
    // The account is entered for the server's current year, whereas the VAT code below is valid
    // only within 2020. The two years are kept apart so that the row's own date decides which
    // codes are listed.
    serverSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                             "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status) values (974291, '97429', 'Teszt "
                             "ÁFA sablon', %1, 'N', 'N', 'KNNNNNNNNK')")
                  .arg(KMGetServerDate().date().year()));
    serverSql(QStringLiteral("insert into k_afakodok (k_afakod_id, k_afakod_megnevezes, status, valid_date_from, "
                             "valid_date_to) values (974291, 'Régi teszt kulcs', 'E', '2020-01-01', '2020-12-31')"));
    Tfrmkontsor row(QStringLiteral("U"), 974201);
    // 1 March 2020 lies inside the code's validity of 1 January to 31 December 2020.
    row.eDatum->setText(QStringLiteral("2020.03.01."));
    row.LoadAccounts(974291, QStringLiteral("97429"), 0, QString());
    const QComboBox *vat = nullptr;
    // The entry with dimId 10 is the one whose list holds the VAT codes.
    for (const TDimensionPanel::Entry &en : row.tsbDimenziok->Entries())
        if (en.dimId == 10)
            vat = en.lookup;
    ASSERT_TRUE(vat);
    // The code valid only in the row's year is offered.
    EXPECT_GE(vat->findData(QStringLiteral("974291")), 0);
}

TEST_F(PostingTemplates, TheChooserGivesTheTemplateOnlyThroughItsButton)
{
    // A value no template here has, so an unchanged 77 proves that a cancelled choice leaves the
    // caller's variable alone.
    int id = 77;
    {
        // The inner block ends this handler's life before the second one for the same window type
        // is set up.
        qiro::test::OnModal<Tkontirfrom> chooser([&](Tkontirfrom *c) {
            EXPECT_TRUE(c->btnMegfelelo->isVisible());
            QTest::keyClick(c->fokszgr, Qt::Key_Escape);
        });
        EXPECT_FALSE(ChoosePostingTemplate(id));
    }
    EXPECT_EQ(id, 77);
    qiro::test::OnModal<Tkontirfrom> chooser([&](Tkontirfrom *c) {
        ASSERT_TRUE(standOn(c, 974201));
        QTest::mouseClick(c->btnMegfelelo, Qt::LeftButton);
    });
    EXPECT_TRUE(ChoosePostingTemplate(id));
    EXPECT_EQ(id, 974201);
}

TEST_F(PostingTemplates, TheWalkOpensTheEditorPerRowUntilItIsStopped)
{
    // An own document for the walk to post on, dated with the server's day.
    serverSql(QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam, iktatszam, konyvdat, k_ugyi_id) "
                             "values (974201, 'SABLON-974201', 'SABLON-974201', '%1', 12)")
                  .arg(accountingtest::SqlDay(KMGetServerDate().date())));
    TPostingWindowRequest r;
    r.kind = QStringLiteral("V");
    r.key = QStringLiteral("974201");
    QStringList debits;
    int editors = 0;
    // Runs inside ShowPosting() further down; the counters it fills are checked after that call
    // returns.
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        TOwnDocumentPage *p = w->OwnPage();
        qiro::test::OnModal<Tkontirfrom> chooser([&](Tkontirfrom *c) {
            ASSERT_TRUE(standOn(c, 974201));
            QTest::mouseClick(c->btnMegfelelo, Qt::LeftButton);
        });
        // Shared by both editors: the first is filled in and saved, the second stops the walk with
        // its own button.
        const std::function<void(TfrmUvegytet *)> answer = [&](TfrmUvegytet *e) {
                ++editors;
                debits << e->tmeFokonyvi_szam->text();
                EXPECT_TRUE(e->btn_sablon_end->isVisible());
                if (editors == 1) {
                    // The remark is proposed from the template's name and the row's name, joined
                    // by a blank.
                    EXPECT_EQ(e->eMegjegyzes->text(), QStringLiteral("Teszt sablon Első sor"));
                    e->meOsszeg->setText(QStringLiteral("1500"));
                    e->eVARIABLE_SYMBOL_k->setText(QStringLiteral("VS-974201"));
                    // Mandatory dimensions still blank on either side get the entry at index 1, so
                    // the save is not held up by them.
                    for (TDimensionPanel *panel : {e->tsbDimenziok, e->ksbDimenziok}) {
                        for (const TDimensionPanel::Entry &en : panel->Entries()) {
                            if (en.lookup && en.mandatory && en.lookup->currentText().isEmpty() &&
                                en.lookup->count() > 1)
                                en.lookup->setCurrentIndex(1);
                        }
                    }
                    QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
                    EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
                } else {
                    QTest::mouseClick(e->btn_sablon_end, Qt::LeftButton);
                }
            };
        // One handler for each editor the walk opens, as the template has two rows.
        qiro::test::OnModal<TfrmUvegytet> first(answer), second(answer);
        QTest::mouseClick(p->BitBtn13, Qt::LeftButton);
        // The click returns only after the walk is over, so the page must no longer be marked as
        // walking.
        EXPECT_FALSE(p->TemplateWalkOn);
        // Answers yes to whatever question closing the window may raise.
        dialogs.setDefaultAnswer(mrYes);
        w->reject();
    });
    EXPECT_TRUE(TAccountingServices::ShowPosting(r));
    EXPECT_EQ(editors, 2);
    // Both rows were offered in the template's order, with 52 from the first and 53 from the
    // second.
    EXPECT_EQ(debits, (QStringList{QStringLiteral("52"), QStringLiteral("53")}));
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_fejid = 974201 and osszeg = 1500 and telephely = "
                                  "'001'")),
              1);
    // Counted without the amount and site: the stopped second editor stored nothing, so the first
    // row's posting is the only one.
    EXPECT_EQ(rows(QStringLiteral("k_vegyes_torzs where k_vegyes_fejid = 974201")), 1);
}

// The log's rows as the print of its grid receives them.
class PostingTemplateLog : public PostingTemplates
{
protected:
    void SetUp() override
    {
        PostingTemplates::SetUp();
        // Setting a handler returns the one it replaces, which TearDown() puts back.
        m_previous = SetGridExportPrintHandler([this](const TGridExportPrintArgs &a) {
            // Each print replaces the last one, so printed holds only the most recent grid, one
            // line per row with the cells joined by a bar.
            printed.clear();
            title = a.reportTitle;
            auto *grid = qobject_cast<QAbstractItemView *>(a.control);
            ASSERT_TRUE(grid);
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                QStringList line;
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    line << grid->model()->index(r, c).data().toString();
                printed << line.join(u'|');
            }
        });
    }
    void TearDown() override
    {
        // Done before the base TearDown(), because the installed handler points to this fixture.
        SetGridExportPrintHandler(m_previous);
        PostingTemplates::TearDown();
    }
    // Runs the change log with the period dialog cancelled and the options as given.
    void changeLog(Tkontirfrom &r, bool everyTemplate)
    {
        // Rejecting the period does not stop the log; it runs without date limits, and the options
        // window follows.
        qiro::test::OnModal<TKMDateEditForm> period([](TKMDateEditForm *f) { f->reject(); });
        qiro::test::OnModal<TLista_KezdoForm> options([everyTemplate](TLista_KezdoForm *f) {
            f->mind->setChecked(everyTemplate);
            f->bbtnOKClick();
        });
        QTest::mouseClick(r.btnShowLog, Qt::LeftButton);
    }
    QStringList printed;
    QString title;
    GridExportPrintHandler m_previous;
};

// The period offered is the whole year of the system's day.
TEST_F(PostingTemplateLog, TheChangeLogOffersTheWholeYearOfTheSystemsDay)
{
    // The session's working day is taken once, at its first use: taken here before the
    // test's own clock, and given back after, so no later case works in 2019.
    const TAccountingGlobals kept = KMGlobals();
    // 15 June lies in the middle of the year, so neither expected bound, 1 January or 31 December,
    // can come from the day itself.
    const qiro::DateClock previous = qiro::SetDateClock([] { return QDateTime(QDate(2019, 6, 15), QTime(9, 0)); });
    // The guard also runs when an ASSERT leaves the test early, so the clock and the working day
    // are given back in that case too.
    const auto restore = qScopeGuard([previous, kept] {
        qiro::SetDateClock(previous);
        KMGlobals().workingYear = kept.workingYear;
        KMGlobals().workingMonth = kept.workingMonth;
        KMGlobals().workingDay = kept.workingDay;
        KMGlobals().programStart = kept.programStart;
    });
    Tkontirfrom r;
    QDate shownFrom, shownTo;
    qiro::test::OnModal<TKMDateEditForm> period([&](TKMDateEditForm *f) {
        shownFrom = f->From();
        shownTo = f->To();
        f->accept();
    });
    // The accepted period leads on to the options, and cancelling there ends the log without a
    // print.
    qiro::test::OnModal<TLista_KezdoForm> options([](TLista_KezdoForm *f) { f->reject(); });
    QTest::mouseClick(r.btnShowLog, Qt::LeftButton);
    ASSERT_TRUE(period.answered());
    EXPECT_TRUE(options.answered());
    EXPECT_EQ(shownFrom, QDate(2019, 1, 1));
    EXPECT_EQ(shownTo, QDate(2019, 12, 31));
    // The register keeps the accepted period even though the options were cancelled afterwards.
    EXPECT_EQ(r.LogFrom, QDate(2019, 1, 1));
    EXPECT_EQ(r.LogTo, QDate(2019, 12, 31));
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(PostingTemplateLog, TheChangeLogCoversTheCurrentTemplateOrEveryOneAndTheListTheLiveOnes)
{
    Tkontirfrom r;
    ASSERT_TRUE(standOn(&r, 974201));
    // A standing answer, as both the deletion and the restoring ask for confirmation.
    dialogs.setDefaultAnswer(mrOk);
    QTest::mouseClick(r.btnTorles, Qt::LeftButton);
    // Without it the template just deleted would not be in the list and could not be restored. It
    // stays ticked to the end of the test.
    r.cbxToroltekis->setChecked(true);
    ASSERT_TRUE(standOn(&r, 974201));
    QTest::mouseClick(r.btnTorles, Qt::LeftButton);
    // The log for one template follows the list's current row, so the list is put back on it after
    // the restoring.
    ASSERT_TRUE(standOn(&r, 974201));
    changeLog(r, false);
    // The deletion and the restoring of this template, nothing of the others.
    ASSERT_EQ(printed.size(), 2) << printed.join(u'\n').toStdString();
    EXPECT_TRUE(printed.at(0).contains(QStringLiteral("Teszt sablon")));
    EXPECT_EQ(title, QStringLiteral("Eseménynapló megjelenítése"));
    // The cancelled period leaves the start date invalid, which stands for no lower limit.
    EXPECT_FALSE(r.LogFrom.isValid());
    changeLog(r, true);
    EXPECT_GT(printed.size(), 2);
    // This template is not seeded by the fixture but belongs to the server's own data, so finding
    // it shows that the log reached beyond 974201.
    EXPECT_TRUE(printed.join(u'|').contains(QStringLiteral("Havi bérleti díj elhatárolása")));
    // If the next click printed nothing, the log's lines would otherwise still be there to match.
    printed.clear();
    QTest::mouseClick(r.BitBtn1, Qt::LeftButton);
    const QString list = printed.join(u'\n');
    EXPECT_TRUE(list.contains(QStringLiteral("Teszt sablon"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Első sor")));
    EXPECT_TRUE(list.contains(QStringLiteral("Igénybe vett szolgáltatások")));
    // The printed list leaves out deleted templates even though the checkbox that shows them in
    // the register is still ticked.
    EXPECT_FALSE(list.contains(QStringLiteral("Törölt sablon")));
}

} // namespace
