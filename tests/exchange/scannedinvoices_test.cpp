// The queue of supplier invoices scanned in an outside system, over the reference server:
// the search and its refusal, recording the selected entries as invoices and as credit
// notes with a booking, the header correction, the vehicle lines and the booking settings.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/scannedinvoices.h"
#include "rpc/rpcdataset.h"
#include "service/jogcim.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

using namespace choosertest;

namespace {

class ScannedInvoicesTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Days three years back, where no entry of the start-up data lies: two entries of
        // a supplier with a booking setting, one of a supplier without, one recorded.
        day = qiro::ClockToday().addYears(-3);
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd 08:00:00"));
        serverSql(QStringLiteral("insert into ext_scanned_invoice (id, create_date, supplier_name, supplier_vat_id, "
                                 "invoice_number, document_type, inv_id) values "
                                 "(937801, '%1', 'Alkatrész Nagyker Zrt.', 'HU23456789', 'SI-1', 'INVOICE', null), "
                                 "(937802, '%1', 'Alkatrész Nagyker Zrt.', 'HU23456789', 'SI-2', 'CREDIT_NOTE', null), "
                                 "(937803, '%1', 'Ismeretlen Kft.', 'HU99999999', 'SI-3', 'INVOICE', null), "
                                 "(937804, '%1', 'Alkatrész Nagyker Zrt.', 'HU23456789', 'SI-4', 'INVOICE', 937000)")
                      .arg(d));
        serverSql(QStringLiteral("insert into ext_scanned_invoice_vin (invoice_id, vin, amount) values "
                                 "(937801, 'WVWZZZ1KZAW000001', 1500), (937801, 'WVWZZZ1KZAW000002', 2500)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
    }

    void open(const std::function<void(Text_scaned_invoice_frm *)> &body)
    {
        OnModal<Text_scaned_invoice_frm> shown([&](Text_scaned_invoice_frm *w) {
            w->de_from->SetDate(qiro::ToDateTime(day));
            w->de_to->SetDate(qiro::ToDateTime(day));
            body(w);
            w->reject();
        });
        ASSERT_TRUE(
            TModuleOpeners::Call(nullptr, QStringLiteral("Open_ext_scaned_invoice"), {}, QStringLiteral("exchange")));
        ASSERT_TRUE(shown.answered());
    }

    static QString numbers(Text_scaned_invoice_frm *w)
    {
        QStringList out;
        TZRpcClientDBDataset *rows = w->Rows();
        for (int r = 0; r < w->grid->RowCount(); ++r)
            out << rows->ValueAt(w->grid->RowPosition(r), rows->FieldByName(QStringLiteral("INVOICE_NUMBER"))).toString();
        return out.join(u',');
    }

    static void selectAll(Text_scaned_invoice_frm *w)
    {
        w->grid->setFocus();
        QTest::keyClick(w->grid, Qt::Key_A, Qt::ControlModifier);
    }

    // The set_proc calls sent, and how many searches followed.
    void sentCalls(QStringList &procs, int &searches)
    {
        for (const Sent &s : takeSent()) {
            if (s.method.endsWith(QLatin1String("ext_scanned_inv_set_proc"))) {
                QStringList args;
                for (const QJsonValue &v : s.params)
                    args << v.toVariant().toString();
                procs << args.join(u'/');
            } else if (s.method.endsWith(QLatin1String("ext_scanned_inv_get"))) {
                ++searches;
            }
        }
    }

    QDate day;
};

} // namespace

