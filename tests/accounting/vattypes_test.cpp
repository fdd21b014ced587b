// The VAT types against the reference server as the demo accountant, on VAT types this case
// seeds in a year of its own: the list with deleted rows on request, a new VAT type with its
// breakdown and return form, the refusals (no name, a deleted row, no edit right), delete
// and restore, the copy into the next year, the change log, and the recalculation from the
// day after the VAT close with its refusal while a computation runs.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/ledger/vattypes.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "controls/variantinput.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "textprinters.h"
#include "widgets/onmodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <memory>

namespace {

// A year no seeded VAT type lies in, far from the working year.
constexpr int kYear = 2091;

class VatTypes : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        m_previousPrinters = TPrinterBackend::Set(&printers);
        serverSql(QStringLiteral(
            "insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, code, in_out_flag, "
            "tipus, alabontas, fix_list) values (97101, 'Teszt fizetendő', 1, 'HU', %1, 'E', 'T01', 1, 'A', NULL, "
            "'y'), (97102, 'Teszt összesen', 1, 'HU', %1, 'E', 'T09', 1, 'O', NULL, 'y'), (97103, 'Teszt törölt', 0, "
            "'HU', %1, 'N', 'T05', 2, 'A', NULL, NULL), (97104, 'Teszt szlovák', 1, 'SK', %1, 'E', 'T02', 1, 'A', "
            "NULL, 'y')")
                      .arg(kYear));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                 "'K_TAX_TYPE', 1, tax_type_id, megnevezes from k_tax_type where tax_type_id between "
                                 "97101 and 97104"));
        takeSent();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TPrinterBackend::Set(m_previousPrinters);
        AccountingSession::TearDown();
    }
    void open()
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_Afatipus_Karb"), {}, QStringLiteral("accounting"));
        form = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Tfrm_Afatip_Karb *>(w); f && f->isVisible())
                form = f;
        ASSERT_NE(form, nullptr) << dialogs.messages().join(u'|').toStdString();
        form->EditAktev->setText(QString::number(kYear));
        emit form->EditAktev->editingFinished();
    }
    QStringList codes() const
    {
        QStringList out;
        TZRpcClientDBQuery *q = form->List();
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(QStringLiteral("CODE"))->AsString() + u':' +
                       q->FieldByName(QStringLiteral("STATUSD"))->AsString();
        out.sort();
        return out;
    }
    void locate(int id) { ASSERT_TRUE(form->LocateId(id)) << id; }

    Tfrm_Afatip_Karb *form = nullptr;
    qiro::test::TextPrinters printers;

private:
    TPrinterBackend *m_previousPrinters = nullptr;
};

TEST_F(VatTypes, ListsTheYearsVariantAndDeletedRowsOnlyOnRequest)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    // The Slovak row is another variant; the deleted row shows only with the box.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("T01:Y"), QStringLiteral("T09:Y")}));
    QTest::mouseClick(form->cbTorolt, Qt::LeftButton);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("T01:Y"), QStringLiteral("T05:N"), QStringLiteral("T09:Y")}));
    locate(97103);
    EXPECT_EQ(form->List()->FieldByName(QStringLiteral("IN_OUT_FLAG"))->AsString(),
              QStringLiteral("Visszaigényelhető áfa"));

    // A year that is no number keeps the rows and says so.
    dialogs.clear();
    form->EditAktev->setText(QStringLiteral("20x1"));
    emit form->EditAktev->editingFinished();
    EXPECT_EQ(form->RowCount(), 3);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hibás érték")});
}

