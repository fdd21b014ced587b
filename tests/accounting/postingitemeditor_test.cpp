// The posting item editor on invoices the cases seed themselves (tray keys "972...",
// accounts "972.."), as the demo accountant, over the reference server: the proposal it
// opens with, the dimension rows of the account, what reaches the turnover table and the
// memory tables, the refusals, and the change of an existing line.

#include "accountingsession.h"
#include "postingwindowdouble.h"

#include "accounting/core/kmglobals.h"
#include "accounting/core/postingvalues.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/masterdata/chartofaccounts.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/kontirtetel.h"

#include "base/datetext.h"
#include "controls/znumedit.h"
#include "qtwait.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

namespace {

// Seeds accounts and invoices on the reference server, then drives the real modal editor and
// checks what it shows, sends and stores. A case opens a document in the shared data module,
// stands on one of its items and registers an OnModal handler before the call that opens the
// editor, because that call blocks until the editor closes. The handler types, clicks and checks
// inside the open editor; the rest of the case then compares the recorded procedure calls, the
// database rows and the module's memory tables. The collected dialog messages, the recorded calls,
// the module and the posting window double are shared state, so cases empty the first two before
// the step they want to measure.
class PostingItemEditor : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the seeding would go on over a session that did not start.
        if (HasFatalFailure())
            return;
        // The accounts below are seeded for this same working year, and the documents are dated 2
        // March in it, so account and document agree whatever year the session works in.
        year = KMGlobals().workingYear;
        day = QDate(year, 3, 2);
        const QString d = accountingtest::SqlDay(day);
        // In fkv_dimenzio_status the position of a letter is the dimension's id: K is required, L
        // optional, N not used. So 'KKNKNNNNK' of 97201 gives dimensions 1, 2, 4 and 9, and
        // 'KKNKNNNNNLNL' of 97202 gives 1, 2 and 4 as required plus 10 and 12 as optional, five
        // rows in the editor. The last three accounts are there for refusals: 97203 is collective,
        // 97204 wants a currency and 97205 a variable symbol.
        serverSql(
            QStringLiteral(
                "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_afa, "
                "variable_symbol, curr) values "
                "(97201, '97201', 'Teszt vevők', %1, 'N', 'N', 'KKNKNNNNK', 'V', null, null, null), "
                "(97202, '97202', 'Teszt árbevétel', %1, 'N', 'N', 'KKNKNNNNNLNL', 'N', null, null, null), "
                "(97203, '97203', 'Teszt gyűjtő', %1, 'Y', 'N', 'KK', 'N', null, null, null), "
                "(97204, '97204', 'Teszt deviza', %1, 'N', 'N', 'KK', 'N', null, null, 'Y'), "
                "(97205, '97205', 'Teszt változó', %1, 'N', 'N', 'KK', 'N', null, 'Y', null)")
                .arg(year));
        // Both invoices share date, partner and site, so the cases can tell them apart by their
        // numbers and by the sign of their items alone.
        serverSql(
            QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                           "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, "
                           "t_szlafej_iktatszam, k_ugyi_id) values "
                           "('001.S97201', '001', 'K', 'N', 1, '%1', 'SZ-T/97201', 'I-T/97201', 1), "
                           "('001.S97202', '001', 'K', 'N', 1, '%1', 'SZ-T/97202', 'I-T/97202', 1)")
                .arg(d));
        // In each invoice the first item is the customer's total of the other two: 150 = 100 + 50,
        // and -150 = -100 - 50 on the credit note. Changing one amount without the others breaks
        // that balance and the amounts the cases expect.
        serverSql(QStringLiteral(
            "insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_megnevezes, k_jogc_id, "
            "fkv_osszeg, torzs_elabe, k_afakod_id) values "
            "('001.S97201.1', '001.S97201', 'Vevő', '914001', 150, 0, 1), "
            "('001.S97201.2', '001.S97201', 'Munkadíj', '914001', 100, 0, 1), "
            "('001.S97201.3', '001.S97201', 'Alkatrész', '913001', 50, 0, 1), "
            "('001.S97202.1', '001.S97202', 'Jóváírás vevő', '914001', -150, 0, 1), "
            "('001.S97202.2', '001.S97202', 'Jóváírás munkadíj', '914001', -100, 0, 1), "
            "('001.S97202.3', '001.S97202', 'Jóváírás alkatrész', '913001', -50, 0, 1)"));
        module = TdmKontirozas::Ensure();
        ASSERT_NE(module, nullptr);
        // The module keeps a pointer to a member of this fixture, which is why TearDown has to
        // take it back before the fixture is destroyed.
        module->SetPostingWindow(&window);
        // The callback reads window.temporary when it runs, not here, so a case can still switch
        // to the temporary tray after SetUp.
        window.prepare = [this] { TfrmKontirTetel::Ensure()->PrepareForPosting(window.temporary); };
        // From here to the end the leftovers of the set-up are dropped: posting values, messages
        // and recorded calls. Cases that count calls or expect an empty message list rely on this.
        ClearPostingValues();
        dialogs.clear();
        takeSent();
    }
    void TearDown() override
    {
        // The module is still null when SetUp stopped early, and TearDown runs even then.
        if (module)
            module->SetPostingWindow(nullptr);
        AccountingSession::TearDown();
    }
    // The arguments of a new line on the current item, as the posting window passes them.
    TPostingItemArgs newLine(const QString &document, const char *item)
    {
        // The arguments built below carry no item id. The editor takes the item from the current
        // record of the items table, so the case must not move that record between this call and
        // ShowPostingItem. Rows the document should show have to be seeded before this call.
        module->OpenDocument(QStringLiteral("S"), document, false);
        // EXPECT is used because ASSERT needs a function that returns void, and this one returns
        // the arguments.
        EXPECT_TRUE(
            module->MemT_items()->Locate(QStringLiteral("T_SZTORZS_ID"), QString::fromLatin1(item), 0));
        TPostingItemArgs a;
        a.kind = QStringLiteral("S");
        // Cuts the site and the kind letter off the id: '001.S97201' from its sixth character is
        // '97201', which gives 'SZ-T/97201', the number the invoice was seeded with.
        a.documentNumber = QStringLiteral("SZ-T/%1").arg(document.mid(5));
        a.documentDate = day.startOfDay();
        a.poster = QStringLiteral("Kiss Anna");
        a.remark = QStringLiteral("Teszt tétel");
        return a;
    }
    // Types the account and leaves the field, as the accountant does.
    void enterAccount(TfrmKontirTetel *e, const QString &number)
    {
        // A message shown before leaves the editor to be activated again.
        ASSERT_TRUE(qiro::test::showAndActivate(e));
        e->meFokonyvi_szam->setFocus();
        // Selecting the old text lets the typed number replace it, so the helper can be called
        // several times in one editor. The account is looked up when the field loses the focus,
        // hence the move to the amount afterwards; without it the account name and the dimension
        // rows would not follow.
        e->meFokonyvi_szam->selectAll();
        QTest::keyClicks(e->meFokonyvi_szam, number);
        e->meOsszeg->setFocus();
    }
    QString value(const QString &sql) { return serverValue(sql); }

    int year = 0;
    QDate day;
    TPostingWindowDouble window;
    TdmKontirozas *module = nullptr;
};

