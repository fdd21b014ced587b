// The chart of accounts as the demo accountant, on accounts of the working year the cases
// seed themselves (numbers 871...): the picker's filters, positioning and answer without a
// window; deleting with turnover and restoring; a new account with its dimension status,
// breakdown and the refusals of its checks; the read-only years and the copy to the next
// year; and the booked postings of an account.

#include "accountingsession.h"
#include "base/numbertext.h"

#include "accounting/core/kmglobals.h"
#include "accounting/masterdata/chartofaccounts.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Four accounts of the working year are seeded for each case: the collector 871 and, below it,
// 8711 of kind V, 8712 of kind S and 8713 of kind N. The chart runs modally, both as a register
// and as a picker, so each case hands its checks to a handler before opening it. Results are then
// read from the messages, the recorded procedure calls and the tables. Postings are added only
// where a case needs turnover, and they go to 8713.
class ChartOfAccounts : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // Without a working session the year below would mean nothing and the inserts would fail
        // one after another.
        if (HasFatalFailure())
            return;
        // Read after the session is up, and used from here on for the seeded rows and for every
        // lookup without a year of its own.
        year = KMGlobals().workingYear;
        // A collector, a customer account (dimension 3), a supplier account and one
        // without a current-account kind.
        serverSql(QStringLiteral(
                      "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                      "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, "
                      "fkv_folyoszamla_dim_no, variable_symbol, curr, fkv_tegyenleg) values "
                      "(96601, '871', 'Teszt gyűjtő', %1, 'Y', 'N', 'KKNNNNNN', 'N', null, null, null, 0),"
                      "(96602, '8711', 'Teszt vevők', %1, 'N', 'N', 'KKKNNNNN', 'V', 3, 'Y', 'Y', 1500),"
                      "(96603, '8712', 'Teszt szállítók', %1, 'N', 'N', 'KKKNNNNN', 'S', 3, null, null, 0),"
                      "(96604, '8713', 'Teszt pénztár', %1, 'N', 'N', 'KKNKNNNN', 'N', null, null, null, 0)")
                      .arg(year));
        // The names are also stored in the table of names by language. They are copied from the
        // account rows, which must therefore be inserted first.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'FOKONYVI_KARTON', 1, fkv_id, fkv_megnevezes from fokonyvi_karton where fkv_id "
                                 "between 96601 and 96604"));
        // Forgets the calls made while setting up, so the counts in the cases start from zero.
        takeSent();
    }
    void addPosting(int id, const char *side, double amount, const char *status)
    {
        // The posting goes to 8713, dated 1 March of the working year. Status K makes it a booked
        // one; the last case uses N for one that must not be counted.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, "
                                 "kont_kontirdat, fkv_id, dim1_kont_fkv_szam) values (%1, '%2', %3, '%4', "
                                 "'%5', 96604, '8713')")
                      .arg(id)
                      .arg(QLatin1String(side))
                      .arg(amount)
                      .arg(QLatin1String(status))
                      .arg(accountingtest::SqlDay(QDate(year, 3, 1))));
    }
    // The register runs modally: the check drives it, then it is closed.
    void onRegister(const std::function<void(Tfokszamfu *)> &check)
    {
        // The handler is set up first because the opener returns only after the window has closed.
        // An ASSERT that fails in check returns from check alone, and the close still follows.
        qiro::test::OnModal<Tfokszamfu> window([&](Tfokszamfu *w) {
            check(w);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_ukmfokszam"), {}, QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // The numbers the list shows of the case's own accounts.
    static QStringList ownNumbers(Tfokszamfu *w)
    {
        // Probes the list by locating each number, so the result is in this fixed order whatever
        // the sorting. It moves the cursor: a caller that cares about the current row must read it
        // beforehand and go back to it afterwards.
        QStringList out;
        for (const char *number : {"871", "8711", "8712", "8713"})
            if (w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QString::fromLatin1(number)))
                out << QString::fromLatin1(number);
        return out;
    }
    // Null if the dialog has no line edit of that name; the callers do not test for it.
    static QLineEdit *edit(TMasterEditDialog *d, const char *name)
    {
        return qobject_cast<QLineEdit *>(d->Field(QString::fromLatin1(name)));
    }
    // Reads one column of an account, by default in the working year. An empty column comes back
    // as a hyphen: fkv_torolt gives Y for a deleted account and - for a live one.
    QString account(const char *column, const char *number, int ofYear = 0)
    {
        return serverValue(QStringLiteral("select nvl(%1, '-') from fokonyvi_karton where fkv_szamlaszam = '%2' "
                                          "and fkv_ervenyessegiev = %3")
                               .arg(QLatin1String(column), QLatin1String(number))
                               .arg(ofYear ? ofYear : year));
    }
    int year = 0;
};

// One request to the picker with its expected outcome. The first fields fill the request; the rest
// say whether a window comes up, what it lists and which account is answered.
struct PickerCase
{
    const char *name;
    // The number is the starting position, not a filter. Each letter of kinds admits one
    // current-account kind, and an empty text admits them all.
    QString number, kinds;
    int dimension;
    bool postableOnly, acceptExact;
    // Whether the window shows, and the numbers it lists of the case's accounts.
    bool shown;
    // Compared only when the window is shown, so it is left empty for the case answered without
    // one.
    QStringList listed;
    QString chosen;
};

// The table covers the filters and the answer without a window. After it come a request by id,
// which checks the remaining fields of the answer, and a cancelled request.
TEST_F(ChartOfAccounts, ThePickerFiltersPositionsAndAnswersWithoutAWindowOnlyWhenAsked)
{
    const PickerCase cases[] = {
        // Postable only hides the collector; the number prefix then finds 8711 at once.
        {"postable, accept located", QStringLiteral("871"), QString(), 0, true, true, false, {}, QStringLiteral("8711")},
        // Without postable-only the window shows on the first account beginning with 871.
        // Without a kinds text the dimension filter does not apply.
        {"accept located alone", QStringLiteral("871"), QString(), 3, false, true, true,
         {QStringLiteral("871"), QStringLiteral("8711"), QStringLiteral("8712"), QStringLiteral("8713")},
         QStringLiteral("871")},
        {"kind N", QStringLiteral("8713"), QStringLiteral("N"), 0, false, false, true,
         {QStringLiteral("871"), QStringLiteral("8713")}, QStringLiteral("8713")},
        {"kinds VS with dimension 3", QStringLiteral("8712"), QStringLiteral("VS"), 3, false, false, true,
         {QStringLiteral("8711"), QStringLiteral("8712")}, QStringLiteral("8712")},
    };
    for (const PickerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh request for each case, since the picker writes its answer into the same record.
        TLedgerAccountChoice request;
        request.account.FKV_SZAMLASZAM = c.number;
        request.account.FKV_FOLYOSZAMLA_DIM_NO = c.dimension;
        request.kinds = c.kinds;
        request.postableOnly = c.postableOnly;
        request.acceptExact = c.acceptExact;
        // Filled by the handler, so both stay empty when the picker answers without a window.
        QStringList listed;
        QString current;
        // The order matters: the starting row is read first, ownNumbers then moves the cursor, and
        // LocateBy brings it back so that Return answers with the account the picker had chosen.
        qiro::test::OnModal<Tfokszamfu> window([&](Tfokszamfu *w) {
            current = w->CurrentValue(QStringLiteral("FKV_SZAMLASZAM")).toString();
            listed = ownNumbers(w);
            w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), current);
            QTest::keyClick(w->tv, Qt::Key_Return);
        });
        ASSERT_TRUE(TAccountingServices::SelectLedgerAccount(request));
        // Checked in both directions: a window where none is expected fails the case just as a
        // missing one does.
        EXPECT_EQ(window.answered(), c.shown);
        if (c.shown) {
            EXPECT_EQ(current, c.number);
            EXPECT_EQ(listed, c.listed);
        }
        EXPECT_EQ(request.account.FKV_SZAMLASZAM, c.chosen);
        EXPECT_EQ(request.account.FKV_ERVENYESSEGIEV, year);
        // The picker leaves the two posting flags to a reload by id.
        EXPECT_TRUE(request.account.VARIABLE_SYMBOL.isEmpty());
        // 8711, the answer in the first case, is seeded with Y in both flags, so the empty texts
        // show that they were not taken over.
        EXPECT_TRUE(request.account.CURR.isEmpty());
    }
    // 8711 in full: the record's other fields.
    TLedgerAccountChoice request;
    // Only the id is given this time; the picker must position on it, as Enter is pressed without
    // locating anything.
    request.account.FKV_ID = 96602;
    qiro::test::OnModal<Tfokszamfu> window([&](Tfokszamfu *w) { QTest::keyClick(w->tv, Qt::Key_Return); });
    ASSERT_TRUE(TAccountingServices::SelectLedgerAccount(request));
    EXPECT_EQ(request.account.FKV_ID, 96602);
    EXPECT_EQ(request.account.FKV_MEGNEVEZES, QStringLiteral("Teszt vevők"));
    EXPECT_EQ(request.account.fkv_folyoszamlas, QStringLiteral("V"));
    EXPECT_EQ(request.account.FKV_FOLYOSZAMLA_DIM_NO, 3);
    EXPECT_EQ(request.account.FKV_DIM_STATUS, QStringLiteral("KKKNNNNN"));
    EXPECT_DOUBLE_EQ(request.account.FKV_TEGYENLEG, 1500);

    // Esc cancels and leaves the record as it was.
    TLedgerAccountChoice cancelled;
    // Only the number is set, so an id still at 0 afterwards shows that nothing was written into
    // the record.
    cancelled.account.FKV_SZAMLASZAM = QStringLiteral("8712");
    qiro::test::OnModal<Tfokszamfu> esc([&](Tfokszamfu *w) { QTest::keyClick(w->tv, Qt::Key_Escape); });
    EXPECT_FALSE(TAccountingServices::SelectLedgerAccount(cancelled));
    EXPECT_EQ(cancelled.account.FKV_ID, 0);
    EXPECT_EQ(cancelled.account.FKV_SZAMLASZAM, QStringLiteral("8712"));
    // The picker does not recompute the collector flags.
    EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("set_fokonyvi_karton_gyujtoe")).size(), 0);
}