TEST_F(VatTypes, ANewVatTypeIsLiveOfTheYearWithItsBreakdownAndReturnForm)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    const int workingYear = KMGlobals().workingYear;
    serverSql(QStringLiteral("insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, "
                             "code, in_out_flag) values (97111, 'Munkaév összesen', 1, 'HU', %1, 'E', 'T99', 1)")
                  .arg(workingYear));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('K_TAX_TYPE', 1, 97111, 'Munkaév összesen')"));
    QStringList refused;
    bool candidateShown = false;
    qiro::test::OnModal<Tfrm_Afatipus_Karb_INSUPD> dialog([&](Tfrm_Afatipus_Karb_INSUPD *d) {
        EXPECT_EQ(d->EditAktev->text(), QString::number(kYear));
        EXPECT_TRUE(d->chk_fix->isChecked());
        // No name: refused, nothing sent.
        dialogs.clear();
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        refused = dialogs.messages();
        EXPECT_TRUE(d->isVisible());
        d->ebxMegnevezes->setText(QStringLiteral("Új fordított áfa"));
        QTest::keyClicks(d->e_code, QStringLiteral("T03"));
        d->afaVissza->setChecked(true);
        d->dbc_head_type->setCurrentIndex(d->dbc_head_type->findText(QStringLiteral("2565 ÁFA bevallás")));
        d->cb_alabont->setChecked(true);
        // The candidates are of the working year, not of the dialog's year.
        for (int i = 0; i < d->cb_afatip->count(); ++i)
            if (d->cb_afatip->item(i)->data(Qt::UserRole).toInt() == 97111) {
                candidateShown = true;
                d->cb_afatip->item(i)->setCheckState(Qt::Checked);
            }
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::keyClick(form->tv, Qt::Key_Insert);
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(refused, QStringList{QStringLiteral("A megnevezés nem lehet üres!")});
    EXPECT_TRUE(candidateShown);
    EXPECT_EQ(serverValue(QStringLiteral("select status || '|' || ev || '|' || in_out_flag || '|' || tipus || '|' || "
                                         "fix_list || '|' || alabontas || '|' || tax_head_id from k_tax_type where "
                                         "code = 'T03' and ev = %1")
                              .arg(kYear)),
              QStringLiteral("E|%1|2|A|y|y|1").arg(kYear));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tax_type_item i join k_tax_type t on t.tax_type_id = "
                                         "i.item_tax_type_id where t.code = 'T03' and t.ev = %1 and "
                                         "i.head_tax_type_id = 97111")
                              .arg(kYear)),
              QStringLiteral("1"));
    // The list is read again and stands on the new row.
    EXPECT_EQ(form->List()->FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("T03"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_taxtype_log l join k_tax_type t on t.tax_type_id = "
                                         "l.tax_type_id where t.code = 'T03' and t.ev = %1 and l.muvelet = 'I'")
                              .arg(kYear)),
              QStringLiteral("1"));
}

TEST_F(VatTypes, ModifyKeepsUncheckedLinksViewWritesNothingAndDeletedRowsAreRefused)
{
    // The head of the breakdown is of the working year, as the candidates are.
    serverSql(QStringLiteral("insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, "
                             "code, in_out_flag, tipus) values (97112, 'Munkaév fej', 1, 'HU', %1, 'E', 'T98', 1, 'O')")
                  .arg(KMGlobals().workingYear));
    serverSql(QStringLiteral("update k_tax_type set alabontas = 'y' where tax_type_id = 97101"));
    serverSql(QStringLiteral("insert into tax_type_item values (97112, 97101)"));
    open();
    ASSERT_FALSE(HasFatalFailure());
    locate(97101);
    // View: the dialog shows the row, OK writes nothing.
    {
        qiro::test::OnModal<Tfrm_Afatipus_Karb_INSUPD> dialog([&](Tfrm_Afatipus_Karb_INSUPD *d) {
            EXPECT_EQ(d->ebxMegnevezes->text(), QStringLiteral("Teszt fizetendő"));
            EXPECT_TRUE(d->cb_alabont->isChecked());
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        takeSent();
        QTest::keyClick(form->tv, Qt::Key_Return);
        ASSERT_TRUE(dialog.answered());
        EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("k_afatip_upd")).size(), 0);
    }
    // Modify: breakdown unchecked, a new name; the link stays.
    {
        qiro::test::OnModal<Tfrm_Afatipus_Karb_INSUPD> dialog([&](Tfrm_Afatipus_Karb_INSUPD *d) {
            bool headChecked = false;
            for (const auto &[id, checked] : d->Candidates())
                headChecked = headChecked || (id == 97112 && checked);
            EXPECT_TRUE(headChecked);
            d->ebxMegnevezes->setText(QStringLiteral("Teszt fizetendő 27%"));
            d->cb_alabont->setChecked(false);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::keyClick(form->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
    }
    const QList<QJsonObject> upd = procedureCalls(takeSent(), QStringLiteral("k_afatip_upd"));
    ASSERT_EQ(upd.size(), 1);
    EXPECT_FALSE(upd.at(0).contains(QStringLiteral("ptax_type_head")));
    EXPECT_EQ(serverValue(QStringLiteral("select description from params_name where table_id = 'K_TAX_TYPE' and "
                                         "record_id = 97101")),
              QStringLiteral("Teszt fizetendő 27%"));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(alabontas, '-') from k_tax_type where tax_type_id = 97101")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tax_type_item where item_tax_type_id = 97101")),
              QStringLiteral("1"));
    EXPECT_EQ(form->List()->FieldByName(QStringLiteral("TAX_TYPE_ID"))->AsInteger(), 97101);

    // A deleted row cannot be modified.
    QTest::mouseClick(form->cbTorolt, Qt::LeftButton);
    locate(97103);
    dialogs.clear();
    QTest::mouseClick(form->btnModosit, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Törölt tétel nem módosítható!")});
    EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("k_afatip_upd")).size(), 0);
}