TEST_F(PostingItemEditor, OnlyRequiredDimensionsAreMarkedAndTheDateShowsTheDocumentsDate)
{
    // Date and partner required, the site optional.
    serverSql(QStringLiteral("update fokonyvi_karton set fkv_dimenzio_status = 'NKKL' where fkv_id = 97201"));
    // The mask 'NKKL' has to be in the database before the account is typed. Read by position it
    // gives dimension 2 and 3 required and 4 optional, with no row for 1, so the date is the first
    // row here and not the second as in the other cases.
    const TPostingItemArgs args = newLine(QStringLiteral("001.S97201"), "001.S97201.1");
    // Set at the end of the handler's checks. A failed ASSERT leaves just the lambda, so this
    // stays false both when the editor never opened and when the checks stopped half way.
    bool checked = false;
    qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
        enterAccount(e, QStringLiteral("97201"));
        ASSERT_EQ(e->dimRecords.size(), 3u);
        const struct
        {
            int dimId;
            bool marked;
        } expected[] = {{2, true}, {3, true}, {4, false}};
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const TDimRecord &r = *e->dimRecords.at(i);
            EXPECT_EQ(r.dimId, expected[i].dimId);
            // isVisibleTo asks whether the mark itself was hidden, independently of whether the
            // editor is on the screen at that moment.
            EXPECT_EQ(r.circle->isVisibleTo(e), expected[i].marked) << r.dimId;
        }
        // The document's number reads from its start in its narrow field, not as its tail.
        EXPECT_FALSE(e->EBIZONYLATSZAM->text().isEmpty());
        EXPECT_EQ(e->EBIZONYLATSZAM->cursorPosition(), 0);
        // The same day is written in two ways: the document field shows 2 March as 'yyyy.03.02.',
        // while the dimension's key is the ISO form 'yyyy-03-02'. Parsing the first and formatting
        // it again makes them comparable.
        const QDate document = QDate::fromString(e->EBIZONYLAT_DATUM->text(), QStringLiteral("yyyy.MM.dd."));
        ASSERT_TRUE(document.isValid()) << e->EBIZONYLAT_DATUM->text().toStdString();
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(*e->dimRecords.at(0)), document.toString(Qt::ISODate));
        checked = true;
        e->reject();
    });
    ShowPostingItem(args);
    EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(PostingItemEditor, NewInvoiceLineIsProposedCheckedAndSaved)
{
    const TPostingItemArgs args = newLine(QStringLiteral("001.S97201"), "001.S97201.1");
    bool shown = false;
    qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
        shown = true;
        // The customer's gross amount on the main (debit) side of an outgoing invoice.
        EXPECT_DOUBLE_EQ(e->meOsszeg->Value(), 150);
        EXPECT_TRUE(e->rbTartozik->isChecked());
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Számla"));
        EXPECT_EQ(e->EBIZONYLATSZAM->text(), QStringLiteral("SZ-T/97201"));
        // The dimension area stays hidden until an account is known, because the account's mask
        // decides which rows there are.
        EXPECT_FALSE(e->sbDimenziok->isVisible());
        enterAccount(e, QStringLiteral("97201"));
        EXPECT_EQ(e->EBXFKVSZAM->text(), QStringLiteral("Teszt vevők"));
        // Account, date, site and partner: the mask's K letters, each marked required.
        ASSERT_EQ(e->dimRecords.size(), 4u);
        EXPECT_TRUE(e->sbDimenziok->isVisible());
        EXPECT_EQ(e->dimRecords.at(0)->dimId, 1);
        // Dimension 1 is the account itself. It follows from the number typed above, so its lookup
        // is locked and cannot contradict that number.
        EXPECT_FALSE(e->dimRecords.at(0)->lookup->isEnabled());
        const TDimRecord &site = *e->dimRecords.at(2);
        const TDimRecord &partner = *e->dimRecords.at(3);
        EXPECT_EQ(site.dimId, 4);
        EXPECT_TRUE(site.circle->isVisibleTo(e));
        // The defaults come from the invoice: its site and its partner.
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(site), QStringLiteral("001"));
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(partner), QStringLiteral("1"));
        EXPECT_TRUE(partner.lookup->currentText().contains(QStringLiteral("Kovács és Társa")));
        // Ten characters more than are kept: the remark must arrive cut to 60 both in the
        // procedure's parameter and in the memory table, which are checked separately below.
        e->eMegjegyzes->setText(QString(70, u'r'));
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
    });
    // Returns after the handler has closed the editor. True means that the editor was opened, not
    // that something was saved: the cancelled cases get true as well.
    EXPECT_TRUE(ShowPostingItem(args));
    ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // takeSent hands over the recorded calls and empties the record, so it is called once here and
    // its result is kept for the checks on the parameters.
    const QList<QJsonObject> inserts = procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_new_ins"));
    ASSERT_EQ(inserts.size(), 1);
    const QJsonObject p = inserts.at(0);
    EXPECT_EQ(p.value(QStringLiteral("pT_SZLAFEJ_ID")).toString(), QStringLiteral("001.S97201"));
    EXPECT_EQ(p.value(QStringLiteral("pT_SZTORZS_ID")).toString(), QStringLiteral("001.S97201.1"));
    // The insert procedure has parameters for several kinds of document. For an invoice the
    // invoice ids are filled and the bank id must be null.
    EXPECT_TRUE(p.value(QStringLiteral("pT_BANKFEJ_ID")).isNull());
    EXPECT_EQ(p.value(QStringLiteral("PIKTAT")).toString(), QStringLiteral("I-T/97201"));
    EXPECT_EQ(p.value(QStringLiteral("pKONT_MEGJEGYZES")).toString().size(), 60);
    EXPECT_TRUE(p.value(QStringLiteral("pkont_afadat")).isNull());

    const QString row = QStringLiteral("from fkv_forgalom where t_sztorzs_id = '001.S97201.1'");
    EXPECT_EQ(value(QStringLiteral("select count(*) ") + row), QStringLiteral("1"));
    // Joins six columns into one text to compare the row in one step: debit side, amount, account
    // id, site, partner and document kind, hence 'T/150/97201/001/1/S'.
    EXPECT_EQ(
        value(QStringLiteral("select kont_t_k || '/' || kont_osszeg || '/' || fkv_id || '/' || "
                             "dim4_kont_telephely || '/' || dim9_knyvcim_id || '/' || bizonylattipus ") +
              row),
        QStringLiteral("T/150/97201/001/1/S"));
    // The poster is the logged-in accountant, as the server knows her.
    EXPECT_EQ(value(QStringLiteral("select k_ugyi_id_kontirozo ") + row),
              value(QStringLiteral("select k_ugyi_id from k_ugyintezok where login_name = 'kissa'")));
    // The memory tables show the new line and the item's posted total.
    TZMemTable *kont = module->MemT_kont();
    ASSERT_EQ(kont->RecordCount(), 1);
    EXPECT_EQ(kont->FieldByName(QStringLiteral("KONT_STATUS"))->AsString(), QStringLiteral("N"));
    EXPECT_EQ(kont->FieldByName(QStringLiteral("KONT_MEGJEGYZES"))->AsString().size(), 60);
    // FieldByName reads the current record, so the item is located again before its totals are
    // checked.
    ASSERT_TRUE(
        module->MemT_items()->Locate(QStringLiteral("T_SZTORZS_ID"), QStringLiteral("001.S97201.1"), 0));
    // kont_db is the number of posted lines of the item and kont_o their total. Both must be
    // brought up to date by the save itself, as the document is not opened again here.
    EXPECT_EQ(module->MemT_items()->FieldByName(QStringLiteral("kont_db"))->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(module->MemT_items()->FieldByName(QStringLiteral("kont_o"))->AsFloat(), 150);
    EXPECT_TRUE(window.changed);
    // The module's busy mark must be down again once the editor has returned.
    EXPECT_FALSE(module->busy);
}