// The same account is deleted and then restored through one button, whose text follows the state
// of the current row. The two calls of FKV_SZAM_DEL are compared afterwards.
TEST_F(ChartOfAccounts, DeletingWithTurnoverAsksWhetherToMoveAndRestoringAlwaysMoves)
{
    // This posting gives 8713 its turnover; without it the second question would not be asked.
    addPosting(96611, "T", 1000, "K");
    onRegister([&](Tfokszamfu *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8713")));
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(9001350, QStringLiteral("Töröltté tesz")));
        // OK to the deletion, Cancel to the turnover question: deleted without moving.
        dialogs.answerNext(mrOk);
        // Answers are used up in the order they are queued: OK goes to the deletion and Cancel to
        // the turnover question. Cancel there does not stop the deletion, it only leaves the
        // postings where they are.
        dialogs.answerNext(mrCancel);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_EQ(account("fkv_torolt", "8713"), QStringLiteral("Y"));
        // Deleted accounts are not listed until the box below is ticked.
        EXPECT_FALSE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8713")));
        // The first account whose id begins as the deleted one's did without its last digit.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("FKV_ID")).toString().left(4), QStringLiteral("9660"));
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8713")));
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(9001351, QStringLiteral("Visszaállít")));
        // One answer is enough here, because restoring does not ask about turnover.
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_EQ(account("fkv_torolt", "8713"), QStringLiteral("-"));
    });
    // Kept in a variable because it is searched for two procedures, and taking the list a second
    // time would not give these calls again.
    const QList<accountingtest::Sent> sent = takeSent();
    const QList<QJsonObject> calls = procedureCalls(sent, QStringLiteral("FKV_SZAM_DEL"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(0).value(QStringLiteral("ch")).toString(), QStringLiteral("Y"));
    EXPECT_FALSE(calls.at(0).contains(QStringLiteral("patrak")));
    EXPECT_EQ(calls.at(1).value(QStringLiteral("ch")).toString(), QStringLiteral("N"));
    EXPECT_EQ(calls.at(1).value(QStringLiteral("patrak")).toString(), QStringLiteral("I"));
    // The second message, right after the question about the deletion itself.
    EXPECT_EQ(dialogs.messages().at(1),
              GetLangText(9000406, QStringLiteral("A főkönyvi számon van forgalom. Átrakja a tételeit?")));
    // The collector flags were recomputed for the year after the change.
    const QList<QJsonObject> flags = procedureCalls(sent, QStringLiteral("set_fokonyvi_karton_gyujtoe"));
    // The list must not be empty before its last element is read.
    ASSERT_FALSE(flags.isEmpty());
    EXPECT_EQ(flags.last().value(QStringLiteral("pev")).toVariant().toInt(), year);
}

