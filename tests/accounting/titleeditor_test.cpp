// The title editor opened by "Módosítás" of the titles register, as the demo accountant, on
// titles and accounts the cases seed themselves (ids 9667..., accounts 879...): what it
// shows per kind, what reaches K_JOGCIMEK_UPD and the title row, and the refusals.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/masterdata/accountingtitles.h"
#include "accounting/masterdata/titlechooser.h"
#include "accounting/masterdata/titleeditor.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Each case seeds its rows by SQL, opens the titles register through its module opener and drives
// the modal windows from handlers that were set up beforehand. An edit is then judged twice: by
// the K_JOGCIMEK_UPD calls taken from the sent traffic, and by reading the title row back from the
// server. Cases on the ordinary editor go through onEditor; those on the variant window
// Tfrm_V_Jogcimek_Karb_INSUPD set up their own handlers. The parameterised fixtures further down
// inherit the same seed.
class TitleEditor : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here; otherwise the inserts below would run without a working session.
        if (HasFatalFailure())
            return;
        const int year = KMGlobals().workingYear;
        // The three accounts differ in fkv_folyoszamlas: 8791 is a customer account (V), 8792 a
        // supplier one (S) and 8793 neither (N). The last is also valid only for the year three
        // before the working year, so it serves the cases about accounts of other years.
        serverSql(QStringLiteral(
                      "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                      "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values "
                      "(96671, '8791', 'Teszt vevő számla', %1, 'N', 'N', 'KKKNNNNN', 'V'), "
                      "(96672, '8792', 'Teszt szállító számla', %1, 'N', 'N', 'KKKNNNNN', 'S'), "
                      "(96673, '8793', 'Teszt régi', %2, 'N', 'N', 'KKKNNNNN', 'N')")
                      .arg(year)
                      .arg(year - 3));
        // One title per kind used below. Position n of k_jogc_dimenziok belongs to dimension n: in
        // 'KLNKNNNN' dimension 1 is ticked (K), 2 is half ticked (L) and 3 is unticked (N). Titles
        // 966704 and 966705 start on account 8793, which matters when they are saved.
        serverSql(QStringLiteral(
            "insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, "
            "k_jogc_fkvszam, k_jogc_dimenziok, alternativ_enabled, k_alternativ_enabled, status, vevo_szall, "
            "szlat_valaszthat, system_code) values "
            "('966701', 'Teszt számla jogcím', 'S', 1, 'K', '8791', 'KLNKNNNN', 'N', 'N', 'E', 'V', null, null), "
            "('966702', 'Teszt bank jogcím', 'B', 4, 'B', '8792', 'KKNNNNNN', 'N', 'N', 'E', 'S', 'y', 'y'), "
            "('966703', 'Teszt belső jogcím', 'L', 3, 'K', '8791', null, 'N', 'N', 'E', null, null, null), "
            "('966704', 'Teszt vegyes jogcím', 'E', 6, 'K', '8793', 'KKNNNNNN', 'N', 'N', 'E', null, null, null), "
            "('966705', 'Teszt raktár jogcím', 'R', 2, 'K', '8793', 'KKNNNNNN', 'N', 'N', 'E', null, null, null)"));
        // The editor takes the displayed name from params_name, so every seeded title gets a row
        // there for language 1 with its own name as the description.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'K_JOGCIMEK', 1, k_jogc_id, k_jogc_megnevezes from k_jogcimek where k_jogc_id "
                                 "like '9667%'"));
        // Drops what the session has sent so far, so that the cases count only the procedure calls
        // that follow the seeding.
        takeSent();
    }
    // Opens the register on the kind, positions on the title and presses Ctrl+Enter with the
    // editor answered by the action.
    void onEditor(int kindButton, const char *id, const std::function<void(Tfrm_Jogcimek_Karb_INSUPD *)> &action)
    {
        // Both handlers must exist before the register is opened, because the windows are answered
        // while Call is still running. The editor opens from inside the register's handler, so the
        // two are nested.
        qiro::test::OnModal<Tfrm_Jogcimek_Karb_INSUPD> editor([&](Tfrm_Jogcimek_Karb_INSUPD *e) {
            action(e);
            // An action that saved has already closed the editor. One that only looked, or whose
            // save was refused, leaves it open, and it is cancelled here so that control returns
            // to the register.
            if (e->isVisible())
                e->reject();
        });
        qiro::test::OnModal<Tfrm_Jogcimek_Karb> window([&](Tfrm_Jogcimek_Karb *w) {
            // For the seeded titles the button index is booking_category minus one: the bank title
            // 966702 has category 4 and is listed under button 3.
            w->kindButtons.at(kindButton)->click();
            // The key acts on the current row of the grid, so it is pressed only once the title
            // has been found; otherwise another title would be opened and perhaps changed.
            if (w->LocateBy(QStringLiteral("K_JOGC_ID"), QString::fromLatin1(id)))
                QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
            else
                ADD_FAILURE() << "title not listed: " << id;
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Jogcimek_Karb"), {}, QStringLiteral("accounting"));
        // The messages collected so far are printed with the failure, since a refusal shown by the
        // program is the likeliest reason for a window that never came.
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editor.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // Reads one value of the title row, with null turned into "-", so a case can tell an empty
    // column by comparing with "-". The column text is pasted into the select as it is, which lets
    // a caller pass an expression such as substr(k_jogc_dimenziok, 38, 1).
    QString title(const char *column, const char *id)
    {
        return serverValue(QStringLiteral("select nvl(%1, '-') from k_jogcimek where k_jogc_id = '%2'")
                               .arg(QLatin1String(column), QLatin1String(id)));
    }
    // Finds a list item by the dimension id kept in its user data, not by its row, because the
    // list need not hold every dimension. The result is null for a dimension that is not offered,
    // which one case relies on.
    static QListWidgetItem *dimension(Tfrm_Jogcimek_Karb_INSUPD *e, int dimId)
    {
        for (int i = 0; i < e->clbxDimenziok->count(); ++i)
            if (e->clbxDimenziok->item(i)->data(Qt::UserRole).toInt() == dimId)
                return e->clbxDimenziok->item(i);
        return nullptr;
    }
};

TEST_F(TitleEditor, AnInvoiceTitleShowsItsRowAndSavesTheChanges)
{
    onEditor(0, "966701", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        EXPECT_EQ(e->windowTitle(), GetLangText(9001415, QStringLiteral("Jogcím módosítása")));
        EXPECT_FALSE(e->ebxAzonosito->isEnabled());
        // Fits a 1366x768 screen with its title bar.
        EXPECT_LE(e->minimumSizeHint().height(), 730);
        EXPECT_LE(e->height(), 730);
        EXPECT_LE(e->width(), 1366);
        EXPECT_EQ(e->ebxMegnevezes->text(), QStringLiteral("Teszt számla jogcím"));
        // Button 0 stands for beki_tipus 'K' and button 1 for 'B', as the seeded 'K' here and the
        // save after clicking button 1 show. The current-account buttons pair up the same way with
        // vevo_szall: 0 for 'V' and 1 for 'S'.
        EXPECT_TRUE(e->directionButtons.at(0)->isChecked());
        EXPECT_FALSE(e->directionButtons.at(2)->isEnabled());
        EXPECT_TRUE(e->currentAccountButtons.at(0)->isChecked());
        // The box reads the column the other way round: a null system_code shows as ticked and 'y'
        // as unticked. Unticking it below therefore stores 'y'.
        EXPECT_TRUE(e->chbSystemCode->isChecked());
        // Invoice titles: opening flag and authority fee shown, invoice choice hidden.
        EXPECT_FALSE(e->chbNyito->isHidden());
        EXPECT_TRUE(e->chbSzlatValaszthat->isHidden());
        ASSERT_NE(dimension(e, 1), nullptr);
        ASSERT_NE(dimension(e, 3), nullptr);
        EXPECT_EQ(dimension(e, 1)->checkState(), Qt::Checked);
        EXPECT_EQ(dimension(e, 2)->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(dimension(e, 3)->checkState(), Qt::Unchecked);
        // The text built from the list must match the stored pattern before anything is touched,
        // half-ticked state included, or merely opening and saving a title would alter its
        // dimensions.
        EXPECT_EQ(e->DimensionText().left(5), QStringLiteral("KLNKN"));
        // Enter steps to the next control and does not save.
        e->ebxMegnevezes->setFocus();
        QTest::keyClick(e->ebxMegnevezes, Qt::Key_Return);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->focusWidget(), e->ebxFkvszam);
        // Shift+Enter walks the same chain backwards, from the account box to the name.
        QTest::keyClick(e->ebxFkvszam, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(e->focusWidget(), e->ebxMegnevezes);
        e->ebxMegnevezes->setText(QStringLiteral("Teszt számla jogcím új"));
        // With 3 ticked and 2 unticked the pattern goes from KLNKN to KNKKN, which is what the row
        // is compared with after the save.
        dimension(e, 3)->setCheckState(Qt::Checked);
        dimension(e, 2)->setCheckState(Qt::Unchecked);
        // The account's supplier kind moves the current-account kind.
        e->ebxFkvszam->setText(QStringLiteral("8792"));
        e->directionButtons.at(1)->click();
        e->memo->setPlainText(QStringLiteral("Megjegyzés a jogcímhez"));
        e->chbSystemCode->setChecked(false);
        e->chbNyito->setChecked(true);
        e->chbTermekErt->setChecked(true);
        e->chbOsszevon->setChecked(true);
        // OK both checks and saves. The editor closes only when the save went through, so a window
        // still visible here means a refusal, and its message is printed.
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("K_JOGCIMEK_UPD"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value(QStringLiteral("ptipus")).toString(), QStringLiteral("S"));
    // The seeded pattern has 8 characters, but the call carries one for each of 40 positions,
    // whatever the length of the stored text was.
    EXPECT_EQ(calls.first().value(QStringLiteral("pdimenziok")).toString().size(), 40);
    EXPECT_EQ(title("k_jogc_megnevezes", "966701"), QStringLiteral("Teszt számla jogcím új"));
    EXPECT_EQ(title("k_jogc_dimenziok", "966701").left(5), QStringLiteral("KNKKN"));
    EXPECT_EQ(title("k_jogc_fkvszam", "966701"), QStringLiteral("8792"));
    EXPECT_EQ(title("beki_tipus", "966701"), QStringLiteral("B"));
    // The case never clicks a current-account button: 'S' replaces the seeded 'V' solely because
    // the account was changed to the supplier account 8792.
    EXPECT_EQ(title("vevo_szall", "966701"), QStringLiteral("S"));
    EXPECT_EQ(title("memo", "966701"), QStringLiteral("Megjegyzés a jogcímhez"));
    EXPECT_EQ(title("system_code", "966701"), QStringLiteral("y"));
    EXPECT_EQ(title("nyito", "966701"), QStringLiteral("y"));
    EXPECT_EQ(title("termek_ert", "966701"), QStringLiteral("y"));
    // This flag is stored as a capital 'Y', while nyito, termek_ert and system_code use a small
    // 'y'. The comparison is case sensitive, so the difference must be kept.
    EXPECT_EQ(title("osszevon", "966701"), QStringLiteral("Y"));
    EXPECT_EQ(title("termtype", "966701"), QStringLiteral("-"));
    // Renaming a title must reach its params_name row too; the editor shows the name from there,
    // so a stale description would bring the old name back at the next opening.
    EXPECT_EQ(serverValue(QStringLiteral("select description from params_name where table_id = 'K_JOGCIMEK' and "
                                         "lang_id = 1 and record_id = '966701'")),
              QStringLiteral("Teszt számla jogcím új"));
}

TEST_F(TitleEditor, ABankTitleShowsTheInvoiceChoiceGreyedAndSavesItsStates)
{
    onEditor(3, "966702", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        // The invoice choice has three states in one column: the seeded 'y' shows as half ticked,
        // and full ticking stores 'k', as checked after the save.
        EXPECT_EQ(e->chbSzlatValaszthat->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(e->chbSystemCode->isChecked());
        EXPECT_TRUE(e->chbNyito->isHidden());
        EXPECT_TRUE(e->chbTermekErt->isHidden());
        EXPECT_FALSE(e->chbSzlatValaszthat->isHidden());
        EXPECT_FALSE(e->currentAccountButtons.first()->parentWidget()->isHidden());
        EXPECT_EQ(e->directionButtons.at(0)->text(), GetLangText(9001405, QStringLiteral("Ter&helés")));
        EXPECT_TRUE(e->directionButtons.at(1)->isChecked());
        e->chbSzlatValaszthat->setCheckState(Qt::Checked);
        // A business-code placeholder needs no chart row.
        e->ebxFkvszam->setText(QStringLiteral("K_UGYLET"));
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(title("szlat_valaszthat", "966702"), QStringLiteral("k"));
    EXPECT_EQ(title("k_jogc_fkvszam", "966702"), QStringLiteral("K_UGYLET"));
    // The unticked box was not touched, so the stored 'y' has to survive the save unchanged.
    EXPECT_EQ(title("system_code", "966702"), QStringLiteral("y"));
}

TEST_F(TitleEditor, AnInternalTitleShowsItsBookingCategoryAndSendsNoVatTypeOfZero)
{
    // Zero stands in the row as a VAT type that refers to nothing. The save must send it as empty
    // and not as the number 0.
    serverSql(QStringLiteral("update k_jogcimek set tax_type_id = 0 where k_jogc_id = '966703'"));
    // A dimension that stands for a title is none a title's posting lines can ask for.
    serverSql(QStringLiteral("insert into dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, "
                             "oszlop_nev1, status, jogcim) values (39, '2', 'Teszt jogcím dimenzió', 'K_JOGCIMEK', "
                             "'C', 'K_JOGC_ID', 'K_JOGC_MEGNEVEZES', 'E', 'Y')"));
    onEditor(2, "966703", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        // The kind is the title's booking category, by its translated description.
        EXPECT_EQ(e->cmbxTipus->currentText(), QStringLiteral("Belső bizonylat"));
        EXPECT_EQ(e->cmbxTipus->currentData().toInt(), 3);
        EXPECT_FALSE(e->cmbxTipus->isEnabled());
        EXPECT_TRUE(e->currentAccountButtons.first()->parentWidget()->isHidden());
        // Dimension 1 being present shows that the list was filled, so the absence of 39 on the
        // next line is due to the dimension itself and not to an empty list.
        EXPECT_NE(dimension(e, 1), nullptr);
        EXPECT_EQ(dimension(e, 39), nullptr);
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("K_JOGCIMEK_UPD"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value(QStringLiteral("ptipus")).toString(), QStringLiteral("L"));
    for (const char *name : {"pTAX_TYPE_ID", "pvillany"}) {
        // A missing key would give an undefined JSON value, which is neither null nor a string.
        // Checking for the key first makes the failure say that the parameter was not sent at all.
        ASSERT_TRUE(calls.first().contains(QLatin1String(name))) << name;
        const QJsonValue value = calls.first().value(QLatin1String(name));
        // Empty may arrive either as JSON null or as an empty string; both are accepted, while "0"
        // or the number 0 fails.
        EXPECT_TRUE(value.isNull() || (value.isString() && value.toString().isEmpty())) << name;
    }
}

TEST_F(TitleEditor, AMiscellaneousPostingTitleNeedsACustomerOrSupplierAccount)
{
    // This kind opens the variant window, a different class from the one onEditor answers, so the
    // case sets up both handlers itself. The variant has a debit account box (ebxFkvszam) and a
    // credit one (ebxKFkvszam).
    qiro::test::OnModal<Tfrm_V_Jogcimek_Karb_INSUPD> editor([&](Tfrm_V_Jogcimek_Karb_INSUPD *e) {
        EXPECT_EQ(e->windowTitle(), GetLangText(9001437, QStringLiteral("Vegyes jogcím módosítása")));
        EXPECT_TRUE(e->clbxDimenziok->isHidden());
        EXPECT_FALSE(e->currentAccountButtons.first()->parentWidget()->isHidden());
        // Now both sides hold 8793, which is neither a customer nor a supplier account, so OK is
        // refused and the editor stays open for the second attempt.
        e->ebxKFkvszam->setText(QStringLiteral("8793"));
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
        // A supplier account on the debit side sets the kind; a customer one on the credit
        // side afterwards leaves it.
        e->ebxFkvszam->setText(QStringLiteral("8792"));
        // Setting the text from code does not emit editingFinished, so the check that would run on
        // leaving the box is called directly. It is this check that moves the current-account
        // kind.
        EXPECT_TRUE(e->CheckAccount(e->ebxFkvszam, true));
        e->ebxKFkvszam->setText(QStringLiteral("8791"));
        EXPECT_TRUE(e->CheckAccount(e->ebxKFkvszam, true));
        // Button 1 is the supplier kind: 8792 on the debit side chose it, and the customer account
        // 8791 checked afterwards on the credit side did not switch it back to 0.
        EXPECT_TRUE(e->currentAccountButtons.at(1)->isChecked());
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    qiro::test::OnModal<Tfrm_Jogcimek_Karb> window([&](Tfrm_Jogcimek_Karb *w) {
        w->kindButtons.at(5)->click();
        EXPECT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966704")));
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Jogcimek_Karb"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(editor.answered());
    // Taking value(0) gives an empty string when nothing was shown, so a missing message fails the
    // comparison instead of stopping the run. It also requires this refusal to be the first one
    // shown.
    EXPECT_EQ(dialogs.messages().value(0), GetLangText(9001940, QStringLiteral("Vegyes kontírozású jogcímnél vevő "
                                                                               "vagy szállító folyószámlát kell "
                                                                               "megadni!")));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("K_JOGCIMEK_UPD"));
    ASSERT_EQ(calls.size(), 1);
    // The variant window hides the dimension list and sends all 40 positions as N, so the seeded
    // 'KKNNNNNN' is replaced and not carried over.
    EXPECT_EQ(calls.first().value(QStringLiteral("pdimenziok")).toString(), QString(40, u'N'));
    EXPECT_EQ(title("k_jogc_fkvszam", "966704"), QStringLiteral("8792"));
    EXPECT_EQ(title("k_jogc_fkvszam_k", "966704"), QStringLiteral("8791"));
    EXPECT_EQ(title("vevo_szall", "966704"), QStringLiteral("S"));
}

TEST_F(TitleEditor, AStoreTitleTakesAccountsOfAnyYearWithoutACurrentAccount)
{
    // Account 8793 is valid only for an earlier year and is no current account. For a store title
    // both sides may still hold it, whereas the miscellaneous case above refuses the same pair.
    qiro::test::OnModal<Tfrm_V_Jogcimek_Karb_INSUPD> editor([&](Tfrm_V_Jogcimek_Karb_INSUPD *e) {
        EXPECT_TRUE(e->currentAccountButtons.first()->parentWidget()->isHidden());
        e->ebxKFkvszam->setText(QStringLiteral("8793"));
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    qiro::test::OnModal<Tfrm_Jogcimek_Karb> window([&](Tfrm_Jogcimek_Karb *w) {
        w->kindButtons.at(1)->click();
        EXPECT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966705")));
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Jogcimek_Karb"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(title("k_jogc_fkvszam_k", "966705"), QStringLiteral("8793"));
    EXPECT_EQ(title("k_jogc_dimenziok", "966705"), QString(40, u'N'));
    // The save sends the kind along with the other values, so a store title edited in the shared
    // variant window must still be an 'R' afterwards.
    EXPECT_EQ(title("k_jogc_tipus", "966705"), QStringLiteral("R"));
}

TEST_F(TitleEditor, LeavingAnAccountWithEnterRefusesAnUnknownNumberAndKeepsTheFocus)
{
    qiro::test::OnModal<Tfrm_V_Jogcimek_Karb_INSUPD> editor([&](Tfrm_V_Jogcimek_Karb_INSUPD *e) {
        // Focus can only be followed in an active window. Without this, setFocus would not give
        // the box real focus and leaving it could not be tested.
        ASSERT_TRUE(qiro::test::showAndActivate(e));
        for (QLineEdit *box : {e->ebxFkvszam, e->ebxKFkvszam}) {
            box->setFocus();
            // The boxes may already hold an account, such as the seeded 8793; selecting it makes
            // the typed text replace it, so that exactly "99X" is looked up.
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("99X"));
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(e->focusWidget(), box) << box->objectName().toStdString();
            // An empty box is never refused, so the focus can leave it quietly.
            box->clear();
        }
        // Two boxes give exactly two messages. A third would mean that moving on from the emptied
        // first box had been refused as well.
        EXPECT_EQ(dialogs.messages(), QStringList(2, GetLangText(9001288, QStringLiteral("Nincs ilyen főkönyvi szám!"))));
        e->reject();
    });
    qiro::test::OnModal<Tfrm_Jogcimek_Karb> window([&](Tfrm_Jogcimek_Karb *w) {
        w->kindButtons.at(1)->click();
        EXPECT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966705")));
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Jogcimek_Karb"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(editor.answered());
}

TEST_F(TitleEditor, AnAuthorityFeeTitleAsksForItsFourReferenceTitlesOnSave)
{
    // The four titles cover both directions of both kinds: 966711 and 966713 are of kind 'E',
    // 966712 and 966714 of kind 'P'. The cash-in list can thus be checked against a 'P' title of
    // the wrong direction.
    serverSql(QStringLiteral(
        "insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, "
        "k_jogc_fkvszam, status) values "
        "('966711', 'Teszt folyószámla be', 'E', 6, 'K', '8791', 'E'), "
        "('966712', 'Teszt pénztár be', 'P', 5, 'B', '8791', 'E'), "
        "('966713', 'Teszt folyószámla ki', 'E', 6, 'B', '8791', 'E'), "
        "('966714', 'Teszt pénztár ki', 'P', 5, 'K', '8791', 'E')"));
    // Declared outside the handlers so that the list contents outlive the dialog and can be
    // checked after everything has closed.
    QStringList listed;
    onEditor(0, "966701", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        e->chbHatosagiDij->setChecked(true);
        // The dialog appears while the editor's OK is being handled, so its handler has to be
        // ready before that click.
        qiro::test::OnModal<QDialog> references([&](QDialog *d) {
            auto *cashIn = d->findChild<QComboBox *>(QStringLiteral("blcb_jogc_penzt_be"));
            ASSERT_NE(cashIn, nullptr);
            for (int i = 0; i < cashIn->count(); ++i)
                listed << cashIn->itemData(i).toString();
            const QList<QComboBox *> boxes = d->findChildren<QComboBox *>();
            ASSERT_EQ(boxes.size(), 4);
            auto *ok = d->findChild<QPushButton *>(QStringLiteral("btn_Ok"));
            // One missing reference keeps the dialog open.
            for (QComboBox *box : boxes)
                if (box != cashIn)
                    box->setCurrentIndex(1);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            // The entry is picked by title id because its position depends on which other titles
            // the database holds. This gives a known value to compare ref_id_p with afterwards.
            cashIn->setCurrentIndex(cashIn->findData(QStringLiteral("966712")));
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
        });
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_TRUE(references.answered());
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(listed.contains(QStringLiteral("966712")));
    // The cash-in list holds cash titles of direction "B" only.
    EXPECT_FALSE(listed.contains(QStringLiteral("966714")));
    EXPECT_EQ(dialogs.messages().value(0),
              GetLangText(9002770, QStringLiteral("Minden kapcsolt jogcímet ki kell választani!")));
    EXPECT_EQ(title("hatosagi_dij", "966701"), QStringLiteral("y"));
    EXPECT_EQ(title("ref_id_p", "966701"), QStringLiteral("966712"));
    EXPECT_NE(title("ref_id_f", "966701"), QStringLiteral("-"));
    EXPECT_NE(title("ref_id_p_out", "966701"), QStringLiteral("-"));
}

TEST_F(TitleEditor, AnInvoiceTitleLinksItsStoreTitleCostCentreVatCodeItemTypeAndReplacedTitle)
{
    serverSql(QStringLiteral("insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, status) values "
                             "('9667', 'Teszt műhely', 'E')"));
    // The links are put on the bank title now, for its own opening in the second half of this
    // case; the invoice title starts without them.
    serverSql(QStringLiteral("update k_jogcimek set elabe_jogc_id = '966705', costcover_ktg_id = '9667' where "
                             "k_jogc_id = '966702'"));
    // The link to a replaced title is stored as that title's guid, although the box shows its id,
    // so the guid is read first to compare with old_jogc later.
    const QString replacedGuid = title("guid", "911001");
    // A null guid would read as "-", just like an empty old_jogc, and the comparison at the end
    // would then pass without any link having been saved.
    ASSERT_NE(replacedGuid, QStringLiteral("-"));
    onEditor(0, "966701", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        EXPECT_TRUE(e->ebxELABEjogcim->text().isEmpty());
        EXPECT_TRUE(e->ebxELABEjogcim->isEnabled());
        EXPECT_FALSE(e->lcbWitype->isHidden());
        // Repair-order item types other than parts: external work listed, parts not.
        EXPECT_NE(e->lcbWitype->findData(3), -1);
        EXPECT_EQ(e->lcbWitype->findData(1), -1);
        // The store title comes from the store titles only.
        qiro::test::OnModal<Tfrm_Jogcimek_Karb> store([&](Tfrm_Jogcimek_Karb *w) {
            EXPECT_EQ(w->KindLetter(), QStringLiteral("R"));
            // The register is locked to one kind when it is opened to choose a store title, so the
            // other kinds cannot be reached from here.
            EXPECT_FALSE(w->kindButtons.first()->isEnabled());
            ASSERT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966705")));
            // Plain Enter chooses the title and closes the register in this use. Opened from the
            // menu, the same key shows the title read-only instead.
            QTest::keyClick(w->tv, Qt::Key_Return);
        });
        QTest::mouseClick(e->ebxELABEjogcimButton, Qt::LeftButton);
        ASSERT_TRUE(store.answered());
        EXPECT_EQ(e->ebxELABEjogcim->text(), QStringLiteral("966705 - Teszt raktár jogcím"));
        // A typed cost centre is looked up on leaving the box; an unknown one opens the
        // picker and, cancelled there, is not kept.
        QTest::keyClicks(e->ce_kts, QStringLiteral("9699"));
        qiro::test::OnModal<QDialog> picker([](QDialog *d) { d->reject(); });
        // The signal is emitted by hand to stand for leaving the box, so the lookup runs without
        // depending on a real change of focus.
        emit e->ce_kts->editingFinished();
        EXPECT_TRUE(picker.answered());
        EXPECT_TRUE(e->ce_kts->text().isEmpty());
        QTest::keyClicks(e->ce_kts, QStringLiteral("9667"));
        emit e->ce_kts->editingFinished();
        // The box now shows the name found for the typed id 9667. The id has to be remembered
        // apart from the text, since costcover_ktg_id must receive 9667 and not the name.
        EXPECT_EQ(e->ce_kts->text(), QStringLiteral("Teszt műhely"));
        e->lcbAfakod->setCurrentIndex(e->lcbAfakod->findData(1));
        e->lcbWitype->setCurrentIndex(e->lcbWitype->findData(3));
        // The replaced title comes from the register's list, of the edited title's kind.
        qiro::test::OnModal<Tkmfrm_jogc_choi> replaced([&](Tkmfrm_jogc_choi *c) {
            c->Start(QStringLiteral("911001"));
            QTest::mouseClick(c->ButtonOk, Qt::LeftButton);
        });
        QTest::mouseClick(e->ce_regiButton, Qt::LeftButton);
        ASSERT_TRUE(replaced.answered());
        EXPECT_EQ(e->ce_regi->text(), QStringLiteral("911001"));
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(title("elabe_jogc_id", "966701"), QStringLiteral("966705"));
    EXPECT_EQ(title("costcover_ktg_id", "966701"), QStringLiteral("9667"));
    EXPECT_EQ(title("k_afakod_id", "966701"), QStringLiteral("1"));
    EXPECT_EQ(title("witype_id", "966701"), QStringLiteral("3"));
    EXPECT_EQ(title("old_jogc", "966701"), replacedGuid);

    // A bank title shows what it holds, has no store title and no item type; the variant
    // window leaves the store title it does not show.
    onEditor(3, "966702", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        EXPECT_EQ(e->ebxELABEjogcim->text(), QStringLiteral("966705 - Teszt raktár jogcím"));
        EXPECT_FALSE(e->ebxELABEjogcim->isEnabled());
        EXPECT_TRUE(e->lcbWitype->isHidden());
        EXPECT_EQ(e->ce_kts->text(), QStringLiteral("Teszt műhely"));
    });
    // Gives the miscellaneous title both links: a store title, which the variant window does not
    // show, and title 966703 as the replaced one, again by guid.
    serverSql(QStringLiteral("update k_jogcimek set elabe_jogc_id = '966705', old_jogc = '%1' where k_jogc_id = "
                             "'966704'")
                  .arg(title("guid", "966703")));
    // Cancelling the replaced-title picker clears the link.
    qiro::test::OnModal<Tfrm_V_Jogcimek_Karb_INSUPD> variant([&](Tfrm_V_Jogcimek_Karb_INSUPD *e) {
        EXPECT_TRUE(e->ebxELABEjogcim->isHidden());
        EXPECT_FALSE(e->ce_kts->isHidden());
        EXPECT_EQ(e->ce_regi->text(), QStringLiteral("966703"));
        // The seeded 8793 would have this title refused on OK, so a customer account is entered
        // first; the case is about the links, not the account.
        e->ebxFkvszam->setText(QStringLiteral("8791"));
        EXPECT_TRUE(e->CheckAccount(e->ebxFkvszam, true));
        qiro::test::OnModal<Tkmfrm_jogc_choi> cancel([](Tkmfrm_jogc_choi *c) { c->reject(); });
        QTest::mouseClick(e->ce_regiButton, Qt::LeftButton);
        EXPECT_TRUE(cancel.answered());
        EXPECT_TRUE(e->ce_regi->text().isEmpty());
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    qiro::test::OnModal<Tfrm_Jogcimek_Karb> window([&](Tfrm_Jogcimek_Karb *w) {
        w->kindButtons.at(5)->click();
        EXPECT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966704")));
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Jogcimek_Karb"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(variant.answered());
    // The window sends nothing visible to the user about the store title, and saving must leave
    // the stored link as it was. The replaced title was cleared on purpose and so must read as
    // null.
    EXPECT_EQ(title("elabe_jogc_id", "966704"), QStringLiteral("966705"));
    EXPECT_EQ(title("old_jogc", "966704"), QStringLiteral("-"));
}

// A ticked posting dimension whose values come from a table the title has a column for
// gets a fixed value editor beside the list, filled with the title's stored value.
TEST_F(TitleEditor, ATickedDimensionOfAValueTableFixesItsValueOnTheTitle)
{
    // Names and short names sort in opposite ways: by name "Teszt műhely" (9667) comes before
    // "Teszt raktár" (9668), by short name AR (9668) comes before ZM (9667). The order alone thus
    // tells which column sorts. The third cost centre has status 'N' and must not be offered.
    serverSql(QStringLiteral("insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, status) values "
                             "('9667', 'Teszt műhely', 'ZM', 'E'), ('9668', 'Teszt raktár', 'AR', 'E'), "
                             "('9669', 'Teszt megszűnt', 'TM', 'N')"));
    // The ampersand in the name would mark a shortcut key in a label; the list is expected to show
    // the name without it.
    serverSql(QStringLiteral("insert into dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, "
                             "oszlop_nev1, oszlop_nev2, status) values (38, '2', 'Fix &költséghely', 'K_KOLTSEGHELY', "
                             "'C', 'K_KTG_ID', 'K_KTG_MEGNEVEZES', 'K_KTG_ROVIDNEV', 'E')"));
    serverSql(QStringLiteral("update k_jogcimek set k_ktg_id = '9667' where k_jogc_id = '966701'"));
    // Finds the current value box of a dimension, or null when it has none. The boxes are replaced
    // whenever the editors are rebuilt, so a pointer got earlier must be fetched again after
    // another dimension is ticked.
    auto editorOf = [](Tfrm_Jogcimek_Karb_INSUPD *e, int dimId) -> QComboBox * {
        for (const auto &fixed : e->fixedDimensions)
            if (fixed.dimId == dimId)
                return fixed.box;
        return nullptr;
    };
    onEditor(0, "966701", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        // The account and the date dimensions have no value table of the title.
        EXPECT_TRUE(e->fixedDimensions.isEmpty());
        ASSERT_NE(dimension(e, 38), nullptr);
        EXPECT_EQ(dimension(e, 38)->text(), QStringLiteral("Fix költséghely"));
        // Ticking is what creates the box: the stored value 9667 is already in the row, but no
        // editor is shown for it while the dimension is unticked.
        dimension(e, 38)->setCheckState(Qt::Checked);
        QComboBox *box = editorOf(e, 38);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentData().toString(), QStringLiteral("9667"));
        EXPECT_NE(box->findData(QStringLiteral("9668")), -1);
        EXPECT_EQ(box->findData(QStringLiteral("9669")), -1);
        // The short name shows first; Left swaps the columns and orders by the short name,
        // the next press by the name, keeping the value.
        EXPECT_EQ(box->itemText(box->findData(QStringLiteral("9667"))), QStringLiteral("ZM Teszt műhely"));
        QTest::keyClick(box, Qt::Key_Left);
        // Closes the drop-down list should the arrow key have opened it, so that the next key goes
        // to the box again.
        box->hidePopup();
        EXPECT_EQ(box->itemText(box->findData(QStringLiteral("9667"))), QStringLiteral("Teszt műhely ZM"));
        // AR before ZM: the rows are sorted by short name although the name is shown first.
        EXPECT_LT(box->findData(QStringLiteral("9668")), box->findData(QStringLiteral("9667")));
        EXPECT_EQ(box->currentData().toString(), QStringLiteral("9667"));
        QTest::keyClick(box, Qt::Key_Right);
        box->hidePopup();
        EXPECT_EQ(box->itemText(box->findData(QStringLiteral("9667"))), QStringLiteral("ZM Teszt műhely"));
        EXPECT_LT(box->findData(QStringLiteral("9667")), box->findData(QStringLiteral("9668")));
        box->setCurrentIndex(box->findData(QStringLiteral("9668")));
        // Ticking a further dimension builds the editors anew from the stored values.
        ASSERT_NE(dimension(e, 10), nullptr);
        dimension(e, 10)->setCheckState(Qt::Checked);
        QComboBox *vat = editorOf(e, 10);
        ASSERT_NE(vat, nullptr);
        box = editorOf(e, 38);
        ASSERT_NE(box, nullptr);
        // The choice of 9668 made before the rebuild is gone and the stored 9667 is back, so the
        // choice is made once more below for the save to have something new to store.
        EXPECT_EQ(box->currentData().toString(), QStringLiteral("9667"));
        box->setCurrentIndex(box->findData(QStringLiteral("9668")));
        // The VAT code dimension's value gives way to the "Áfa" box.
        vat->setCurrentIndex(vat->findData(QStringLiteral("2")));
        e->lcbAfakod->setCurrentIndex(e->lcbAfakod->findData(3));
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(title("k_ktg_id", "966701"), QStringLiteral("9668"));
    // The seeded pattern was only 8 characters long; the tick on dimension 38 is stored at
    // position 38 of the lengthened text.
    EXPECT_EQ(title("substr(k_jogc_dimenziok, 38, 1)", "966701"), QStringLiteral("K"));
    EXPECT_EQ(title("k_afakod_id", "966701"), QStringLiteral("3"));
    // Del clears the value.
    onEditor(0, "966701", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        // The dimension was saved as ticked, so its box is there as soon as the editor opens,
        // without ticking it again.
        QComboBox *box = editorOf(e, 38);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentData().toString(), QStringLiteral("9668"));
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_TRUE(box->currentText().isEmpty());
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(title("k_ktg_id", "966701"), QStringLiteral("-"));
}

// Enter on a title of the register shows it in its editor, read-only and without "&OK".
TEST_F(TitleEditor, EnterShowsTheTitleReadOnlyInItsEditor)
{
    serverSql(QStringLiteral("update k_jogcimek set elabe_jogc_id = '966705' where k_jogc_id = '966701'"));
    qiro::test::OnModal<Tfrm_Jogcimek_Karb_INSUPD> editor([&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        EXPECT_EQ(e->mode, QStringLiteral("N"));
        EXPECT_EQ(e->windowTitle(), GetLangText(9001416, QStringLiteral("Jogcím megtekintése")));
        EXPECT_TRUE(e->btn_Ok->isHidden());
        EXPECT_EQ(e->ebxMegnevezes->text(), QStringLiteral("Teszt számla jogcím"));
        EXPECT_EQ(e->ebxELABEjogcim->text(), QStringLiteral("966705 - Teszt raktár jogcím"));
        // The save routine is called directly, since hiding the button alone would not show that
        // read-only mode refuses to write.
        EXPECT_FALSE(e->Felir());
        e->reject();
    });
    qiro::test::OnModal<Tfrm_Jogcimek_Karb> window([&](Tfrm_Jogcimek_Karb *w) {
        // No kind button is pressed here: the register opens on the invoice titles, where 966701
        // is listed.
        EXPECT_TRUE(w->LocateBy(QStringLiteral("K_JOGC_ID"), QStringLiteral("966701")));
        QTest::keyClick(w->tv, Qt::Key_Return);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Jogcimek_Karb"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(editor.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("K_JOGCIMEK_UPD")).isEmpty());
}

// One link parameter of K_JOGCIMEK_UPD, the value to send in it and the server error code expected
// in return. The value "own-guid" is a marker that the test replaces with the guid of title
// 966701.
struct LinkRefusal
{
    const char *param, *value;
    int code;
};

class TitleLinkRefusals : public TitleEditor, public ::testing::WithParamInterface<LinkRefusal>
{
};

// The server takes a link only to a row that exists; the title keeps its former links.
TEST_P(TitleLinkRefusals, TheTitleIsNotChanged)
{
    const LinkRefusal r = GetParam();
    // A cost centre that exists but has status 'N', so the refusal must come from its status and
    // not from a missing row.
    serverSql(QStringLiteral("insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, status) values "
                             "('966702', 'Teszt törölt hely', 'N')"));
    // The guid is known only once the row has been seeded, so the parameter list cannot hold it
    // and the marker is resolved at run time.
    const QString value = QString::fromLatin1(r.value) == QLatin1String("own-guid") ? title("guid", "966701")
                                                                                    : QString::fromLatin1(r.value);
    try {
        // The procedure is called without the editor, so it is the server's own check that is
        // tested. A new name goes along with the bad link: if it were stored, the refused call
        // would have changed part of the title.
        qiro::masterdata::RunRegisterProc(QStringLiteral("K_JOGCIMEK_UPD"), {{QStringLiteral("pid"), QStringLiteral("966701")},
                                                           {QStringLiteral("pmegnev"), QStringLiteral("Más név")},
                                                           {QString::fromLatin1(r.param), value}});
        // Reached only when no error was raised, meaning that the server accepted the link.
        ADD_FAILURE() << "taken: " << r.param;
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::number(r.code))) << e.what();
    }
    EXPECT_EQ(title("k_jogc_megnevezes", "966701"), QStringLiteral("Teszt számla jogcím"));
}

// A store title that is the title itself or none, an unknown item type, a deleted cost
// centre, an unknown VAT code, the title replacing itself.
INSTANTIATE_TEST_SUITE_P(Cases, TitleLinkRefusals,
                         ::testing::Values(LinkRefusal{"pELABE_JOGC_ID", "966701", 20367},
                                           LinkRefusal{"pELABE_JOGC_ID", "966799", 20367},
                                           LinkRefusal{"PWITYPE_ID", "96671", 20368},
                                           LinkRefusal{"pcostcover_id", "966702", 20369},
                                           LinkRefusal{"pK_AFAKOD_ID", "96671", 20370},
                                           LinkRefusal{"pold_jogc", "own-guid", 20371}));

// The name, account and correcting account to enter, and the text expected in answer, given by its
// id and its Hungarian default.
struct Refusal
{
    const char *name, *account, *correctingAccount;
    int textId;
    const char *text;
};

class TitleEditorRefusals : public TitleEditor, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(TitleEditorRefusals, NothingIsSavedAndTheEditorStaysOpen)
{
    const Refusal r = GetParam();
    onEditor(2, "966703", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        // Internal voucher titles have no current-account kind.
        EXPECT_TRUE(e->currentAccountButtons.first()->parentWidget()->isHidden());
        e->ebxMegnevezes->setText(QString::fromUtf8(r.name));
        e->ebxFkvszam->setText(QString::fromLatin1(r.account));
        // K_UGYLET is taken without a chart row in the ordinary account box, as the bank title
        // shows, but the correcting account box must refuse it.
        e->ebxModeFkvszam->setText(QString::fromLatin1(r.correctingAccount));
        QTest::mouseClick(e->btn_Ok, Qt::LeftButton);
        // The refused editor is still open when the action returns; onEditor then cancels it, and
        // the checks below see what was left on the server.
        EXPECT_TRUE(e->isVisible());
    });
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("K_JOGCIMEK_UPD")).isEmpty());
    EXPECT_EQ(title("k_jogc_megnevezes", "966703"), QStringLiteral("Teszt belső jogcím"));
    // The expected text may stand anywhere among the messages, so a further message shown in the
    // same attempt does not fail the case.
    EXPECT_TRUE(dialogs.messages().contains(GetLangText(r.textId, QString::fromUtf8(r.text))))
        << dialogs.messages().join(u'|').toStdString();
}

// An account of an earlier year only, a correcting business-code placeholder (no exception
// there) and an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, TitleEditorRefusals,
                         ::testing::Values(Refusal{"Teszt", "8793", "", 9001288, "Nincs ilyen főkönyvi szám!"},
                                           Refusal{"Teszt", "879", "K_UGYLET", 9001288, "Nincs ilyen főkönyvi szám!"},
                                           Refusal{"  ", "8791", "", 9001281, "A megnevezés nem lehet üres!"}));

// The editor shows the title's name and remark and the dimensions' names in the user's
// language; the correcting title is chosen from the register's list (the invoice titles
// valid today, not the bank ones) and through a title's sub-breakdowns, bringing the chosen
// one's account.
TEST_F(TitleEditor, TheEditorSpeaksTheUsersLanguageAndChoosesTheCorrectingTitleFromTheRegistersList)
{
    serverSql(QStringLiteral("update params_name set description = 'Teszt számla jogcím fordítva', memo = "
                             "'Fordított megjegyzés' where table_id = 'K_JOGCIMEK' and record_id = '966701'"));
    // Any existing translation of dimension 3 is removed first, so that the inserted one is the
    // only row for language 1 and the displayed name is certain.
    serverSql(QStringLiteral("delete from params_name where table_id = 'DIMENZIO_LEIRO' and lang_id = 1 and "
                             "record_id = 3"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('DIMENZIO_LEIRO', 1, 3, 'Teszt partner fordítva')"));
    // A sub-breakdown is a title whose id continues that of its parent, here 966701 followed by
    // A1. It has account 8792 where the parent has 8791, so the account brought back shows which
    // of the two was chosen.
    serverSql(QStringLiteral("insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, beki_tipus, "
                             "k_jogc_fkvszam, status) values ('966701A1', 'Teszt alábontás', 'S', 'K', '8792', 'E')"));
    // Counted after the inserts, so both 966701 and 966701A1 are in it. A missing start or end
    // date counts as open, and today comes from the program's clock so that it agrees with the
    // chooser's own filter.
    const int invoiceTitles =
        serverValue(QStringLiteral("select count(*) from k_jogcimek where k_jogc_tipus = 'S' and status = 'E' and "
                                   "(valid_date_from is null or valid_date_from <= '%1') and (valid_date_to is null "
                                   "or valid_date_to >= '%1')")
                        .arg(accountingtest::SqlDay(qiro::ClockToday())))
            .toInt();
    onEditor(0, "966701", [&](Tfrm_Jogcimek_Karb_INSUPD *e) {
        EXPECT_EQ(e->ebxMegnevezes->text(), QStringLiteral("Teszt számla jogcím fordítva"));
        EXPECT_EQ(e->memo->toPlainText(), QStringLiteral("Fordított megjegyzés"));
        ASSERT_NE(dimension(e, 3), nullptr);
        EXPECT_EQ(dimension(e, 3)->text(), QStringLiteral("Teszt partner fordítva"));
        qiro::test::OnModal<Tkmfrm_jogc_choi> chooser([&](Tkmfrm_jogc_choi *c) {
            EXPECT_EQ(c->tv->RowCount(), invoiceTitles);
            c->Start(QStringLiteral("966701"));
            // The chosen title has a sub-breakdown, so the first OK does not finish the choice but
            // opens the panel with the breakdowns; ButtonOK1 then takes the one offered there.
            QTest::mouseClick(c->ButtonOk, Qt::LeftButton);
            EXPECT_TRUE(c->ZPanel4->isVisible());
            QTest::mouseClick(c->ButtonOK1, Qt::LeftButton);
        });
        QTest::mouseClick(e->ebxModejogcimButton, Qt::LeftButton);
        ASSERT_TRUE(chooser.answered());
        EXPECT_EQ(e->ebxModejogcim->text(), QStringLiteral("966701A1"));
        // The account is that of the sub-breakdown, not the parent's 8791. The editor is then
        // cancelled by onEditor, so the choice is checked on the screen only.
        EXPECT_EQ(e->ebxModeFkvszam->text(), QStringLiteral("8792"));
    });
}

} // namespace