TEST_F(PostingItemEditor, FullyPostedItemTakesNoNewLine)
{
    // One debit line of 150 uses up the item's 150 completely. It is inserted before newLine opens
    // the document, so that the item is already loaded as fully posted.
    serverSql(
        QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, fkv_id, bizonylattipus, "
                       "t_szlafej_id, t_sztorzs_id) values (97201, 'T', 150, 97201, 'S', '001.S97201', "
                       "'001.S97201.1')"));
    const TPostingItemArgs args = newLine(QStringLiteral("001.S97201"), "001.S97201.1");
    // This handler is expected not to run. It is there so that an editor that did open would be
    // closed and the case would fail on answered() instead of waiting in the modal loop.
    qiro::test::OnModal<TfrmKontirTetel> editor([](TfrmKontirTetel *e) { e->reject(); }, 1500);
    EXPECT_FALSE(ShowPostingItem(args));
    EXPECT_FALSE(editor.answered());
    EXPECT_EQ(
        dialogs.messages(),
        QStringList{QStringLiteral("A tétel már teljesen le van kontírozva, új kontírozás nem vehető fel!")});
    // The refusal leaves the function early, and the controls of the lines table must not stay
    // disabled on that path, or the posting window's grid would stop following the table.
    EXPECT_FALSE(module->MemT_kont()->ControlsDisabled());
}

