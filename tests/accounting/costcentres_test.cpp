// The cost-centre register as the demo accountant, on cost centres the cases seed below
// their own top id 77: a child typed below the current row and refused by its checks, the
// delete guards (built-in, children) and restoring, merging, the master-data lock, and the
// picker's answer without a window.

#include "accountingsession.h"

#include "accounting/common/accountingservices.h"
#include "accounting/masterdata/costcentres.h"
#include "textprinters.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "documents/output/printdialog.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateutils.h"
#include "controls/zdateedit.h"
#include "base/clock.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/dialogs/kmdateedit.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Runs the cost-centre register, its edit and merge dialogs, its reports and its picker against a
// small seeded tree, and checks the messages shown, the procedure calls sent and the rows left on
// the server. The windows are modal, so a handler is set up before the action that opens its
// window and runs while that action is still in progress; handlers nest where one dialog opens
// another. Most cases enter through onRegister, which opens the register, runs the case's steps
// and closes it. Queued dialog answers must likewise be in place before the key press or click
// that asks.
class CostCentres : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // 77 is the parent of the other three, since an id extends its parent's id by two digits.
        // 7702 carries the built-in mark and serves the refusals, 7703 is the one that gets
        // deleted or merged away.
        serverSql(QStringLiteral(
            "insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, status, zentho_code_flag) values "
            "('77', 'Teszt részleg', 'TR', 'E', null), ('7701', 'Teszt műhely', 'TM', 'E', null), "
            "('7702', 'Teszt raktár', 'TRK', 'E', 'y'), ('7703', 'Teszt iroda', 'TI', 'E', null)"));
        // The names are copied from the rows just inserted, so this has to follow that insert.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'K_KOLTSEGHELY', 1, k_ktg_id, k_ktg_megnevezes from k_koltseghely where "
                                 "k_ktg_id like '77%'"));
        // Takes what has been sent so far out of the record, so that the calls counted in a case
        // are its own.
        takeSent();
    }
    // Runs check inside the open register. A failed ASSERT in check returns only from that lambda,
    // so the window is still closed and the opener can return; the calling case also goes on after
    // a failure in here.
    void onRegister(const std::function<void(Tfrm_Koltseghely_Karb *)> &check)
    {
        qiro::test::OnModal<Tfrm_Koltseghely_Karb> window([&](Tfrm_Koltseghely_Karb *w) {
            check(w);
            w->close();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KM_Koltseghely_Karb"), {}, QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // Gives null when the named field is missing or is not a line edit; the callers use the result
    // without testing it.
    static QLineEdit *edit(TMasterEditDialog *d, const char *name)
    {
        return qobject_cast<QLineEdit *>(d->Field(QString::fromLatin1(name)));
    }
    // A null column is read as '-', which keeps it apart from an empty text.
    QString costCentre(const char *column, const char *id)
    {
        return serverValue(QStringLiteral("select nvl(%1, '-') from k_koltseghely where k_ktg_id = '%2'")
                               .arg(QLatin1String(column), QLatin1String(id)));
    }
};

// The main menu offers "&Költséghelyek" to the demo accountant and it opens the register;
// an accountant without the register's view and edit rights finds it greyed.
TEST_F(CostCentres, TheMenuItemOpensTheRegisterForAnAccountantWithItsRights)
{
    const QString item = QStringLiteral("Kltsghelyek1");
    loginAccountant(true);
    ASSERT_TRUE(form->MenuItemVisible(item));
    ASSERT_TRUE(form->MenuItemEnabled(item));
    // Locating 7701 shows that the window that opened is the register with the seeded rows loaded.
    qiro::test::OnModal<Tfrm_Koltseghely_Karb> window([&](Tfrm_Koltseghely_Karb *w) {
        EXPECT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7701")));
        w->close();
    });
    ASSERT_TRUE(form->ClickMenuItem(item));
    EXPECT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();

    // Takes away the rights by the common start of their function ids. The login that follows is
    // the one whose menu is checked.
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id like "
                             "'konyvfunc_ktghelyek%'"));
    loginAccountant(true);
    // Losing the rights greys the item but does not hide it.
    EXPECT_TRUE(form->MenuItemVisible(item));
    EXPECT_FALSE(form->MenuItemEnabled(item));
}

