// The property-dependent ledger accounts of a title, as the demo accountant: the accounts
// window opened by "&Szerkesztés" of the title window and of the variant window's sides, on
// titles, accounts and rows the cases seed themselves (titles 9625..., accounts 8795...).

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/masterdata/propertyaccounts.h"
#include "accounting/masterdata/titleeditor.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

// Seeds two titles for each case. 962501 has one account and therefore one side, whose rows in
// jogcim_fkv carry a null t_k. 962502 has a debit and a credit account, whose rows carry 'T' and
// 'K'. The helpers read the stored result back and work the widgets the way a user would.
class PropertyAccounts : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        // The base session comes first because the seeding goes through its server. A fatal
        // failure in there only ends that function, so without the check below the inserts would
        // still run.
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        const int year = KMGlobals().workingYear;
        // The first arg fills both places marked %1, the second the one marked %2. So 8795 and
        // 8797 are valid in the working year, while 8796 exists only two years earlier: it is a
        // known number without a name in the current year.
        serverSql(
            QStringLiteral(
                "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values "
                "(96251, '8795', 'Teszt márka árbevétel', %1, 'N', 'N', 'KKKNNNNN', 'N'), "
                "(96252, '8796', 'Teszt régi árbevétel', %2, 'N', 'N', 'KKKNNNNN', 'N'), "
                "(96253, '8797', 'Teszt vevő', %1, 'N', 'N', 'KKKNNNNN', 'V')")
                .arg(year)
                .arg(year - 2));
        // 962501 starts with alternativ_enabled 'N', so a later 'Y' proves that a save wrote it.
        // 962502 has different accounts on its two sides, 8797 and 8795, and no dimensions of its
        // own yet.
        serverSql(QStringLiteral(
            "insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, "
            "beki_tipus, "
            "k_jogc_fkvszam, k_jogc_fkvszam_k, k_jogc_dimenziok, alternativ_enabled, k_alternativ_enabled, "
            "status, "
            "vevo_szall) values "
            "('962501', 'Teszt márkás eladás', 'S', 1, 'K', '8795', null, 'KNNNNNNN', 'N', 'N', 'E', null), "
            "('962502', 'Teszt vegyes márkás', 'E', 6, 'K', '8797', '8795', null, 'Y', 'Y', 'E', 'V')"));
        // The invoice titles' dimensions (main type 4) the cases choose from.
        serverSql(QStringLiteral(
            "insert into dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, "
            "oszlop_nev1, oszlop_tip1, oszlop_nev2, where_table, where_oszlop, where_idoszlop, status) "
            "values "
            "(33, '4', 'Gépkocsi márka', 'K_GK_MARKA', 'N', 'K_GKMARKA_ID', 'K_GKMARKA_MEGNEV', 'C', null, "
            "'TALCA_SZAMLA_TORZS', 'K_MAIN_GK_MARKA_ID', 'T_SZTORZS_ID', 'E'), "
            "(34, '4', 'Telephely', 'K_TELEPHELY', 'C', 'TELEPHELY', 'NEV', 'C', null, 'TALCA_SZAMLA_FEJ', "
            "'T_SZLAFEJ_TELEPHELY', 'T_SZLAFEJ_ID', 'E'), "
            "(35, '4', 'Cikkcsoport', 'K_CIKKCSOPORT', 'N', 'K_CIKKCS_ID', 'K_CIKKCS_MEGNEV', 'C', 'KOD', "
            "'TALCA_SZAMLA_TORZS', 'K_CIKKCS_ID', 'T_SZTORZS_ID', 'N')"));
        // Gives both seeded titles a name row for language 1, copied from the title itself so that
        // the two texts agree.
        serverSql(
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                           "'K_JOGCIMEK', 1, k_jogc_id, k_jogc_megnevezes from k_jogcimek where k_jogc_id "
                           "like '9625%'"));
        // The result is dropped on purpose: the calls a case takes later then begin after the
        // seeding.
        takeSent();
    }
    // A null column comes back as '-', so a case can tell "never written" from a stored text.
    // Column and id go into the statement as they are, so pass only literals.
    QString title(const char *column, const char *id)
    {
        return serverValue(QStringLiteral("select nvl(%1, '-') from k_jogcimek where k_jogc_id = '%2'")
                               .arg(QLatin1String(column), QLatin1String(id)));
    }
    // A null t_k counts as side 'N', the letter the accounts window uses for a title with a single
    // side. rowsOf("962501", "N") therefore finds rows that were stored without a letter.
    int rowsOf(const char *id, const char *side)
    {
        return serverValue(
                   QStringLiteral("select count(*) from jogcim_fkv where k_jogc_id = '%1' and nvl(t_k, 'N') "
                                  "= '%2'")
                       .arg(QLatin1String(id), QLatin1String(side)))
            .toInt();
    }
    // Looks the entry up by the id in its user data, not by its caption. Null means the dimension
    // is not offered, which some cases expect; a case that uses the result must be sure the entry
    // exists.
    static QListWidgetItem *dimension(QListWidget *list, int dimId)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == dimId)
                return list->item(i);
        return nullptr;
    }
    // Selects by key, not by caption or position. The assertion ends only this helper when the key
    // is absent: the case is marked failed but runs on with the box unchanged.
    static void choose(QComboBox *box, const QString &key)
    {
        const int at = box->findData(key);
        ASSERT_GE(at, 0) << key.toStdString();
        box->setCurrentIndex(at);
    }
    // Replaces the text through key events instead of setText, so the field reacts as it does to
    // typing. The old number is deleted first; an empty account therefore leaves the field empty.
    static void typeAccount(TForm_jogcim_alternativ *a, const QString &account)
    {
        a->ebxFkvszam->selectAll();
        QTest::keyClick(a->ebxFkvszam, Qt::Key_Delete);
        QTest::keyClicks(a->ebxFkvszam, account);
    }
    // One letter per dimension, 'K' for chosen and 'N' for not. The letter of dimension n stands
    // at index n - 1, so dimension 33 is dims[32].
    static QString emptyDims() { return QString(40, u'N'); }
};