TEST_F(VatTypes, DeletesAfterTheQuestionAndRestoresOnlyWhileDeletedRowsShow)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    locate(97101);
    dialogs.answerNext(mrCancel);
    QTest::keyClick(form->tv, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select status from k_tax_type where tax_type_id = 97101")), QStringLiteral("E"));
    dialogs.answerNext(mrOk);
    QTest::mouseClick(form->btnTorol, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select status from k_tax_type where tax_type_id = 97101")), QStringLiteral("N"));
    // Hidden now: it cannot be chosen for a restore.
    EXPECT_FALSE(form->LocateId(97101));
    QTest::mouseClick(form->cbTorolt, Qt::LeftButton);
    locate(97101);
    dialogs.clear();
    dialogs.answerNext(mrOk);
    QTest::mouseClick(form->btnTorol, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Visszaállítja a kijelölt tételt?")});
    EXPECT_EQ(serverValue(QStringLiteral("select status || fix_list from k_tax_type where tax_type_id = 97101")),
              QStringLiteral("Ey"));
    EXPECT_EQ(form->List()->FieldByName(QStringLiteral("TAX_TYPE_ID"))->AsInteger(), 97101);
}

TEST_F(VatTypes, CopiesIntoTheNextYearWithoutSwitchingTheList)
{
    serverSql(QStringLiteral("insert into k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, vevo_szall) "
                             "values (97121, 97101, 1, 'V')"));
    serverSql(QStringLiteral("insert into tax_type_item values (97102, 97101)"));
    open();
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(form->btnMasol, Qt::LeftButton);
    const QString next = QString::number(kYear + 1);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(code, ',') from (select code from k_tax_type where ev = "
                                         "%1 and locality_version = 'HU' order by code)")
                              .arg(next)),
              QStringLiteral("T01,T09"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_tax_type_dimension d join k_tax_type t on "
                                         "t.tax_type_id = d.dim32_afatip_id where t.ev = %1 and t.code = 'T01'")
                              .arg(next)),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tax_type_item i join k_tax_type h on h.tax_type_id = "
                                         "i.head_tax_type_id join k_tax_type t on t.tax_type_id = i.item_tax_type_id "
                                         "where h.ev = %1 and h.code = 'T09' and t.code = 'T01'")
                              .arg(next)),
              QStringLiteral("1"));
    EXPECT_EQ(form->EditAktev->text(), QString::number(kYear));
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("T01:Y"), QStringLiteral("T09:Y")}));
}

TEST_F(VatTypes, TheChangeLogListsTheCurrentRowsUpdatesInThePeriod)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    locate(97101);
    dialogs.answerNext(mrOk);
    QTest::mouseClick(form->btnTorol, Qt::LeftButton);
    const QDate today = qiro::ClockToday();
    serverSql(QStringLiteral("insert into k_taxtype_log (id, tax_type_id, code, in_out_flag, status, muvelet, "
                             "datetime, k_ugyi_id) values (97131, 97101, 'T01', 1, 'E', 'U', '%1', %3), (97132, "
                             "97102, 'T09', 1, 'E', 'U', '%2', %3)")
                  .arg(accountingtest::SqlDay(today.addYears(-3)), accountingtest::SqlDay(today),
                       QStringLiteral("(select k_ugyi_id from k_ugyintezok where login_name = 'kissa')")));
    QTest::mouseClick(form->cbTorolt, Qt::LeftButton);
    locate(97101);
    QStringList printed;
    qiro::test::OnModal<TKMDateEditForm> period([&](TKMDateEditForm *f) {
        EXPECT_EQ(qiro::ToOptionalQDate(f->medFrom->Date()), QDate(today.year(), 1, 1));
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    qiro::test::OnModal<TLista_KezdoForm> options([&](TLista_KezdoForm *f) {
        f->sorvezeto->setChecked(true);
        QTest::mouseClick(f->bbtnOK, Qt::LeftButton);
    });
    qiro::test::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
        p->report->Prepare();
        for (const qiro::report::TReportItem &i : p->report->Items())
            printed << i.text;
        QTest::mouseClick(p->b_cancel, Qt::LeftButton);
    });
    QTest::keyClick(form->tv, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(print.answered());
    EXPECT_EQ(form->LogMode(), QStringLiteral("E"));
    EXPECT_EQ(form->LogFrom(), qiro::ShortDateText(QDate(today.year(), 1, 1)));
    EXPECT_TRUE(printed.contains(QStringLiteral("Áfatípusok eseménynaplója")));
    // This period's delete of the current row, not the old update nor the other row's.
    EXPECT_TRUE(printed.contains(QStringLiteral("Nem élő")));
    EXPECT_EQ(printed.count(QStringLiteral("T01")), 1) << printed.join(u'|').toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("T09")));
}