TEST_F(PostingItemEditor, CreditNoteLineIsShownPositiveOnTheOtherSide)
{
    // The second item of the credit note carries -100. The editor is expected to show 100 with the
    // debit side ticked: the sign is expressed by the side, never by a negative amount in the
    // field.
    const TPostingItemArgs args = newLine(QStringLiteral("001.S97202"), "001.S97202.2");
    qiro::test::OnModal<TfrmKontirTetel> editor([](TfrmKontirTetel *e) {
        // The item's -100 replaces the proposed 150 and is turned round to a debit.
        EXPECT_DOUBLE_EQ(e->meOsszeg->Value(), 100);
        EXPECT_TRUE(e->rbTartozik->isChecked());
        e->reject();
    });
    // True although the editor was cancelled; compare FullyPostedItemTakesNoNewLine, where the
    // editor does not open and the result is false.
    EXPECT_TRUE(ShowPostingItem(args));
    EXPECT_TRUE(editor.answered());
    // Cancel writes nothing.
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_new_ins")).isEmpty());
}

TEST_F(PostingItemEditor, RefusesWhatCannotBePosted)
{
    const TPostingItemArgs args = newLine(QStringLiteral("001.S97201"), "001.S97201.2");
    // The chart of accounts offered for the collective account is left without a choice.
    qiro::test::OnModal<Tfokszamfu> chooser([](Tfokszamfu *f) { f->reject(); });
    // Gets one entry for each press of OK, in the order of the steps below, so the indexes 0 to 4
    // checked at the end depend on that order.
    QStringList shown;
    qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
        // The messages are cleared first, so the entry holds what this one press produced. A
        // refused OK must also leave the editor open, as the next step goes on in it.
        auto pressOk = [&] {
            dialogs.clear();
            QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
            shown << dialogs.messages().join(u'|');
            EXPECT_TRUE(e->isVisible());
        };
        // A collective account that takes no postings is not taken: the chooser (not
        // available here) is offered, and OK looks the account up again.
        enterAccount(e, QStringLiteral("97203"));
        EXPECT_TRUE(e->EBXFKVSZAM->text().isEmpty());
        pressOk();
        // A required dimension left empty.
        enterAccount(e, QStringLiteral("97202"));
        ASSERT_GE(e->dimRecords.size(), 3u);
        // This reference belongs to the rows of account 97202. Entering another account sets up
        // new rows, so it must not be used after the next enterAccount.
        TDimRecord &site = *e->dimRecords.at(2);
        site.lookup->setFocus();
        QTest::keyClick(site.lookup, Qt::Key_Delete);
        EXPECT_TRUE(TfrmKontirTetel::DimensionKey(site).isEmpty());
        pressOk();
        // The refusal also puts the focus on the field that has to be filled.
        EXPECT_EQ(QApplication::focusWidget(), site.lookup);
        // The currency account without a fitting currency amount.
        enterAccount(e, QStringLiteral("97204"));
        e->e_curr->setText(QStringLiteral("EUR"));
        // A foreign currency with an amount of 0 is refused. The default currency with 0 is
        // accepted, which TemporaryDocumentIsPrePosted checks.
        e->meOsszegCurr->SetValue(0);
        pressOk();
        // The variable-symbol account without a symbol.
        enterAccount(e, QStringLiteral("97205"));
        e->e_variable_s->clear();
        pressOk();
        // No amount at all.
        e->e_variable_s->setText(QStringLiteral("20260302"));
        e->meOsszeg->Clear();
        pressOk();
        e->reject();
    });
    EXPECT_TRUE(ShowPostingItem(args));
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(chooser.answered());
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("Főkönyvi számot kell választani")))
        << shown.at(0).toStdString();
    EXPECT_EQ(shown.at(1), QStringLiteral("Kötelező dimenzió értéket nem adott meg!"));
    EXPECT_EQ(shown.at(2), QStringLiteral("A deviza és a devizaösszeg nem megfelelő!"));
    EXPECT_EQ(shown.at(3), QStringLiteral("A variabilis szimbólum megadása kötelező!"));
    EXPECT_EQ(shown.at(4), QStringLiteral("Az összeg nem lehet üres!"));
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_new_ins")).isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '001.S97201'")),
              QStringLiteral("0"));
}