// Runs the whole path: tick the box, open the accounts window, add two rows, accept both windows,
// then check calls and stored values. A modal window blocks the call that opens it, so each
// handler is set up before that call, and the accounts handler is nested in the editor's because
// it is needed only from there.
TEST_F(PropertyAccounts, TheTitleWindowAddsAccountsByMakeAndSiteAndSavesTheDimensions)
{
    const int year = KMGlobals().workingYear;
    qiro::test::OnModal<Tfrm_Jogcimek_Karb_INSUPD> editor([&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        ASSERT_EQ(e->propertySides.size(), 1);
        const auto &side = e->propertySides.first();
        EXPECT_EQ(side.box->text(), QStringLiteral("Tulajdonság függő főkönyvi számo&k"));
        EXPECT_FALSE(side.box->isChecked());
        EXPECT_TRUE(side.panel->isHidden());
        side.box->click();
        EXPECT_FALSE(side.panel->isHidden());
        // With the panel shown the window still fits a 1366x768 screen with its title bar.
        EXPECT_LE(e->minimumSizeHint().height(), 730);
        qiro::test::OnModal<TForm_jogcim_alternativ> accounts([&](TForm_jogcim_alternativ *a) {
            EXPECT_EQ(a->windowTitle(),
                      GetLangText(9625001, QStringLiteral("Tulajdonság függő főkönyvi számok")));
            EXPECT_EQ(a->side, QStringLiteral("N"));
            EXPECT_EQ(a->grid->rowCount(), 0);
            ASSERT_TRUE(a->clbxDimenziok->isEnabled());
            ASSERT_NE(dimension(a->clbxDimenziok, 33), nullptr);
            ASSERT_NE(dimension(a->clbxDimenziok, 34), nullptr);
            // Dimensions of other main types and dead ones are not offered.
            EXPECT_EQ(dimension(a->clbxDimenziok, 36), nullptr);
            // 35 is seeded with main type 4 like 33 and 34 but with status 'N'. 36 is the one the
            // variant window offers.
            EXPECT_EQ(dimension(a->clbxDimenziok, 35), nullptr);
            dimension(a->clbxDimenziok, 33)->setCheckState(Qt::Checked);
            dimension(a->clbxDimenziok, 34)->setCheckState(Qt::Checked);
            // Each ticked dimension gets its own value editor, in order of the ids: index 0 is the
            // make (33) and index 1 the site (34). The value text keeps the same order.
            ASSERT_EQ(a->editors.size(), 2);
            // Ticking dimensions does not yet open a row. Only the new-row button enables the edit
            // area, and while a row is open the window's own OK stays disabled, so a half-entered
            // row cannot be accepted with the window.
            EXPECT_FALSE(a->editArea->isEnabled());
            QTest::mouseClick(a->btnUj, Qt::LeftButton);
            EXPECT_TRUE(a->editArea->isEnabled());
            EXPECT_FALSE(a->btnOk->isEnabled());
            choose(a->editors.at(0).box, QStringLiteral("32001"));
            choose(a->editors.at(1).box, QStringLiteral("002"));
            typeAccount(a, QStringLiteral("8795"));
            QTest::mouseClick(a->btnRowOk, Qt::LeftButton);
            EXPECT_EQ(a->grid->rowCount(), 1) << dialogs.messages().join(u'|').toStdString();
            // With the first row in place the dimension list locks. A row's text holds one value
            // per chosen dimension, such as 32001#002#, so another choice would no longer fit the
            // rows already there.
            EXPECT_FALSE(a->clbxDimenziok->isEnabled());
            // An account of another year only is taken; its name shows it is missing now.
            QTest::keyClick(a->grid, Qt::Key_Insert);
            // A new row starts from the values of the row before it. Only make and account are
            // changed below; the site 002 is carried over, which is why the second row is later
            // sent as 32002#002#.
            EXPECT_EQ(a->ebxFkvszam->text(), QStringLiteral("8795"));
            choose(a->editors.at(0).box, QStringLiteral("32002"));
            typeAccount(a, QStringLiteral("8796"));
            QTest::mouseClick(a->btnRowOk, Qt::LeftButton);
            ASSERT_EQ(a->grid->rowCount(), 2);
            EXPECT_EQ(a->grid->item(0, 1)->text(), QStringLiteral("Teszt márka árbevétel"));
            EXPECT_EQ(a->grid->item(1, 1)->text(), QStringLiteral("Not find in %1").arg(year));
            QTest::mouseClick(a->btnOk, Qt::LeftButton);
            EXPECT_FALSE(a->isVisible());
        });
        QTest::mouseClick(side.edit, Qt::LeftButton);
        // Checked right after the click, because the click returns only when the accounts window
        // has closed. Without it the case could pass the window by unnoticed.
        ASSERT_TRUE(accounts.answered());
        EXPECT_TRUE(side.box->isChecked());
        EXPECT_EQ(side.grid->rowCount(), 2);
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EditAccountingTitle(nullptr, QStringLiteral("962501"), QStringLiteral("U"));
    ASSERT_TRUE(editor.answered());
    const QList<accountingtest::Sent> sent = takeSent();
    const QList<QJsonObject> inserts = procedureCalls(sent, QStringLiteral("JOGCIM_FKV_INS"));
    ASSERT_EQ(inserts.size(), 2);
    // Make 32001 and site 002, each closed by a hash.
    EXPECT_EQ(inserts.at(0).value(QStringLiteral("pdim_values")).toString(), QStringLiteral("32001#002#"));
    // The window calls the single side "N", but the procedure gets an empty letter and the row is
    // stored with null.
    EXPECT_EQ(inserts.at(0).value(QStringLiteral("pT_K")).toString(), QString());
    EXPECT_EQ(inserts.at(1).value(QStringLiteral("pdim_values")).toString(), QStringLiteral("32002#002#"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(fkv_szam || '=' || dim_values, ';') from (select * "
                                   "from jogcim_fkv where k_jogc_id = '962501' order by fkv_szam)")),
        QStringLiteral("8795=32001#002#;8796=32002#002#"));
    // Saved first by "&Szerkesztés", then by "&OK" with the dimensions handed back.
    const QList<QJsonObject> saves = procedureCalls(sent, QStringLiteral("K_JOGCIMEK_UPD"));
    ASSERT_EQ(saves.size(), 2);
    // Dimensions 33 and 34 were ticked, so indexes 32 and 33 become 'K' and the other 38 letters
    // stay 'N'.
    QString dims = emptyDims();
    dims[32] = u'K';
    dims[33] = u'K';
    EXPECT_EQ(title("k_fkv_dimenziok", "962501"), dims);
    // The stored expression must yield text of the same shape as dim_values, or no row could match
    // a document. The numeric make is converted with to_char first, the text site is only trimmed,
    // and each part ends with a hash.
    EXPECT_EQ(title("dim_colname", "962501"),
              QStringLiteral("rtrim(to_char(K_MAIN_GK_MARKA_ID))||'#'||rtrim(T_SZLAFEJ_TELEPHELY)||'#'"));
    // The make is read from the item table and the site from the head table, so each table is tied
    // to its own parameter: the item by pbizid, the head by pfejid.
    EXPECT_EQ(
        title("dim_tablename", "962501"),
        QStringLiteral(" FROM TALCA_SZAMLA_TORZS, TALCA_SZAMLA_FEJ  WHERE TALCA_SZAMLA_TORZS.T_SZTORZS_ID = "
                       "pbizid  AND TALCA_SZAMLA_FEJ.T_SZLAFEJ_ID = pfejid "));
    EXPECT_EQ(title("alternativ_enabled", "962501"), QStringLiteral("Y"));
    // The posting dimensions stay as they were.
    EXPECT_EQ(title("k_jogc_dimenziok", "962501").left(8), QStringLiteral("KNNNNNNN"));
}

// Covers the refusals of the row editor and the deletion. It starts from a stored row, so the
// window opens with its dimensions already locked.
TEST_F(PropertyAccounts, TheAccountsWindowRefusesAMissingOrUnknownAccountAndDeletesOnConfirmation)
{
    serverSql(QStringLiteral("insert into jogcim_fkv (id, k_jogc_id, t_k, fkv_szam, dim_values) values "
                             "(962501, '962501', null, '8795', '32001#')"));
    // 32 letters 'N' followed by KNNNNNNN make 40, with the 'K' at index 32: dimension 33, the one
    // the row's single value 32001 belongs to.
    serverSql(QStringLiteral("update k_jogcimek set k_fkv_dimenziok = '%1' where k_jogc_id = '962501'")
                  .arg(QString(32, u'N') + QStringLiteral("KNNNNNNN")));
    takeSent();
    // Set up before the editor's handler although its window opens second: the window's type
    // decides which handler answers, not the order. Declared out here, it can still be asked from
    // within the editor's handler.
    qiro::test::OnModal<TForm_jogcim_alternativ> accounts([&](TForm_jogcim_alternativ *a) {
        ASSERT_EQ(a->grid->rowCount(), 1);
        EXPECT_FALSE(a->clbxDimenziok->isEnabled());
        EXPECT_EQ(dimension(a->clbxDimenziok, 33)->checkState(), Qt::Checked);
        ASSERT_EQ(a->editors.size(), 1);
        // The first row's values are loaded into the editors on opening, before any edit has
        // begun.
        EXPECT_EQ(a->editors.first().box->currentData().toString(), QStringLiteral("32001"));
        EXPECT_EQ(a->ebxFkvszam->text(), QStringLiteral("8795"));
        // While rows exist the dimensions stay.
        dimension(a->clbxDimenziok, 34)->setCheckState(Qt::Checked);
        // The tick is taken back at once and no second editor appears; the reason is given in
        // message 9001433, checked at the end.
        EXPECT_EQ(dimension(a->clbxDimenziok, 34)->checkState(), Qt::Unchecked);
        EXPECT_EQ(a->editors.size(), 1);
        // Ctrl+Return opens the current row for editing. An edit area that is still enabled after
        // the row's OK is the sign that the row was refused, first for an empty account and then
        // for the unknown 99X.
        QTest::keyClick(a->grid, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(a->editArea->isEnabled());
        typeAccount(a, QString());
        QTest::mouseClick(a->btnRowOk, Qt::LeftButton);
        EXPECT_TRUE(a->editArea->isEnabled());
        typeAccount(a, QStringLiteral("99X"));
        QTest::mouseClick(a->btnRowOk, Qt::LeftButton);
        EXPECT_TRUE(a->editArea->isEnabled());
        // Asks the window for its focus child, which is known even when the window is not the
        // active one on the desktop.
        EXPECT_EQ(a->focusWidget(), a->ebxFkvszam);
        // The editor's cancel keeps the row.
        QTest::mouseClick(a->btnRowCancel, Qt::LeftButton);
        EXPECT_FALSE(a->editArea->isEnabled());
        // The prepared answer serves one question only. The Delete key is therefore turned down
        // and the row stays, while the delete button after it finds no such answer and goes
        // through.
        dialogs.answerNext(mrCancel);
        QTest::keyClick(a->grid, Qt::Key_Delete);
        EXPECT_EQ(a->grid->rowCount(), 1);
        QTest::mouseClick(a->btnTorol, Qt::LeftButton);
        EXPECT_EQ(a->grid->rowCount(), 0);
        // Removing the last row unlocks the dimensions again.
        EXPECT_TRUE(a->clbxDimenziok->isEnabled());
        a->reject();
    });
    qiro::test::OnModal<Tfrm_Jogcimek_Karb_INSUPD> editor([&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        EXPECT_TRUE(e->propertySides.first().box->isChecked());
        QTest::mouseClick(e->propertySides.first().edit, Qt::LeftButton);
        EXPECT_TRUE(accounts.answered());
        // The editor ticks the box by the rows that exist, so it comes back unticked after the
        // only row was deleted.
        EXPECT_FALSE(e->propertySides.first().box->isChecked());
        e->reject();
    });
    EditAccountingTitle(nullptr, QStringLiteral("962501"), QStringLiteral("U"));
    ASSERT_TRUE(editor.answered());
    const QStringList messages = dialogs.messages();
    EXPECT_TRUE(messages.contains(GetLangText(
        9001433,
        QStringLiteral("Amíg vannak tulajdonság függő főkönyvi számok, a dimenziók nem módosíthatók!"))))
        << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.contains(GetLangText(9001289, QStringLiteral("Nincs megadva főkönyvi szám!"))))
        << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.contains(GetLangText(9001288, QStringLiteral("Nincs ilyen főkönyvi szám!"))))
        << messages.join(u'|').toStdString();
    const QList<accountingtest::Sent> sent = takeSent();
    // One edit was refused twice and then cancelled, so no update may have been sent.
    EXPECT_TRUE(procedureCalls(sent, QStringLiteral("JOGCIM_FKV_UPD")).isEmpty());
    const QList<QJsonObject> deletes = procedureCalls(sent, QStringLiteral("JOGCIM_FKV_DEL"));
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes.first().value(QStringLiteral("pid")).toInteger(), 962501);
    // Both windows ended with a cancel, yet the row is gone: a confirmed deletion takes effect at
    // once and is not undone by leaving.
    EXPECT_EQ(rowsOf("962501", "N"), 0);
}