// One dialog takes three presses of OK. The first two are refused, for a missing name and for a
// name already used, and leave it open; the third saves. The single FOKSZ_INS call shows that the
// refused attempts sent nothing.
TEST_F(ChartOfAccounts, ANewAccountIsRefusedByItsChecksThenSavedWithItsDimensionsAndBreakdown)
{
    // Turnover on 8713, which becomes the parent of the new account 87131, makes the third OK ask
    // about moving it.
    addPosting(96612, "K", 500, "K");
    onRegister([&](Tfokszamfu *w) {
        qiro::test::OnModal<Tufokadat_Form> dialog([&](Tufokadat_Form *d) {
            EXPECT_EQ(d->windowTitle(), GetLangText(9001596, QStringLiteral("Új főkönyvi szám")));
            EXPECT_EQ(edit(d, "ervev")->text(), QString::number(year));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no name
            // The name of the seeded account 8713, so it already exists in this year.
            edit(d, "NEV")->setText(QStringLiteral("Teszt pénztár"));
            QTest::keyClicks(edit(d, "KOD"), QStringLiteral("87131"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // a name the year has
            edit(d, "NEV")->setText(QStringLiteral("Teszt alpénztár"));
            // Telephely ticked (a breakdown column), Partner greyed (no column).
            for (int i = 0; i < d->TALCA_BOX->count(); ++i) {
                QListWidgetItem *item = d->TALCA_BOX->item(i);
                // The item carries its dimension number, so the choice does not depend on the
                // order or wording of the list.
                const int id = item->data(Qt::UserRole).toInt();
                if (id == 4)
                    item->setCheckState(Qt::Checked);
                else if (id == 3)
                    item->setCheckState(Qt::PartiallyChecked);
            }
            d->variable->setChecked(true);
            // The second entry of the kinds, sent as S. The dimension that goes with it is picked
            // by its number and not by its position.
            d->ZGrfolyosz->setCurrentIndex(1);
            d->DBLOOKUPCOMBOBOX1->setCurrentIndex(d->DBLOOKUPCOMBOBOX1->findData(3));
            // The parent 8713 has turnover: Cancel sends no move.
            dialogs.answerNext(mrCancel);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        // The list was refreshed after saving, as the new account can be located without reopening
        // the register.
        EXPECT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("87131")));
    });
    const QStringList messages = dialogs.messages();
    // At least three messages are needed, one for each OK; the two later ones are searched for by
    // text and not by position.
    ASSERT_GE(messages.size(), 3);
    EXPECT_EQ(messages.at(0), GetLangText(9001163, QStringLiteral("A megnevezés nem lehet üres!")));
    EXPECT_TRUE(messages.contains(GetLangText(9001166, QStringLiteral("Ilyen megnevezésű főkönyvi szám már van!"))));
    EXPECT_TRUE(messages.contains(GetLangText(9000146, QStringLiteral("A szülő főkönyvi számon van forgalom. Átrakja "
                                                                      "a tételeit az új főkönyvi számra?"))));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("FOKSZ_INS"));
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject call = calls.first();
    // isNull is true only for a parameter that was sent with the value null, not for one left out.
    // So patrak is present but null, while pCURR, checked with contains, is not sent at all.
    EXPECT_TRUE(call.value(QStringLiteral("patrak")).isNull());
    EXPECT_EQ(call.value(QStringLiteral("pVARIABLE_SYMBOL")).toString(), QStringLiteral("Y"));
    EXPECT_FALSE(call.contains(QStringLiteral("pCURR")));
    EXPECT_FALSE(call.contains(QStringLiteral("pinev1")));
    EXPECT_TRUE(call.value(QStringLiteral("ptechnikai")).isNull());
    EXPECT_EQ(call.value(QStringLiteral("pfoly_sz")).toString(), QStringLiteral("S"));
    const QString status = call.value(QStringLiteral("pdim")).toString();
    // The status has one letter for each of 40 dimensions. The greyed dimension 3 puts L at index
    // 2 and the ticked dimension 4 puts K at index 3, which leaves 38 times N.
    ASSERT_EQ(status.size(), 40);
    EXPECT_EQ(status.mid(2, 2), QStringLiteral("LK"));
    EXPECT_EQ(status.count(u'N'), 38);
    EXPECT_EQ(account("fkv_folyoszamla_dim_no", "87131"), QStringLiteral("3"));
    // The breakdown table has a row for the ticked dimension 4 alone; the greyed 3 is marked only
    // in the status text.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(dim) from fkv_kartondim k join fokonyvi_karton f on "
                                         "f.fkv_id = k.fkv_id where f.fkv_szamlaszam = '87131' and "
                                         "f.fkv_ervenyessegiev = %1")
                              .arg(year)),
              QStringLiteral("4"));
}