// One dialog is kept open through four refusals. Each OK click gets past the check satisfied just
// before and stops at the next one, so the order of the messages is the order of the checks.
TEST_F(CostCentres, AChildIsTypedBelowTheCurrentRowAndRefusedByItsChecksInOrder)
{
    onRegister([&](Tfrm_Koltseghely_Karb *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7701")));
        qiro::test::OnModal<Tfrm_koltseghely_Karb_INSUPD> dialog([&](Tfrm_koltseghely_Karb_INSUPD *d) {
            QLineEdit *id = edit(d, "ebxAzonosito");
            // A new child starts out with its parent's id. The comparison goes through
            // CostCentreIdOf, because the text in the field may hold more than the plain id.
            EXPECT_EQ(CostCentreIdOf(id->text()), QStringLiteral("7701"));
            EXPECT_EQ(id->cursorPosition(), 6);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no name
            edit(d, "ebxMegnevezes")->setText(QStringLiteral("Teszt műhely fényező"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no short name
            QTest::keyClicks(edit(d, "ebxRovidnev"), QStringLiteral("TMF"));
            // The id is still the parent's own 7701, so with both names filled in the duplicate
            // check is the one that answers.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // 7701 exists
            // A child of a parent that does not exist is refused when the id is left.
            id->setText(QStringLiteral("779901"));
            // Without its last two digits 779901 gives the parent 7799, which is not seeded. The
            // exit check is called directly, so the result does not depend on moving the focus.
            EXPECT_FALSE(d->ebxAzonositoExit());
            // 770101 gives the parent 7701, which exists, so the id is accepted and the next OK
            // can save.
            id->setText(QStringLiteral("770101"));
            EXPECT_TRUE(d->ebxAzonositoExit());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // The current row decides the parent, which is why 7701 was located before the key press.
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(dialog.answered());
        // After saving, the register stands on the new row and no longer on the parent.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("K_KTG_ID")).toString(), QStringLiteral("770101"));
    });
    // Comparing the whole list also proves that the accepted attempt raised no message.
    EXPECT_EQ(dialogs.messages(),
              QStringList({GetLangText(9001281, QStringLiteral("A megnevezés nem lehet üres!")),
                           GetLangText(9001250, QStringLiteral("A rövidnév nem lehet üres!")),
                           GetLangText(9001140, QStringLiteral("Ilyen azonosítójú költséghely már van!")),
                           GetLangText(9001283, QStringLiteral("Nincs ilyen szülő költséghely!"))}));
    EXPECT_EQ(costCentre("k_ktg_rovidnev", "770101"), QStringLiteral("TMF"));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("K_KOLTSEGHELY_INS"));
    // Exactly one insert shows that the refused attempts were stopped before reaching the server.
    ASSERT_EQ(calls.size(), 1);
    // The parameter goes out as a single blank, not as an empty text.
    EXPECT_EQ(calls.first().value(QStringLiteral("pmodulvezerlo")).toString(), QStringLiteral(" "));
    EXPECT_EQ(calls.first().value(QStringLiteral("pid")).toString(), QStringLiteral("770101"));
}

// The steps build up six messages in a fixed order: the refusal for 7702, the question and the
// refusal for 77, the question for 7703, the refusal to modify it, and the question before
// restoring it.
TEST_F(CostCentres, DeletingIsGuardedByTheBuiltInMarkAndTheChildrenAndRestoringSendsTheStatus)
{
    onRegister([&](Tfrm_Koltseghely_Karb *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7702")));
        // No answer is queued here, because a built-in cost centre is refused before the question
        // is asked.
        QTest::keyClick(w->tv, Qt::Key_Delete); // built in
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("77")));
        // The children are checked only after the question is accepted, so OK is needed to reach
        // the refusal.
        dialogs.answerNext(mrOk);
        QTest::keyClick(w->tv, Qt::Key_Delete); // has children
        EXPECT_EQ(costCentre("status", "77"), QStringLiteral("E"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7703")));
        dialogs.answerNext(mrOk);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        // Deleting keeps the row and changes its status from E to N.
        EXPECT_EQ(costCentre("status", "7703"), QStringLiteral("N"));
        // Deleted rows have to be listed before 7703 can be located again.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7703")));
        // A deleted cost centre is not modified.
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        dialogs.answerNext(mrOk);
        // On a deleted row the delete button restores, so the same button leads to a different
        // question.
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_EQ(costCentre("status", "7703"), QStringLiteral("E"));
    });
    const QStringList messages = dialogs.messages();
    // The size is asserted first, because at() must not be given an index beyond the list.
    ASSERT_EQ(messages.size(), 6);
    EXPECT_EQ(messages.at(0), GetLangText(9002625, QStringLiteral("Beépített költséghely nem törölhető!")));
    EXPECT_EQ(messages.at(2), GetLangText(9001243, QStringLiteral("A költséghelynek vannak alárendelt "
                                                                  "költséghelyei, nem törölhető!")));
    EXPECT_EQ(messages.at(4), GetLangText(9001247, QStringLiteral("Törölt költséghely nem módosítható!")));
    EXPECT_EQ(messages.at(5), GetLangText(9001346, QStringLiteral("Visszaállítja a kijelölt tételt?")));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("K_KOLTSEGHELY_UPD"));
    // One call deletes 7703 and one restores it; the refused attempts on 7702 and 77 sent none.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(1).value(QStringLiteral("pStatus")).toString(), QStringLiteral("E"));
    EXPECT_EQ(calls.at(1).value(QStringLiteral("pRovidnev")).toString(), QStringLiteral("TI"));
    // The key itself must be absent. A parameter sent with a null value would still be contained
    // and fail here.
    EXPECT_FALSE(calls.at(1).contains(QStringLiteral("pagazat")));
}

// The current cost centre is the one that stays, and the one chosen in the dialog is removed. Here
// 7703 goes into 7701.
TEST_F(CostCentres, MergingRefusesABuiltInCostCentreAndMovesThePostingsOfTheRemovedOne)
{
    // A posting on 7703, so that the merge has something to move.
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim3_k_ktg_id) "
                             "values (96621, 'T', 100, 'K', '7703')"));
    onRegister([&](Tfrm_Koltseghely_Karb *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7701")));
        qiro::test::OnModal<Tkoltsh_concatenate_frm> merge([&](Tkoltsh_concatenate_frm *m) {
            QTest::mouseClick(m->b_osszevezet, Qt::LeftButton); // nothing chosen
            // findData gives -1 for an id that is not offered, which would clear the choice and
            // bring the first message again instead of the built-in one.
            m->lc_torlendo->setCurrentIndex(m->lc_torlendo->findData(QStringLiteral("7702")));
            QTest::mouseClick(m->b_osszevezet, Qt::LeftButton); // built in
            // The cost centre being kept is not offered for removal, so it cannot be merged into
            // itself.
            EXPECT_EQ(m->lc_torlendo->findData(QStringLiteral("7701")), -1);
            m->lc_torlendo->setCurrentIndex(m->lc_torlendo->findData(QStringLiteral("7703")));
            QTest::mouseClick(m->b_osszevezet, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_osszevon, Qt::LeftButton);
        ASSERT_TRUE(merge.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("K_KTG_ID")).toString(), QStringLiteral("7701"));
    });
    // Two messages for three clicks: the successful merge neither asks nor reports anything.
    EXPECT_EQ(dialogs.messages(),
              QStringList({GetLangText(9002788, QStringLiteral("Válassza ki a törlendő költséghelyet!")),
                           GetLangText(9002790, QStringLiteral("Beépített költséghely nem vonható össze!"))}));
    // The removed cost centre stays in the table with the status of a deleted one.
    EXPECT_EQ(costCentre("status", "7703"), QStringLiteral("N"));
    EXPECT_EQ(serverValue(QStringLiteral("select dim3_k_ktg_id from fkv_forgalom where kont_id = 96621")),
              QStringLiteral("7701"));
}