TEST_F(PostingItemEditor, ChangedLineIsUpdatedAndItsDimensionsWritten)
{
    const QString d = accountingtest::SqlDay(day);
    // Both lines are on account 97202, but 97212 has no site. That empty value shows whether the
    // write-to-all box reaches the document's other line.
    serverSql(QStringLiteral(
                  "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                  "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, bizonylattipus, t_szlafej_id, "
                  "t_sztorzs_id) values (97211, 'K', 100, 'N', 97202, '97202', '%1', '001', 'S', "
                  "'001.S97201', '001.S97201.2'), (97212, 'K', 50, 'N', 97202, '97202', '%1', null, 'S', "
                  "'001.S97201', '001.S97201.3')")
                  .arg(d));
    module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97201"), false);
    TZMemTable *kont = module->MemT_kont();
    ASSERT_TRUE(kont->Locate(QStringLiteral("kont_id"), 97211, 0));
    TPostingItemArgs a;
    a.kind = QStringLiteral("S");
    a.side = QStringLiteral("K");
    a.kontId = 97211;
    a.amount = 100;
    a.transactionNumber = QStringLiteral("97211");
    a.documentNumber = QStringLiteral("SZ-T/97201");
    a.documentDate = day.startOfDay();
    a.status = QStringLiteral("N");
    TfrmKontirTetel *pre = TfrmKontirTetel::Ensure();
    // The arguments have no field set for the account, so the editor takes it from its own fkvId,
    // which has to be in place before ShowPostingItem. The account text '97202' checked in the
    // handler comes from this value.
    pre->fkvId = 97202;
    qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
        EXPECT_TRUE(e->rbKovetel->isChecked());
        EXPECT_EQ(e->meFokonyvi_szam->text(), QStringLiteral("97202"));
        ASSERT_EQ(e->dimRecords.size(), 5u);
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(*e->dimRecords.at(2)), QStringLiteral("001"));
        // The site changes to Győr, and with the box ticked also fills the empty site of the
        // document's other line.
        TDimRecord &site = *e->dimRecords.at(2);
        TfrmKontirTetel::SetDimensionKey(site, QStringLiteral("002"));
        e->ChkDimWriteAll->setChecked(true);
        // The change goes from 100 to 120 on an item of 100, so an existing line is not held to
        // the item's amount as a new line is on a fully posted item.
        e->meOsszeg->SetValue(120);
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowPostingItem(a));
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QList<QJsonObject> updates = procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_upd"));
    // The update procedure is called once, for the edited line. The site of 97212 changes too, but
    // not through a second call of this procedure.
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).value(QStringLiteral("pKONT_ID")).toInt(), 97211);
    EXPECT_EQ(value(QStringLiteral("select kont_osszeg || '/' || dim4_kont_telephely from fkv_forgalom where "
                                   "kont_id = 97211")),
              QStringLiteral("120/002"));
    EXPECT_EQ(value(QStringLiteral("select dim4_kont_telephely from fkv_forgalom where kont_id = 97212")),
              QStringLiteral("002"));
    // The item's posted total moves by the change: from -100 to -120.
    ASSERT_TRUE(
        module->MemT_items()->Locate(QStringLiteral("T_SZTORZS_ID"), QStringLiteral("001.S97201.2"), 0));
    // The total is signed by side: debit counts as plus, as the 150 of the new line case, and
    // credit as minus. A credit line changed from 100 to 120 therefore gives -120.
    EXPECT_DOUBLE_EQ(module->MemT_items()->FieldByName(QStringLiteral("kont_o"))->AsFloat(), -120);
}

} // namespace

namespace {

// The demo's OTP statement still to be posted, through the launcher's opener: cancelled.
TEST_F(PostingItemEditor, LauncherOpensTheDemoStatementLine)
{
    // Nothing is opened or located beforehand: the opener gets kind, document id and item id as
    // texts and has to bring the module to that item itself. Statement and account 384 come from
    // the demo data, not from SetUp.
    qiro::test::OnModal<TfrmKontirTetel> editor([this](TfrmKontirTetel *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Bank"));
        EXPECT_EQ(e->EBIZONYLATSZAM->text(), QStringLiteral("OTP-2025/042"));
        EXPECT_DOUBLE_EQ(e->meOsszeg->Value(), 177800);
        EXPECT_TRUE(e->rbTartozik->isChecked());
        // The year of the statement's day, as the demo was dated when its database was made.
        EXPECT_EQ(QString::number(window.postingYear()),
                  serverValue(QStringLiteral(
                      "select substr(t_bankfej_datum, 1, 4) from talca_bank_fej where t_bankfej_bizszama = 'OTP-2025/042'")));
        enterAccount(e, QStringLiteral("384"));
        EXPECT_EQ(e->EBXFKVSZAM->text(), QStringLiteral("Elszámolási betétszámla"));
        // Account, date and site, the site from the statement.
        ASSERT_EQ(e->dimRecords.size(), 3u);
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(*e->dimRecords.at(2)), QStringLiteral("001"));
        e->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(
        nullptr, QStringLiteral("ShowPostingItem"),
        {QStringLiteral("B"), QStringLiteral("001.B0001"), QStringLiteral("001.B0001.1")},
        QStringLiteral("accounting")));
    EXPECT_TRUE(editor.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("fkv_forgalom_new_ins")).isEmpty());
}

} // namespace