TEST_F(VatTypes, RecalculatesFromTheDayAfterTheVatCloseAndRefusesWhileOneRuns)
{
    const QDate today = qiro::ClockToday();
    const QDate closed = today.addYears(-1).addDays(-10);
    for (const char *table : {"acc_close_date", "acc_module_close_date"})
        serverSql(QStringLiteral("update %1 set c_date = '%2' where type = 5")
                      .arg(QLatin1String(table), accountingtest::SqlDay(closed)));
    km()->KMLoadCloseDates();
    const int year = today.year();
    serverSql(QStringLiteral("insert into k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, "
                             "code, in_out_flag, tipus) values (97141, 'Számolt', 1, 'HU', %1, 'E', 'T41', 1, 'A')")
                  .arg(year));
    serverSql(QStringLiteral("insert into k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, vevo_szall) "
                             "values (97142, 97141, 3, 'V')"));
    serverSql(QStringLiteral(
                  "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                  "dim1_kont_fkv_szam, dim2_kont_datum, dim10_k_afakod_id) values (97143, 'K', 'VT-1', 50, "
                  "'K', '467', '%1', 3)")
                  .arg(accountingtest::SqlDay(QDate(year, today.month(), 1))));
    open();
    ASSERT_FALSE(HasFatalFailure());
    // Both prompts answered as proposed; what they showed is kept.
    const auto recalculate = [&](QList<QDate> &shown) {
        std::unique_ptr<qiro::test::OnModal<Tfrm_get_variant>> second;
        qiro::test::OnModal<Tfrm_get_variant> first([&](Tfrm_get_variant *v) {
            shown << v->eDate->date();
            second = std::make_unique<qiro::test::OnModal<Tfrm_get_variant>>([&shown](Tfrm_get_variant *w) {
                shown << w->eDate->date();
                QTest::mouseClick(w->btn_OK, Qt::LeftButton);
            });
            QTest::mouseClick(v->btn_OK, Qt::LeftButton);
        });
        return KMRecalculateVat(form);
    };
    QList<QDate> shown;
    EXPECT_TRUE(recalculate(shown));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0), closed.addDays(1));
    EXPECT_EQ(shown.at(1), km()->KMGetServerDate().date());
    EXPECT_EQ(serverValue(QStringLiteral("select dim32_afatip_id from fkv_forgalom where kont_id = 97143")),
              QStringLiteral("97141"));
    EXPECT_EQ(procedureCalls(takeSent(), QStringLiteral("k_afatip_szamol")).size(), 1);

    // While a computation runs the next is refused with its message.
    serverSql(QStringLiteral("insert into k_afa_szamitas_fut (id, kezdete) values (1, sysdate)"));
    dialogs.clear();
    shown.clear();
    EXPECT_FALSE(recalculate(shown));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az ÁFA számítás már fut!")});
}

TEST_F(VatTypes, TheViewRightAloneOpensReadOnlyAndNeitherOpensNothing)
{
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_functiongroup_id = "
                             "'2b7e1a40-0000-4000-8000-000000000002' and sm_function_id in "
                             "('konyvfunc_afa_tipus_edit', 'konyvfunc_afa_tip_keplet_edit')"));
    loginAccountant();
    open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(form->RowCount(), 2);
    locate(97101);
    takeSent();
    dialogs.clear();
    QTest::keyClick(form->tv, Qt::Key_Insert);
    QTest::keyClick(form->tv, Qt::Key_Delete);
    QTest::mouseClick(form->btnMasol, Qt::LeftButton);
    QTest::mouseClick(form->btnUjraszamol, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 4) << dialogs.messages().join(u'|').toStdString();
    // Each refusal reads the refused right's caption; nothing else is called.
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(countOf(sent, QStringLiteral("db.execute_procedure")), procedureCalls(sent, QStringLiteral("GET_SM_MEMO")).size());
    EXPECT_EQ(serverValue(QStringLiteral("select status from k_tax_type where tax_type_id = 97101")), QStringLiteral("E"));
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form = nullptr;

    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_functiongroup_id = "
                             "'2b7e1a40-0000-4000-8000-000000000002' and sm_function_id = 'konyvfunc_afa_tipus_lek'"));
    loginAccountant();
    dialogs.clear();
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_Afatipus_Karb"), {}, QStringLiteral("accounting"));
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Afatip_Karb *>(w) && w->isVisible());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