// Here the check happens on leaving the field, not on the row's OK button. It must keep the focus
// on a wrong number and let a right one pass.
TEST_F(PropertyAccounts, LeavingTheAccountWithEnterRefusesAnUnknownNumberAndKeepsTheFocus)
{
    serverSql(QStringLiteral("insert into jogcim_fkv (id, k_jogc_id, t_k, fkv_szam, dim_values) values "
                             "(962509, '962501', null, '8795', '32001#')"));
    serverSql(QStringLiteral("update k_jogcimek set k_fkv_dimenziok = '%1' where k_jogc_id = '962501'")
                  .arg(QString(32, u'N') + QStringLiteral("KNNNNNNN")));
    qiro::test::OnModal<TForm_jogcim_alternativ> accounts([&](TForm_jogcim_alternativ *a) {
        // The case depends on real focus changes, which need a shown and active window.
        ASSERT_TRUE(qiro::test::showAndActivate(a));
        ASSERT_EQ(a->grid->rowCount(), 1);
        QTest::keyClick(a->grid, Qt::Key_Insert);
        ASSERT_TRUE(a->editArea->isEnabled());
        a->ebxFkvszam->setFocus();
        typeAccount(a, QStringLiteral("99X"));
        QTest::keyClick(a->ebxFkvszam, Qt::Key_Return);
        // Compares the whole list, so a second message for the same Enter, for instance one more
        // on losing the focus, would fail the case.
        EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9001288, QStringLiteral("Nincs ilyen főkönyvi szám!"))}));
        EXPECT_EQ(a->focusWidget(), a->ebxFkvszam);
        // A known number moves on to the next field without a message.
        typeAccount(a, QStringLiteral("8795"));
        QTest::keyClick(a->ebxFkvszam, Qt::Key_Return);
        // Still the one message from 99X: the valid number added none.
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_NE(a->focusWidget(), a->ebxFkvszam);
        a->reject();
    });
    qiro::test::OnModal<Tfrm_Jogcimek_Karb_INSUPD> editor([&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        QTest::mouseClick(e->propertySides.first().edit, Qt::LeftButton);
        EXPECT_TRUE(accounts.answered());
        e->reject();
    });
    EditAccountingTitle(nullptr, QStringLiteral("962501"), QStringLiteral("U"));
    ASSERT_TRUE(editor.answered());
    serverSql(QStringLiteral("delete from jogcim_fkv where id = 962509"));
}