// The year field decides what may be done: two years back the chart can only be viewed or copied,
// and in the working year it can be changed. The copy comes last and starts from the year then
// shown.
TEST_F(ChartOfAccounts, OlderYearsAreOnlyViewedAndTheChartIsCopiedToTheNextYear)
{
    onRegister([&](Tfokszamfu *w) {
        // Selecting everything first makes the typed digits replace the old year instead of being
        // added to it.
        w->EditAktev->selectAll();
        QTest::keyClicks(w->EditAktev, QString::number(year - 2));
        EXPECT_FALSE(w->b_new_rec->isEnabled());
        EXPECT_FALSE(w->b_del_rec->isEnabled());
        EXPECT_TRUE(w->BtnMasol->isEnabled());
        w->EditAktev->selectAll();
        QTest::keyClicks(w->EditAktev, QString::number(year));
        EXPECT_TRUE(w->b_new_rec->isEnabled());
        // Ctrl+Enter on a read-only year opens the view.
        w->EditAktev->setText(QString::number(year - 2));
        // The year is put in by code here and not typed, so the change is applied by calling the
        // handler directly.
        w->EditAktevChange();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8711")));
        qiro::test::OnModal<Tufokadat_Form> view([&](Tufokadat_Form *d) {
            EXPECT_EQ(d->windowTitle(), GetLangText(9001598, QStringLiteral("Főkönyvi szám megtekintése")));
            // The view uses the same form as editing; the disabled OK button is what keeps it from
            // saving.
            EXPECT_FALSE(d->btn_Ok->isEnabled());
            EXPECT_EQ(edit(d, "KOD")->text(), QStringLiteral("8711"));
            d->reject();
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(view.answered());
        // Back to the working year before copying, because the copy runs from the year in the
        // field to the one after it.
        w->EditAktev->setText(QString::number(year));
        w->EditAktevChange();
        // This question is answered with Yes, unlike the deletion, which takes OK.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->BtnMasol, Qt::LeftButton);
    });
    // The years are appended to the translated question: with 2025 as the working year it ends in
    // 2025->2026.
    EXPECT_TRUE(dialogs.messages().contains(GetLangText(9001973, QStringLiteral("Átmásolja a számlatükröt?")) +
                                            QStringLiteral(" %1->%2").arg(year).arg(year + 1)));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("SZLATUKOR_MASOL"));
    ASSERT_EQ(calls.size(), 1);
    // Going through a variant accepts the year whether it was sent as a number or as text.
    EXPECT_EQ(calls.first().value(QStringLiteral("phova")).toVariant().toInt(), year + 1);
    // Read with the following year, where these accounts exist only as copies. Name and kind must
    // have come along.
    EXPECT_EQ(account("fkv_megnevezes", "8712", year + 1), QStringLiteral("Teszt szállítók"));
    EXPECT_EQ(account("fkv_folyoszamlas", "8711", year + 1), QStringLiteral("V"));
}

// A deleted account stands out in the list in light red, with the other rows as they are.
TEST_F(ChartOfAccounts, ADeletedAccountIsDrawnInLightRed)
{
    // Account 8712 is marked as deleted directly in the table before the register loads it.
    serverSql(QStringLiteral("update fokonyvi_karton set fkv_torolt = 'Y' where fkv_id = 96603"));
    onRegister([&](Tfokszamfu *w) {
        // The click is aimed at the left end, where the box itself is drawn; in a wide check box
        // the middle can lie beyond the text and have no effect.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton, {},
                          QPoint(4, w->cbx_deleted_too->height() / 2));
        ASSERT_TRUE(w->cbx_deleted_too->isChecked());
        // Gives the row index of an account, or -1 if it is not listed. It moves the cursor there
        // as a side effect.
        const auto rowOf = [w](const char *number) {
            return w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QString::fromLatin1(number))
                       ? w->tv->FocusedRowIndex()
                       : -1;
        };
        const int deleted = rowOf("8712"), live = rowOf("8713");
        ASSERT_GE(deleted, 0);
        ASSERT_GE(live, 0);
        // The cursor on another row, so that neither shows the selection.
        ASSERT_GE(rowOf("871"), 0);
        // The picture holds only the visible part of the list, so the deleted row has to be
        // scrolled into it first.
        w->tv->scrollTo(w->tv->model()->index(deleted, 0));
        const QImage shown = w->tv->viewport()->grab().toImage();
        const auto background = [&](int row) {
            // One pixel in from the corner of the first cell lies past its edge and before the
            // text, so it shows the background colour.
            const QRect cell = w->tv->visualRect(w->tv->model()->index(row, 0));
            return shown.pixelColor(cell.left() + 1, cell.top() + 1);
        };
        EXPECT_EQ(background(deleted), QColor(255, 225, 225));
        EXPECT_NE(background(live), QColor(255, 225, 225));
    });
}