namespace {

// Puts the parameters of the recorded calls into one text that can be searched. JSON leaves single
// quotes as they are, so a fragment such as '1'='1' would be found unchanged.
QString sentText(const QList<accountingtest::Sent> &sent)
{
    QString all;
    for (const accountingtest::Sent &s : sent)
        all += QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
    return all;
}

// The keys of a dimension lookup, and outside text that never reaches a statement: the
// clipboard's and a descriptor's whose names do not pass the check.
TEST_F(PostingItemEditor, LookupKeysKeepOutsideTextOutOfStatements)
{
    // The table name in this descriptor is more than a plain name. The editor must drop the whole
    // dimension rather than build a list query from it.
    serverSql(QStringLiteral(
        "insert into dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, "
        "oszlop_nev1, where_table, where_oszlop) values (13, '2', 'Rossz', "
        "'K_TELEPHELY where 1=1 --', 'C', 'TELEPHELY', 'NEV', 'FKV_FORGALOM', 'DIM_19')"));
    // The thirteenth letter L makes account 97202 ask for dimension 13. Without it the descriptor
    // would not be wanted at all, and its absence below would prove nothing.
    serverSql(QStringLiteral(
        "update fokonyvi_karton set fkv_dimenzio_status = 'KKNKNNNNNLNLL' where fkv_id = 97202"));
    const TPostingItemArgs args = newLine(QStringLiteral("001.S97201"), "001.S97201.2");
    qiro::test::OnModal<TfrmKontirTetel> editor([this](TfrmKontirTetel *e) {
        enterAccount(e, QStringLiteral("97202"));
        // Account, date, site, VAT code and title; the descriptor with a bad name is left out.
        ASSERT_EQ(e->dimRecords.size(), 5u);
        TDimRecord *vat = nullptr, *site = nullptr;
        // The rows are found by dimId, as their index depends on which letters of the mask are in
        // use.
        for (const auto &r : e->dimRecords) {
            EXPECT_NE(r->dimId, 13);
            if (r->dimId == 10)
                vat = r.get();
            if (r->dimId == 4)
                site = r.get();
        }
        ASSERT_TRUE(vat && site);
        // The item's VAT code is the default.
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(*vat), QStringLiteral("1"));
        vat->lookup->setFocus();
        QTest::keyClick(vat->lookup, Qt::Key_C, Qt::ControlModifier);
        // Copy gives the code that is shown, '27', and not the key '1' under which the row is
        // stored.
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("27"));
        QApplication::clipboard()->setText(QStringLiteral("18% ÁFA"));
        QTest::keyClick(vat->lookup, Qt::Key_V, Qt::ControlModifier);
        // Paste works by name: '18% ÁFA' is looked up in the list and selects the row with key 2.
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(*vat), QStringLiteral("2"));
        // Empties the record so that the check after the arrow key covers just the calls made from
        // the next paste on.
        takeSent();
        QApplication::clipboard()->setText(QStringLiteral("x' or '1'='1"));
        QTest::keyClick(vat->lookup, Qt::Key_V, Qt::ControlModifier);
        // Text that matches no row leaves the earlier choice in place; it does not clear the
        // lookup.
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(*vat), QStringLiteral("2"));
        // The left arrow swaps the shown parts and the order of the list, keeping the key.
        QTest::keyClick(vat->lookup, Qt::Key_Left);
        // sortTag 1 goes with ordering by the second column, and the shown text then starts with
        // the name instead of the code. The key has to survive because the list is queried anew.
        EXPECT_EQ(vat->sortTag, 1);
        EXPECT_TRUE(vat->query->Sql().contains(QStringLiteral(" Order by 2 ")));
        EXPECT_TRUE(vat->lookup->currentText().startsWith(QStringLiteral("18% ÁFA")));
        EXPECT_EQ(TfrmKontirTetel::DimensionKey(*vat), QStringLiteral("2"));
        EXPECT_FALSE(sentText(takeSent()).contains(QStringLiteral("'1'='1")));
        QTest::keyClick(vat->lookup, Qt::Key_Delete);
        EXPECT_TRUE(TfrmKontirTetel::DimensionKey(*vat).isEmpty());
        // A list without the name column the paste looks for says so.
        dialogs.clear();
        site->lookup->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("Győr"));
        QTest::keyClick(site->lookup, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).endsWith(QStringLiteral("\nGyőr\n( PARAMS_NAME )")));
        e->reject();
    });
    EXPECT_TRUE(ShowPostingItem(args));
    ASSERT_TRUE(editor.answered());
    EXPECT_FALSE(sentText(takeSent()).contains(QStringLiteral("1=1")));
    // Swaps the two field names around the semicolon; a single name has nothing to swap with and
    // comes back unchanged.
    EXPECT_EQ(TfrmKontirTetel::ListField_csere(QStringLiteral("KOD;PARAMS_NAME")),
              QStringLiteral("PARAMS_NAME;KOD"));
    EXPECT_EQ(TfrmKontirTetel::ListField_csere(QStringLiteral("NEV")), QStringLiteral("NEV"));
}

} // namespace