TEST_F(CostCentres, UnderTheMasterDataLockNothingChangesAndTheViewStillOpens)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'torzsek_masterbol'"));
    // The system parameters are cached, so without this reset the old flag could still be in use
    // when the register opens.
    km()->KMResetSysParamCache();
    onRegister([&](Tfrm_Koltseghely_Karb *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7703")));
        EXPECT_FALSE(w->b_new_rec->isEnabled());
        EXPECT_FALSE(w->b_osszevon->isEnabled());
        // The keys are tried as well as the buttons, since a disabled button alone would not show
        // that the keyboard way is closed.
        QTest::keyClick(w->tv, Qt::Key_Insert);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        qiro::test::OnModal<Tfrm_koltseghely_Karb_INSUPD> view([&](Tfrm_koltseghely_Karb_INSUPD *d) {
            EXPECT_EQ(d->windowTitle(), GetLangText(9001448, QStringLiteral("Költséghely megtekintése")));
            d->reject();
        });
        // Under the lock Return still opens the dialog, with the title for viewing.
        QTest::keyClick(w->tv, Qt::Key_Return);
        EXPECT_TRUE(view.answered());
    });
    // The two refused keys leave one message between them, and opening the view adds none.
    EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9002830, QString())}));
    EXPECT_EQ(costCentre("status", "7703"), QStringLiteral("E"));
    // Drops the locked flag from the cache again. This line is reached even if a check in the
    // register failed, because such a failure leaves only the lambda or the helper.
    km()->KMResetSysParamCache();
}