// Typing in the list sorts it by what is typed: a digit by account number, a letter by name,
// and the search finds the row.
TEST_F(ChartOfAccounts, TypingADigitSortsByNumberAndALetterByName)
{
    onRegister([&](Tfokszamfu *w) {
        TZcxGridDBTableView *tv = w->tv;
        TZcxGridDBColumn *number = tv->ColumnByFieldName(QStringLiteral("FKV_SZAMLASZAM"));
        TZcxGridDBColumn *name = tv->ColumnByFieldName(QStringLiteral("FKV_MEGNEVEZES"));
        // Both columns are used through pointers below, so a missing one must end the check here.
        ASSERT_TRUE(number && name);
        tv->setFocus();
        // The letter T sorts by name, and the p after Teszt leads to Teszt pénztár, which is 8713.
        QTest::keyClicks(tv, QStringLiteral("Teszt p"));
        EXPECT_EQ(name->SortOrder(), qiro::grid::SortOrder::Ascending);
        EXPECT_EQ(number->SortOrder(), qiro::grid::SortOrder::None);
        EXPECT_EQ(w->CurrentValue(QStringLiteral("FKV_SZAMLASZAM")).toString(), QStringLiteral("8713"));
        // Clears the search text; otherwise the digits would continue Teszt p instead of starting
        // a new search.
        tv->GetController()->SetIncSearchText(QString());
        QTest::keyClicks(tv, QStringLiteral("8712"));
        // The first digit moves the sorting from the name to the number, and only one of the two
        // columns is sorted at a time.
        EXPECT_EQ(number->SortOrder(), qiro::grid::SortOrder::Ascending);
        EXPECT_EQ(name->SortOrder(), qiro::grid::SortOrder::None);
        EXPECT_EQ(w->CurrentValue(QStringLiteral("FKV_SZAMLASZAM")).toString(), QStringLiteral("8712"));
    });
}