// The grid in the title window has keys of its own: Insert opens the accounts window just as the
// button does, and Delete removes the row without opening it.
TEST_F(PropertyAccounts, TheTitleWindowsGridKeysEditAndDelete)
{
    serverSql(QStringLiteral("insert into jogcim_fkv (id, k_jogc_id, t_k, fkv_szam, dim_values) values "
                             "(962503, '962501', null, '8795', '32002#')"));
    takeSent();
    qiro::test::OnModal<Tfrm_Jogcimek_Karb_INSUPD> editor([&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        const auto &side = e->propertySides.first();
        ASSERT_EQ(side.grid->rowCount(), 1);
        EXPECT_EQ(side.grid->item(0, 1)->text(), QStringLiteral("Teszt márka árbevétel"));
        qiro::test::OnModal<TForm_jogcim_alternativ> accounts([](TForm_jogcim_alternativ *a) {
            EXPECT_EQ(a->grid->rowCount(), 1);
            a->reject();
        });
        QTest::keyClick(side.grid, Qt::Key_Insert);
        EXPECT_TRUE(accounts.answered());
        QTest::keyClick(side.grid, Qt::Key_Delete);
        EXPECT_EQ(side.grid->rowCount(), 0);
        // With the last row gone the side switches itself off and the title's own dimension list
        // is available.
        EXPECT_FALSE(side.box->isChecked());
        EXPECT_TRUE(e->clbxDimenziok->isEnabled());
        e->reject();
    });
    EditAccountingTitle(nullptr, QStringLiteral("962501"), QStringLiteral("U"));
    ASSERT_TRUE(editor.answered());
    const QList<accountingtest::Sent> sent = takeSent();
    // The title is saved once although its window ends with a cancel, just as "&Szerkesztés" saves
    // it before the accounts window is worked on. The deletion is likewise already stored.
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("K_JOGCIMEK_UPD")).size(), 1);
    ASSERT_EQ(procedureCalls(sent, QStringLiteral("JOGCIM_FKV_DEL")).size(), 1);
    EXPECT_EQ(rowsOf("962501", "N"), 0);
}