namespace {

// A document still in the temporary tray is pre-posted into the temporary turnover table.
TEST_F(PostingItemEditor, TemporaryDocumentIsPrePosted)
{
    serverSql(
        QStringLiteral("insert into tmp_talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                       "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, k_ugyi_id) "
                       "values ('001.S97203', '001', 'K', 'N', 1, '%1', 'SZ-T/97203', 1)")
            .arg(accountingtest::SqlDay(day)));
    serverSql(QStringLiteral(
        "insert into tmp_talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_megnevezes, "
        "k_jogc_id, fkv_osszeg, torzs_elabe) values ('001.S97203.1', '001.S97203', 'Vevő', "
        "'914001', 80, 0), ('001.S97203.2', '001.S97203', 'Munkadíj', '914001', 80, 0)"));
    // Read by the prepare callback when the editor is set up, so it must be set before
    // ShowPostingItem. The last argument of OpenDocument is true for the same reason: document and
    // posting have to use the same set of tables.
    window.temporary = true;
    module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97203"), true);
    ASSERT_EQ(module->MemT_items()->RecordCount(), 2);
    ASSERT_TRUE(
        module->MemT_items()->Locate(QStringLiteral("T_SZTORZS_ID"), QStringLiteral("001.S97203.1"), 0));
    // Filled by hand because newLine opens its document with the temporary mark off.
    TPostingItemArgs a;
    a.kind = QStringLiteral("S");
    a.documentNumber = QStringLiteral("SZ-T/97203");
    a.documentDate = day.startOfDay();
    qiro::test::OnModal<TfrmKontirTetel> editor([this](TfrmKontirTetel *e) {
        EXPECT_TRUE(e->tmpPosting);
        EXPECT_DOUBLE_EQ(e->meOsszeg->Value(), 80);
        enterAccount(e, QStringLiteral("97204"));
        e->e_curr->setText(KMGetSysParamStr(QStringLiteral("def_currency")));
        e->meOsszegCurr->SetValue(0);
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowPostingItem(a));
    ASSERT_TRUE(editor.answered());
    // The default currency with no currency amount is accepted.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("tmp_fkv_forgalom_new_ins")).size(), 1);
    EXPECT_EQ(value(QStringLiteral(
                  "select kont_t_k || '/' || kont_osszeg from tmp_fkv_forgalom where t_sztorzs_id = "
                  "'001.S97203.1'")),
              QStringLiteral("T/80"));
    // The counterpart of the check above: pre-posting must leave the final turnover table
    // untouched.
    EXPECT_EQ(value(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '001.S97203'")),
              QStringLiteral("0"));
}

} // namespace

namespace {

// The line's Dátum dimension reads as every date of the session and is the day the line is
// written with, new or changed; a day that does not exist is refused by name, the text
// kept and nothing written.
TEST_F(PostingItemEditor, TheDateDimensionShowsTheSessionsDateAndWritesTheDayTyped)
{
    // This line serves the second round, which changes it. The first round writes a new line on
    // another item, so the two do not meet.
    serverSql(QStringLiteral(
                  "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                  "dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, bizonylattipus, t_szlafej_id, "
                  "t_sztorzs_id) values (97211, 'K', 100, 'N', 97202, '97202', '%1', '001', 'S', "
                  "'001.S97201', '001.S97201.2')")
                  .arg(accountingtest::SqlDay(day)));
    struct Case
    {
        bool changed;
        int days;
    };
    // The offsets differ from zero and from each other: 12 March for the new line and 22 March for
    // the changed one. A save that kept the document's 2 March would be noticed in both rounds.
    for (const Case c : {Case{false, 10}, Case{true, 20}}) {
        SCOPED_TRACE(c.changed);
        TPostingItemArgs a;
        if (c.changed) {
            module->OpenDocument(QStringLiteral("S"), QStringLiteral("001.S97201"), false);
            ASSERT_TRUE(module->MemT_kont()->Locate(QStringLiteral("kont_id"), 97211, 0));
            a.kind = QStringLiteral("S");
            a.side = QStringLiteral("K");
            a.kontId = 97211;
            a.amount = 100;
            a.transactionNumber = QStringLiteral("97211");
            a.documentNumber = QStringLiteral("SZ-T/97201");
            a.documentDate = day.startOfDay();
            a.status = QStringLiteral("N");
            TfrmKontirTetel::Ensure()->fkvId = 97202;
        } else {
            a = newLine(QStringLiteral("001.S97201"), "001.S97201.1");
        }
        const QDate typed = day.addDays(c.days);
        QStringList shown, refusals;
        bool kept = false;
        // The messages and calls of the first round would otherwise be counted in the second.
        dialogs.clear();
        takeSent();
        qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
            if (!c.changed)
                enterAccount(e, QStringLiteral("97201"));
            ASSERT_GE(e->dimRecords.size(), 2u);
            // Index 1 is the date for both accounts used here, since both masks start with KK:
            // account first, then date.
            TDimRecord &date = *e->dimRecords.at(1);
            ASSERT_NE(date.dateEdit, nullptr);
            shown << date.dateEdit->text();
            const auto type = [&](const QString &text) {
                date.dateEdit->setFocus();
                date.dateEdit->selectAll();
                QTest::keyClicks(date.dateEdit, text);
            };
            type(QStringLiteral("2025-02-30"));
            QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
            refusals = dialogs.messages();
            dialogs.clear();
            // Checked inside the handler, while the editor is still open: the refused text must
            // remain in the field for correction.
            kept = e->isVisible() && date.dateEdit->text() == QStringLiteral("2025-02-30");
            // If the impossible day was taken and the editor closed, there is nothing left to type
            // into; kept is then false and fails the round.
            if (!e->isVisible())
                return;
            type(qiro::ShortDateText(typed));
            QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        });
        EXPECT_TRUE(ShowPostingItem(a));
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(shown, QStringList{qiro::ShortDateText(day)});
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals.at(0).contains(QStringLiteral("\"2025-02-30\" nem érvényes dátum")))
            << refusals.at(0).toStdString();
        EXPECT_TRUE(kept);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        // The changed line is known by its id. The new one gets its id on saving, so it is found
        // through its item, which has no other line.
        const QString where =
            c.changed ? QStringLiteral("kont_id = 97211") : QStringLiteral("t_sztorzs_id = '001.S97201.1'");
        EXPECT_EQ(value(QStringLiteral("select count(*) from fkv_forgalom where ") + where),
                  QStringLiteral("1"));
        // The first ten characters are the day, whether or not a time follows it in the column.
        EXPECT_EQ(
            value(QStringLiteral("select substr(dim2_kont_datum, 1, 10) from fkv_forgalom where ") + where),
            typed.toString(Qt::ISODate));
    }
}