// Account 8713 has booked and unbooked postings and 8712 has none, so the same window is checked
// once filled and once empty.
TEST_F(ChartOfAccounts, ThePostingsWindowListsAndSumsOnlyBookedPostings)
{
    addPosting(96613, "T", 1200, "K");
    addPosting(96614, "K", 200, "K");
    // Status N keeps this posting out. Its amount is large, so it could not go unnoticed in the
    // totals if it were counted.
    addPosting(96615, "T", 9999, "N");
    // A cash document and its item are created first, then posting 96613 is linked to both.
    // Posting 96614 stays without a document.
    serverSql(QStringLiteral(
        "insert into talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, t_ptarfej_bizszama, "
        "t_biz_all_azonosito) values ('001.P96613', '001', 'PT-96613', 'N')"));
    serverSql(
        QStringLiteral("insert into talca_penztar_torzs (t_ptorzs_id, t_ptarfej_id, t_ptorzs_megnevezes, "
                       "fkv_osszeg) values ('001.P96613.1', '001.P96613', 'Készpénz befizetés', 1200)"));
    serverSql(
        QStringLiteral("update fkv_forgalom set t_ptarfej_id = '001.P96613', t_ptorzs_id = '001.P96613.1' "
                       "where kont_id = 96613"));
    onRegister([&](Tfokszamfu *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8713")));
        qiro::test::OnModal<Tfoksztetf> postings([&](Tfoksztetf *p) {
            // The two booked postings, 96613 and 96614.
            EXPECT_EQ(p->tv->RowCount(), 2);
            // The row of a cash document names the document by its number and the item by
            // its name, not by their tray keys.
            const auto cell = [p](const char *field) {
                // Returns the first text that is not empty in the column of that field, which
                // passes over posting 96614 with its blank document cells. An absent column or one
                // without any text gives an empty string, and the comparison then fails.
                for (int c = 0; c < p->tv->ColumnCount(); ++c)
                    if (p->tv->GetColumn(c)->FieldName() == QLatin1String(field))
                        for (int r = 0; r < p->tv->RowCount(); ++r)
                            if (!p->tv->CellText(r, c).isEmpty())
                                return p->tv->CellText(r, c);
                return QString();
            };
            EXPECT_EQ(cell("T_PTARFEJ_BIZSZAMA"), QStringLiteral("PT-96613"));
            EXPECT_EQ(cell("T_PTORZS_MEGNEVEZES"), QStringLiteral("Készpénz befizetés"));
            // The first total is side T with 1200 and the second side K with 200. The expected
            // texts are built with the ledger's own number of decimals, so the case does not
            // depend on that setting.
            EXPECT_EQ(p->TellNumberEdit1->text(), qiro::AmountText(1200.0, KMGlobals().ledgerDecimals));
            EXPECT_EQ(p->TellNumberEdit2->text(), qiro::AmountText(200.0, KMGlobals().ledgerDecimals));
            QTest::keyClick(p, Qt::Key_Escape);
        });
        QTest::mouseClick(w->reszlet, Qt::LeftButton);
        EXPECT_TRUE(postings.answered());
        // An account without postings: an empty list and empty totals.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("8712")));
        qiro::test::OnModal<Tfoksztetf> none([&](Tfoksztetf *p) {
            EXPECT_EQ(p->tv->RowCount(), 0);
            // With nothing to sum the total is left blank and not shown as zero.
            EXPECT_TRUE(p->TellNumberEdit1->text().isEmpty());
            p->reject();
        });
        QTest::mouseClick(w->reszlet, Qt::LeftButton);
        EXPECT_TRUE(none.answered());
    });
}

} // namespace