// Opening the accounts window saves the title first, so a title that cannot be saved must stop
// there: one message, no window, no update and the old name still stored.
TEST_F(PropertyAccounts, AnEmptyNameOpensNoAccountsWindow)
{
    // Would close an accounts window at once, so that the case shows it opened.
    qiro::test::OnModal<TForm_jogcim_alternativ> accounts([](TForm_jogcim_alternativ *a) { a->reject(); });
    qiro::test::OnModal<Tfrm_Jogcimek_Karb_INSUPD> editor([&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        // The box has to be ticked first, because the panel with the edit button is hidden while
        // the title has no rows.
        e->propertySides.first().box->click();
        e->ebxMegnevezes->clear();
        QTest::mouseClick(e->propertySides.first().edit, Qt::LeftButton);
        e->reject();
    });
    EditAccountingTitle(nullptr, QStringLiteral("962501"), QStringLiteral("U"));
    ASSERT_TRUE(editor.answered());
    EXPECT_FALSE(accounts.answered());
    // value(0) gives an empty string when there was no message, so the comparison fails cleanly
    // where first() would not be allowed.
    EXPECT_EQ(dialogs.messages().value(0),
              GetLangText(9001281, QStringLiteral("A megnevezés nem lehet üres!")));
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("K_JOGCIMEK_UPD")).isEmpty());
    EXPECT_EQ(title("k_jogc_megnevezes", "962501"), QStringLiteral("Teszt márkás eladás"));
}