// A day typed into the Dátum dimension, digits only as every date field takes it, stays
// when the account is changed to one that has the dimension too, and is written; a number
// no account has is told as such on OK, not as a collective account.
TEST_F(PostingItemEditor, ATypedDateStaysOverAChangeOfAccountAndAnUnknownAccountIsToldSo)
{
    const TPostingItemArgs args = newLine(QStringLiteral("001.S97201"), "001.S97201.2");
    const QDate typed = day.addDays(5);
    qiro::test::OnModal<Tfokszamfu> chooser([](Tfokszamfu *f) { f->reject(); });
    QString shownAfterChange, unknown;
    qiro::test::OnModal<TfrmKontirTetel> editor([&](TfrmKontirTetel *e) {
        // A number that no account has also offers the chooser, which the handler above leaves
        // without a choice, so OK finds the field still unresolved.
        enterAccount(e, QStringLiteral("abc"));
        dialogs.clear();
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        unknown = dialogs.messages().join(u'|');
        enterAccount(e, QStringLiteral("97201"));
        ASSERT_GE(e->dimRecords.size(), 2u);
        TDimRecord *date = e->dimRecords.at(1).get();
        ASSERT_NE(date->dateEdit, nullptr);
        date->dateEdit->setFocus();
        date->dateEdit->selectAll();
        // Typed without separators, for example 7 March as 'yyyy0307', and later expected in the
        // session's own date form.
        QTest::keyClicks(date->dateEdit, typed.toString(QStringLiteral("yyyyMMdd")));
        enterAccount(e, QStringLiteral("97202"));
        ASSERT_GE(e->dimRecords.size(), 2u);
        // The row is fetched again because the change of account sets up the rows anew; the
        // earlier pointer must not be used any more.
        date = e->dimRecords.at(1).get();
        ASSERT_NE(date->dateEdit, nullptr);
        shownAfterChange = date->dateEdit->text();
        dialogs.clear();
        QTest::mouseClick(e->bbtnMegfelelo, Qt::LeftButton);
        // Ends the modal loop if OK was refused, so the case fails on its checks instead of
        // hanging.
        if (e->isVisible())
            e->reject();
    });
    EXPECT_TRUE(ShowPostingItem(args));
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(chooser.answered());
    EXPECT_EQ(unknown, QStringLiteral("Nincs ilyen főkönyvi szám!"));
    EXPECT_EQ(shownAfterChange, qiro::ShortDateText(typed));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // Day and account are read together: the date typed under 97201 must be stored on a line that
    // belongs to 97202.
    EXPECT_EQ(value(QStringLiteral("select substr(dim2_kont_datum, 1, 10) || '/' || fkv_id from fkv_forgalom where "
                                   "t_sztorzs_id = '001.S97201.2'")),
              typed.toString(Qt::ISODate) + QStringLiteral("/97202"));
}

} // namespace