TEST_F(ScannedInvoicesTest, TheSearchNeedsBothDatesAndCanShowRecordedEntries)
{
    QString refused, open1, all;
    int searchesWhileRefused = -1;
    QString onlyNotRecorded;
    open([&](Text_scaned_invoice_frm *w) {
        takeSent();
        w->de_to->SetDate(NoDate);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        refused = dialogs.messages().join(u'|');
        QStringList procs;
        searchesWhileRefused = 0;
        sentCalls(procs, searchesWhileRefused);
        w->de_to->SetDate(qiro::ToDateTime(day));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        open1 = numbers(w);
        QTest::mouseClick(w->cbx_sended_to, Qt::LeftButton);
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        for (const Sent &s : takeSent())
            if (s.method.endsWith(QLatin1String("ext_scanned_inv_get")))
                onlyNotRecorded = s.params.at(0).toObject().value(QStringLiteral("ponly_no_inv")).toString();
        all = numbers(w);
    });
    EXPECT_EQ(refused, QStringLiteral("Adat felírás dátum required!"));
    EXPECT_EQ(searchesWhileRefused, 0);
    EXPECT_EQ(open1, QStringLiteral("SI-1,SI-2,SI-3"));
    EXPECT_EQ(onlyNotRecorded, QStringLiteral("n"));
    EXPECT_EQ(all, QStringLiteral("SI-1,SI-2,SI-3,SI-4"));
}

TEST_F(ScannedInvoicesTest, RecordingTheSelectedEntriesSendsOneCallEachAndSearchesOnce)
{
    QStringList procs;
    int searches = 0;
    QString after;
    open([&](Text_scaned_invoice_frm *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        selectAll(w);
        takeSent();
        QTest::mouseClick(w->btn_run, Qt::LeftButton);
        sentCalls(procs, searches);
        after = numbers(w);
    });
    EXPECT_EQ(procs, (QStringList{"937801/0/0", "937802/0/0", "937803/0/0"}));
    EXPECT_EQ(searches, 1);
    // The supplier without a booking setting stays in the queue with the server's error.
    EXPECT_EQ(after, QStringLiteral("SI-3"));
    EXPECT_EQ(serverValue(QStringLiteral("select error_id || ':' || error_val || ':' || nvl(inv_id, 0) from "
                                         "ext_scanned_invoice where id = 937803")),
              QStringLiteral("1:HU99999999:0"));
    EXPECT_NE(serverValue(QStringLiteral("select nvl(inv_id, 0) from ext_scanned_invoice where id = 937801")),
              QStringLiteral("0"));
}