// Three calls on the same variables: a listed id, an unknown id with cancel, and the unknown id
// again with a choice made in the window.
TEST_F(CostCentres, ThePickerTakesAListedIdAtOnceAndOnCancelKeepsTheGivenId)
{
    QString id = QStringLiteral("77-03");
    QString name = QStringLiteral("régi");
    {
        // This handler must not run. It is there to dismiss the window if one opens after all, so
        // that the case fails instead of hanging, and the block ends it before the next handler is
        // set up.
        qiro::test::OnModal<Tfrm_Koltseghely_Karb> none([](Tfrm_Koltseghely_Karb *w) { w->reject(); });
        EXPECT_TRUE(TAccountingServices::SelectCostCentre(nullptr, id, name));
        EXPECT_FALSE(none.answered());
    }
    // 77-03 comes back as the plain id 7703, and the old name is replaced by the one found.
    EXPECT_EQ(id, QStringLiteral("7703"));
    EXPECT_EQ(name, QStringLiteral("Teszt iroda"));

    // 7799 is not seeded, so the picker cannot answer by itself and opens the register.
    id = QStringLiteral("7799");
    qiro::test::OnModal<Tfrm_Koltseghely_Karb> cancel([](Tfrm_Koltseghely_Karb *w) {
        QTest::keyClick(w->tv, Qt::Key_Escape);
    });
    EXPECT_FALSE(TAccountingServices::SelectCostCentre(nullptr, id, name));
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(id, QStringLiteral("7799"));
    // Cancel keeps the id but clears the name, which belonged to the earlier cost centre.
    EXPECT_TRUE(name.isEmpty());

    qiro::test::OnModal<Tfrm_Koltseghely_Karb> choose([](Tfrm_Koltseghely_Karb *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7701")));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(TAccountingServices::SelectCostCentre(nullptr, id, name));
    EXPECT_EQ(id, QStringLiteral("7701"));
    EXPECT_EQ(name, QStringLiteral("Teszt műhely"));
}

// The event log lists the change log of the current cost centre in the period, without the
// data entries when asked, or every cost centre's; the list prints the active ones.
TEST_F(CostCentres, TheEventLogListsTheChangesOfThePeriodAndTheListTheActiveOnes)
{
    qiro::test::TextPrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    // Puts the previous printers back even when an ASSERT leaves the case early. Being declared
    // after printers, the guard runs before that object is destroyed.
    const auto restorePrinters = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
    // The seeded log days and the expected start of the period both come from this one day, so
    // they stay consistent whatever the date is.
    const QDate today = qiro::ClockToday();
    // An inactive cost centre that the printed list has to leave out.
    serverSql(QStringLiteral("insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, status) values "
                             "('7704', 'Teszt megszűnt', 'TMSZ', 'N')"));
    // Each entry has its own short name, by which it is recognised in print: TRM is two years old
    // and falls outside the period, TFM is a data entry of today, and TIR belongs to another cost
    // centre.
    serverSql(QStringLiteral("insert into k_ktghely_log (id, k_ktg_id, megnev, rovidnev, status, muvelet, datetime, "
                             "k_ugyi_id) values (97701, '7701', 'Teszt régi műhely', 'TRM', 'E', 'U', '%1', 12), "
                             "(97702, '7701', 'Teszt műhely', 'TFM', 'E', 'I', '%2', 12), "
                             "(97703, '7703', 'Teszt iroda', 'TIR', 'E', 'U', '%2', 12)")
                  .arg(accountingtest::SqlDay(today.addYears(-2)), accountingtest::SqlDay(today)));
    // One round of the event log: the two options to set, and the short names that must and must
    // not be printed.
    struct Run
    {
        bool noDataEntry, all;
        QStringList shown, hidden;
    };
    // The first run is for 7701 without data entries, so TFM and TIR drop out and only TMV
    // remains. The second is for every cost centre with data entries, so only the old TRM is
    // missing.
    const QList<Run> runs{{true, false, {QStringLiteral("TMV")}, {QStringLiteral("TRM"), QStringLiteral("TFM"), QStringLiteral("TIR")}},
                          {false, true, {QStringLiteral("TMV"), QStringLiteral("TFM"), QStringLiteral("TIR")}, {QStringLiteral("TRM")}}};
    onRegister([&](Tfrm_Koltseghely_Karb *w) {
        EXPECT_FALSE(w->b_log->isHidden());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7701")));
        // A modification through the dialog writes its own entry.
        qiro::test::OnModal<Tfrm_koltseghely_Karb_INSUPD> dialog([&](Tfrm_koltseghely_Karb_INSUPD *d) {
            // TMV is not among the seeded entries, so finding it in print proves that the dialog's
            // change was logged.
            edit(d, "ebxRovidnev")->setText(QStringLiteral("TMV"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
        ASSERT_EQ(costCentre("k_ktg_rovidnev", "7701"), QStringLiteral("TMV")) << dialogs.messages().join(u'|').toStdString();
        // The log follows the current cost centre, so 7701 is made current again after the
        // modification.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("K_KTG_ID"), QStringLiteral("7701")));
        for (const Run &run : runs) {
            QStringList printed;
            qiro::test::OnModal<TKMDateEditForm> period([&](TKMDateEditForm *f) {
                // The period is offered from the first of January this year. It is accepted as it
                // stands, which is what leaves the entry from two years ago outside.
                EXPECT_EQ(qiro::ToOptionalQDate(f->medFrom->Date()), QDate(today.year(), 1, 1));
                QTest::mouseClick(f->btnOK, Qt::LeftButton);
            });
            qiro::test::OnModal<TLista_KezdoForm> options([&](TLista_KezdoForm *f) {
                EXPECT_FALSE(f->mind->isHidden());
                EXPECT_FALSE(f->ossz->isChecked());
                // Both options are set in each round, so a round does not depend on what the one
                // before it left.
                f->mind->setChecked(run.noDataEntry);
                f->ossz->setChecked(run.all);
                QTest::mouseClick(f->bbtnOK, Qt::LeftButton);
            });
            qiro::test::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
                EXPECT_TRUE(p->report->Landscape);
                // The report has to be prepared before its items are read. The text is taken from
                // them, and the printer dialog is then cancelled.
                p->report->Prepare();
                for (const qiro::report::TReportItem &i : p->report->Items())
                    printed << i.text;
                QTest::mouseClick(p->b_cancel, Qt::LeftButton);
            });
            // This key leads through the period, the options and the printer dialog in turn, so
            // all three handlers are set up beforehand.
            QTest::keyClick(w->tv, Qt::Key_E, Qt::ControlModifier);
            // On failure the output tells whether the period and the options were reached, which
            // shows where the chain stopped.
            ASSERT_TRUE(print.answered()) << period.answered() << options.answered() << dialogs.messages().join(u'|').toStdString();
            // contains() compares whole items, so a short name counts only when it is the full
            // text of an item.
            EXPECT_TRUE(printed.contains(GetLangText(9000595, QStringLiteral("Költséghelyek eseménynaplója"))));
            for (const QString &shown : run.shown)
                EXPECT_TRUE(printed.contains(shown)) << shown.toStdString() << " " << printed.join(u'|').toStdString();
            for (const QString &hidden : run.hidden)
                EXPECT_FALSE(printed.contains(hidden)) << hidden.toStdString();
            // Both rounds include at least the modification made above, so this operation name has
            // to appear in each.
            EXPECT_TRUE(printed.contains(GetLangText(9001402, QStringLiteral("Módosítás"))));
        }
        // Collects the plain list separately, so that texts from the event log cannot satisfy the
        // checks on it.
        QStringList listed;
        qiro::test::OnModal<Tfrm_choose_printer> list([&](Tfrm_choose_printer *p) {
            p->report->Prepare();
            for (const qiro::report::TReportItem &i : p->report->Items())
                listed << i.text;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_list, Qt::LeftButton);
        ASSERT_TRUE(list.answered());
        EXPECT_TRUE(listed.contains(GetLangText(9001444, QStringLiteral("Költséghelyek listája"))));
        EXPECT_TRUE(listed.contains(QStringLiteral("TMV")));
        EXPECT_TRUE(listed.contains(QStringLiteral("Teszt iroda")));
        EXPECT_FALSE(listed.contains(QStringLiteral("Teszt megszűnt")));
        // The list prints no operation columns.
        EXPECT_FALSE(listed.contains(GetLangText(9632005, QStringLiteral("Művelet"))));
    });
    // The seeded entries carry other short names, so the one row counted is the dialog's own, and
    // it must name a user. On failure the whole log is printed, with nulls shown as '-'.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_ktghely_log where k_ktg_id = '7701' and muvelet = 'U' "
                                         "and rovidnev = 'TMV' and k_ugyi_id is not null")),
              QStringLiteral("1"))
        << serverValue(QStringLiteral("select group_concat(k_ktg_id || '/' || muvelet || '/' || nvl(rovidnev, '-') || '/' || "
                                      "nvl(k_ugyi_id, '-')) from k_ktghely_log")).toStdString();
}

} // namespace