// Starts with one debit row and adds one on the credit side, then checks that rows, dimensions and
// query parts of the credit side went to its own columns while the debit side kept its state.
TEST_F(PropertyAccounts, TheVariantWindowKeepsEachSideApart)
{
    serverSql(QStringLiteral("insert into jogcim_fkv (id, k_jogc_id, t_k, fkv_szam, dim_values) values "
                             "(962502, '962502', 'T', '8795', '001#')"));
    takeSent();
    qiro::test::OnModal<Tfrm_V_Jogcimek_Karb_INSUPD> editor([&](Tfrm_V_Jogcimek_Karb_INSUPD *e) {
        ASSERT_EQ(e->propertySides.size(), 2);
        const auto &debit = e->propertySides.at(0);
        const auto &credit = e->propertySides.at(1);
        EXPECT_TRUE(debit.box->isChecked());
        EXPECT_EQ(debit.grid->rowCount(), 1);
        EXPECT_FALSE(credit.box->isChecked());
        EXPECT_TRUE(credit.panel->isHidden());
        credit.box->click();
        EXPECT_FALSE(credit.panel->isHidden());
        EXPECT_LE(e->minimumSizeHint().height(), 730);
        qiro::test::OnModal<TForm_jogcim_alternativ> accounts([&](TForm_jogcim_alternativ *a) {
            EXPECT_EQ(a->side, QStringLiteral("K"));
            EXPECT_TRUE(a->fromVariant);
            EXPECT_EQ(a->grid->rowCount(), 0);
            // The reverse of the title window: the variant window offers 36 and leaves out 33,
            // since its documents come from other tables.
            ASSERT_NE(dimension(a->clbxDimenziok, 36), nullptr);
            EXPECT_EQ(dimension(a->clbxDimenziok, 33), nullptr);
            dimension(a->clbxDimenziok, 36)->setCheckState(Qt::Checked);
            QTest::mouseClick(a->btnUj, Qt::LeftButton);
            choose(a->editors.at(0).box, QStringLiteral("001"));
            typeAccount(a, QStringLiteral("8797"));
            QTest::mouseClick(a->btnRowOk, Qt::LeftButton);
            EXPECT_EQ(a->grid->rowCount(), 1);
            QTest::mouseClick(a->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(credit.edit, Qt::LeftButton);
        ASSERT_TRUE(accounts.answered());
        EXPECT_EQ(credit.grid->rowCount(), 1);
        // Adding on the credit side must not change the debit grid.
        EXPECT_EQ(debit.grid->rowCount(), 1);
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    // The last argument asks for the variant window instead of the plain title window.
    EditAccountingTitle(nullptr, QStringLiteral("962502"), QStringLiteral("U"), true);
    ASSERT_TRUE(editor.answered());
    const QList<QJsonObject> inserts = procedureCalls(takeSent(), QStringLiteral("JOGCIM_FKV_INS"));
    // Only the new credit row is inserted; the stored debit row is not sent again.
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_EQ(inserts.first().value(QStringLiteral("pT_K")).toString(), QStringLiteral("K"));
    EXPECT_EQ(rowsOf("962502", "K"), 1);
    EXPECT_EQ(rowsOf("962502", "T"), 1);
    QString dims = emptyDims();
    // Dimension 36 stands at index 35.
    dims[35] = u'K';
    EXPECT_EQ(title("k_jogc_k_dimenziok", "962502"), dims);
    EXPECT_EQ(title("k_dim_colname", "962502"), QStringLiteral("rtrim(T_EGYEBFEJ_TELEPHELY)||'#'"));
    EXPECT_EQ(title("k_alternativ_enabled", "962502"), QStringLiteral("Y"));
    // The debit side's held values were not touched.
    EXPECT_EQ(title("k_fkv_dimenziok", "962502"), QStringLiteral("-"));
}

// The value text of hand-made editors: kind letter and chosen key per editor.
TEST_F(PropertyAccounts, TheValueTextEndsEachValueWithAHash)
{
    struct Case
    {
        QList<QPair<QString, QString>> values;
        QString expected;
    };
    // A numeric 0 counts as no value, so "12" and "0" give 12##. Trailing blanks are cut, so "AB "
    // gives AB#. A missing key still leaves its hash, which keeps the later values in their
    // places.
    const Case cases[] = {
        {{{QStringLiteral("C"), QStringLiteral("12")}, {QStringLiteral("N"), QStringLiteral("0")}},
         QStringLiteral("12##")},
        {{{QStringLiteral("N"), QStringLiteral("5")}, {QStringLiteral("C"), QStringLiteral("AB ")}},
         QStringLiteral("5#AB#")},
        {{{QStringLiteral("N"), QString()}}, QStringLiteral("#")},
    };
    for (const Case &c : cases) {
        // The window is never shown; it only carries the editors. The boxes are its children and
        // are destroyed with it at the end of each round.
        TForm_jogcim_alternativ a;
        for (const auto &v : c.values) {
            TForm_jogcim_alternativ::TDimRecord editor;
            editor.idKind = v.first;
            editor.box = new QComboBox(&a);
            editor.box->addItem(QStringLiteral("x"), v.second);
            a.editors << editor;
        }
        EXPECT_EQ(a.BuildDimValues(), c.expected);
        // Loading the text back chooses the same keys.
        a.LoadDimValues(c.expected);
        // Each box has a single entry, chosen as soon as it was added, so this shows that loading
        // does not lose it: AB must still match the key "AB ", and an empty value the key "0".
        for (int i = 0; i < a.editors.size(); ++i)
            EXPECT_EQ(a.editors.at(i).box->currentIndex(), 0);
    }
}

// Both columns are listed, but the table and its condition appear once. The names go in as lower
// case and come out as upper case, and the head table is joined by T_SZLAFEJ_ID to pfejid although
// the records name t_sztorzs_id.
TEST_F(PropertyAccounts, TwoDimensionsOfOneHeadTableNameItOnce)
{
    TForm_jogcim_alternativ a;
    for (const char *column : {"T_SZLAFEJ_TELEPHELY", "T_SZLAFEJ_KULSOID"}) {
        TForm_jogcim_alternativ::TDimRecord editor;
        editor.idKind = QStringLiteral("C");
        editor.whereTable = QStringLiteral("talca_szamla_fej");
        editor.whereColumn = QString::fromLatin1(column);
        editor.whereIdColumn = QStringLiteral("t_sztorzs_id");
        a.editors << editor;
    }
    QString columns, tables;
    a.BuildDimQueryParts(columns, tables);
    EXPECT_EQ(columns, QStringLiteral("rtrim(T_SZLAFEJ_TELEPHELY)||'#'||rtrim(T_SZLAFEJ_KULSOID)||'#'"));
    EXPECT_EQ(tables,
              QStringLiteral(" FROM TALCA_SZAMLA_FEJ  WHERE TALCA_SZAMLA_FEJ.T_SZLAFEJ_ID = pfejid "));
}

// The server's proposal of an invoice item's row takes the account its document's values
// match: the site of the head and the make of the item; other values, and a dimension read
// from another kind's tables, keep the title's own account.
TEST_F(PropertyAccounts, APrePostedItemTakesTheAccountItsDocumentsValuesMatch)
{
    // The first title uses make and site (33 and 34), the second only dimension 36, which does not
    // belong to invoices.
    QString dims(40, u'N');
    dims[32] = u'K';
    dims[33] = u'K';
    QString foreign(40, u'N');
    foreign[35] = u'K';
    serverSql(QStringLiteral(
                  "insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, "
                  "k_jogc_fkvszam, alternativ_enabled, k_fkv_dimenziok, status) values "
                  "('962511', 'Teszt márkás telephelyes', 'S', 1, 'B', '8795', 'Y', '%1', 'E'), "
                  "('962512', 'Teszt idegen dimenzió', 'S', 1, 'B', '8795', 'Y', '%2', 'E')")
                  .arg(dims, foreign));
    // The second row has an empty make and so stands for items without one. The third would fit
    // the site 002 by its text alone, but it belongs to the title with the foreign dimension.
    serverSql(QStringLiteral("insert into jogcim_fkv (id, k_jogc_id, t_k, fkv_szam, dim_values) values "
                             "(962541, '962511', null, '8796', '5#002#'), "
                             "(962542, '962511', null, '8797', '#002#'), "
                             "(962543, '962512', null, '8796', '002#')"));
    const QString day = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 4));
    // The site is stored with a trailing blank, so 5#002# can match only if the value is trimmed
    // when it is read.
    serverSql(QStringLiteral("insert into talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_biz_all_azonosito, "
                             "t_szlafej_teljdat, t_szlafej_bizszama) values ('001.S96251', '002 ', 'N', '%1', "
                             "'TS96251')")
                  .arg(day));
    struct Case
    {
        const char *item, *title;
        QVariant make;
        const char *account;
    };
    // With site 002, make 5 reads as 5#002# and finds 8796; no make reads as #002# and finds 8797;
    // make 7 finds no row and keeps the title's 8795. The last item has make 5 too, but its
    // title's dimension cannot be read from an invoice, so 8795 stays.
    const Case cases[] = {{"001.S96251.1", "962511", 5, "8796"},
                          {"001.S96251.2", "962511", QVariant(), "8797"},
                          {"001.S96251.3", "962511", 7, "8795"},
                          {"001.S96251.4", "962512", 5, "8795"}};
    for (const Case &c : cases)
        serverSql(QStringLiteral("insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, k_jogc_id, fkv_osszeg, "
                                 "netto, k_main_gk_marka_id) values ('%1', '001.S96251', '%2', 1000, 1000, %3)")
                      .arg(QLatin1String(c.item), QLatin1String(c.title),
                           c.make.isValid() ? c.make.toString() : QStringLiteral("null")));
    // Each run names one item of the shared head, so the rows can be checked per item. Sorting by
    // side in descending order puts 'T' before 'K', which makes the text for the first item 311T
    // 8796K.
    for (const Case &c : cases) {
        qiro::masterdata::RunRegisterProc(QStringLiteral("ELOKONTIROZ_EGYBIZ"),
                                          {{QStringLiteral("pfej_ID"), QStringLiteral("001.S96251")},
                                           {QStringLiteral("pbiz_id"), QString::fromLatin1(c.item)},
                                           {QStringLiteral("ptype"), QStringLiteral("S")},
                                           {QStringLiteral("ptmp"), QStringLiteral("N")}});
        // The customer's gross on 311, the revenue on the account the values match.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(dim1_kont_fkv_szam || kont_t_k, ' ') from (select * "
                                             "from fkv_forgalom where t_sztorzs_id = '%1' order by kont_t_k desc)")
                                  .arg(QLatin1String(c.item))),
                  QStringLiteral("311T ") + QString::fromLatin1(c.account) + u'K')
            << c.item;
    }
}

} // namespace