TEST_F(ScannedInvoicesTest, CreditNotesNeedABookingTitle)
{
    QStringList withoutTitle, withTitle;
    int searches = 0, bookId = 0;
    open([&](Text_scaned_invoice_frm *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        w->grid->setFocus();
        w->grid->SetFocusedRowIndex(1);
        w->grid->selectionModel()->select(w->grid->model()->index(1, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        takeSent();
        {
            OnModal<Text_scaned_set_booking_frm> booking([](Text_scaned_set_booking_frm *b) {
                QTest::keyClicks(b->eDescription, QStringLiteral("Jovairas 12"));
                QTest::mouseClick(b->btn_ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_set_booking, Qt::LeftButton);
            EXPECT_TRUE(booking.answered());
        }
        sentCalls(withoutTitle, searches);
        {
            OnModal<Text_scaned_set_booking_frm> booking([&](Text_scaned_set_booking_frm *b) {
                OnModal<TJogcim_frm> titles([](TJogcim_frm *j) {
                    QTest::mouseClick(j->b_ok, Qt::LeftButton);
                    if (!j->pnl_lower->isHidden())
                        QTest::mouseClick(j->b_ok_lower, Qt::LeftButton);
                });
                emit b->e_booking_code->OnButtonClick();
                EXPECT_TRUE(titles.answered());
                bookId = b->BookId();
                QTest::keyClicks(b->eDescription, QStringLiteral("Jovairas 12"));
                QTest::mouseClick(b->btn_ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_set_booking, Qt::LeftButton);
            EXPECT_TRUE(booking.answered());
        }
        sentCalls(withTitle, searches);
    });
    EXPECT_TRUE(withoutTitle.isEmpty());
    ASSERT_GT(bookId, 0);
    EXPECT_EQ(withTitle, QStringList{QStringLiteral("937802/%1/0/Jovairas 12").arg(bookId)});
    EXPECT_EQ(serverValue(QStringLiteral("select proc_book_id || ':' || proc_description from ext_scanned_invoice "
                                         "where id = 937802")),
              QStringLiteral("%1:Jovairas 12").arg(bookId));
}

TEST_F(ScannedInvoicesTest, TheHeaderIsCorrectedAndTheVehicleLinesShown)
{
    QString shownNumber, vins;
    open([&](Text_scaned_invoice_frm *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        w->grid->SetFocusedRowIndex(0);
        OnModal<Text_scaned_invoice_edit_frm> edit([](Text_scaned_invoice_edit_frm *e) {
            QLineEdit *number = e->edits.value(QStringLiteral("INVOICE_NUMBER"));
            number->selectAll();
            QTest::keyClicks(number, QStringLiteral("SI-1/A"));
            QTest::mouseClick(e->btn_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_edit, Qt::LeftButton);
        EXPECT_TRUE(edit.answered());
        shownNumber = numbers(w);
        w->grid->SetFocusedRowIndex(0);
        OnModal<Text_scaned_invoice_vin_frm> lines([&](Text_scaned_invoice_vin_frm *v) {
            QStringList out;
            for (v->Rows()->First(); !v->Rows()->Eof(); v->Rows()->Next())
                out << v->Rows()->FieldByName(QStringLiteral("VIN"))->AsString();
            vins = out.join(u',');
            v->reject();
        });
        QTest::mouseClick(w->btn_vin, Qt::LeftButton);
        EXPECT_TRUE(lines.answered());
    });
    EXPECT_EQ(shownNumber, QStringLiteral("SI-1/A,SI-2,SI-3"));
    EXPECT_EQ(serverValue(QStringLiteral("select invoice_number || ':' || supplier_vat_id from ext_scanned_invoice "
                                         "where id = 937801")),
              QStringLiteral("SI-1/A:HU23456789"));
    EXPECT_EQ(vins, QStringLiteral("WVWZZZ1KZAW000001,WVWZZZ1KZAW000002"));
}

TEST_F(ScannedInvoicesTest, BookingSettingsAreAddedAndDeletedWithoutAQuestion)
{
    const QString before = serverValue(QStringLiteral("select count(*) from ext_scanned_inv_setting"));
    QString added;
    int rowsAfterDelete = -1, rowsBefore = -1;
    open([&](Text_scaned_invoice_frm *w) {
        OnModal<Text_scaned_invoice_set_frm> settings([&](Text_scaned_invoice_set_frm *s) {
            OnModal<Text_scaned_invoice_set_edit_frm> edit([](Text_scaned_invoice_set_edit_frm *e) {
                // The supplier as the partner chooser gives it.
                e->cmbe_data_controller->setText(QStringLiteral("Rába Logisztika"));
                e->cmbe_data_controller->SetCustomValue(6);
                QTest::keyClicks(e->edits.value(QStringLiteral("CUS_TAX_ID")), QStringLiteral("HU34567890"));
                QTest::keyClicks(e->edits.value(QStringLiteral("BOOK_CODE")), QStringLiteral("SZALL"));
                QTest::mouseClick(e->btn_ok, Qt::LeftButton);
            });
            QTest::mouseClick(s->btn_new, Qt::LeftButton);
            EXPECT_TRUE(edit.answered());
            rowsBefore = s->Rows()->RecordCount();
            dialogs.clear();
            for (s->Rows()->First(); !s->Rows()->Eof(); s->Rows()->Next())
                if (s->Rows()->FieldByName(QStringLiteral("CUS_TAX_ID"))->AsString() == QLatin1String("HU34567890"))
                    break;
            added = s->Rows()->FieldByName(QStringLiteral("BOOK_CODE"))->AsString();
            QTest::mouseClick(s->btn_delete, Qt::LeftButton);
            rowsAfterDelete = s->Rows()->RecordCount();
            EXPECT_TRUE(dialogs.messages().isEmpty());
            s->reject();
        });
        QTest::mouseClick(w->btn_settings, Qt::LeftButton);
        EXPECT_TRUE(settings.answered());
    });
    EXPECT_EQ(added, QStringLiteral("SZALL"));
    EXPECT_EQ(rowsBefore, before.toInt() + 1);
    EXPECT_EQ(rowsAfterDelete, before.toInt());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ext_scanned_inv_setting where cus_tax_id = 'HU34567890'")),
              QStringLiteral("0"));
}

// The queue, the correction, the vehicle lines and the settings list each keep the size the
// user left them at and open at it again; the correction shows the recorded invoice's id as a grouped
// whole number and sends it back as a number.
TEST_F(ScannedInvoicesTest, TheWindowsKeepTheirSizeAndTheInvoiceIdIsANumber)
{
    const auto size = [this](const char *form) {
        const QString key = QStringLiteral("select data_value from saved_form_datas where form_name = '%1' and "
                                           "key_value = '%2'");
        return serverValue(key.arg(QLatin1String(form), QStringLiteral("width"))) + u'x' +
               serverValue(key.arg(QLatin1String(form), QStringLiteral("height")));
    };
    QString shownId;
    double sentId = -1;
    QSize reopened;
    bool numberEdit = false;
    open([&](Text_scaned_invoice_frm *w) {
        QTest::mouseClick(w->cbx_sended_to, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        w->resize(701, 501);
        w->grid->SetFocusedRowIndex(3);
        OnModal<Text_scaned_invoice_edit_frm> edit([&](Text_scaned_invoice_edit_frm *e) {
            auto *id = qobject_cast<TZCustomNumEdit *>(e->edits.value(QStringLiteral("INV_ID")));
            numberEdit = id != nullptr;
            if (id)
                shownId = id->DisplayText();
            e->resize(602, 650);
            takeSent();
            QTest::mouseClick(e->btn_ok, Qt::LeftButton);
            for (const Sent &s : takeSent())
                if (s.method.endsWith(QLatin1String("ext_scanned_inv_write")))
                    sentId = s.params.at(0).toObject().value(QStringLiteral("pINV_ID")).toDouble(-2);
        });
        QTest::mouseClick(w->btn_edit, Qt::LeftButton);
        EXPECT_TRUE(edit.answered());
        w->grid->SetFocusedRowIndex(0);
        OnModal<Text_scaned_invoice_vin_frm> lines([](Text_scaned_invoice_vin_frm *v) {
            v->resize(640, 420);
            v->reject();
        });
        QTest::mouseClick(w->btn_vin, Qt::LeftButton);
        EXPECT_TRUE(lines.answered());
        OnModal<Text_scaned_invoice_vin_frm> again([&](Text_scaned_invoice_vin_frm *v) {
            reopened = v->size();
            v->reject();
        });
        QTest::mouseClick(w->btn_vin, Qt::LeftButton);
        EXPECT_TRUE(again.answered());
        OnModal<Text_scaned_invoice_set_frm> settings([](Text_scaned_invoice_set_frm *s) {
            s->resize(904, 404);
            s->reject();
        });
        QTest::mouseClick(w->btn_settings, Qt::LeftButton);
        EXPECT_TRUE(settings.answered());
    });
    EXPECT_TRUE(numberEdit);
    EXPECT_EQ(shownId.remove(QChar(0xa0)).remove(u' ').remove(u','), QStringLiteral("937000"));
    EXPECT_NE(shownId, QStringLiteral("937000.00"));
    EXPECT_EQ(sentId, 937000);
    EXPECT_EQ(size("ext_scaned_invoice_frm"), QStringLiteral("701x501"));
    EXPECT_EQ(size("ext_scaned_invoice_edit_frm"), QStringLiteral("602x650"));
    EXPECT_EQ(size("ext_scaned_invoice_vin_frm"), QStringLiteral("640x420"));
    EXPECT_EQ(size("ext_scaned_invoice_set_frm"), QStringLiteral("904x404"));
    EXPECT_EQ(reopened, QSize(640, 420));
}
