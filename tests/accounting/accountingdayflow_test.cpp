// The accountant's day on the demo as scripts/run makes it: the documents the dealership's
// users write arrive on the staging tray as they are written (Varga Éva's counter sale, its
// payment at the cashier's list and a cash-in, Nagy Béla's repair-order invoice, all
// through their windows; a supplier invoice, two sales and a bank statement through the
// procedures those desks call); the demo accountant Kiss Anna takes them over with the
// pre-posting batch, books each in the posting window, and finds them in the ledger extract
// (debits equal to credits), in the customer's account (the counter invoice settled by its
// cash payment) and in the month's VAT list; a bank statement line settles an open customer
// invoice the same way. Only what the case writes itself is counted.

#include "accountingsession.h"
#include "gridprintanswers.h"
#include "querylevelrows.h"
#include "flows/accountingdesk.h"
#include "flows/deskflows.h"
#include "flows/workshopdesk.h"
#include "pdfread.h"
#include "qtwait.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmcalc.h"
#include "accounting/ledger/kmdimval.h"
#include "accounting/ledger/kmkiegyenlitesek.h"
#include "accounting/ledger/konyveletlen.h"
#include "accounting/ledger/ledgerextract.h"
#include "accounting/ledger/vatlist.h"
#include "accounting/masterdata/chartofaccounts.h"
#include "accounting/posting/closedatewindow.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/kontirtetel.h"
#include "accounting/posting/periodchecks.h"
#include "accounting/posting/prepostingbatch.h"
#include "accounting/reports/kmlekerdezes.h"
#include "documents/documentsmodule.h"
#include "documents/output/gridexportprint.h"
#include "documents/output/printerbackend.h"
#include "documents/print/invoicedocument.h"
#include "framework/ui/smallhelpers.h"
#include "base/clock.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbgrid.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/common/financemodule.h"
#include "partners/customerform.h"
#include "invoicing/invoicingservices.h"
#include "parts/common/partsmodule.h"
#include "repairorder/common/repairordermodule.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QApplication>
#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string_view>

namespace {

using qiro::test::errorMessage;
using qiro::test::RpcTestClient;

QJsonObject param(const char *name, const QJsonValue &value)
{
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

QJsonObject outParam(const char *name, const char *kind = "NUMBER")
{
    return RpcTestClient::param(QString::fromLatin1(name), QString::fromLatin1(kind), QJsonValue(),
                                QStringLiteral("OUT"));
}

QJsonValue outOf(const QJsonObject &reply, const char *name)
{
    const QJsonValue result = reply.value(QStringLiteral("result"));
    const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
    for (auto it = outputs.begin(); it != outputs.end(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    return QJsonValue();
}

// A click as the window system delivers it: a window blocked by a modal one never gets it.
void systemClick(QWidget *w)
{
    QWidget *top = w->window();
    const QPoint at = w->mapTo(top, QPoint(qMin(8, w->width() / 2), w->height() / 2));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

template <class T> QList<T *> shownWindows()
{
    QList<T *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<T *>(w); f && f->isVisible())
            out << f;
    return out;
}

template <class T> T *shownWindow()
{
    const QList<T *> shown = shownWindows<T>();
    return shown.isEmpty() ? nullptr : shown.first();
}

// The window of the class a menu command opens: a window left open before it is not it.
template <class T> T *openedBy(const QString &command)
{
    const QList<T *> before = shownWindows<T>();
    TModuleOpeners::Call(nullptr, command, {}, QStringLiteral("accounting"));
    for (T *w : shownWindows<T>())
        if (!before.contains(w))
            return w;
    return nullptr;
}

// One document of the day: its tray kind and key, and its number on the lines.
struct DayDocument
{
    QString kind, key, number;
};

// What the desks wrote in the day that the accountant then books.
struct TheDay
{
    qint64 counter = 0, repair = 0, supplier = 0, open = 0, vehicle = 0, bankDocument = 0;
    // The counter invoice's receipt and the named payer's cash-in.
    QString receipt, cashIn;
    // What the cash desk took for the counter invoice.
    double counterPaid = 0;
    // The counter invoice and the repair order's invoice as their windows printed them
    // (copies of the PDFs).
    QString counterPrint, repairPrint;
    QList<DayDocument> documents;
};

class AccountingDayFlow : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        today = qiro::ClockToday();
        dayText = accountingtest::SqlDay(today);
    }
    // The demo as scripts/run makes it.
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    QString accountantPassword() const override { return qiro::test::DemoRunPassword(); }

    // A user's own connection, as that user's windows write.
    std::unique_ptr<RpcTestClient> as(const char *user, const QString &password)
    {
        auto client = std::make_unique<RpcTestClient>(server.port());
        EXPECT_TRUE(client->login(QString::fromLatin1(user), password)) << user;
        return client;
    }
    static void ok(const QJsonObject &reply, const char *what)
    {
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << what << ": " << errorMessage(reply).toStdString();
    }
    // The temporary voucher a sale or a goods-in window keeps, one line per
    // "type|net|description", at 27% VAT, or "type|net|description|rate" at that rate; a
    // deposit offset (type 20) names its advance invoice after the rate, and may give the
    // VAT it takes after that. In forints, or in the currency (of two decimals) at the rate.
    int voucher(RpcTestClient &c, const char *user, const QString &prefix, int customer, int paytype,
                const QStringList &lines, const QString &orderNo = QString(), int currency = 1,
                double exchange = 1)
    {
        const int head =
            serverValue(QStringLiteral("select coalesce(max(temp_head_id), 0) + 1 from move_temp_head"))
                .toInt() +
            97000;
        ok(c.sql(QStringLiteral(
                     "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                     "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, "
                     "supply_voucher, order_no) values (%1, (select user_id from users where username = "
                     "'%7'), %2, '%3', '%4', '%4', '%4', '%4', %8, %9, %5, 1, '1', 'SZ-%1', %6)")
                     .arg(head)
                     .arg(customer)
                     .arg(prefix, dayText)
                     .arg(paytype)
                     .arg(orderNo.isEmpty() ? QStringLiteral("null") : u'\'' + orderNo + u'\'',
                          QString::fromLatin1(user))
                     .arg(currency)
                     .arg(exchange)),
           "voucher head");
        int no = 0;
        for (const QString &line : lines) {
            const QStringList f = line.split(u'|');
            // A rate may be given by its tax code's name (an exempt supply's "EUK").
            const bool named = f.size() > 3 && !f[3].isEmpty() && !f[3].at(0).isDigit();
            const int rate =
                named ? serverValue(QStringLiteral("select cast(tax_value as integer) from taxcode "
                                                   "where code = '%1'")
                                        .arg(f[3]))
                            .toInt()
                : f.size() > 3 ? f[3].toInt()
                               : 27;
            // The VAT in whole forints (or cents), as the sales window rounds it.
            const double net = f[1].toDouble();
            const double vat = f.size() > 5   ? f[5].toDouble()
                               : currency == 1 ? std::round(net * rate / 100)
                                               : std::round(net * rate) / 100;
            const QString taxId = serverValue(
                QStringLiteral(
                    "select min(tax_id) from taxcode where tax_value = %1 and valid_to is null and "
                    "deleted is null and code = '%2'")
                    .arg(rate)
                    .arg(named ? f[3] : QString::number(rate)));
            ++no;
            ok(c.sql(QStringLiteral(
                         "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                         "description, quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, "
                         "order_no, deposit_id) values (%1, %2, %3, %4, '%5', 1, %6, %7, %12, %13, %9, %10, "
                         "%8, %11)")
                         .arg(head * 10 + no)
                         .arg(head)
                         .arg(f[0])
                         .arg(no)
                         .arg(f[2])
                         .arg(net)
                         .arg(vat)
                         .arg(orderNo.isEmpty() ? QStringLiteral("null") : u'\'' + orderNo + u'\'')
                         .arg(taxId)
                         .arg(rate)
                         .arg(f.size() > 4 ? f[4] : QStringLiteral("null"))
                         .arg(std::round(net * exchange))
                         .arg(std::round(vat * exchange))),
               "voucher line");
        }
        return head;
    }
    qint64 invoiceOf(const QJsonObject &reply)
    {
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("INVID"))
            .toVariant()
            .toLongLong();
    }
    // A cash document at the main desk: a receipt settling an invoice, or a cash-in ("J") or
    // cash-out ("T") of the desk's own on a title.
    // At another desk in its currency, the amount is in that currency, taken at the rate.
    QString cashDocument(RpcTestClient &c, int customer, double amount, const QString &text, qint64 invoice,
                         const QString &title = QString(), const char *direction = "J", int desk = 1,
                         int currency = 1, double rate = 1)
    {
        const QJsonObject head = c.procedure(
            QStringLiteral("PTAR_FEJ_INS_TEMP"),
            {param("pptar_id", desk), param("pbeki_tipus", direction), param("pptarfej_datum", dayText),
             param("pknyvcim_id", customer > 0 ? QJsonValue(customer) : QJsonValue()),
             outParam("pptarfej_id")});
        EXPECT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
        const int temp = outOf(head, "pptarfej_id").toVariant().toInt();
        QJsonArray item{param("pptarfej_id", temp),
                        param("pbeki_tipus", direction),
                        param("pptorzs_megnevezes", text),
                        param("pptorzs_osszeg", currency == 1 ? amount : std::round(amount * rate)),
                        param("pptorzs_dev_osszeg", amount),
                        param("pdevizanem_id", currency),
                        param("prate", rate)};
        if (customer > 0)
            item << param("pknyvcim_id", customer);
        if (invoice > 0)
            item << param("pszlafej_id", double(invoice));
        if (!title.isEmpty())
            item << param("pjogcim_id", title);
        const QJsonObject line = c.procedure(QStringLiteral("PTAR_TET_INS_TEMP"), item);
        EXPECT_TRUE(errorMessage(line).isEmpty()) << errorMessage(line).toStdString();
        const QJsonObject written =
            c.procedure(QStringLiteral("pkg_cash_document.write_cash_document"),
                        {param("ptar_fej_id_tmp", temp), outParam("cash_document_guid", "CHAR")});
        EXPECT_TRUE(errorMessage(written).isEmpty()) << errorMessage(written).toStdString();
        return serverValue(
            QStringLiteral("select document_number from cash_doc_cache where document_guid = '%1'")
                .arg(outOf(written, "cash_document_guid").toString()));
    }
    DayDocument invoiceOnTray(qint64 invoice)
    {
        return {
            QStringLiteral("S"),
            serverValue(
                QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = "
                               "'S%1'")
                    .arg(invoice)),
            serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice))};
    }
    DayDocument cashOnTray(const QString &number)
    {
        return {QStringLiteral("P"),
                serverValue(QStringLiteral(
                                "select t_ptarfej_id from tmp_talca_penztar_fej where t_ptarfej_bizszama = "
                                "'%1'")
                                .arg(number)),
                number};
    }

    // The tray's query window as the accountant reaches it: the unposted list's "Kontír",
    // the invoice chosen by its number in the dimension list, the result refreshed.
    TKMLekerdezesForm *trayQueryOn(const DayDocument &invoice)
    {
        TKMLekerdezesForm *query = trayQueryFromUnposted();
        return query ? chooseOnTrayQuery(query, invoice) : nullptr;
    }
    // The tray's query window the unposted list's "Kontír" opens on the day's invoices,
    // nothing chosen in it yet.
    TKMLekerdezesForm *trayQueryFromUnposted()
    {
        bool listed = false;
        qiro::test::OnModal<TkonyveletlenForm> unposted([&](TkonyveletlenForm *w) {
            TZRpcClientDBQuery *q = w->qryBizonylatok();
            // The newer invoices' row of the day.
            for (q->First(); !q->Eof(); q->Next())
                if (q->FieldByName(QStringLiteral("PI"))->AsString() == u"101" &&
                    q->FieldByName(QStringLiteral("MAX_DAT"))->AsString().startsWith(today.toString(Qt::ISODate))) {
                    listed = true;
                    break;
                }
            EXPECT_TRUE(listed);
            systemClick(w->btnKontir);
        });
        ShowUnpostedDocuments(nullptr);
        EXPECT_TRUE(unposted.answered());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        TKMLekerdezesForm *query = shownWindow<TKMLekerdezesForm>();
        return listed ? query : nullptr;
    }
    // The invoice chosen by its number in the query's dimension list, the result refreshed.
    TKMLekerdezesForm *chooseOnTrayQuery(TKMLekerdezesForm *query, const DayDocument &invoice)
    {
        int row = -1;
        for (int i = 0; i < query->lbDim->count() && row < 0; ++i)
            if (query->lbDim->item(i)->text().trimmed().endsWith(QStringLiteral("Bizonylatszám")))
                row = i;
        EXPECT_GE(row, 0);
        if (row < 0)
            return nullptr;
        query->lbDim->setCurrentRow(row);
        QTest::keyClick(query->lbDim, Qt::Key_Right);
        QTest::keyClicks(query->edSearch, invoice.number);
        QTest::keyClick(query->lbDim, Qt::Key_Insert);
        EXPECT_TRUE(query->btnFrissites->isEnabled());
        systemClick(query->btnFrissites);
        EXPECT_TRUE(QTest::qWaitFor([&] { return query->Result()->Active() && query->Result()->RecordCount() > 0; },
                                    5000));
        return query;
    }

    // What the accountant met in the posting window the tray query's "Kontírozás" opened on
    // its current invoice and booked with "Könyvel": the proposed lines by account (debit,
    // credit), the rows the window showed, what booking said and whether the window closed.
    struct TrayKontir
    {
        bool opened = false, closedByBooking = false;
        QMap<QString, QPair<double, double>> shown;
        int shownRows = -1;
        QString said;
    };
    TrayKontir bookThroughKontirozas(TKMLekerdezesForm *query, const DayDocument &invoice)
    {
        TrayKontir r;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            r.opened = true;
            const auto close = qScopeGuard([&] {
                if (w->isVisible()) {
                    dialogs.answerNext(mrYes);
                    w->reject();
                }
            });
            const TfrmKontirozas::TPage *page = w->Page(QStringLiteral("S"));
            ASSERT_NE(page, nullptr);
            r.shownRows = page->postings->model()->rowCount();
            const QString lines = serverValue(
                QStringLiteral("select group_concat(dim1_kont_fkv_szam || '|' || kont_t_k || '|' || kont_osszeg, ';') "
                               "from tmp_fkv_forgalom where t_szlafej_id = '%1' and kont_status = 'N'")
                    .arg(invoice.key));
            for (const QString &line : lines.split(u';', Qt::SkipEmptyParts)) {
                const QStringList f = line.split(u'|');
                ASSERT_EQ(f.size(), 3) << line.toStdString();
                QPair<double, double> &side = r.shown[f[0]];
                (f[1] == u"T" ? side.first : side.second) += f[2].toDouble();
            }
            dialogs.clear();
            QTest::mouseClick(page->book, Qt::LeftButton);
            r.said = dialogs.messages().join(u'|');
            r.closedByBooking = !w->isVisible();
        });
        systemClick(query->btnKontir);
        EXPECT_TRUE(window.answered());
        return r;
    }

    // A booked tray invoice as the books hold it: its lines in the ledger, all booked, their
    // sides agreeing and the gross on the customers' account; nothing of it left on the
    // staging tray, which the next pre-posting batch takes over.
    void expectInTheLedgerAndOffTheTray(const DayDocument &invoice, double gross)
    {
        const QString key = invoice.key;
        EXPECT_GT(serverValue(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '%1'").arg(key))
                      .toInt(),
                  0);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '%1' and "
                                             "kont_status <> 'K'")
                                  .arg(key)),
                  QStringLiteral("0"));
        const auto side = [&](const char *tk, const char *account) {
            return serverValue(QStringLiteral("select coalesce(sum(kont_osszeg), 0) from fkv_forgalom where "
                                              "t_szlafej_id = '%1' and kont_t_k = '%2' and dim1_kont_fkv_szam like '%3'")
                                   .arg(key, QLatin1String(tk), QLatin1String(account)))
                .toDouble();
        };
        EXPECT_NEAR(side("T", "311"), gross, 0.005);
        EXPECT_NEAR(side("T", "%"), side("K", "%"), 0.005);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tmp_fkv_forgalom where t_szlafej_id = '%1'").arg(key)),
                  QStringLiteral("0"));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tmp_talca_szamla_fej where t_szlafej_id = '%1'").arg(key)),
                  QStringLiteral("0"));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from talca_szamla_fej where t_szlafej_id = '%1'").arg(key)),
                  QStringLiteral("1"));
        EXPECT_GT(serverValue(QStringLiteral("select count(*) from talca_szamla_torzs where t_szlafej_id = '%1'").arg(key))
                      .toInt(),
                  0);
    }

    // The ledger extract of the day, every account: debit and credit by account number.
    QMap<QString, QPair<double, double>> ledgerOfTheDay()
    {
        QMap<QString, QPair<double, double>> out;
        Tfokfeladlista w;
        w.show();
        w.activateWindow();
        for (TZDateEdit *edit : {w.dattol, w.datig}) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, today.toString(QStringLiteral("yyyyMMdd")));
        }
        w.ChB_calcgyujto->setChecked(false);
        QTest::mouseClick(w.OkBtn1, Qt::LeftButton);
        TZRpcClientDBQuery *q = w.QryKivonat();
        EXPECT_TRUE(q->Active());
        if (!q->Active())
            return out;
        const auto value = [q](const char *f) {
            const TField *field = q->FindField(QLatin1String(f));
            return field && !field->IsNull() ? field->AsFloat() : 0.0;
        };
        for (q->First(); !q->Eof(); q->Next()) {
            const QString number = q->FieldByName(QStringLiteral("FKV_SZAMLASZAM"))->AsString().trimmed();
            if (q->FieldByName(QStringLiteral("FKV_ID"))->AsString().toInt() <= 0)
                continue;
            QPair<double, double> &r = out[number];
            r.first += value("TOSSZEG");
            r.second += value("KOSSZEG");
        }
        w.close();
        return out;
    }

    // The query window of a menu entry of "Könyvelés menü" (3 the posted invoices, 9 the
    // tray's), its number dimension opened, and, when given, that number chosen and the
    // result refreshed.
    TKMLekerdezesForm *queryOfEntry(int entry, const QString &number = QString())
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_KMLekerdezes_%1").arg(entry), {},
                             QStringLiteral("accounting"));
        TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
        EXPECT_TRUE(w && w->isVisible()) << dialogs.messages().join(u'|').toStdString();
        if (!w || !w->isVisible())
            return nullptr;
        w->resize(1366, 768);
        int row = -1;
        for (int i = 0; i < w->lbDim->count() && row < 0; ++i)
            if (w->lbDim->item(i)->text().trimmed().endsWith(QStringLiteral("Bizonylatszám")))
                row = i;
        EXPECT_GE(row, 0);
        if (row < 0)
            return nullptr;
        w->lbDim->setCurrentRow(row);
        QTest::keyClick(w->lbDim, Qt::Key_Right);
        if (number.isEmpty())
            return w;
        QTest::keyClicks(w->edSearch, number);
        QTest::keyClick(w->lbDim, Qt::Key_Insert);
        systemClick(w->btnFrissites);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->Result()->Active() && w->Result()->RecordCount() > 0; }, 5000));
        return w;
    }
    void closeQuery(TKMLekerdezesForm *w)
    {
        dialogs.answerNext(mrNo);
        systemClick(w->btnKilepes);
        QIRO_WAIT_TRUE(!shownWindow<TKMLekerdezesForm>(), 3000);
    }
    // The customer account window opened from the menu on Kiss Márta (the demo's counter
    // buyer), her items listed; `look` reads the window before it closes.
    void openKissMartasAccount(const std::function<void(TujfolyszForm *)> &look)
    {
        openCustomersAccount(QStringLiteral("Kiss Márta"), 112, look);
    }
    // The customer account window opened from the menu on the customer of that name and id,
    // his settled items too ("Rendezett is") listed; `look` reads the window before it closes.
    void openCustomersAccount(const QString &name, int id, const std::function<void(TujfolyszForm *)> &look)
    {
        qiro::test::OnModal<TujfolyszForm> window([&](TujfolyszForm *w) {
            const auto close = qScopeGuard([w] {
                if (w->isVisible())
                    QTest::mouseClick(w->kilepBtn, Qt::LeftButton);
            });
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->e_partner->setFocus();
            qiro::test::typeText(w->e_partner, name);
            {
                qiro::test::OnModal<TfrmCustomer> pick(
                    [](TfrmCustomer *c) {
                        QTest::mouseClick(c->btn_search, Qt::LeftButton);
                        QTest::mouseClick(c->b_ok, Qt::LeftButton);
                    },
                    3000);
                QTest::keyClick(w->e_partner, Qt::Key_Return);
            }
            ASSERT_EQ(w->CustomerId(), id);
            w->RG_kif->setFocus();
            QTest::keyClick(w->RG_kif, Qt::Key_Down);
            QTest::mouseClick(w->keresBtn, Qt::LeftButton);
            look(w);
        });
        TMenuCommand c;
        c.calls.append(TMenuCall{QStringLiteral("Open_ujfolysz"), {}, QString(), QStringLiteral("Open_ujfolysz")});
        TModuleOpeners::Run(nullptr, c);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // The colour a grid paints a row in, read from the screen at the row's first visible cell.
    static QColor paintedRow(QAbstractItemView *v, int row)
    {
        const QImage shot = v->viewport()->grab().toImage();
        const QRect cell = v->visualRect(v->model()->index(row, 0));
        return shot.pixelColor(cell.left() + 2, cell.center().y());
    }
    // The texts a grid shows in its columns of the given captions, row by row.
    static QList<QStringList> shownColumns(QAbstractItemView *v, const QStringList &captions)
    {
        QList<int> columns;
        for (const QString &caption : captions)
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (v->model()->headerData(c, Qt::Horizontal).toString() == caption)
                    columns << c;
        EXPECT_EQ(columns.size(), captions.size()) << captions.join(u',').toStdString();
        QList<QStringList> out;
        for (int r = 0; r < v->model()->rowCount(); ++r) {
            QStringList row;
            for (int c : columns)
                row << v->model()->index(r, c).data().toString();
            out << row;
        }
        return out;
    }

    // An invoice's VAT per rate in forints as its PDF prints it (the PDF the e-mail delivery
    // attaches): the VAT of each "ÁFA összesítő" row, the forint rows of an invoice in a
    // currency.
    QMap<QString, double> printedVatPerRate(int invoice)
    {
        QMap<QString, double> out;
        const QString file = printFolder.filePath(QStringLiteral("%1.pdf").arg(invoice));
        QString error;
        EXPECT_TRUE(InvoicePdf(session.get(), invoice, file, &error)) << invoice << ": " << error.toStdString();
        const bool foreign =
            serverValue(QStringLiteral("select nvl(currency_id, 1) from invoice where inv_id = %1").arg(invoice)) != u"1";
        static const QRegularExpression row(QStringLiteral("^ÁFA összesítő (\\d+)%( \\(HUF\\))?$"));
        const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(file));
        for (const qiro::test::PdfCell &cell : cells) {
            const QRegularExpressionMatch m = row.match(cell.text.simplified());
            if (!m.hasMatch() || m.hasCaptured(2) != foreign)
                continue;
            // The row's base, VAT and gross, in that order.
            QList<double> amounts;
            for (const qiro::test::PdfCell &other : cells)
                if (double v = 0; &other != &cell && qiro::test::SameLine(other, cell) &&
                                  qiro::test::PdfAmount(other.text, v))
                    amounts << v;
            EXPECT_EQ(amounts.size(), 3) << invoice << " " << cell.text.toStdString();
            if (amounts.size() == 3)
                out[m.captured(1)] += amounts.at(1);
        }
        return out;
    }
    // An invoice in forints as a window printed it: a line labelled with each of its rates
    // shows the invoice's base and VAT at that rate.
    void expectVatPerRateOnPrint(const QString &file, qint64 invoice)
    {
        SCOPED_TRACE(file.toStdString());
        const auto atRates = [&](const char *amount) {
            QMap<QString, double> out;
            const QString pairs = serverValue(
                QStringLiteral("select group_concat(r || '=' || v, ';') from (select cast(tax_rate as integer) r, "
                               "sum(%1) v from inv_item where inv_id = %2 and tax_rate is not null group by 1)")
                    .arg(QLatin1String(amount))
                    .arg(invoice));
            for (const QString &pair : pairs.split(u';', Qt::SkipEmptyParts))
                out[pair.section(u'=', 0, 0)] += pair.section(u'=', 1).toDouble();
            return out;
        };
        const QMap<QString, double> bases = atRates("curr_netto"), vats = atRates("curr_vat");
        ASSERT_FALSE(vats.isEmpty());
        const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(file));
        const auto squeezed = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]"))); };
        const auto onItsLine = [&](const qiro::test::PdfCell &at, double wanted) {
            return std::any_of(cells.cbegin(), cells.cend(), [&](const qiro::test::PdfCell &c) {
                double v = 0;
                return &c != &at && qiro::test::SameLine(c, at) && qiro::test::PdfAmount(c.text, v) &&
                       std::abs(v - wanted) <= 0.5;
            });
        };
        QString dump;
        for (const qiro::test::PdfCell &c : cells)
            dump += c.text + u'|';
        for (auto r = vats.cbegin(); r != vats.cend(); ++r) {
            const QString label = r.key() + u'%';
            const bool shown = std::any_of(cells.cbegin(), cells.cend(), [&](const qiro::test::PdfCell &c) {
                const QString text = squeezed(c.text);
                return text.endsWith(label) &&
                       (text.size() == label.size() || !text.at(text.size() - label.size() - 1).isDigit()) &&
                       onItsLine(c, bases.value(r.key())) && onItsLine(c, r.value());
            });
            EXPECT_TRUE(shown) << label.toStdString() << " base " << bases.value(r.key()) << " VAT " << r.value()
                               << " in " << dump.toStdString();
        }
    }
    QTemporaryDir printFolder;

    // The day's work of the other desks, through their windows.
    void workAtTheDesks(TheDay &day)
    {
        // --- the day's work of the other desks, through their windows ----------------------
        sellAtTheCounterAndBillTheRepairOrder(day);
        if (!HasFatalFailure())
            workAtTheOtherDesks(day);
    }
    // The counter's cash sale through its window, paid at the cashier's list, a cash-in, and
    // the repair order billed through its window.
    void sellAtTheCounterAndBillTheRepairOrder(TheDay &day)
    {
        qint64 &counter = day.counter, &repair = day.repair;
        QString &receipt = day.receipt, &cashIn = day.cashIn;
        double &counterPaid = day.counterPaid;
        // The counter's cash sale to the walk-in customer, paid at the cashier's list of the
        // main desk, then a cash-in from a named payer: Varga Éva at the counter and the desk.
        login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
        RegisterPartsModule();
        RegisterInvoicingModule();
        {
            qiro::test::flows::PdfWorkstation desk;
            QString pdf;
            ASSERT_TRUE(qiro::test::flows::SellAtCounter(dialogs, desk, pdf));
            counter = serverValue(QStringLiteral(
                                      "select coalesce(max(inv_id), 0) from invoice where cus_id = 112 and "
                                      "prefix = 'PU'"))
                          .toLongLong();
            ASSERT_GT(counter, 0) << dialogs.messages().join(u'|').toStdString();
            // The workstation's folder goes with it.
            day.counterPrint = printFolder.filePath(QStringLiteral("counter-%1.pdf").arg(counter));
            EXPECT_TRUE(QFile::copy(pdf, day.counterPrint)) << pdf.toStdString();
            ASSERT_TRUE(qiro::test::flows::SettleAtCashiersList(int(counter), dialogs, desk).listed);
            receipt = serverValue(
                QStringLiteral("select document_number from cash_doc_cache where document_guid in (select "
                               "document_guid from cash_doc_cache_item where inv_id = %1)")
                    .arg(counter));
            ASSERT_TRUE(receipt.startsWith(QStringLiteral("PB1-"))) << receipt.toStdString();
            // The desk's newest receipt.
            const QString newest =
                QStringLiteral("select coalesce(max(document_number), '') from cash_doc_cache "
                               "where ptar_id = 1 and document_number like 'PB1-%'");
            const QString before = serverValue(newest);
            ASSERT_TRUE(qiro::test::flows::TakeCashIn(QStringLiteral("15000"), dialogs).answered);
            cashIn = serverValue(newest);
            ASSERT_NE(cashIn, before) << dialogs.messages().join(u'|').toStdString();
        }
        const double counterGross =
            serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(counter))
                .toDouble();
        ASSERT_GT(counterGross, 0);
        // What the cash desk took for the invoice (cash is paid in whole fives).
        counterPaid =
            serverValue(
                QStringLiteral("select sum(item_amount_curr_f) from cash_doc_cache_item where inv_id = %1")
                    .arg(counter))
                .toDouble();
        EXPECT_NEAR(counterPaid, counterGross, 2.5);

        // The service advisor's repair order on the demo vehicle, billed to its own payer.
        login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
        RegisterRepairOrderModule();
        RegisterServiceAdminModule();
        {
            QTemporaryDir dir;
            qiro::test::TextPrinters printers;
            printers.file = dir.filePath(QStringLiteral("printed.pdf"));
            TPrinterBackend *previous = TPrinterBackend::Set(&printers);
            const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
            const qiro::test::flows::RepairOrderRun run =
                qiro::test::flows::RunDemoVehiclesRepairOrder(dialogs, printers);
            ASSERT_TRUE(run.answered);
            ASSERT_EQ(run.statusBilled, 12) << dialogs.messages().join(u'|').toStdString();
            repair = serverValue(
                         QStringLiteral("select inv_id from invoice where wkf_id = %1 and stornoflag is null")
                             .arg(run.id))
                         .toLongLong();
            ASSERT_GT(repair, 0);
            // Billing printed the invoice last.
            day.repairPrint = printFolder.filePath(QStringLiteral("repair-%1.pdf").arg(repair));
            EXPECT_TRUE(QFile::copy(printers.file, day.repairPrint)) << printers.file.toStdString();
        }
    }
    // The goods-in desk's supplier invoice, a sale on transfer and a vehicle sale through the
    // procedures those desks call, and the bank statement that pays the sale.
    void workAtTheOtherDesks(TheDay &day)
    {
        qint64 &supplier = day.supplier, &open = day.open, &vehicle = day.vehicle,
               &bankDocument = day.bankDocument;
        std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
        // The goods-in desk's supplier invoice.
        const QJsonObject supplierReply = vargae->call(
            QStringLiteral("invoice_document.write_supplier_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*vargae, "vargae", QStringLiteral("BSZ"),
                                                                   203, 2, {"7|40000|Szállítási díj"})},
                                   {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        ok(supplierReply, "supplier invoice");
        supplier = serverValue(QStringLiteral("select max(inv_id) from invoice where prefix = 'BSZ' and "
                                              "cus_id = 203"))
                       .toLongLong();
        // A sale on transfer, left open for the bank.
        std::unique_ptr<RpcTestClient> admin = as("admin", server.adminPassword());
        open = invoiceOf(admin->call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*admin, "admin", QStringLiteral("SZ"), 2,
                                                                   2, {"7|100000|Flotta szerviz"})},
                                   {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
        ASSERT_GT(open, 0);
        // The vehicle desk's final invoice of a new vehicle.
        vehicle = invoiceOf(admin->call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{
                {QStringLiteral("pid"), voucher(*admin, "admin", QStringLiteral("GKSZ"), 5, 2,
                                                {"9|11811024|Új gépkocsi"}, QStringLiteral("UJ-2025-0201"))},
                {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
        ASSERT_GT(vehicle, 0);
        // The bank statement of the day, entered by the cashier: the fleet customer's transfer.
        const QJsonObject bankHead = vargae->procedure(
            QStringLiteral("BANK_FEJ_INS_TEMP"),
            {param("pbank_id", 1), param("pbankfej_bizszama", QString::number(900 + today.dayOfYear())),
             param("pbankfej_datum", today.toString(Qt::ISODate)), param("pbankfej_jovairas", 127000),
             outParam("pbankfej_id")});
        ok(bankHead, "bank head");
        const int bankTemp = outOf(bankHead, "pbankfej_id").toVariant().toInt();
        ok(vargae->procedure(QStringLiteral("BANK_TET_INS_TEMP"),
                             {param("pbankfej_id", bankTemp), param("psorsz", 1), param("pbeki_tipus", "J"),
                              param("pbtorzs_megnevezes", "Dunakanyar Flotta átutalás"),
                              param("pbtorzs_osszeg", 127000), param("pfkv_osszeg", 127000),
                              param("pknyvcim_id", 2), param("pszlafej_id", double(open)),
                              outParam("pbtorzs_id", "CHAR")}),
           "bank line");
        ok(vargae->call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                        QJsonArray{QString::number(bankTemp)}),
           "bank statement");
        bankDocument = serverValue(QStringLiteral("select max(id) from bank_document")).toLongLong();
    }

    // The day's documents on the staging tray, as written.
    void findOnTheTray(TheDay &day)
    {
        // --- on the staging tray, as written ------------------------------------------------
        day.documents = {invoiceOnTray(day.counter),
                         invoiceOnTray(day.supplier),
                         invoiceOnTray(day.repair),
                         invoiceOnTray(day.open),
                         invoiceOnTray(day.vehicle),
                         cashOnTray(day.receipt),
                         cashOnTray(day.cashIn),
                         {QStringLiteral("B"),
                          serverValue(QStringLiteral("select t_bankfej_id from tmp_talca_bank_fej where "
                                                     "t_bankfej_kulsoid = 'B%1'")
                                          .arg(day.bankDocument)),
                          serverValue(QStringLiteral("select document_number from bank_document where "
                                                     "id = %1")
                                          .arg(day.bankDocument))}};
        for (const DayDocument &d : day.documents)
            ASSERT_NE(d.key, QStringLiteral("<none>"))
                << d.kind.toStdString() << " " << d.number.toStdString();
    }

    // The pre-posting batch with invoices, cash and bank ticked, started: it takes over the
    // day's documents and the invoices the demo leaves waiting on the tray; the demo's
    // invoices it proposed postings for.
    void prePost(const QList<DayDocument> &documents, QStringList &demoProposed)
    {
        // --- the accountant, Kiss Anna -----------------------------------------------------
        // The invoices the demo leaves waiting on the tray: the batch takes them over with the
        // day's, and she books them too.
        QStringList ours;
        for (const DayDocument &d : documents)
            ours << u'\'' + d.key + u'\'';
        const QString demoWaiting =
            serverValue(QStringLiteral("select group_concat(t_szlafej_id, '|') from tmp_talca_szamla_fej "
                                       "where t_szlafej_id not in (%1)")
                            .arg(ours.join(u',')));

        // --- the pre-posting batch: invoices, cash and bank ticked, started ------------------
        const qiro::test::flows::PrePostingRun batch = qiro::test::flows::PrePostTheTray({0, 1, 2}, dialogs);
        ASSERT_TRUE(batch.opened);
        EXPECT_TRUE(batch.prePostingChosen);
        // The invoices, the two cash documents and the statement at least wait; each box ticks.
        ASSERT_EQ(batch.waiting.size(), 3);
        EXPECT_GE(batch.waiting.at(0), 5);
        EXPECT_GE(batch.waiting.at(1), 2);
        EXPECT_GE(batch.waiting.at(2), 1);
        EXPECT_EQ(batch.ticked, QList<bool>({true, true, true}));
        EXPECT_TRUE(batch.closed);
        for (const DayDocument &d : documents) {
            const QString table = d.kind == u"S"   ? QStringLiteral("talca_szamla_fej (t_szlafej_id)")
                                  : d.kind == u"P" ? QStringLiteral("talca_penztar_fej (t_ptarfej_id)")
                                                   : QStringLiteral("talca_bank_fej (t_bankfej_id)");
            const QString name = table.section(u' ', 0, 0), key = table.section(u'(', 1).chopped(1);
            EXPECT_EQ(
                serverValue(QStringLiteral("select count(*) from %1 where %2 = '%3'").arg(name, key, d.key)),
                QStringLiteral("1"))
                << d.key.toStdString();
            EXPECT_EQ(
                serverValue(
                    QStringLiteral("select count(*) from tmp_%1 where %2 = '%3'").arg(name, key, d.key)),
                QStringLiteral("0"))
                << d.key.toStdString();
        }

        // The demo's invoices the batch took over and proposed (a booked one sent again stays
        // waiting for the differences window).
        for (const QString &key : demoWaiting.split(u'|', Qt::SkipEmptyParts))
            if (serverValue(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '%1' and "
                                           "kont_status = 'N'")
                                .arg(key)) != u"0")
                demoProposed << key;
        EXPECT_FALSE(demoProposed.isEmpty()) << demoWaiting.toStdString();
    }

    // Booked from the tray's queries, as the menu offers them; what the day's documents
    // booked on each side.
    void bookFromTheTray(const QList<DayDocument> &documents, const QStringList &demoProposed,
                         double &dayDebit, double &dayCredit)
    {
        // --- booked from the tray's queries, as the menu offers them -------------------------
        // Pre-posted, every document still waits on the tray: its queries list it, and the
        // whole selection is booked with "A&ut.kontirozás", which says what it booked.
        for (const auto &[entry, kind] : {std::pair{9, "S"}, std::pair{11, "P"}, std::pair{12, "B"}}) {
            const qiro::test::flows::TrayBooking booking = qiro::test::flows::BookTheTray(entry, dialogs);
            ASSERT_TRUE(booking.opened) << kind;
            EXPECT_TRUE(booking.refreshEnabled) << kind;
            EXPECT_FALSE(booking.sites.isEmpty()) << kind;
            EXPECT_TRUE(booking.report.startsWith(QStringLiteral("Könyvelt bizonylatok: ")))
                << kind << ": " << booking.report.toStdString();
            for (const DayDocument &d : documents) {
                if (d.kind != QLatin1String(kind))
                    continue;
                EXPECT_TRUE(booking.listed.contains(d.key))
                    << d.key.toStdString() << ": " << booking.listed.join(u' ').toStdString();
                EXPECT_TRUE(booking.report.contains(d.number))
                    << d.number.toStdString() << ": " << booking.report.toStdString();
            }
            if (QLatin1String(kind) == QLatin1String("S")) {
                for (const QString &key : std::as_const(demoProposed))
                    EXPECT_TRUE(booking.listed.contains(key)) << key.toStdString();
            }
        }
        for (const QString &key : std::as_const(demoProposed))
            EXPECT_EQ(
                serverValue(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '%1' and "
                                           "kont_status <> 'K'")
                                .arg(key)),
                QStringLiteral("0"))
                << key.toStdString();
        const auto keyColumn = [](const DayDocument &d) {
            return d.kind == u"S"   ? QStringLiteral("t_szlafej_id")
                   : d.kind == u"P" ? QStringLiteral("t_ptarfej_id")
                                    : QStringLiteral("t_bankfej_id");
        };
        for (const DayDocument &d : documents) {
            const QString lines =
                QStringLiteral(" from fkv_forgalom where %1 = '%2'").arg(keyColumn(d), d.key);
            EXPECT_EQ(serverValue(QStringLiteral("select count(*)") + lines +
                                  QStringLiteral(" and kont_status <> 'K'")),
                      QStringLiteral("0"));
            const double debit = serverValue(QStringLiteral("select sum(t_osszeg)") + lines).toDouble();
            const double credit = serverValue(QStringLiteral("select sum(k_osszeg)") + lines).toDouble();
            // Each document balances on its own.
            EXPECT_GT(debit, 0) << d.number.toStdString();
            EXPECT_NEAR(debit, credit, 0.005) << d.number.toStdString();
            dayDebit += debit;
            dayCredit += credit;
        }
        EXPECT_GT(dayDebit, 0);
        EXPECT_NEAR(dayDebit, dayCredit, 0.005);
    }

    // The ledger extract of the day: what the day added, debits equal to credits, on the
    // accounts each document reaches.
    void checkTheLedger(const TheDay &day, const QMap<QString, QPair<double, double>> &before,
                        double dayDebit, double dayCredit)
    {
        // --- the ledger extract of the day: what the day added, debits equal to credits ------
        const QMap<QString, QPair<double, double>> after = ledgerOfTheDay();
        double addedDebit = 0, addedCredit = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            addedDebit += it->first - before.value(it.key()).first;
            addedCredit += it->second - before.value(it.key()).second;
        }
        EXPECT_NEAR(addedDebit, dayDebit, 0.005);
        EXPECT_NEAR(addedCredit, dayCredit, 0.005);
        // The customers' account took the counter sale, the repair order and the two other
        // sales, and on the other side the receipt and the bank's credit; the cash-in of the
        // named payer pays no invoice, so it went to its title's other income, not to her
        // account; the cash desk took the receipt and the cash-in.
        const double sales =
            serverValue(QStringLiteral("select sum(to_pay) from invoice where inv_id in (%1, %2, %3, %4)")
                            .arg(day.counter)
                            .arg(day.open)
                            .arg(day.vehicle)
                            .arg(day.repair))
                .toDouble();
        EXPECT_NEAR(after.value(QStringLiteral("311")).first - before.value(QStringLiteral("311")).first,
                    sales, 0.01);
        EXPECT_NEAR(after.value(QStringLiteral("311")).second - before.value(QStringLiteral("311")).second,
                    day.counterPaid + 127000, 0.01);
        EXPECT_NEAR(after.value(QStringLiteral("96")).second - before.value(QStringLiteral("96")).second,
                    15000, 0.01);
        EXPECT_NEAR(after.value(QStringLiteral("381")).first - before.value(QStringLiteral("381")).first,
                    day.counterPaid + 15000, 0.01);
        EXPECT_NEAR(after.value(QStringLiteral("454")).second - before.value(QStringLiteral("454")).second,
                    50800, 0.01);
    }

    // The customer's account: the counter invoice settled by its receipt.
    void checkTheCustomersAccount(const TheDay &day)
    {
        // --- the customer's account: the counter invoice settled by its receipt -------------
        const QString partner =
            serverValue(QStringLiteral("select knyvcim_id from talca_szamla_fej where t_szlafej_id = '%1'")
                            .arg(day.documents.at(0).key));
        const qint64 invoiceLine =
            serverValue(
                QStringLiteral(
                    "select kont_id from fkv_forgalom where t_szlafej_id = '%1' and dim1_kont_fkv_szam = "
                    "'311'")
                    .arg(day.documents.at(0).key))
                .toLongLong();
        qiro::test::OnModal<Tfokszamfu> account([](Tfokszamfu *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("311")));
            QTest::keyClick(w->tv, Qt::Key_Return);
        });
        qiro::test::OnModal<TKMDimValForm> customer([&](TKMDimValForm *w) {
            w->Position(partner);
            QTest::mouseClick(w->btnOk, Qt::LeftButton);
        });
        TKMKiegyenlitesekForm *settlements =
            openedBy<TKMKiegyenlitesekForm>(QStringLiteral("Open_KMKiegyenlitesek"));
        ASSERT_NE(settlements, nullptr) << dialogs.messages().join(u'|').toStdString();
        const auto listed = [settlements] {
            QList<qint64> out;
            TZRpcClientDBQuery *q = settlements->qryFrg();
            const TField *id = q->Active() ? q->FindField(QStringLiteral("BIZKONTID")) : nullptr;
            for (int row = 0; id && row < settlements->tv->RowCount(); ++row)
                out << q->ValueAt(settlements->tv->RowPosition(row), id).toLongLong();
            return out;
        };
        // Settled in full, it is not among the open items; shown with the settled ones, its
        // receipt settles it.
        EXPECT_FALSE(listed().contains(invoiceLine));
        QTest::mouseClick(settlements->no_nokiegy, Qt::LeftButton, {},
                          QPoint(8, settlements->no_nokiegy->height() / 2));
        const int row = listed().indexOf(invoiceLine);
        ASSERT_GE(row, 0) << partner.toStdString();
        settlements->tv->SetFocusedRowIndex(row);
        QIRO_WAIT_EQ(settlements->DetailCount(), 1, 5000);
        EXPECT_EQ(settlements->tvDetail->CellText(0, 2), day.receipt);
        settlements->close();
    }

    // The month's VAT list: the counter sale, the repair order, the supplier invoice.
    void checkTheVatList(const TheDay &day)
    {
        const QList<DayDocument> &documents = day.documents;
        // --- the month's VAT list: the counter sale, the repair order, the supplier invoice --
        // The list runs the period's document check first. None of the day's documents is
        // among what it finds; what it finds of the demo's own month (its sample of a
        // booked invoice sent again changed) she reads and goes on past,
        // as the window lets her.
        QStringList problems, asked;
        qiro::test::OnModal<TFrm_missing_doc> check([&](TFrm_missing_doc *w) {
            for (int row = 0; row < w->ProblemCount(); ++row)
                problems << w->ProblemField(row, QStringLiteral("biz"));
            // A list closes nothing: she is asked whether to go on listing.
            dialogs.clear();
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
            asked = dialogs.messages();
        });
        Tfrm_AFA_Lista_Kezd *vat = openedBy<Tfrm_AFA_Lista_Kezd>(QStringLiteral("Open_AFA_Lista_KezdoForm"));
        ASSERT_NE(vat, nullptr) << dialogs.messages().join(u'|').toStdString();
        // What the window does on showing (its saved criteria) is done before the case sets it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vat));
        QCoreApplication::processEvents();
        // The general list of the year, row by row, every site, payable and reclaimable, from
        // the list page (the window may come back on another page).
        vat->PageAfa->setCurrentIndex(0);
        vat->edervev->setText(QString::number(today.year()));
        emit vat->edervev->editingFinished();
        vat->chkKiegy->setChecked(false);
        vat->chkTetel->setChecked(false);
        vat->chkUnios->setChecked(false);
        vat->chkFizetendo->setChecked(true);
        vat->chkVissza->setChecked(true);
        vat->rbSoros->setChecked(true);
        vat->telep->setCurrentIndex(0);
        vat->SetPeriod(QDate(today.year(), today.month(), 1),
                       QDate(today.year(), today.month(), today.daysInMonth()));
        ASSERT_EQ(vat->PeriodFrom(), QDate(today.year(), today.month(), 1));
        ASSERT_EQ(vat->PeriodTo(), QDate(today.year(), today.month(), today.daysInMonth()));
        QStringList numbers;
        double counterVat = 0, supplierVat = 0, repairVat = 0;
        // The table opens with its groups' rows shown, the VAT date as a date and the totals
        // under the amounts.
        int shownRows = 0, dataRows = 0;
        QString firstDate, vatTotal;
        QStringList cutTexts;
        int groupHeadings = 0;
        qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
            dataRows = t->tv->TotalRowCount();
            const TZcxGridDBColumn *date = t->tv->ColumnByFieldName(QStringLiteral("K_DATE"));
            const TZcxGridDBColumn *vatColumn = t->tv->ColumnByFieldName(QStringLiteral("AFA_ERT"));
            for (int row = 0; row < t->tv->RowCount(); ++row) {
                if (t->tv->RowPosition(row) < 0)
                    continue;
                ++shownRows;
                if (date && firstDate.isEmpty())
                    firstDate = t->tv->CellText(row, date->Index());
            }
            if (vatColumn)
                vatTotal = t->tv->FooterText(vatColumn->Index());
            // Every footer and every group heading shows whole: the footers as the footer paints
            // them in their column, a group's heading in bold in the first column it stands in.
            QCoreApplication::processEvents();
            const QHeaderView *header = t->tv->horizontalHeader();
            for (int c = 0; c < t->tv->ColumnCount(); ++c) {
                const QString footer = t->tv->FooterText(c);
                if (!header->isSectionHidden(c) && !footer.isEmpty() &&
                    t->tv->fontMetrics().horizontalAdvance(footer) > header->sectionSize(c) - 6)
                    cutTexts << footer;
            }
            QFont bold = t->tv->font();
            bold.setBold(true);
            const QFontMetrics boldMetrics(bold);
            for (int row = 0; row < t->tv->RowCount(); ++row) {
                if (!t->tv->IsGroupRow(row) || t->tv->IsGroupFooterRow(row))
                    continue;
                ++groupHeadings;
                for (int c = 0; c < t->tv->ColumnCount(); ++c) {
                    const QString heading = t->tv->model()->index(row, c).data().toString();
                    if (heading.contains(QStringLiteral(" : ")) &&
                        boldMetrics.horizontalAdvance(heading) >
                            t->tv->visualRect(t->tv->model()->index(row, c)).width() - 8)
                        cutTexts << heading;
                }
            }
            QTest::mouseClick(t->btnVissza, Qt::LeftButton);
        });
        QTest::mouseClick(vat->btnLista, Qt::LeftButton);
        QStringList windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                windows << QString::fromLatin1(w->metaObject()->className());
        // With the month's invoices booked, what it lists is what the batch could not take
        // over: a booked invoice sent again changed, which waits for the differences window.
        for (const QString &number : std::as_const(problems))
            EXPECT_NE(
                serverValue(QStringLiteral(
                                "select count(*) from tmp_talca_szamla_fej where t_szlafej_bizszama = '%1'")
                                .arg(number)),
                QStringLiteral("0"))
                << number.toStdString() << ": " << problems.join(u'|').toStdString();
        for (const DayDocument &d : documents)
            EXPECT_FALSE(problems.contains(d.number))
                << d.number.toStdString() << ": " << problems.join(u'|').toStdString();
        ASSERT_TRUE(table.answered())
            << dialogs.messages().join(u'|').toStdString() << " " << windows.join(u',').toStdString();
        if (!problems.isEmpty()) {
            EXPECT_EQ(asked, QStringList{QStringLiteral("A talált hibák ellenére folytatja a listázást?")});
        }
        EXPECT_GT(dataRows, 0);
        EXPECT_EQ(shownRows, dataRows);
        EXPECT_GT(groupHeadings, 0);
        EXPECT_TRUE(cutTexts.isEmpty()) << cutTexts.join(u'|').toStdString();
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}\\.$")).match(firstDate).hasMatch())
            << firstDate.toStdString();
        TZRpcClientDBDataset *r = vat->Table()->Result();
        for (r->First(); !r->Eof(); r->Next()) {
            const QString number = r->FieldByName(QStringLiteral("BIZ_SZAM"))->AsString();
            numbers << number;
            if (number == documents.at(0).number)
                counterVat += r->FieldByName(QStringLiteral("AFA_ERT"))->AsFloat();
            if (number == documents.at(2).number)
                repairVat += r->FieldByName(QStringLiteral("AFA_ERT"))->AsFloat();
            if (number ==
                serverValue(
                    QStringLiteral("select sup_inv_number from invoice where inv_id = %1").arg(day.supplier)))
                supplierVat += r->FieldByName(QStringLiteral("AFA_ERT"))->AsFloat();
        }
        // Each invoice's VAT as its booked VAT lines hold it.
        const auto bookedVat = [this](const DayDocument &d) {
            return serverValue(QStringLiteral(
                                   "select sum(kont_osszeg) from fkv_forgalom where t_szlafej_id = '%1' and "
                                   "kont_afaalap is not null and kont_status = 'K'")
                                   .arg(d.key))
                .toDouble();
        };
        EXPECT_GT(counterVat, 0) << numbers.join(u'|').toStdString();
        EXPECT_NEAR(counterVat, bookedVat(documents.at(0)), 0.005) << numbers.join(u'|').toStdString();
        EXPECT_GT(repairVat, 0) << numbers.join(u'|').toStdString();
        EXPECT_NEAR(repairVat, bookedVat(documents.at(2)), 0.005) << numbers.join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(supplierVat, 10800) << numbers.join(u'|').toStdString();
        // The payable and the reclaimable VAT apart, each in the accounting's amount format
        // (whatever its decimals are set to): the supplier's invoice among the reclaimable
        // rows, which are those of a reclaimable VAT type.
        double payableVat = 0, reclaimableVat = 0;
        for (r->First(); !r->Eof(); r->Next()) {
            const bool reclaimable =
                serverValue(QStringLiteral("select in_out_flag from k_tax_type where tax_type_id = %1")
                                .arg(r->FieldByName(QStringLiteral("TAX_TYPE_ID"))->AsInteger())) == u"2";
            (reclaimable ? reclaimableVat : payableVat) +=
                r->FieldByName(QStringLiteral("AFA_ERT"))->AsFloat();
        }
        EXPECT_GE(reclaimableVat, supplierVat - 0.005);
        EXPECT_EQ(vatTotal, QStringLiteral("Fizetendő: ") +
                                FormatNumberText(KMAmountFormat(false), payableVat) +
                                QStringLiteral("  Visszaigényelhető: ") +
                                FormatNumberText(KMAmountFormat(false), reclaimableVat))
            << payableVat;
        // Every VAT line the month's books hold on the VAT accounts carries its VAT code, the
        // demo's own invoices of the month among them, and each the VAT types mark is listed.
        const QString period =
            QStringLiteral("kont_status = 'K' and kont_afaalap is not null and dim1_kont_fkv_szam in "
                           "('466', '467') and substr(dim2_kont_datum, 1, 10) between '%1' and '%2'")
                .arg(vat->PeriodFrom().toString(Qt::ISODate), vat->PeriodTo().toString(Qt::ISODate));
        EXPECT_EQ(serverValue(
                      QStringLiteral("select coalesce(group_concat(kont_bizszam, '|'), '') from fkv_forgalom "
                                     "where dim10_k_afakod_id is null and ") +
                      period),
                  QString());
        const QStringList vatBooked =
            serverValue(
                QStringLiteral(
                    "select group_concat(n, '|') from (select distinct kont_bizszam n from fkv_forgalom "
                    "where dim32_afatip_id is not null and ") +
                period + u')')
                .split(u'|', Qt::SkipEmptyParts);
        for (const QString &number : vatBooked)
            EXPECT_TRUE(numbers.contains(number))
                << number.toStdString() << ": " << numbers.join(u'|').toStdString();
        dialogs.answerNext(mrYes);
        vat->close();
    }

    // The month closed to its last day.
    void closeTheMonth(const QList<DayDocument> &documents)
    {
        // --- the month closed: "Könyvelés időszaki zárás" to the month's last day ------------
        // What still waits on the tray then is none of the day's: she reads it and closes.
        const QDate monthEnd(today.year(), today.month(), today.daysInMonth());
        const QString seededClose =
            serverValue(QStringLiteral("select c_date from acc_close_date where type = 6"));
        const auto reopen = qScopeGuard([&] {
            serverSql(
                QStringLiteral("update acc_close_date set c_date = '%1' where type = 6").arg(seededClose));
        });
        const QStringList waiting = TFrm_CloseDate::WaitingTrayDocuments(monthEnd);
        for (const DayDocument &d : documents)
            EXPECT_FALSE(waiting.contains(d.number))
                << d.number.toStdString() << ": " << waiting.join(u' ').toStdString();
        bool closedIt = false;
        qiro::test::OnModal<TFrm_CloseDate> close([&](TFrm_CloseDate *w) {
            QRadioButton *period = w->items.at(TFrm_CloseDate::ItemOfKind(6));
            QTest::mouseClick(period, Qt::LeftButton, {}, QPoint(8, period->height() / 2));
            ASSERT_EQ(w->Kind(), 6);
            w->Dedit_New_cdate->setFocus();
            w->Dedit_New_cdate->selectAll();
            QTest::keyClicks(w->Dedit_New_cdate, monthEnd.toString(QStringLiteral("yyyyMMdd")));
            dialogs.clear();
            if (!waiting.isEmpty())
                dialogs.answerNext(mrYes);
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
            closedIt = w->OldDate() == monthEnd;
            w->reject();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_close_date"), {1}, QStringLiteral("accounting"));
        ASSERT_TRUE(close.answered());
        EXPECT_TRUE(closedIt) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(
            serverValue(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 6")),
            monthEnd.toString(Qt::ISODate));
        if (!waiting.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().value(0).startsWith(QStringLiteral("A lezárandó időszakban")))
                << dialogs.messages().join(u'|').toStdString();
        }
    }

    QDate today;
    QString dayText;
};

// The pages the program shows from the books, each read by the method its window calls:
// the VAT list, the general-ledger extract, the reconciliation of the accounts with the
// ledger ("Főkönyvi egyeztetés") and the account window's booked columns.
struct BooksRead
{
    // accounting.get_vat row by row for the period and side (1 payable, 2 reclaimable), as
    // the VAT list window asks it; each row by its lower-case column names.
    static QList<QVariantMap> vatRows(RpcTestClient &c, const QDate &from, const QDate &to, int side)
    {
        const QJsonObject reply = c.call(
            QStringLiteral("accounting.get_vat"),
            QJsonArray{QJsonObject{{QStringLiteral("dattol"), from.toString(QStringLiteral("yyyy.MM.dd"))},
                                   {QStringLiteral("datig"), to.toString(QStringLiteral("yyyy.MM.dd"))},
                                   {QStringLiteral("fizetendo"), side},
                                   {QStringLiteral("type"), 1},
                                   {QStringLiteral("pfiz"), QStringLiteral("F")},
                                   {QStringLiteral("pvissz"), QStringLiteral("V")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return rowMaps(reply.value(QStringLiteral("result")).toObject());
    }
    static QList<QVariantMap> rowMaps(const QJsonObject &rows)
    {
        QHash<QString, int> at;
        const QJsonArray cols = rows.value(QStringLiteral("cols")).toArray();
        for (qsizetype i = 0; i < cols.size(); ++i)
            at.insert(cols.at(i).toObject().value(QStringLiteral("name")).toString().toLower(), int(i));
        QList<QVariantMap> out;
        for (const QJsonValue &r : rows.value(QStringLiteral("rows")).toArray()) {
            QVariantMap row;
            for (auto it = at.cbegin(); it != at.cend(); ++it)
                row.insert(it.key(), r.toArray().at(it.value()).toVariant());
            out << row;
        }
        return out;
    }
    // The list's VAT (or base) by VAT type code.
    static QMap<QString, double> byType(const QList<QVariantMap> &rows, const char *column = "afa_ert")
    {
        QMap<QString, double> out;
        for (const QVariantMap &r : rows)
            out[r.value(QStringLiteral("afa_code")).toString()] += r.value(QLatin1String(column)).toDouble();
        return out;
    }
    static double total(const QList<QVariantMap> &rows)
    {
        double sum = 0;
        for (const QVariantMap &r : rows)
            sum += r.value(QStringLiteral("afa_ert")).toDouble();
        return sum;
    }

    // The general-ledger extract's accounts list as the accountant lists it (collectors
    // computed): the accounts' and the collectors' rows by number and the footer's sums.
    struct Extract
    {
        QMap<QString, std::pair<double, double>> accounts, collectors;
        double debit = 0, credit = 0;
    };
    static Extract extract(const QDate &from, const QDate &to, const QString &fromAccount,
                           const QString &toAccount)
    {
        Extract out;
        Tfokfeladlista w;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        const auto typeDate = [](TZDateEdit *edit, const QDate &value) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, value.toString(QStringLiteral("yyyyMMdd")));
        };
        const auto typeText = [](QLineEdit *edit, const QString &text) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
        };
        typeDate(w.dattol, from);
        typeDate(w.datig, to);
        typeText(w.foksztol, fromAccount);
        typeText(w.fokszig, toAccount);
        w.chb_csakertek->setChecked(true);
        w.ChB_calcgyujto->setChecked(true);
        QTest::mouseClick(w.OkBtn1, Qt::LeftButton);
        TZRpcClientDBQuery *q = w.QryKivonat();
        EXPECT_TRUE(q->Active());
        if (!q->Active())
            return out;
        const auto value = [q](const char *f) {
            const TField *field = q->FindField(QLatin1String(f));
            return field && !field->IsNull() ? field->AsFloat() : 0.0;
        };
        for (q->First(); !q->Eof(); q->Next()) {
            const QString number = q->FieldByName(QStringLiteral("FKV_SZAMLASZAM"))->AsString().trimmed();
            auto &row = (q->FieldByName(QStringLiteral("FKV_ID"))->AsInteger() > 0 ? out.accounts
                                                                                   : out.collectors)[number];
            row.first += value("TOSSZEG");
            row.second += value("KOSSZEG");
        }
        const auto footer = [&](const char *field) {
            QString text =
                w.tvMaster->FooterText(w.tvMaster->ColumnByFieldName(QLatin1String(field))->Index());
            text.remove(QRegularExpression(QStringLiteral("[^0-9,.-]")));
            return text.replace(u',', u'.').toDouble();
        };
        out.debit = footer("TOSSZEG");
        out.credit = footer("KOSSZEG");
        return out;
    }
    // The extract's rows add to its collectors and its footer.
    static void expectRowsAddUp(const Extract &e)
    {
        double debit = 0, credit = 0;
        for (const auto &[d, c] : e.accounts) {
            debit += d;
            credit += c;
        }
        EXPECT_NEAR(debit, e.debit, 0.005) << "footer's debit";
        EXPECT_NEAR(credit, e.credit, 0.005) << "footer's credit";
        for (auto it = e.collectors.cbegin(); it != e.collectors.cend(); ++it) {
            double d = 0, c = 0;
            for (auto a = e.accounts.cbegin(); a != e.accounts.cend(); ++a)
                if (a.key().startsWith(it.key())) {
                    d += a.value().first;
                    c += a.value().second;
                }
            EXPECT_NEAR(it.value().first, d, 0.005) << "collector " << it.key().toStdString();
            EXPECT_NEAR(it.value().second, c, 0.005) << "collector " << it.key().toStdString();
        }
    }

    // "Főkönyvi egyeztetés" up to the end of the day, every partner (its last step, as the
    // window reads it): the partners whose account and ledger balances differ, with both.
    static QStringList reconciliationDiffers(RpcTestClient &c, const QDate &end)
    {
        const QJsonObject reply =
            c.call(QStringLiteral("accounting.get_account_booking_ballance"),
                   QJsonArray{end.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:59"), 0.5,
                              QStringLiteral("READ"), 6});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        QStringList differ;
        int partners = 0;
        for (const QJsonValue &v :
             reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("result")).toArray()) {
            const QJsonObject p = v.toObject();
            ++partners;
            if (p.value(QStringLiteral("diff")).toString() == u"y")
                differ << QStringLiteral("%1: customer %2 / %3, supplier %4 / %5")
                              .arg(p.value(QStringLiteral("CUS_NAME")).toString())
                              .arg(p.value(QStringLiteral("CUS_BALLANCE")).toDouble(), 0, 'f', 2)
                              .arg(p.value(QStringLiteral("B_CUS_BALLANCE")).toDouble(), 0, 'f', 2)
                              .arg(p.value(QStringLiteral("SUP_BALLANCE")).toDouble(), 0, 'f', 2)
                              .arg(p.value(QStringLiteral("B_SUP_BALLANCE")).toDouble(), 0, 'f', 2);
        }
        EXPECT_GT(partners, 10);
        return differ;
    }
    // The account window's rows of a partner with the ledger's columns, as its
    // reconciliation mode asks them.
    static QList<QVariantMap> bookedAccount(RpcTestClient &c, qint64 customer)
    {
        const QJsonObject reply =
            c.call(QStringLiteral("current_accounting.get_account"),
                   QJsonArray{QJsonObject{{QStringLiteral("akt_cus"), customer},
                                          {QStringLiteral("booking_datas"), QStringLiteral("y")},
                                          {QStringLiteral("switch_not"), QStringLiteral("y")},
                                          {QStringLiteral("must_show"), QStringLiteral("y")},
                                          {QStringLiteral("all_notballanced"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return rowMaps(reply.value(QStringLiteral("result")).toObject());
    }
    // The items of the documents named whose booked columns differ from the module's.
    static QStringList bookingDiffers(const QList<QVariantMap> &rows, const QStringList &numbers)
    {
        QStringList differ;
        for (const QVariantMap &r : rows) {
            const QString number = r.value(QStringLiteral("document_number")).toString();
            if (numbers.contains(number) && r.value(QStringLiteral("booking_diff")).toString() == u"y")
                differ << number;
        }
        return differ;
    }
};

} // namespace

TEST_F(AccountingDayFlow, TheDaysDocumentsArePrePostedBookedAndFoundInTheLedgerTheAccountAndTheVatList)
{
    TheDay day;
    ASSERT_NO_FATAL_FAILURE(workAtTheDesks(day));
    ASSERT_NO_FATAL_FAILURE(findOnTheTray(day));
    // --- the accountant, Kiss Anna -----------------------------------------------------
    loginAccountant();
    const QMap<QString, QPair<double, double>> before = ledgerOfTheDay();
    QStringList demoProposed;
    ASSERT_NO_FATAL_FAILURE(prePost(day.documents, demoProposed));
    double dayDebit = 0, dayCredit = 0;
    ASSERT_NO_FATAL_FAILURE(bookFromTheTray(day.documents, demoProposed, dayDebit, dayCredit));
    ASSERT_NO_FATAL_FAILURE(checkTheLedger(day, before, dayDebit, dayCredit));
    ASSERT_NO_FATAL_FAILURE(checkTheCustomersAccount(day));
    ASSERT_NO_FATAL_FAILURE(checkTheVatList(day));
    closeTheMonth(day.documents);
}

// "Könyveletlen bizonylatok" offers the day's unposted invoices; its "Kontir" opens the
// tray's invoices in the query window, which then takes the accountant's clicks (a box
// ticks, "Lekérdezés" opens the posting window on the invoice) and closes on "Kilépés".
// Ügyfél analitika › Lekérdezés, karbantartás on the customers' account: the partners'
// chooser shows each partner's code under "Kód" and its name under "Megnevezés", and the
// partner chosen by its row is the one the settlements window lists.
TEST_F(AccountingDayFlow, TheCustomerAnalyticsPartnerChooserShowsTheNameUnderMegnevezes)
{
    qiro::test::OnModal<Tfokszamfu> account([](Tfokszamfu *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("311")));
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    QStringList captions;
    QList<QPair<QString, QString>> rows;
    qiro::test::OnModal<TKMDimValForm> customer([&](TKMDimValForm *w) {
        for (int c = 0; c < w->tv->ColumnCount(); ++c)
            if (w->tv->GetColumn(c)->Visible())
                captions << w->tv->GetColumn(c)->Caption();
        // Each row's partner (its id, the value the row stands for) with what the row shows.
        const int code = captions.indexOf(QStringLiteral("Kód"));
        const int name = captions.indexOf(QStringLiteral("Megnevezés"));
        ASSERT_GE(name, 0) << captions.join(u'|').toStdString();
        for (int row = 0; row < w->tv->RowCount(); ++row) {
            w->tv->SetFocusedRowIndex(row);
            rows << qMakePair(w->FocusedField("ID"), w->tv->CellText(row, name));
            if (code >= 0) {
                EXPECT_EQ(w->tv->CellText(row, code), rows.last().first);
            }
        }
        w->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    TKMKiegyenlitesekForm *settlements =
        openedBy<TKMKiegyenlitesekForm>(QStringLiteral("Open_KMKiegyenlitesek"));
    ASSERT_NE(settlements, nullptr) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Kód"), QStringLiteral("Megnevezés")}));
    ASSERT_FALSE(rows.isEmpty());
    for (const auto &[code, name] : rows) {
        EXPECT_EQ(name, serverValue(QStringLiteral("select knyvcim_nev from konyvelesi_cimek where knyvcim_id = %1")
                                        .arg(code.toLongLong())))
            << code.toStdString();
        EXPECT_NE(name, code);
    }
    // The first row's partner is the one the window shows the account of.
    EXPECT_TRUE(settlements->windowTitle().contains(rows.first().first)) << settlements->windowTitle().toStdString();
    settlements->close();
}

TEST_F(AccountingDayFlow, TheUnpostedListsKontirOpensAQueryWindowThatTakesClicksAndCloses)
{
    std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
    const qint64 counter = invoiceOf(vargae->call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*vargae, "vargae", QStringLiteral("PU"), 112,
                                                               1, {"7|20000|Fékbetét csere"})},
                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
    ASSERT_GT(counter, 0);
    const DayDocument invoice = invoiceOnTray(counter);
    ASSERT_NE(invoice.key, QStringLiteral("<none>"));
    TKMLekerdezesForm *query = trayQueryOn(invoice);
    ASSERT_NE(query, nullptr);
    // A box of the window ticks under the mouse, and back.
    ASSERT_TRUE(query->cbLive->isEnabled());
    const bool live = query->cbLive->isChecked();
    systemClick(query->cbLive);
    EXPECT_NE(query->cbLive->isChecked(), live);
    systemClick(query->cbLive);
    EXPECT_EQ(query->cbLive->isChecked(), live);
    // "Lekérdezés" shows the current tray invoice in the posting window, read only.
    ASSERT_TRUE(query->btnLekerdezes->isEnabled());
    TPostingWindowRequest shown;
    TSlotOverride posting(TAccountingServices::ShowPostingSlot(), [&](TPostingWindowRequest &r) {
        shown = r;
        return true;
    });
    systemClick(query->btnLekerdezes);
    EXPECT_EQ(shown.kind, QStringLiteral("S"));
    EXPECT_EQ(shown.key, invoice.key);
    EXPECT_TRUE(shown.readOnly);
    systemClick(query->btnKilepes);
    QIRO_WAIT_TRUE(!shownWindow<TKMLekerdezesForm>(), 3000);
}

// The demo accountant opens the internal documents waiting on the tray and the posted bank
// documents from the main menu: both items are offered to her, and each opens its query
// window.
TEST_F(AccountingDayFlow, TheAccountantOpensTheTraysInternalAndThePostedBankDocuments)
{
    loginAccountant(true);
    for (const char *item : {"Belsbizonylatok2", "Bankok2", "Belsbizonylatok1"}) {
        SCOPED_TRACE(item);
        const QString name = QString::fromLatin1(item);
        ASSERT_TRUE(form->MenuItemVisible(name));
        EXPECT_TRUE(form->MenuItemEnabled(name));
        qiro::test::OnModal<TkonyveletlenForm> unposted([](TkonyveletlenForm *w) { w->close(); });
        const QList<TKMLekerdezesForm *> before = shownWindows<TKMLekerdezesForm>();
        ASSERT_TRUE(form->ClickMenuItem(name));
        TKMLekerdezesForm *opened = nullptr;
        for (TKMLekerdezesForm *w : shownWindows<TKMLekerdezesForm>())
            if (!before.contains(w))
                opened = w;
        ASSERT_NE(opened, nullptr) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("jogosultsága")))
            << dialogs.messages().join(u'|').toStdString();
        opened->close();
    }
}

// "Könyvelt bizonylatok" > "Bankok" and "Belső bizonylatok" open on the kind's dimensions, as
// "Számlák" does; a document number dimension lists the booked documents of that kind only.
TEST_F(AccountingDayFlow, ThePostedBankAndInternalDocumentsAreBrowsedByTheirDimensions)
{
    loginAccountant(true);
    struct
    {
        const char *item, *letter;
    } cases[] = {{"Szmlk1", "S"}, {"Bankok2", "B"}, {"Belsbizonylatok1", "L"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        const QList<TKMLekerdezesForm *> before = shownWindows<TKMLekerdezesForm>();
        qiro::test::OnModal<TkonyveletlenForm> unposted([](TkonyveletlenForm *w) { w->close(); });
        ASSERT_TRUE(form->ClickMenuItem(QString::fromLatin1(c.item)));
        TKMLekerdezesForm *query = nullptr;
        for (TKMLekerdezesForm *w : shownWindows<TKMLekerdezesForm>())
            if (!before.contains(w))
                query = w;
        ASSERT_NE(query, nullptr) << dialogs.messages().join(u'|').toStdString();
        const auto closeQuery = qScopeGuard([query] { query->close(); });
        QStringList dimensions;
        int number = -1;
        for (int i = 0; i < query->Rows().size(); ++i) {
            if (query->Rows().at(i).levelKind != 1)
                continue;
            dimensions << query->Rows().at(i).name;
            if (query->Rows().at(i).name == u"Bizonylatszám")
                number = i;
        }
        for (const char *name : {"Főkönyvi szám", "Bizonylatszám", "Telephely", "Összeg", "Dátum"}) {
            EXPECT_TRUE(dimensions.contains(QString::fromUtf8(name))) << name << ": " << dimensions.join(u'|').toStdString();
        }
        ASSERT_GE(number, 0);
        query->lbDim->setCurrentRow(number);
        QTest::keyClick(query->lbDim, Qt::Key_Right);
        QStringList listed;
        for (int i = query->PathCount(); i < query->Rows().size(); ++i)
            listed << query->Rows().at(i).value.trimmed();
        const QStringList booked =
            serverValue(QStringLiteral("select group_concat(n, '|') from (select distinct kont_bizszam n from "
                                       "fkv_forgalom where bizonylattipus = '%1' and kont_status = 'K' and ki_javit is "
                                       "null and kit_javit is null)")
                            .arg(QString::fromLatin1(c.letter)))
                .split(u'|', Qt::SkipEmptyParts);
        EXPECT_FALSE(listed.isEmpty() && !booked.isEmpty());
        for (const QString &value : listed) {
            EXPECT_TRUE(booked.contains(value)) << value.toStdString();
        }
        if (booked.size() <= 8) {
            EXPECT_EQ(listed.size(), booked.size()) << listed.join(u'|').toStdString();
        }
    }
}

// In the tray's query window, on the day's counter invoice chosen by its number: one click
// on a value row's box unticks it and Space ticks it again, wherever the row stands; one
// click on a dimension's "+" opens it, on its "-" closes it.
TEST_F(AccountingDayFlow, TheTrayQuerysBoxesTickOnOneClickOrSpaceAndPlusOpensOnOne)
{
    std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
    const qint64 counter = invoiceOf(vargae->call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*vargae, "vargae", QStringLiteral("PU"), 112, 1,
                                                               {"7|20000|Fékbetét csere"})},
                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
    ASSERT_GT(counter, 0);
    const DayDocument invoice = invoiceOnTray(counter);
    TKMLekerdezesForm *query = trayQueryOn(invoice);
    ASSERT_NE(query, nullptr);
    // The window goes without keeping the changed definition, whatever the case ends with.
    const auto closeQuery = qScopeGuard([this, query] {
        dialogs.answerNext(mrNo);
        systemClick(query->btnKilepes);
        QIRO_WAIT_TRUE(!shownWindow<TKMLekerdezesForm>(), 3000);
    });
    const auto rowOf = [query](const QString &value) {
        for (int i = query->PathCount(); i < query->Rows().size(); ++i)
            if (query->Rows().at(i).value == value)
                return i;
        return -1;
    };
    const auto clickAt = [query](int row, int x) {
        const QRect r = query->lbDim->visualItemRect(query->lbDim->item(row));
        QTest::mouseClick(query->lbDim->viewport(), Qt::LeftButton, {}, QPoint(r.left() + x, r.center().y()));
    };
    int row = rowOf(invoice.number);
    ASSERT_GE(row, 0);
    ASSERT_EQ(query->Rows().at(row).selState, 1);
    for (int x : {3, 9, 15}) {
        SCOPED_TRACE(x);
        clickAt(row, x);
        row = rowOf(invoice.number);
        ASSERT_GE(row, 0);
        EXPECT_EQ(query->Rows().at(row).selState, 0);
        query->lbDim->setCurrentRow(row);
        QTest::keyClick(query->lbDim, Qt::Key_Space);
        row = rowOf(invoice.number);
        ASSERT_GE(row, 0);
        EXPECT_EQ(query->Rows().at(row).selState, 1);
    }
    // Back to the kind's dimensions: the dimension's "-" closes it, its "+" opens it.
    int dimension = -1;
    for (int i = 0; i < query->Rows().size() && dimension < 0; ++i)
        if (query->Rows().at(i).expandable && query->Rows().at(i).opened && query->Rows().at(i).levelKind == 1)
            dimension = i;
    ASSERT_GE(dimension, 0);
    const TDTreeNode node = query->Rows().at(dimension);
    const QFontMetrics metrics(query->lbDim->item(dimension)->font());
    const int mark = query->lbDim->iconSize().width() + 6 + metrics.horizontalAdvance(QString(node.indent * 2, u' ')) +
                     metrics.horizontalAdvance(QStringLiteral("+")) / 2;
    clickAt(dimension, mark);
    int closed = -1;
    for (int i = 0; i < query->Rows().size(); ++i)
        if (query->Rows().at(i).levelKind == 1 && query->Rows().at(i).name == node.name)
            closed = i;
    ASSERT_GE(closed, 0);
    EXPECT_FALSE(query->Rows().at(closed).opened);
    clickAt(closed, mark);
    EXPECT_GE(rowOf(invoice.number), 0) << "the dimension opened again on its values";
}

// Nagy Béla's repair-order invoice, opened from the tray's query window with "Kontírozás":
// the window proposes what the pre-posting batch would (the customer's gross on 311, the
// net on the revenue account, the VAT on its own line, balanced), and "Könyvel" books it.
TEST_F(AccountingDayFlow, TheTraysKontirozasProposesTheBatchsLinesAndBooksThem)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    RegisterRepairOrderModule();
    RegisterServiceAdminModule();
    qint64 repair = 0;
    {
        QTemporaryDir dir;
        qiro::test::TextPrinters printers;
        printers.file = dir.filePath(QStringLiteral("printed.pdf"));
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        const qiro::test::flows::RepairOrderRun run = qiro::test::flows::RunDemoVehiclesRepairOrder(dialogs, printers);
        ASSERT_TRUE(run.answered);
        repair = serverValue(QStringLiteral("select inv_id from invoice where wkf_id = %1 and stornoflag is null")
                                 .arg(run.id))
                     .toLongLong();
        ASSERT_GT(repair, 0) << dialogs.messages().join(u'|').toStdString();
    }
    const DayDocument invoice = invoiceOnTray(repair);
    ASSERT_NE(invoice.key, QStringLiteral("<none>"));
    const double gross =
        serverValue(QStringLiteral("select sum(fkv_osszeg) from tmp_talca_szamla_torzs where t_szlafej_id = '%1'")
                        .arg(invoice.key))
            .toDouble();
    const double net =
        serverValue(QStringLiteral("select sum(netto) from tmp_talca_szamla_torzs where t_szlafej_id = '%1'")
                        .arg(invoice.key))
            .toDouble();
    ASSERT_GT(net, 0);
    ASSERT_GT(gross, net);
    EXPECT_NEAR(gross, serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(repair)).toDouble(),
                0.005);

    loginAccountant();
    TKMLekerdezesForm *query = trayQueryOn(invoice);
    ASSERT_NE(query, nullptr);
    ASSERT_TRUE(query->btnKontir->isEnabled());
    const int vatItems = serverValue(QStringLiteral("select count(*) from tmp_talca_szamla_torzs where "
                                                    "t_szlafej_id = '%1' and netto <> fkv_osszeg")
                                         .arg(invoice.key))
                             .toInt();
    const TrayKontir booking = bookThroughKontirozas(query, invoice);
    ASSERT_TRUE(booking.opened);
    const QMap<QString, QPair<double, double>> &shown = booking.shown;
    // The customer's gross on the customers' account, the net on revenue, the VAT apart.
    ASSERT_TRUE(shown.contains(QStringLiteral("311"))) << QStringList(shown.keys()).join(u' ').toStdString();
    EXPECT_NEAR(shown.value(QStringLiteral("311")).first, gross, 0.005);
    EXPECT_NEAR(shown.value(QStringLiteral("311")).second, 0, 0.005);
    ASSERT_TRUE(shown.contains(QStringLiteral("467"))) << QStringList(shown.keys()).join(u' ').toStdString();
    EXPECT_NEAR(shown.value(QStringLiteral("467")).second, gross - net, 0.005);
    double debit = 0, credit = 0, revenue = 0;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        debit += it.value().first;
        credit += it.value().second;
        if (it.key().startsWith(u'9'))
            revenue += it.value().second - it.value().first;
    }
    EXPECT_NEAR(revenue, net, 0.005);
    EXPECT_NEAR(debit, credit, 0.005);
    EXPECT_EQ(booking.shownRows, 3 * vatItems);
    // "Könyvel" books it: no refusal, the window closes, every line booked in the ledger.
    EXPECT_FALSE(booking.said.contains(QStringLiteral("ÁFA"))) << booking.said.toStdString();
    EXPECT_TRUE(booking.closedByBooking) << booking.said.toStdString();
    expectInTheLedgerAndOffTheTray(invoice, gross);
    dialogs.answerNext(mrNo);
    systemClick(query->btnKilepes);
    QIRO_WAIT_TRUE(!shownWindow<TKMLekerdezesForm>(), 3000);
}

// Varga Éva's counter invoice, not yet pre-posted, booked by the accountant from the tray's
// query window ("Kontírozás", then "Könyvel"): what the window says it booked stands in the
// ledger, the invoice leaves the staging tray, and the next pre-posting batch neither counts
// it nor takes it over again.
TEST_F(AccountingDayFlow, ACounterInvoiceBookedFromTheTrayReachesTheLedgerAndLeavesTheTray)
{
    std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
    const qint64 counter = invoiceOf(vargae->call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*vargae, "vargae", QStringLiteral("PU"), 112, 1,
                                                               {"7|20000|Fékbetét csere", "7|5000|Ablaktörlő"})},
                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
    ASSERT_GT(counter, 0);
    const DayDocument invoice = invoiceOnTray(counter);
    ASSERT_NE(invoice.key, QString());
    const double gross =
        serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(counter)).toDouble();
    ASSERT_GT(gross, 0);

    loginAccountant();
    TKMLekerdezesForm *query = trayQueryOn(invoice);
    ASSERT_NE(query, nullptr);
    ASSERT_TRUE(query->btnKontir->isEnabled());
    // The rows of the invoice the result shows: one per item.
    const auto shownRowsOf = [query](const QString &key) {
        int n = 0;
        TZRpcClientDBQuery *q = query->Result();
        for (int r = 0; r < query->tv->RowCount(); ++r)
            if (const int p = query->tv->RowPosition(r);
                p >= 0 && q->ValueAt(p, q->FindField(QStringLiteral("KAKUK_ID_OSZLOP"))).toString().trimmed() == key)
                ++n;
        return n;
    };
    ASSERT_EQ(shownRowsOf(invoice.key), 2);
    const TrayKontir booking = bookThroughKontirozas(query, invoice);
    ASSERT_TRUE(booking.opened);
    ASSERT_TRUE(booking.closedByBooking) << booking.said.toStdString();
    EXPECT_TRUE(booking.said.contains(QStringLiteral("A bizonylat könyvelve"))) << booking.said.toStdString();
    expectInTheLedgerAndOffTheTray(invoice, gross);
    // The booked invoice is offered no more: none of its rows is left to post again.
    EXPECT_EQ(shownRowsOf(invoice.key), 0);
    dialogs.answerNext(mrNo);
    systemClick(query->btnKilepes);
    QIRO_WAIT_TRUE(!shownWindow<TKMLekerdezesForm>(), 3000);

    // Opened again in the posting window, the booked invoice has nothing left to book, and
    // leaving it asks nothing about a booking begun.
    QString bookSaid, closeSaid;
    bool closed = false;
    qiro::test::OnModal<TfrmKontirozas> again([&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *page = w->Page(QStringLiteral("S"));
        ASSERT_NE(page, nullptr);
        dialogs.clear();
        QTest::mouseClick(page->book, Qt::LeftButton);
        bookSaid = dialogs.messages().join(u'|');
        dialogs.clear();
        dialogs.answerNext(mrNo); // were it asked, she would stay
        QTest::mouseClick(page->cancel, Qt::LeftButton);
        closeSaid = dialogs.messages().join(u'|');
        closed = !w->isVisible();
        if (!closed)
            w->reject();
    });
    TPostingWindowRequest posted;
    posted.kind = invoice.kind;
    posted.key = invoice.key;
    TAccountingServices::ShowPosting(posted);
    ASSERT_TRUE(again.answered());
    EXPECT_TRUE(bookSaid.contains(QStringLiteral("Nem volt könyveletlen fkv. forgalom."))) << bookSaid.toStdString();
    EXPECT_TRUE(closed) << closeSaid.toStdString();
    EXPECT_FALSE(closeSaid.contains(QStringLiteral("elkezdődött"))) << closeSaid.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from konyv_folyamat where biz_id = '%1'").arg(invoice.key)),
              QStringLiteral("0"));

    // The next batch finds nothing of it to take over: the booked lines stay as they were.
    const QString booked = serverValue(
        QStringLiteral("select group_concat(kont_id || kont_status || kont_osszeg, ',') from fkv_forgalom where "
                       "t_szlafej_id = '%1' order by kont_id")
            .arg(invoice.key));
    const qiro::test::flows::PrePostingRun batch = qiro::test::flows::PrePostTheTray({0}, dialogs);
    ASSERT_TRUE(batch.opened);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(kont_id || kont_status || kont_osszeg, ',') from "
                                         "fkv_forgalom where t_szlafej_id = '%1' order by kont_id")
                              .arg(invoice.key)),
              booked);
    expectInTheLedgerAndOffTheTray(invoice, gross);
}

// The tray's query window as the accountant works in it from the unposted list: the kind's
// nodes above the dimensions ("Számlák") and a dimension itself take no tick, and a click on
// their box or Space says what does, sending the server no criterion; the invoice she then
// chooses by its number and books leaves the tree's document numbers at once, the other
// documents waiting staying in it.
TEST_F(AccountingDayFlow, TheTrayQuerysTreeTellsWhatCanBeTickedAndDropsTheInvoiceBooked)
{
    std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
    const qint64 counter = invoiceOf(vargae->call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*vargae, "vargae", QStringLiteral("PU"), 112, 1,
                                                               {"7|18000|Olajszűrő csere"})},
                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
    ASSERT_GT(counter, 0);
    const DayDocument invoice = invoiceOnTray(counter);
    ASSERT_NE(invoice.key, QString());
    const double gross =
        serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(counter)).toDouble();

    loginAccountant();
    TKMLekerdezesForm *query = trayQueryFromUnposted();
    ASSERT_NE(query, nullptr);
    const auto treeText = [query] {
        QStringList out;
        for (int i = 0; i < query->lbDim->count(); ++i)
            out << query->lbDim->item(i)->text();
        return out.join(u'|').toStdString();
    };
    const QString criteria = QStringLiteral("select count(*) from k_riport_where_temp");
    const QString criteriaBefore = serverValue(criteria);
    const int whereBefore = query->lbWhere->count();
    const QString told = QStringLiteral("Csak a dimenziók értékei jelölhetők ki, például a bizonylatok.");
    // Every row above the values: the kind's group and the kind, and the dimensions below.
    int untickable = 0;
    bool kindSeen = false;
    for (int i = 0; i < query->Rows().size(); ++i) {
        const TDTreeNode node = query->Rows().at(i);
        if (node.levelKind == 2 || node.isDate)
            continue;
        SCOPED_TRACE(node.name.toStdString());
        ++untickable;
        kindSeen = kindSeen || (node.levelKind == 0 && node.name == QStringLiteral("Számlák"));
        QListWidgetItem *item = query->lbDim->item(i);
        ASSERT_NE(item, nullptr) << treeText();
        const QString hint = item->toolTip();
        EXPECT_FALSE(hint.contains(QStringLiteral("Kiválasztható"))) << hint.toStdString();
        if (node.selState == 0) {
            EXPECT_TRUE(hint.contains(QStringLiteral("Nem jelölhető ki"))) << hint.toStdString();
        }
        // A click on its box, as on a value's, the row scrolled into view.
        query->lbDim->scrollToItem(item);
        dialogs.clear();
        const QRect box = query->lbDim->visualItemRect(item);
        QTest::mouseClick(query->lbDim->viewport(), Qt::LeftButton, {},
                          QPoint(box.left() + query->lbDim->iconSize().width() / 2 + 2, box.center().y()));
        EXPECT_EQ(dialogs.messages(), QStringList{told});
        EXPECT_EQ(query->Rows().at(i).selState, node.selState);
        // Space on it, the row current.
        query->lbDim->setCurrentRow(i);
        dialogs.clear();
        QTest::keyClick(query->lbDim, Qt::Key_Space);
        EXPECT_EQ(dialogs.messages(), QStringList{told});
        EXPECT_EQ(query->Rows().at(i).selState, node.selState);
    }
    EXPECT_TRUE(kindSeen) << treeText();
    EXPECT_GE(untickable, 2) << treeText();
    EXPECT_EQ(query->lbWhere->count(), whereBefore);
    EXPECT_EQ(serverValue(criteria), criteriaBefore);

    ASSERT_EQ(chooseOnTrayQuery(query, invoice), query);
    const auto shownNumbers = [query] {
        QStringList out;
        for (int i = query->PathCount(); i < query->Rows().size(); ++i)
            if (query->Rows().at(i).levelKind == 2)
                out << query->Rows().at(i).code.trimmed();
        return out;
    };
    const QStringList before = shownNumbers();
    ASSERT_TRUE(before.contains(invoice.number)) << treeText();
    ASSERT_GE(before.size(), 2) << treeText();
    const int waiting = query->ValueCount();
    const TrayKontir booking = bookThroughKontirozas(query, invoice);
    ASSERT_TRUE(booking.opened);
    ASSERT_TRUE(booking.closedByBooking) << booking.said.toStdString();
    expectInTheLedgerAndOffTheTray(invoice, gross);
    // Off the tree as soon as the posting window closes, the others still there.
    const QStringList after = shownNumbers();
    EXPECT_FALSE(after.contains(invoice.number)) << treeText();
    EXPECT_EQ(query->ValueCount(), waiting - 1);
    for (const QString &number : before)
        if (number != invoice.number) {
            EXPECT_TRUE(after.contains(number)) << number.toStdString() << ": " << treeText();
        }
    for (int i = 0; i < query->lbDim->count(); ++i)
        EXPECT_FALSE(query->lbDim->item(i)->text().contains(invoice.number)) << treeText();
    dialogs.answerNext(mrNo);
    systemClick(query->btnKilepes);
    QIRO_WAIT_TRUE(!shownWindow<TKMLekerdezesForm>(), 3000);
}

// The demo's bank statements pre-post: the one waiting on the staging tray is taken over
// by the batch with its proposed lines, and statement 42, taken over before, gets them
// item by item with "Elő könyv."; an item whose title names no account gets the proposal
// the batch gives it.
TEST_F(AccountingDayFlow, TheDemosBankStatementsPrePostAndAnItemWithoutTitleGetsTheBatchsProposal)
{
    loginAccountant();
    const qiro::test::flows::PrePostingRun batch = qiro::test::flows::PrePostTheTray({2}, dialogs);
    ASSERT_TRUE(batch.opened);
    ASSERT_EQ(batch.ticked, QList<bool>{true});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tmp_talca_bank_fej where t_bankfej_bizszama = "
                                         "'OTP-2025/058'")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(dim1_kont_fkv_szam || kont_t_k || kont_osszeg, ' ') from "
                                         "(select * from fkv_forgalom where t_bankfej_id = '001.B33001' and kont_status "
                                         "= 'N' order by t_btorzs_id, kont_t_k desc)")),
              QStringLiteral("384T215000 311K215000 53T38100 384K38100"));

    // Statement 42 in the posting window: its first item proposed by "Elő könyv.".
    const QString statement = QStringLiteral("001.B0001");
    const auto prePostFirstItem = [&](QString &said) {
        TPostingWindowRequest r;
        r.kind = QStringLiteral("B");
        r.key = statement;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            const auto close = qScopeGuard([&] {
                if (w->isVisible()) {
                    dialogs.answerNext(mrYes);
                    w->reject();
                }
            });
            const TfrmKontirozas::TPage *page = w->Page(QStringLiteral("B"));
            ASSERT_NE(page, nullptr);
            ASSERT_GT(page->items->count(), 0);
            page->items->setCurrentRow(0);
            dialogs.clear();
            QTest::mouseClick(page->prePost, Qt::LeftButton);
            said = dialogs.messages().join(u'|');
        });
        TAccountingServices::ShowPosting(r);
        EXPECT_TRUE(window.answered());
    };
    QString said;
    prePostFirstItem(said);
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(dim1_kont_fkv_szam, ' ') from (select * from "
                                         "fkv_forgalom where t_btorzs_id = '001.B0001.1' and kont_status = 'N' order by "
                                         "dim1_kont_fkv_szam)")),
              QStringLiteral("311 384"));
    // A line typed by hand: the line dialog shows every box of its dimensions whole. The
    // proposal posts the statement's items whole, so she deletes the first item's proposed
    // lines in the window first.
    {
        TPostingWindowRequest r;
        r.kind = QStringLiteral("B");
        r.key = statement;
        int boxes = 0, cut = 0;
        bool editor = false;
        qiro::test::OnModal<TfrmKontirTetel> line([&](TfrmKontirTetel *e) {
            editor = true;
            // The customers' account typed and left, as she typed it: its dimensions come.
            e->meFokonyvi_szam->setFocus();
            e->meFokonyvi_szam->selectAll();
            QTest::keyClicks(e->meFokonyvi_szam, QStringLiteral("311"));
            e->meFokonyvi_szamExit();
            QWidget *inner = e->sbDimenziok->widget();
            for (QWidget *w : inner->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!w->isVisibleTo(inner) || (!qobject_cast<QComboBox *>(w) && !qobject_cast<QLineEdit *>(w)))
                    continue;
                ++boxes;
                if (w->geometry().right() >= inner->width() || w->width() < 80)
                    ++cut;
            }
            e->reject();
        });
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            const auto close = qScopeGuard([&] {
                if (w->isVisible()) {
                    dialogs.answerNext(mrYes);
                    w->reject();
                }
            });
            const TfrmKontirozas::TPage *page = w->Page(QStringLiteral("B"));
            ASSERT_NE(page, nullptr);
            page->items->setCurrentRow(0);
            for (int i = 0; i < 4 && page->postings->model()->rowCount() > 0; ++i) {
                dialogs.answerNext(mrYes); // "Biztosan törli a tételt?"
                QTest::mouseClick(page->remove, Qt::LeftButton);
            }
            ASSERT_EQ(page->postings->model()->rowCount(), 0);
            QTest::mouseClick(page->newItem, Qt::LeftButton);
        });
        TAccountingServices::ShowPosting(r);
        EXPECT_TRUE(window.answered());
        EXPECT_TRUE(editor) << dialogs.messages().join(u'|').toStdString();
        EXPECT_GE(boxes, 3);
        EXPECT_EQ(cut, 0) << boxes;
    }
    // Without its title the item still gets the batch's proposal, the payer's account against
    // the bank's: one proposal for the document, wherever it is asked for.
    serverSql(QStringLiteral("delete from fkv_forgalom where t_btorzs_id = '001.B0001.1' and kont_status = 'N'"));
    serverSql(QStringLiteral("update talca_bank_torzs set k_jogc_id = null where t_btorzs_id = '001.B0001.1'"));
    prePostFirstItem(said);
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(dim1_kont_fkv_szam || kont_t_k || kont_osszeg, ' ') from "
                                         "(select * from fkv_forgalom where t_btorzs_id = '001.B0001.1' and kont_status "
                                         "= 'N' order by dim1_kont_fkv_szam)")),
              QStringLiteral("311K177800 384T177800"));
}

// The internal voucher BB-2025/0023 waiting on the tray ("Tálcára érkezett › Belső
// bizonylatok", "Kontírozás"): the posting window opens with the proposal the batch gives
// the same document, the internal use's cost against the stock it leaves, and says nothing
// of a title without an account.
TEST_F(AccountingDayFlow, TheTraysKontirozasOfAnInternalVoucherProposesWhatTheBatchDoes)
{
    loginAccountant();
    const QString key = QStringLiteral("001.L33001");
    ASSERT_EQ(serverValue(QStringLiteral("select t_befej_bizszama from tmp_talca_belsobiz_fej where t_befej_id = '%1'")
                              .arg(key)),
              QStringLiteral("BB-2025/0023"));
    QString lines;
    int shown = -1;
    bool opened = false;
    dialogs.clear();
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        opened = true;
        const auto close = qScopeGuard([&] {
            if (w->isVisible()) {
                dialogs.answerNext(mrYes);
                w->reject();
            }
        });
        const TfrmKontirozas::TPage *page = w->Page(QStringLiteral("L"));
        ASSERT_NE(page, nullptr);
        shown = page->postings->model()->rowCount();
        lines = serverValue(QStringLiteral("select group_concat(dim1_kont_fkv_szam || kont_t_k || kont_osszeg, ' ') "
                                           "from (select * from tmp_fkv_forgalom where t_befej_id = '%1' and "
                                           "kont_status = 'N' order by dim1_kont_fkv_szam)")
                                .arg(key));
    });
    TPostingWindowRequest request;
    request.kind = QStringLiteral("L");
    request.key = key;
    request.temp = true;
    TAccountingServices::ShowPosting(request);
    ASSERT_TRUE(opened);
    const QString said = dialogs.messages().join(u'|');
    EXPECT_FALSE(said.contains(QStringLiteral("jogcím"))) << said.toStdString();
    EXPECT_EQ(lines, QStringLiteral("26K18400 51T18400")) << said.toStdString();
    EXPECT_EQ(shown, 2) << said.toStdString();
}

// From the invoices' tray, when the batch has taken every staged invoice over already,
// "A&ut.kontirozás" opens the batch with "Számlák" neither ticked nor to be ticked (there
// is nothing of them to take over); she chooses "Automata könyvelés", ticks "Pénztár" alone
// and starts: the cash documents are booked, none of the invoices that wait in the tray.
TEST_F(AccountingDayFlow, TheBatchFromTheInvoicesTrayBooksOnlyTheKindsTicked)
{
    loginAccountant();
    ASSERT_TRUE(qiro::test::flows::PrePostTheTray({0}, dialogs).opened);
    // What stays staged is the booked invoice's corrected copy, which the batch does not take.
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from tmp_talca_szamla_fej where rtrim(t_biz_all_azonosito) "
                                         "in ('N', 'T', 'H')")),
              QStringLiteral("0"));
    const auto bookedOf = [this](const char *kind) {
        return serverValue(QStringLiteral("select count(distinct nvl(t_szlafej_id, t_ptarfej_id)) from fkv_forgalom "
                                          "where bizonylattipus = '%1' and kont_status = 'K'")
                               .arg(QLatin1String(kind)))
            .toInt();
    };
    const int invoicesBooked = bookedOf("S"), cashBooked = bookedOf("P");
    const int cashWaiting = serverValue(QStringLiteral("select count(*) from tmp_talca_penztar_fej")).toInt();
    ASSERT_GT(cashWaiting, 0);
    qiro::test::flows::TrayBooking tray;
    TKMLekerdezesForm *query = qiro::test::flows::OpenTrayQuery(9, dialogs, tray);
    ASSERT_NE(query, nullptr);
    ASSERT_FALSE(tray.listed.isEmpty()) << "invoices wait in the tray to be booked";
    bool invoicesOffered = true, invoicesTicked = true, invoicesTickedInAutomatic = true;
    QString report;
    qiro::test::OnModal<TFrmFkvBedolg> batch([&](TFrmFkvBedolg *b) {
        QCheckBox *invoices = b->boxes.at(0), *cash = b->boxes.at(1);
        invoicesOffered = invoices->isEnabled();
        invoicesTicked = invoices->isChecked();
        QTest::mouseClick(b->rbAutomatic, Qt::LeftButton, {}, QPoint(8, b->rbAutomatic->height() / 2));
        ASSERT_TRUE(b->rbAutomatic->isChecked());
        invoicesTickedInAutomatic = invoices->isChecked();
        ASSERT_TRUE(cash->isEnabled());
        QTest::mouseClick(cash, Qt::LeftButton, {}, QPoint(8, cash->height() / 2));
        ASSERT_TRUE(cash->isChecked());
        dialogs.clear();
        QTest::mouseClick(b->BtnStart, Qt::LeftButton);
        report = dialogs.messages().join(u'|');
        QTest::mouseClick(b->Button1, Qt::LeftButton);
    });
    query->tv->setFocus();
    query->tv->SetFocusedRowIndex(0);
    systemClick(query->btnAutKontir);
    ASSERT_TRUE(batch.answered());
    EXPECT_FALSE(invoicesOffered);
    EXPECT_FALSE(invoicesTicked);
    EXPECT_FALSE(invoicesTickedInAutomatic);
    EXPECT_EQ(bookedOf("S"), invoicesBooked) << report.toStdString();
    EXPECT_GT(bookedOf("P"), cashBooked) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("SZ-"))) << report.toStdString();
    qiro::test::flows::CloseTrayQuery(query, dialogs);
}

// The bank tray's statement 42, taken over before without any line, opened with
// "Kontírozás" after "Frissítés": the posting window shows the server's proposal for its
// items at once, as an invoice or a cash document comes, not an empty grid of 0,00 / 0,00.
TEST_F(AccountingDayFlow, TheBankTraysKontirozasOpensAStatementWithItsProposal)
{
    loginAccountant();
    const QString statement = QStringLiteral("001.B0001");
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from fkv_forgalom where t_bankfej_id = '%1'").arg(statement)),
              QStringLiteral("0"));
    qiro::test::flows::TrayBooking tray;
    TKMLekerdezesForm *query = qiro::test::flows::OpenTrayQuery(12, dialogs, tray);
    ASSERT_NE(query, nullptr);
    ASSERT_TRUE(tray.listed.contains(statement)) << tray.listed.join(u' ').toStdString();
    TZRpcClientDBQuery *q = query->Result();
    int row = -1;
    for (int r = 0; r < query->tv->RowCount() && row < 0; ++r)
        if (const int p = query->tv->RowPosition(r);
            p >= 0 && q->ValueAt(p, q->FindField(QStringLiteral("KAKUK_ID_OSZLOP"))).toString().trimmed() == statement)
            row = r;
    ASSERT_GE(row, 0);
    query->tv->SetFocusedRowIndex(row);
    int shown = -1;
    QString proposed;
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        const TfrmKontirozas::TPage *page = w->Page(QStringLiteral("B"));
        ASSERT_NE(page, nullptr);
        shown = page->postings->model()->rowCount();
        proposed = serverValue(QStringLiteral("select group_concat(dim1_kont_fkv_szam || kont_t_k, ' ') from (select * "
                                              "from fkv_forgalom where t_bankfej_id = '%1' and kont_status = 'N' order "
                                              "by t_btorzs_id, kont_t_k desc)")
                                   .arg(statement));
        QTest::mouseClick(page->cancel, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    dialogs.clear();
    systemClick(query->btnKontir);
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(proposed, QStringLiteral("384T 311K 454T 384K"));
    EXPECT_GE(shown, 2) << proposed.toStdString();
    qiro::test::flows::CloseTrayQuery(query, dialogs);
}

// Varga Éva's counter sale, paid at the cashier's list, stands on Kiss Márta's customer
// account as the accountant finds it ("Folyószámla adatok karbantartása", her name typed,
// "Rendezett is", "Keresés"): the invoice once, settled, and its receipt once.
TEST_F(AccountingDayFlow, ACounterSalePaidAtTheDeskStandsOnTheCustomersAccountSettled)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    RegisterPartsModule();
    RegisterInvoicingModule();
    RegisterFinanceModule();
    qint64 counter = 0;
    QString invoiceNumber, receipt;
    {
        qiro::test::flows::PdfWorkstation desk;
        QString pdf;
        ASSERT_TRUE(qiro::test::flows::SellAtCounter(dialogs, desk, pdf));
        counter = serverValue(QStringLiteral("select coalesce(max(inv_id), 0) from invoice where cus_id = 112 and "
                                             "prefix = 'PU'"))
                      .toLongLong();
        ASSERT_GT(counter, 0) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(qiro::test::flows::SettleAtCashiersList(int(counter), dialogs, desk).listed);
    }
    invoiceNumber = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(counter));
    receipt = serverValue(QStringLiteral("select document_number from cash_doc_cache where document_guid in (select "
                                         "document_guid from cash_doc_cache_item where inv_id = %1)")
                              .arg(counter));
    ASSERT_FALSE(receipt.isEmpty());
    loginAccountant();
    QStringList documents, toSettle;
    openKissMartasAccount([&](TujfolyszForm *w) {
        TZRpcClientDBDataset *q = w->q_tetelsor();
        ASSERT_TRUE(q->Active());
        const TField *number = q->FindField(QStringLiteral("document_number"));
        const TField *kind = q->FindField(QStringLiteral("sorsz_tip"));
        const TField *open = q->FindField(QStringLiteral("kiegyenlitendo"));
        ASSERT_TRUE(number && kind && open);
        // The document rows the grid shows (a settlement row under a document names the other).
        for (int r = 0; r < w->grid->RowCount(); ++r)
            if (const int p = w->grid->RowPosition(r); p >= 0 && q->ValueAt(p, kind).toInt() == 0) {
                documents << q->ValueAt(p, number).toString();
                if (q->ValueAt(p, number).toString() == invoiceNumber)
                    toSettle << q->ValueAt(p, open).toString();
            }
    });
    EXPECT_EQ(documents.count(invoiceNumber), 1) << documents.join(u',').toStdString();
    EXPECT_EQ(documents.count(receipt), 1) << documents.join(u',').toStdString();
    ASSERT_EQ(toSettle.size(), 1);
    EXPECT_EQ(toSettle.first().toDouble(), 0) << toSettle.first().toStdString();
}

// Two ways, one truth: the day's documents of the kinds the desks write (a counter sale
// through the counter window paid at the cashier's list, a cash-in, a repair order billed
// through its window; and through the desks' procedures a sale of one line and its storno, a
// sale of several lines and rates on transfer, a cash sale and its receipt at the desk, a
// vehicle sale, a credit note at two rates, advances of several lines and rates with their
// end invoices above, equal to and below them, an advance of one line and one in euros with
// their end invoices, a supplier invoice, the desk's own cash in and cash out, a bank
// statement's line paying the sale on transfer), with their amounts and rates drawn from a
// fixed seed, booked by the accountant from the tray, then read from the books both ways:
// each invoice's VAT per rate on the VAT list, on the ledger's VAT accounts, on the invoice
// itself and on its PDF (in forints); the day's VAT list by
// direction against the VAT accounts' turnover; debits against credits, document by document
// and in the whole ledger; each end invoice and its advance against the supply's VAT; and
// each customer's balance on his account against his balance on the ledger's customer
// accounts, for every customer of the books.
TEST_F(AccountingDayFlow, TheBooksAgreeTwoWaysOverTheDaysDocuments)
{
    constexpr unsigned kSeed = 8191;
    std::mt19937 draw(kSeed);
    const auto between = [&draw](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(draw);
    };
    const int rates[] = {27, 18, 5};
    // Lines at the rates given, or as many lines at rates drawn.
    const auto linesAt = [&](const QList<int> &at) {
        QStringList out;
        for (qsizetype i = 0; i < at.size(); ++i)
            out << QStringLiteral("7|%1|Tétel %2|%3").arg(between(4, 4000) * 25).arg(i + 1).arg(at.at(i));
        return out;
    };
    const auto lines = [&](int count) {
        QList<int> at;
        for (int i = 0; i < count; ++i)
            at << rates[between(0, 2)];
        return linesAt(at);
    };
    // "key=value;key=value" as a map, the values of a key added up.
    const auto perRate = [](const QString &pairs) {
        QMap<QString, double> out;
        for (const QString &pair : pairs.split(u';', Qt::SkipEmptyParts))
            out[pair.section(u'=', 0, 0)] += pair.section(u'=', 1).toDouble();
        return out;
    };
    // The documents the seed booked or left on the trays: the day's booking of the trays books
    // those waiting too, though the case did not write them. Both sides count the case's own
    // documents: the ledger leaves out the seed's lines by document and head, the accounts the
    // payment items that booking the seed's waiting cash and bank documents put on them.
    const auto quotedList = [&](const QString &sql) {
        QStringList quoted;
        for (QString n : serverValue(sql).split(u'|', Qt::SkipEmptyParts))
            quoted << u'\'' + n.replace(u'\'', QStringLiteral("''")) + u'\'';
        return quoted.join(QStringLiteral(", "));
    };
    const QString seedNumbers = quotedList(QStringLiteral(
        "select group_concat(n, '|') from (select distinct kont_bizszam n from fkv_forgalom) where n is not null"));
    QStringList heads;
    for (const auto &[table, key] : {std::pair{"talca_szamla_fej", "t_szlafej_id"}, {"talca_penztar_fej", "t_ptarfej_id"},
                                     {"talca_bank_fej", "t_bankfej_id"}, {"talca_egyeb_fej", "t_egyebfej_id"}})
        for (const char *stage : {"", "tmp_"})
            heads << quotedList(QStringLiteral("select group_concat(%1, '|') from %2%3")
                                    .arg(QLatin1String(key), QLatin1String(stage), QLatin1String(table)));
    heads.removeAll(QString());
    const QString seedHeads = heads.join(QStringLiteral(", "));
    ASSERT_TRUE(seedNumbers.contains(QStringLiteral("'SZ-2025/00112'"))) << seedNumbers.toStdString();
    ASSERT_TRUE(seedHeads.contains(QStringLiteral("'001.B0001'"))) << seedHeads.toStdString();
    // Each customer's balance on his account and on the ledger's customer accounts, where the
    // books know him by the ledger partner of his name.
    struct CustomerBalances
    {
        QMap<QString, double> onAccount, inLedger;
        QSet<QString> names() const
        {
            return QSet<QString>(onAccount.keyBegin(), onAccount.keyEnd()) +
                   QSet<QString>(inLedger.keyBegin(), inLedger.keyEnd());
        }
    };
    const auto customerBalances = [&] {
        // The account's side leaves out what a seeded document's item wrote when the day booked
        // it, as the ledger's side leaves out its lines.
        const QString accounts = serverValue(
            QStringLiteral(
                "select group_concat(n || '=' || v, ';') from (select c.cus_name n, sum(a.cus_debit_amount - "
                "a.cus_credit_amount) v from customer_account a join customer c on c.cus_id = a.customer_id where "
                "a.customer_account_type_id = 1 and not exists (select 1 from talca_bank_torzs t where '{' || "
                "t.t_btorzs_id || '}' = a.bank_document_guid and t.t_bankfej_id in (%1)) and not exists (select 1 "
                "from talca_penztar_torzs t where '{' || t.t_ptorzs_id || '}' = a.cash_document_guid and "
                "t.t_ptarfej_id in (%1)) group by c.cus_name)")
                .arg(seedHeads));
        const QString ledger =
            serverValue(QStringLiteral("select group_concat(n || '=' || v, ';') from (select k.knyvcim_nev n, "
                                       "sum(f.t_osszeg - f.k_osszeg) v from "
                                       "fkv_forgalom f join konyvelesi_cimek k on k.knyvcim_id = "
                                       "f.dim9_knyvcim_id where f.kont_status = 'K' and "
                                       "f.dim1_kont_fkv_szam like '31%' and f.ki_javit is null and f.kit_javit "
                                       "is null and f.kont_bizszam not in (%1) and coalesce(f.t_szlafej_id, f.t_ptarfej_id, "
                                       "f.t_bankfej_id, f.t_egyebfej_id, '-') not in (%2) group by k.knyvcim_nev)")
                            .arg(seedNumbers, seedHeads));
        return CustomerBalances{perRate(accounts), perRate(ledger)};
    };
    const CustomerBalances before = customerBalances();
    // The counter's cash sale and the repair order, each through its window.
    TheDay desks;
    sellAtTheCounterAndBillTheRepairOrder(desks);
    if (HasFatalFailure())
        return;
    std::unique_ptr<RpcTestClient> admin = as("admin", server.adminPassword());
    std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
    const auto write = [&](const QString &prefix, int customer, int paytype, const QStringList &items,
                           int currency = 1, double exchange = 1) {
        const QJsonObject reply =
            admin->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                        QJsonArray{QJsonObject{{QStringLiteral("pid"),
                                                voucher(*admin, "admin", prefix, customer, paytype, items,
                                                        QString(), currency, exchange)},
                                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return invoiceOf(reply);
    };
    const auto toPay = [&](qint64 invoice) {
        return serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice))
            .toDouble();
    };
    const qint64 oneLine = write(QStringLiteral("SZ"), 2, 2, lines(1));
    const qint64 several = write(QStringLiteral("SZ"), 2, 2, lines(4));
    const qint64 cashSale = write(QStringLiteral("SZ"), 6, 1, lines(2));
    // A vehicle sold (a vehicle line) with its accessory fitted.
    const qint64 vehicleSale =
        write(QStringLiteral("SZ"), 2, 2,
              QStringList{QStringLiteral("9|%1|Gépjármű|27").arg(between(200, 800) * 25000)} << lines(1));
    ASSERT_GT(vehicleSale, 0);
    // A credit note: part of the sale of several lines given back, at two of its rates; it
    // names the invoice it credits, as a credit note names it (with a negative id).
    const qint64 creditNote = [&] {
        const int draft = voucher(*admin, "admin", QStringLiteral("SZ"), 2, 2,
                                  QStringList{QStringLiteral("7|-%1|Jóváírás|27").arg(between(4, 40) * 25),
                                              QStringLiteral("7|-%1|Jóváírás|5").arg(between(4, 40) * 25)});
        EXPECT_TRUE(
            errorMessage(admin->seedSql(QStringLiteral("update move_temp_head set original_id = -%1 where "
                                                       "temp_head_id = %2")
                                            .arg(several)
                                            .arg(draft)))
                .isEmpty());
        const QJsonObject reply =
            admin->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                        QJsonArray{QJsonObject{{QStringLiteral("pid"), draft},
                                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return invoiceOf(reply);
    }();
    ASSERT_GT(creditNote, 0);
    ASSERT_GT(oneLine, 0);
    ASSERT_GT(several, 0);
    ASSERT_GT(cashSale, 0);
    // Advances of several lines and rates, each with its end invoice: one above the advance,
    // one equal to it (the advance's own lines supplied), one below; an advance of one line
    // with an end invoice above it; and an advance in euros with its end invoice in euros
    // at another day's rate. The offset is taken as the sales window takes it: one line per
    // rate, the net the advance was invoiced with at that rate.
    struct Advance
    {
        const char *what;
        qint64 advance = 0, end = 0;
    };
    QList<Advance> advances{{"above"}, {"equal"}, {"below"}, {"of one line"}, {"in euros"}};
    for (Advance &a : advances) {
        if (a.what == std::string_view("in euros")) {
            const double advanceRate = between(38000, 41000) / 100.0, endRate = between(38000, 41000) / 100.0;
            QStringList euros;
            for (const int rate : {27, 5})
                euros << QStringLiteral("7|%1|Tétel %2|%3")
                             .arg(QString::number(between(400, 400000) / 100.0, 'f', 2))
                             .arg(euros.size() + 1)
                             .arg(rate);
            a.advance = write(QStringLiteral("ESZ"), 2, 2, euros, 2, advanceRate);
            ASSERT_GT(a.advance, 0) << a.what;
            // Each rate taken off with the net and VAT the advance was invoiced with.
            QStringList supply = euros;
            for (const QString &line :
                 serverValue(QStringLiteral("select group_concat(curr_netto || '|' || curr_vat || '|' || "
                                            "cast(tax_rate as integer), ';') from inv_item where inv_id = %1")
                                 .arg(a.advance))
                     .split(u';', Qt::SkipEmptyParts))
                supply << QStringLiteral("20|%1|Előleg levonása|%2|%3|%4")
                              .arg(line.section(u'|', 0, 0), line.section(u'|', 2, 2))
                              .arg(a.advance)
                              .arg(line.section(u'|', 1, 1));
            supply << QStringLiteral("7|%1|Felár|27").arg(QString::number(between(100, 100000) / 100.0, 'f', 2));
            a.end = write(QStringLiteral("SZ"), 2, 2, supply, 2, endRate);
            ASSERT_GT(a.end, 0) << a.what;
            continue;
        }
        const QStringList advanceLines =
            a.what == std::string_view("of one line") ? linesAt({27}) : linesAt({27, 18, 5});
        a.advance = write(QStringLiteral("ESZ"), 2, 2, advanceLines);
        ASSERT_GT(a.advance, 0) << a.what;
        const double advanceGross = toPay(a.advance);
        const QString firstRate = advanceLines.first().section(u'|', 3, 3);
        QStringList supply = advanceLines;
        // A line as large as the advance keeps the end invoice above it.
        if (a.what == std::string_view("above") || a.what == std::string_view("of one line"))
            supply = lines(3) << QStringLiteral("7|%1|Felár|27").arg(std::ceil(advanceGross));
        // A supply below the advance takes off only as much of it as the supply is worth (the
        // writer refuses more), at the advance's first rate; the rest waits for a later invoice.
        if (a.what == std::string_view("below")) {
            const double firstNet = advanceLines.first().section(u'|', 1, 1).toDouble();
            const double net = std::max(25.0, std::floor(firstNet / 2 / 25) * 25);
            supply = QStringList{QStringLiteral("7|%1|Tétel 1|%2").arg(net).arg(firstRate),
                                 QStringLiteral("20|%1|Előleg levonása|%2|%3").arg(net).arg(firstRate).arg(a.advance)};
        } else {
            for (const QString &line : advanceLines)
                supply << QStringLiteral("20|%1|Előleg levonása|%2|%3")
                              .arg(line.section(u'|', 1, 1), line.section(u'|', 3, 3))
                              .arg(a.advance);
        }
        a.end = write(QStringLiteral("SZ"), 2, 2, supply);
        ASSERT_GT(a.end, 0) << a.what;
    }
    // The one-line sale cancelled by its storno.
    const QJsonObject storno =
        admin->call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                    QJsonArray{QJsonObject{
                        {QStringLiteral("pinv"), double(oneLine)},
                        {QStringLiteral("pstornodat"), today.toString(QStringLiteral("yyyy.MM.dd"))}}});
    ok(storno, "storno");
    const qint64 cancelled = storno.value(QStringLiteral("result"))
                                 .toObject()
                                 .value(QStringLiteral("STORNOID"))
                                 .toVariant()
                                 .toLongLong();
    ASSERT_GT(cancelled, 0);
    ok(vargae->call(
           QStringLiteral("invoice_document.write_supplier_invoice"),
           QJsonArray{QJsonObject{
               {QStringLiteral("pid"), voucher(*vargae, "vargae", QStringLiteral("BSZ"), 203, 2, lines(3))},
               {QStringLiteral("delete_temp"), QStringLiteral("y")}}}),
       "supplier invoice");
    const qint64 supplier =
        serverValue(QStringLiteral("select max(inv_id) from invoice where prefix = 'BSZ' and cus_id = 203"))
            .toLongLong();
    // Cash is taken in whole fives, never more than the invoice asks.
    const QString receipt = cashDocument(*vargae, 6, std::floor(toPay(cashSale) / 5) * 5,
                                         QStringLiteral("Számla kiegyenlítés"), cashSale);
    ASSERT_TRUE(receipt.startsWith(QStringLiteral("PB1-"))) << receipt.toStdString();
    // The desk's own cash in and cash out, each on its title.
    const QString cashIn = cashDocument(*vargae, 0, between(10, 400) * 100, QStringLiteral("Egyéb bevétel"), 0,
                                        QStringLiteral("P03"));
    const QString cashOut = cashDocument(*vargae, 0, between(10, 200) * 100, QStringLiteral("Egyéb kiadás"), 0,
                                         QStringLiteral("P04"), "T");
    ASSERT_FALSE(cashIn.isEmpty());
    ASSERT_FALSE(cashOut.isEmpty());
    const QJsonObject bankHead = vargae->procedure(
        QStringLiteral("BANK_FEJ_INS_TEMP"),
        {param("pbank_id", 1), param("pbankfej_bizszama", QString::number(4100 + today.dayOfYear())),
         param("pbankfej_datum", today.toString(Qt::ISODate)), param("pbankfej_jovairas", toPay(several)),
         outParam("pbankfej_id")});
    ok(bankHead, "bank head");
    const int bankTemp = outOf(bankHead, "pbankfej_id").toVariant().toInt();
    ok(vargae->procedure(QStringLiteral("BANK_TET_INS_TEMP"),
                         {param("pbankfej_id", bankTemp), param("psorsz", 1), param("pbeki_tipus", "J"),
                          param("pbtorzs_megnevezes", "Átutalás"), param("pbtorzs_osszeg", toPay(several)),
                          param("pfkv_osszeg", toPay(several)), param("pknyvcim_id", 2),
                          param("pszlafej_id", double(several)), outParam("pbtorzs_id", "CHAR")}),
       "bank line");
    ok(vargae->call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                    QJsonArray{QString::number(bankTemp)}),
       "bank statement");
    const qint64 bankDocument = serverValue(QStringLiteral("select max(id) from bank_document")).toLongLong();
    QList<DayDocument> invoices{invoiceOnTray(oneLine), invoiceOnTray(several), invoiceOnTray(cashSale),
                                invoiceOnTray(cancelled), invoiceOnTray(supplier)};
    for (const Advance &a : std::as_const(advances))
        invoices << invoiceOnTray(a.advance) << invoiceOnTray(a.end);
    invoices << invoiceOnTray(vehicleSale) << invoiceOnTray(creditNote) << invoiceOnTray(desks.counter)
             << invoiceOnTray(desks.repair);
    QList<DayDocument> documents = invoices;
    documents << cashOnTray(receipt) << cashOnTray(cashIn) << cashOnTray(cashOut) << cashOnTray(desks.receipt)
              << cashOnTray(desks.cashIn)
              << DayDocument{
                     QStringLiteral("B"),
                     serverValue(QStringLiteral("select t_bankfej_id from tmp_talca_bank_fej where "
                                                "t_bankfej_kulsoid = 'B%1'")
                                     .arg(bankDocument)),
                     serverValue(QStringLiteral("select document_number from bank_document where id = %1")
                                     .arg(bankDocument))};
    for (const DayDocument &d : documents)
        ASSERT_NE(d.key, QStringLiteral("<none>")) << d.kind.toStdString() << " " << d.number.toStdString();

    // --- the accountant books the tray: pre-posted by the batch, booked from the queries --
    loginAccountant();
    const qiro::test::flows::PrePostingRun batch = qiro::test::flows::PrePostTheTray({0, 1, 2}, dialogs);
    ASSERT_TRUE(batch.opened);
    for (const int entry : {9, 11, 12})
        ASSERT_TRUE(qiro::test::flows::BookTheTray(entry, dialogs).opened) << entry;
    const auto keyColumn = [](const DayDocument &d) {
        return d.kind == u"S"   ? QStringLiteral("t_szlafej_id")
               : d.kind == u"P" ? QStringLiteral("t_ptarfej_id")
                                : QStringLiteral("t_bankfej_id");
    };
    for (const DayDocument &d : documents) {
        SCOPED_TRACE(d.number.toStdString());
        const QString booked = QStringLiteral(" from fkv_forgalom where %1 = '%2' and kont_status = 'K'")
                                   .arg(keyColumn(d), d.key);
        ASSERT_NE(serverValue(QStringLiteral("select count(*)") + booked), QStringLiteral("0"));
        // Each document balances on its own.
        EXPECT_NEAR(serverValue(QStringLiteral("select sum(t_osszeg) - sum(k_osszeg)") + booked).toDouble(),
                    0, 0.005);
    }
    // Debits equal credits in the whole ledger.
    EXPECT_NEAR(
        serverValue(
            QStringLiteral("select sum(t_osszeg) - sum(k_osszeg) from fkv_forgalom where kont_status = 'K'"))
            .toDouble(),
        0, 0.005);

    // --- the VAT list of the day, computed as the list window computes it -----------------
    std::unique_ptr<RpcTestClient> kissa = as("kissa", qiro::test::DemoRunPassword());
    const QString day = today.toString(QStringLiteral("yyyy.MM.dd"));
    ok(kissa->procedure(QStringLiteral("k_afatip_szamol"),
                        {param("pDIM2_KONT_DATUM", day), param("pDIM2_KONT_DATUM_ig", day)}),
       "VAT computation");
    const auto vatList = [&](int side) {
        const QJsonObject reply =
            kissa->call(QStringLiteral("accounting.get_vat"),
                        QJsonArray{QJsonObject{{QStringLiteral("dattol"), day},
                                               {QStringLiteral("datig"), day},
                                               {QStringLiteral("fizetendo"), side},
                                               {QStringLiteral("type"), 1},
                                               {QStringLiteral("pfiz"), QStringLiteral("F")},
                                               {QStringLiteral("pvissz"), QStringLiteral("V")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        const QJsonObject rows = reply.value(QStringLiteral("result")).toObject();
        QHash<QString, int> at;
        const QJsonArray cols = rows.value(QStringLiteral("cols")).toArray();
        for (qsizetype i = 0; i < cols.size(); ++i)
            at.insert(cols.at(i).toObject().value(QStringLiteral("name")).toString().toLower(), int(i));
        QList<QVariantMap> out;
        for (const QJsonValue &r : rows.value(QStringLiteral("rows")).toArray()) {
            QVariantMap row;
            for (auto it = at.cbegin(); it != at.cend(); ++it)
                row.insert(it.key(), r.toArray().at(it.value()).toVariant());
            out << row;
        }
        return out;
    };
    const QList<QVariantMap> payable = vatList(1), reclaimable = vatList(2);
    // A ledger item's VAT rate, as its VAT code has it.
    const auto rateOf = [&](const QVariant &item) {
        return serverValue(
            QStringLiteral("select t.tax_value from fkv_forgalom f join taxcode t on t.tax_id = "
                           "f.dim10_k_afakod_id where f.kont_id = %1")
                .arg(item.toLongLong()));
    };
    const auto near = [](const QMap<QString, double> &a, const QMap<QString, double> &b) {
        if (a.keys() != b.keys())
            return false;
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (std::abs(it.value() - b.value(it.key())) > 0.005)
                return false;
        return true;
    };
    const auto shown = [](const QMap<QString, double> &m) {
        QStringList out;
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            out << it.key() + u'=' + QString::number(it.value(), 'f', 2);
        return out.join(u' ').toStdString();
    };
    for (const DayDocument &d : invoices) {
        SCOPED_TRACE(d.number.toStdString());
        const QString invoice = serverValue(
            QStringLiteral("select inv_id from invoice where filing_prefix = '%1'").arg(d.number));
        const QMap<QString, double> own = perRate(serverValue(
            QStringLiteral(
                "select group_concat(r || '=' || v, ';') from (select cast(tax_rate as integer) r, "
                "sum(tax_value) v from inv_item where inv_id = %1 and tax_rate is not null group by 1)")
                .arg(invoice)));
        const QMap<QString, double> ledger = perRate(serverValue(
            QStringLiteral(
                "select group_concat(r || '=' || v, ';') from (select cast(t.tax_value as integer) r, "
                "sum(case f.dim1_kont_fkv_szam when '467' then f.k_osszeg - f.t_osszeg else f.t_osszeg - "
                "f.k_osszeg end) v from fkv_forgalom f join taxcode t on t.tax_id = f.dim10_k_afakod_id "
                "where f.%1 = '%2' and f.kont_status = 'K' and f.dim1_kont_fkv_szam in ('466', '467') "
                "group by 1)")
                .arg(keyColumn(d), d.key)));
        QMap<QString, double> listed;
        for (const QList<QVariantMap> *side : {&payable, &reclaimable})
            for (const QVariantMap &row : *side)
                if (row.value(QStringLiteral("biz_szam")).toString() == d.number)
                    listed[QString::number(rateOf(row.value(QStringLiteral("kont_id"))).toInt())] +=
                        row.value(QStringLiteral("afa_ert")).toDouble();
        EXPECT_FALSE(own.isEmpty());
        EXPECT_TRUE(near(ledger, own)) << "ledger " << shown(ledger) << ", invoice " << shown(own);
        EXPECT_TRUE(near(listed, own)) << "VAT list " << shown(listed) << ", invoice " << shown(own);
        // The invoice as it is sent: its VAT per rate in forints on its PDF (an invoice in a
        // currency prints that beside its own).
        if (serverValue(QStringLiteral("select in_out from invoice where inv_id = %1").arg(invoice)) == u"1")
            continue;
        const QMap<QString, double> printed = printedVatPerRate(invoice.toInt());
        EXPECT_TRUE(near(printed, own)) << "print " << shown(printed) << ", invoice " << shown(own);
    }
    // The counter invoice and the repair order's invoice as their windows printed them.
    expectVatPerRateOnPrint(desks.counterPrint, desks.counter);
    expectVatPerRateOnPrint(desks.repairPrint, desks.repair);
    // An end invoice and its advance together charge the supply's VAT once, rate by rate,
    // to the unit.
    for (qsizetype i = 0; i < advances.size(); ++i) {
        const Advance &a = advances.at(i);
        // Part of an advance used below its value still charges the rest.
        if (a.what == std::string_view("below"))
            continue;
        SCOPED_TRACE(a.what);
        const QMap<QString, double> supplied = perRate(serverValue(
            QStringLiteral(
                "select group_concat(r || '=' || v, ';') from (select cast(tax_rate as integer) r, "
                "sum(tax_value) v from inv_item where inv_id = %1 and temptype_id <> 20 group by 1)")
                .arg(a.end)));
        const QMap<QString, double> charged = perRate(serverValue(
            QStringLiteral(
                "select group_concat(r || '=' || v, ';') from (select cast(t.tax_value as integer) r, "
                "sum(f.k_osszeg - f.t_osszeg) v from fkv_forgalom f join taxcode t on t.tax_id = "
                "f.dim10_k_afakod_id where f.t_szlafej_id in ('%1', '%2') and f.kont_status = 'K' and "
                "f.dim1_kont_fkv_szam = '467' group by 1 having abs(sum(f.k_osszeg - f.t_osszeg)) >= 0.005)")
                .arg(invoices.at(5 + 2 * i).key, invoices.at(6 + 2 * i).key)));
        EXPECT_TRUE(near(charged, supplied))
            << "charged " << shown(charged) << ", supplied " << shown(supplied);
    }
    // The day's list by direction is the VAT accounts' turnover of the day: what is payable
    // stands on 467's credit, what is reclaimable on 466's debit.
    const auto listTotal = [](const QList<QVariantMap> &rows) {
        double sum = 0;
        for (const QVariantMap &row : rows)
            sum += row.value(QStringLiteral("afa_ert")).toDouble();
        return sum;
    };
    const auto turnover = [&](const char *account, const char *side) {
        return serverValue(
                   QStringLiteral("select coalesce(sum(%1), 0) from fkv_forgalom where kont_status = 'K' and "
                                  "dim1_kont_fkv_szam = '%2' and dim10_k_afakod_id is not null and "
                                  "substr(dim2_kont_datum, 1, 10) = '%3'")
                       .arg(QLatin1String(side), QLatin1String(account), today.toString(Qt::ISODate)))
            .toDouble();
    };
    EXPECT_NEAR(listTotal(payable), turnover("467", "k_osszeg") - turnover("467", "t_osszeg"), 0.005);
    EXPECT_NEAR(listTotal(reclaimable), turnover("466", "t_osszeg") - turnover("466", "k_osszeg"), 0.005);

    // --- each customer's balance: his account against the ledger's customer accounts ------
    // What the day's documents did to each customer's balance is the same on his account and
    // on the ledger's customer accounts (the demo's balances before the day agree too:
    // EveryCustomerOfTheDemoOwesOnHisAccountWhatHeOwesInTheLedger).
    const CustomerBalances after = customerBalances();
    const QSet<QString> customers = [&] {
        const QStringList names =
            serverValue(QStringLiteral("select group_concat(cus_name, '|') from customer")).split(u'|');
        return QSet<QString>(names.begin(), names.end());
    }();
    QStringList differ;
    for (const QString &name : (after.names() + before.names()) & customers) {
        const double onAccount = after.onAccount.value(name) - before.onAccount.value(name);
        const double inLedger = after.inLedger.value(name) - before.inLedger.value(name);
        if (std::abs(onAccount - inLedger) > 0.005)
            differ << QStringLiteral("%1: account %2, ledger %3")
                          .arg(name)
                          .arg(onAccount, 0, 'f', 2)
                          .arg(inLedger, 0, 'f', 2);
    }
    differ.sort();
    EXPECT_TRUE(differ.isEmpty()) << differ.join(QStringLiteral("; ")).toStdString();

    // --- the pages the program shows, each read by its own method ---------------------------
    // The day's VAT list by direction is what the ledger extract lists on 467 and 466, the
    // extract's rows add to its collectors and its footer, and "Főkönyvi egyeztetés" and the
    // account window's booked columns find the day's partners as the ledger has them.
    const BooksRead::Extract vatAccounts =
        BooksRead::extract(today, today, QStringLiteral("466"), QStringLiteral("467"));
    EXPECT_NEAR(listTotal(payable),
                vatAccounts.accounts.value(QStringLiteral("467")).second -
                    vatAccounts.accounts.value(QStringLiteral("467")).first,
                0.005);
    EXPECT_NEAR(listTotal(reclaimable),
                vatAccounts.accounts.value(QStringLiteral("466")).first -
                    vatAccounts.accounts.value(QStringLiteral("466")).second,
                0.005);
    BooksRead::expectRowsAddUp(
        BooksRead::extract(today, today, QStringLiteral("311"), QStringLiteral("999")));
    const QStringList dayPartners =
        serverValue(
            QStringLiteral("select group_concat(cus_name, '|') from customer where cus_id in (2, 6, 203)"))
            .split(u'|', Qt::SkipEmptyParts);
    QStringList reconciled = BooksRead::reconciliationDiffers(*admin, today);
    reconciled.removeIf([&](const QString &p) { return !dayPartners.contains(p.section(u':', 0, 0)); });
    EXPECT_TRUE(reconciled.isEmpty()) << reconciled.join(QStringLiteral("; ")).toStdString();
    QStringList dayNumbers;
    for (const DayDocument &d : std::as_const(invoices))
        dayNumbers << d.number;
    for (const int customer : {2, 6, 203}) {
        SCOPED_TRACE(customer);
        EXPECT_EQ(BooksRead::bookingDiffers(BooksRead::bookedAccount(*admin, customer), dayNumbers),
                  QStringList());
    }
}

// The demo's invoices stand on their customers' accounts and in the ledger alike: for every
// customer, what his invoices of the days the books still take (after every close) stand at
// on his account, his ledger balance under his name on the customers' accounts holds too,
// invoice by invoice. An invoice the seed put on the account and nowhere in the books made
// the account and the ledger tell two stories.
TEST_F(AccountingDayFlow, TheDemosOpenInvoicesStandOnTheCustomersAccountAndInTheLedgerUnderHisName)
{
    const QString closedTo = serverValue(QStringLiteral(
        "select substr(max(c_date), 1, 10) from acc_close_date where type in (5, 6, 7)"));
    ASSERT_FALSE(closedTo.isEmpty());
    // Invoice by invoice: the customer's name and the amount on his account; the ledger's
    // partners and amount on the customers' accounts under the invoice's number.
    const QString rows = serverValue(
        QStringLiteral(
            "select group_concat(n || '|' || c || '|' || a || '|' || l || '|' || p, ';') from (select "
            "a.document_number n, c.cus_name c, sum(a.cus_debit_amount - a.cus_credit_amount) a, (select "
            "coalesce(sum(f.t_osszeg - f.k_osszeg), 0) from fkv_forgalom f where f.kont_bizszam = "
            "a.document_number and f.kont_status = 'K' and f.dim1_kont_fkv_szam like '31%' and f.ki_javit is "
            "null and f.kit_javit is null) l, (select coalesce(group_concat(distinct k.knyvcim_nev), '-') from "
            "fkv_forgalom f join konyvelesi_cimek k on k.knyvcim_id = f.dim9_knyvcim_id where f.kont_bizszam = "
            "a.document_number and f.kont_status = 'K' and f.dim1_kont_fkv_szam like '31%') p from "
            "customer_account a join customer c on c.cus_id = a.customer_id join invoice i on i.inv_id = "
            "a.inv_id where a.customer_account_type_id = 1 and a.document_type_id = 1 and "
            "substr(i.perform_date, 1, 10) > '%1' and abs(i.to_pay - a.cus_debit_amount + a.cus_credit_amount) "
            "< 0.005 group by a.document_number, c.cus_name order by 1)")
            .arg(closedTo));
    QStringList differ;
    int invoices = 0;
    for (const QString &row : rows.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = row.split(u'|');
        ASSERT_EQ(f.size(), 5) << row.toStdString();
        ++invoices;
        if (f[4] != f[1] || std::abs(f[2].toDouble() - f[3].toDouble()) > 0.005)
            differ << QStringLiteral("%1 of %2: account %3, ledger %4 under %5").arg(f[0], f[1], f[2], f[3], f[4]);
    }
    EXPECT_GE(invoices, 20) << rows.toStdString();
    EXPECT_TRUE(differ.isEmpty()) << differ.join(QStringLiteral("; ")).toStdString();
}

// Every customer of the demo owes on his customer account (Folyószámla) what he owes in the
// ledger's customer analytics (Ügyfél analitika, the customers' accounts 31...) under his
// ledger partner, the partner of his name; and every ledger partner with a balance there is
// a customer. Before, the closed years' items had no opening in the ledger, the invoices of
// the months closed since stood on the accounts alone, payments stood on the accounts alone,
// and the reconciliation's documents stood under two ledger partners that were no customer.
TEST_F(AccountingDayFlow, EveryCustomerOfTheDemoOwesOnHisAccountWhatHeOwesInTheLedger)
{
    const auto balances = [&](const QString &sql) {
        QMap<QString, double> out;
        for (const QString &row : serverValue(sql).split(QChar(30), Qt::SkipEmptyParts)) {
            const QStringList f = row.split(QChar(31));
            if (f.size() == 2)
                out[f.at(0)] += f.at(1).toDouble();
        }
        return out;
    };
    const QMap<QString, double> onAccount = balances(QStringLiteral(
        "select group_concat(n || char(31) || v, char(30)) from (select c.cus_name n, sum(a.cus_debit_amount - "
        "a.cus_credit_amount) v from customer_account a join customer c on c.cus_id = a.customer_id where "
        "a.customer_account_type_id = 1 group by c.cus_name)"));
    const QMap<QString, double> inLedger = balances(QStringLiteral(
        "select group_concat(n || char(31) || v, char(30)) from (select k.knyvcim_nev n, sum(f.t_osszeg - "
        "f.k_osszeg) v from fkv_forgalom f join konyvelesi_cimek k on k.knyvcim_id = f.dim9_knyvcim_id where "
        "f.kont_status = 'K' and f.dim1_kont_fkv_szam like '31%' and f.ki_javit is null and f.kit_javit is null "
        "group by k.knyvcim_nev)"));
    const QStringList customers =
        serverValue(QStringLiteral("select group_concat(cus_name, char(30)) from (select distinct cus_name from "
                                   "customer order by 1)"))
            .split(QChar(30), Qt::SkipEmptyParts);
    ASSERT_GT(customers.size(), 40);
    QStringList differ;
    int owing = 0;
    for (const QString &name : customers) {
        const double account = onAccount.value(name), ledger = inLedger.value(name);
        owing += int(std::abs(account) >= 0.005);
        if (std::abs(account - ledger) >= 0.005)
            differ << QStringLiteral("%1: account %2, ledger %3").arg(name).arg(account, 0, 'f', 2).arg(ledger, 0, 'f', 2);
    }
    for (auto it = inLedger.cbegin(); it != inLedger.cend(); ++it)
        if (!customers.contains(it.key()) && std::abs(it.value()) >= 0.005)
            differ << QStringLiteral("%1, no customer: ledger %2").arg(it.key()).arg(it.value(), 0, 'f', 2);
    EXPECT_GE(owing, 15);
    EXPECT_TRUE(differ.isEmpty()) << differ.join(QStringLiteral("; ")).toStdString();
    // The seed's invoices of the months closed since stand booked in their months, and the
    // closes stand where the seed put them: each VAT close still lies on or after them.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select count(distinct f.kont_bizszam) from fkv_forgalom f where f.kont_status = 'K' and "
                  "f.dim1_kont_fkv_szam like '31%' and f.kont_bizszam in ('BSZ-2026/000391', 'HBSZ-2026/000041', "
                  "'GKSZ-2026/030111', 'SZ-2026/035501') and substr(f.dim2_kont_datum, 1, 10) <= (select "
                  "substr(min(c_date), 1, 10) from (select c_date from acc_close_date where type = 5 union all "
                  "select c_date from acc_module_close_date where type = 5))")),
              QStringLiteral("4"));
}

// Tóth Gábor pays his PSZ-2026/000703 at the desk and the accountant books the receipt: the
// ledger's customer analytics (Ügyfél analitika › Lekérdezés, karbantartás › 311 › Tóth
// Gábor) shows the invoice settled by the slip and what he still owes as a debit, as his
// customer account (Folyószámla) does; before, the ledger held only the slip, so that he
// looked overpaid.
TEST_F(AccountingDayFlow, TothGaborsSlipSettlesHisInvoiceOnTheAccountAndInTheLedgerAlike)
{
    RegisterPartsModule();
    RegisterInvoicingModule();
    RegisterFinanceModule();
    const qint64 invoice = serverValue(QStringLiteral("select inv_id from invoice where filing_prefix = "
                                                      "'PSZ-2026/000703'"))
                               .toLongLong();
    ASSERT_GT(invoice, 0);
    const double gross =
        serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice)).toDouble();
    std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
    const QString slip = cashDocument(*vargae, 7101, gross, QStringLiteral("Számla kiegyenlítés"), invoice);
    ASSERT_TRUE(slip.startsWith(QStringLiteral("PB1-"))) << slip.toStdString();
    loginAccountant();
    ASSERT_TRUE(qiro::test::flows::PrePostTheTray({1}, dialogs).opened);
    ASSERT_TRUE(qiro::test::flows::BookTheTray(11, dialogs).opened);
    ASSERT_NE(serverValue(QStringLiteral("select count(*) from fkv_forgalom where kont_bizszam = '%1' and "
                                         "kont_status = 'K'")
                              .arg(slip)),
              QStringLiteral("0"));

    // The ledger's customer analytics of 311 on Tóth Gábor, open items only, then with the
    // settled ones.
    qiro::test::OnModal<Tfokszamfu> account([](Tfokszamfu *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), QStringLiteral("311")));
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    bool chosen = false;
    qiro::test::OnModal<TKMDimValForm> customer([&](TKMDimValForm *w) {
        const int name = [&] {
            for (int c = 0; c < w->tv->ColumnCount(); ++c)
                if (w->tv->GetColumn(c)->Visible() && w->tv->GetColumn(c)->Caption() == u"Megnevezés")
                    return c;
            return -1;
        }();
        ASSERT_GE(name, 0);
        for (int row = 0; row < w->tv->RowCount() && !chosen; ++row)
            if (w->tv->CellText(row, name) == u"Tóth Gábor") {
                w->tv->SetFocusedRowIndex(row);
                chosen = true;
            }
        QTest::mouseClick(chosen ? w->btnOk : w->btnCancel, Qt::LeftButton);
    });
    TKMKiegyenlitesekForm *analytics = openedBy<TKMKiegyenlitesekForm>(QStringLiteral("Open_KMKiegyenlitesek"));
    ASSERT_TRUE(chosen) << "Tóth Gábor is no partner of the ledger's customer accounts";
    ASSERT_NE(analytics, nullptr) << dialogs.messages().join(u'|').toStdString();
    const auto items = [analytics] {
        QMap<QString, double> out;
        TZRpcClientDBQuery *q = analytics->qryFrg();
        for (q->First(); !q->Eof(); q->Next())
            out[q->FieldByName(QStringLiteral("BIZSZAMA"))->AsString()] +=
                q->FieldByName(QStringLiteral("KIEGY"))->AsFloat();
        return out;
    };
    const QMap<QString, double> open = items();
    const QString owed = analytics->lblKiegyenlitendo->text();
    const QString debit = analytics->lblTDiff->text(), credit = analytics->lblKDiff->text();
    analytics->no_nokiegy->click();
    const QMap<QString, double> all = items();
    analytics->close();

    // His customer account, settled items too.
    QMap<QString, double> onAccount;
    openCustomersAccount(QStringLiteral("Tóth Gábor"), 7101, [&](TujfolyszForm *w) {
        TZRpcClientDBDataset *q = w->q_tetelsor();
        ASSERT_TRUE(q->Active());
        const TField *number = q->FindField(QStringLiteral("document_number"));
        const TField *kind = q->FindField(QStringLiteral("sorsz_tip"));
        const TField *left = q->FindField(QStringLiteral("kiegyenlitendo"));
        ASSERT_TRUE(number && kind && left);
        for (int r = 0; r < w->grid->RowCount(); ++r)
            if (const int p = w->grid->RowPosition(r); p >= 0 && q->ValueAt(p, kind).toInt() == 0)
                onAccount[q->ValueAt(p, number).toString()] += q->ValueAt(p, left).toDouble();
    });

    const QString invoiceNumber = QStringLiteral("PSZ-2026/000703");
    // In the ledger: the invoice and the slip settle each other, the rest is owed.
    EXPECT_FALSE(open.contains(slip)) << QStringList(open.keys()).join(u',').toStdString();
    EXPECT_FALSE(open.contains(invoiceNumber)) << QStringList(open.keys()).join(u',').toStdString();
    ASSERT_TRUE(all.contains(invoiceNumber)) << QStringList(all.keys()).join(u',').toStdString();
    EXPECT_NEAR(all.value(invoiceNumber), 0, 0.005);
    EXPECT_NEAR(all.value(slip), 0, 0.005);
    // On the account the same.
    ASSERT_TRUE(onAccount.contains(invoiceNumber)) << QStringList(onAccount.keys()).join(u',').toStdString();
    EXPECT_NEAR(onAccount.value(invoiceNumber), 0, 0.005);
    double accountOwes = 0, ledgerOwes = 0;
    for (const double v : std::as_const(onAccount))
        accountOwes += v;
    for (const double v : std::as_const(all))
        ledgerOwes += v;
    EXPECT_GT(accountOwes, 0);
    EXPECT_NEAR(ledgerOwes, accountOwes, 0.005);
    // The header shows what he owes as a debit, positive.
    EXPECT_TRUE(credit.isEmpty()) << credit.toStdString();
    EXPECT_EQ(qiro::ReadNumberText(debit), accountOwes) << debit.toStdString();
    EXPECT_EQ(owed, debit);
}

// Nagy Bt. pays a euro invoice at the euro desk at another rate than its forints stand at on
// his account and in the ledger: its advance taken off at the advance's own rate, paid at
// the invoice's rate (2 221,66 EUR: 901 364 Ft owed, 888 664 Ft
// taken), or an invoice without an advance paid at a better rate. Booked from the trays,
// the payment's rate difference stands on the rate-difference account the settings name
// (a loss on the debit side, a gain on the credit side), the invoice's item on the
// customers' account 311 is settled by the payment and its difference, and what Nagy Bt.
// owes of these documents is the same on his account as its procedure reads it and in the
// ledger under his ledger partner: nothing.
TEST_F(AccountingDayFlow, AEuroInvoicePaidAtAnotherRateIsSettledOnTheAccountAndInTheLedgerAlike)
{
    const struct
    {
        const char *what;
        // The advance's net in euros at 27% and its rate (none: no advance); the supply's net
        // and rate; the rate the desk takes the euros at.
        const char *advanceNet;
        double advanceRate;
        const char *supplyNet;
        double invoiceRate, paidRate;
        // The forints the invoice stands at, those the desk takes, and the difference.
        double owed, paid, difference;
    } cases[] = {
        {"its advance taken off at the advance's rate, paid at the invoice's", "1000.00", 390, "2749.34", 400,
         400, 901364, 888664, 12700},
        {"no advance, paid at a better rate", nullptr, 0, "1000.00", 400, 404, 508000, 513080, -5080},
    };
    const QString loss = serverValue(QStringLiteral("select num_value from system_params where code = "
                                                    "'aut_rate_diff_out'")),
                  gain = serverValue(QStringLiteral("select num_value from system_params where code = "
                                                    "'aut_rate_diff_in'"));
    ASSERT_EQ(serverValue(QStringLiteral("select flag from system_params where code = 'aut_rate_enable'")),
              QStringLiteral("y"));
    std::unique_ptr<RpcTestClient> admin = as("admin", server.adminPassword());
    const auto write = [&](const QString &prefix, const QStringList &items, double exchange) {
        const QJsonObject reply = admin->call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"),
                                    voucher(*admin, "admin", prefix, 6, 1, items, QString(), 2, exchange)},
                                   {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return invoiceOf(reply);
    };
    struct Paid
    {
        qint64 invoice = 0;
        QString number, receipt;
    };
    QList<Paid> paid;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList supply{QStringLiteral("7|%1|Alkatrész|27").arg(QLatin1String(c.supplyNet))};
        if (c.advanceNet) {
            const qint64 advance =
                write(QStringLiteral("ESZ"),
                      {QStringLiteral("7|%1|Előleg|27").arg(QLatin1String(c.advanceNet))}, c.advanceRate);
            ASSERT_GT(advance, 0);
            supply << QStringLiteral("20|%1|Előleg levonása|27|%2|%3")
                          .arg(QLatin1String(c.advanceNet))
                          .arg(advance)
                          .arg(QString::number(std::round(QByteArray(c.advanceNet).toDouble() * 27) / 100,
                                               'f', 2));
        }
        Paid p;
        p.invoice = write(QStringLiteral("SZ"), supply, c.invoiceRate);
        ASSERT_GT(p.invoice, 0);
        p.number =
            serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(p.invoice));
        const double euros =
            serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(p.invoice))
                .toDouble();
        EXPECT_NEAR(
            serverValue(QStringLiteral("select cus_debit_amount from customer_account where inv_id = %1 and "
                                       "document_type_id = 1")
                            .arg(p.invoice))
                .toDouble(),
            c.owed, 0.005);
        // The euro desk is the administrator's.
        p.receipt = cashDocument(*admin, 6, euros, QStringLiteral("Számla kiegyenlítés"), p.invoice,
                                 QString(), "J", 3, 2, c.paidRate);
        ASSERT_TRUE(p.receipt.startsWith(QStringLiteral("PB3-"))) << p.receipt.toStdString();
        paid << p;
    }
    loginAccountant();
    ASSERT_TRUE(qiro::test::flows::PrePostTheTray({0, 1}, dialogs).opened);
    for (const int entry : {9, 11})
        ASSERT_TRUE(qiro::test::flows::BookTheTray(entry, dialogs).opened) << entry;

    // The customer account as its procedure reads it: Nagy Bt.'s items of these documents,
    // what is left of each.
    std::unique_ptr<RpcTestClient> kissa = as("kissa", qiro::test::DemoRunPassword());
    const QJsonObject account = kissa->call(QStringLiteral("current_accounting.get_account"),
                                            QJsonArray{QJsonObject{{QStringLiteral("types"), 1},
                                                                   {QStringLiteral("kif"), 1},
                                                                   {QStringLiteral("akt_cus"), 6}}});
    ASSERT_TRUE(errorMessage(account).isEmpty()) << errorMessage(account).toStdString();
    QMap<QString, double> leftOnAccount;
    {
        const QJsonObject rows = account.value(QStringLiteral("result")).toObject();
        QHash<QString, int> at;
        const QJsonArray cols = rows.value(QStringLiteral("cols")).toArray();
        for (qsizetype i = 0; i < cols.size(); ++i)
            at.insert(cols.at(i).toObject().value(QStringLiteral("name")).toString().toLower(), int(i));
        for (const QJsonValue &r : rows.value(QStringLiteral("rows")).toArray())
            if (r.toArray().at(at.value(QStringLiteral("sorsz_tip"))).toVariant().toInt() == 0)
                leftOnAccount[r.toArray().at(at.value(QStringLiteral("document_number"))).toString()] +=
                    r.toArray().at(at.value(QStringLiteral("kiegyenlitendo"))).toVariant().toDouble();
    }
    for (qsizetype i = 0; i < paid.size(); ++i) {
        const auto &c = cases[i];
        const Paid &p = paid.at(i);
        SCOPED_TRACE(c.what);
        const QString receiptLines =
            QStringLiteral(" from fkv_forgalom where kont_bizszam = '%1' and kont_status = "
                           "'K' and ki_javit is null and kit_javit is null")
                .arg(p.receipt);
        const auto sum = [&](const QString &what, const QString &where) {
            return serverValue(QStringLiteral("select coalesce(sum(%1), 0)").arg(what) + receiptLines + where)
                .toDouble();
        };
        // The desk takes the euros at its rate; the customer's account is credited with what
        // the invoice stands at, the difference on the loss's debit or the gain's credit.
        EXPECT_NEAR(
            sum(QStringLiteral("t_osszeg - k_osszeg"), QStringLiteral(" and dim1_kont_fkv_szam like '38%'")),
            c.paid, 0.005);
        EXPECT_NEAR(
            sum(QStringLiteral("k_osszeg - t_osszeg"), QStringLiteral(" and dim1_kont_fkv_szam = '311'")),
            c.owed, 0.005);
        EXPECT_NEAR(
            sum(QStringLiteral("t_osszeg"), QStringLiteral(" and dim1_kont_fkv_szam = '%1'").arg(loss)),
            std::max(c.difference, 0.0), 0.005);
        EXPECT_NEAR(
            sum(QStringLiteral("k_osszeg"), QStringLiteral(" and dim1_kont_fkv_szam = '%1'").arg(gain)),
            std::max(-c.difference, 0.0), 0.005);
        EXPECT_NEAR(sum(QStringLiteral("t_osszeg - k_osszeg"), QString()), 0, 0.005);
        // Every line stands under Nagy Bt.'s ledger partner.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*)") + receiptLines +
                              QStringLiteral(
                                  " and dim1_kont_fkv_szam = '311' and coalesce(dim9_knyvcim_id, 0) <> 6")),
                  QStringLiteral("0"));
        // In the ledger the payment's item on 311 is settled against the invoice's to the
        // unit; on the account the invoice and the payment are settled.
        const QString open = serverValue(
            QStringLiteral(
                "select coalesce(sum(f.kont_osszeg - coalesce((select sum(k.kapcsolo_osszeg) from "
                "fkv_kiegyenlites k "
                "where k.kapcsolo_status = 'E' and (case when f.kont_t_k = 'T' then k.kont_id_tartozik else "
                "k.kont_id_kovetel end) = f.kont_id and k.kont_id_tartozik in (select kont_id from "
                "fkv_forgalom where "
                "kont_bizszam = '%1')), 0)), 0) from fkv_forgalom f where f.kont_bizszam = '%2' and "
                "f.dim1_kont_fkv_szam = '311' and f.kont_status = 'K'")
                .arg(p.number, p.receipt));
        EXPECT_NEAR(open.toDouble(), 0, 0.005) << open.toStdString();
        const double ledger =
            serverValue(QStringLiteral("select sum(t_osszeg - k_osszeg) from fkv_forgalom where "
                                       "kont_bizszam in ('%1', '%2') and dim1_kont_fkv_szam = '311' "
                                       "and kont_status = 'K' and dim9_knyvcim_id = 6")
                            .arg(p.number, p.receipt))
                .toDouble();
        ASSERT_TRUE(leftOnAccount.contains(p.number))
            << QStringList(leftOnAccount.keys()).join(u',').toStdString();
        EXPECT_NEAR(leftOnAccount.value(p.number), 0, 0.005);
        EXPECT_NEAR(leftOnAccount.value(p.number) + leftOnAccount.value(p.receipt), ledger, 0.005);
        EXPECT_NEAR(ledger, 0, 0.005);
    }
}

// The day's cash receipt of a counter sale, opened in the posting window from the tray:
// its item's pre-posting ("Elő kontírozás") proposes what the batch does, the desk's cash on
// 381 and the customer's account 311, instead of refusing the item for its title.
TEST_F(AccountingDayFlow, TheTraysPrePostingOfACashReceiptProposesTheBatchsLines)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    RegisterPartsModule();
    RegisterInvoicingModule();
    qint64 counter = 0;
    {
        qiro::test::flows::PdfWorkstation desk;
        QString pdf;
        ASSERT_TRUE(qiro::test::flows::SellAtCounter(dialogs, desk, pdf));
        counter = serverValue(QStringLiteral("select coalesce(max(inv_id), 0) from invoice where cus_id = 112 and "
                                             "prefix = 'PU'"))
                      .toLongLong();
        ASSERT_GT(counter, 0) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(qiro::test::flows::SettleAtCashiersList(int(counter), dialogs, desk).listed);
    }
    const QString receipt = serverValue(QStringLiteral("select document_number from cash_doc_cache where document_guid "
                                                       "in (select document_guid from cash_doc_cache_item where inv_id "
                                                       "= %1)")
                                            .arg(counter));
    const DayDocument cash = cashOnTray(receipt);
    ASSERT_FALSE(cash.key.isEmpty()) << receipt.toStdString();
    loginAccountant();
    QString said, lines;
    bool opened = false;
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        opened = true;
        const auto close = qScopeGuard([&] {
            if (w->isVisible()) {
                dialogs.answerNext(mrYes);
                w->reject();
            }
        });
        const TfrmKontirozas::TPage *page = w->Page(QStringLiteral("P"));
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->items->count(), 0);
        page->items->setCurrentRow(0);
        dialogs.clear();
        QTest::mouseClick(page->prePost, Qt::LeftButton);
        said = dialogs.messages().join(u'|');
        lines = serverValue(QStringLiteral("select group_concat(dim1_kont_fkv_szam || kont_t_k, ' ') from (select "
                                           "dim1_kont_fkv_szam, kont_t_k from tmp_fkv_forgalom where t_ptarfej_id = "
                                           "'%1' and kont_status = 'N' order by dim1_kont_fkv_szam)")
                                .arg(cash.key));
    });
    TPostingWindowRequest request;
    request.kind = cash.kind;
    request.key = cash.key;
    request.temp = true;
    TAccountingServices::ShowPosting(request);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(said.contains(QStringLiteral("jogcím"))) << said.toStdString();
    EXPECT_EQ(lines, QStringLiteral("311K 381T")) << said.toStdString();
}

// Kiss Anna books Varga Éva's counter invoice from the tray, then opens "Könyvelt
// bizonylatok › Számlák" on its number: the legend says "Már könyvelt tétel" and every line
// of the booked invoice is painted in that colour.
TEST_F(AccountingDayFlow, TheBookedInvoicesLinesArePaintedAsTheLegendSaysBooked)
{
    std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
    const qint64 counter = invoiceOf(vargae->call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), voucher(*vargae, "vargae", QStringLiteral("PU"), 112, 1,
                                                               {"7|20000|Fékbetét csere", "7|5000|Ablaktörlő"})},
                               {QStringLiteral("delete_temp"), QStringLiteral("y")}}}));
    ASSERT_GT(counter, 0);
    const DayDocument invoice = invoiceOnTray(counter);
    ASSERT_NE(invoice.key, QString());
    loginAccountant();
    TKMLekerdezesForm *tray = trayQueryOn(invoice);
    ASSERT_NE(tray, nullptr);
    ASSERT_TRUE(bookThroughKontirozas(tray, invoice).closedByBooking);
    closeQuery(tray);
    const int lines =
        serverValue(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '%1' and kont_status = 'K'")
                        .arg(invoice.key))
            .toInt();
    ASSERT_GT(lines, 1);

    TKMLekerdezesForm *posted = queryOfEntry(3, invoice.number);
    ASSERT_NE(posted, nullptr);
    ASSERT_EQ(posted->Result()->RecordCount(), lines);
    EXPECT_TRUE(posted->pnlLegend->isVisible());
    EXPECT_EQ(posted->RowKinds(), QList<int>(lines, 1));
    // The current row shows the selection; every other one the booked colour.
    const int current = posted->tv->currentIndex().row();
    for (int r = 0; r < posted->tv->model()->rowCount(); ++r)
        if (r != current) {
            EXPECT_EQ(paintedRow(posted->tv, r), QColor(0xB3, 0xFF, 0xB3)) << r;
        }
    closeQuery(posted);
}

// Varga Éva sells at the counter and takes the money at the cashier's list at ten in the
// morning; Kiss Anna sees the receipt's day, not its clock time, in the unposted documents'
// summary, and after booking it in the ledger extract's cash line and on the customer's
// account.
TEST_F(AccountingDayFlow, ACashReceiptStandsInTheBooksOnItsDayWithoutItsClockTime)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    RegisterPartsModule();
    RegisterInvoicingModule();
    RegisterFinanceModule();
    qint64 counter = 0;
    {
        qiro::test::flows::PdfWorkstation desk;
        QString pdf;
        ASSERT_TRUE(qiro::test::flows::SellAtCounter(dialogs, desk, pdf));
        counter = serverValue(QStringLiteral("select coalesce(max(inv_id), 0) from invoice where cus_id = 112 and "
                                             "prefix = 'PU'"))
                      .toLongLong();
        ASSERT_GT(counter, 0) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(qiro::test::flows::SettleAtCashiersList(int(counter), dialogs, desk).listed);
    }
    const QString receipt = serverValue(QStringLiteral("select document_number from cash_doc_cache where document_guid in "
                                                       "(select document_guid from cash_doc_cache_item where inv_id = %1)")
                                            .arg(counter));
    ASSERT_FALSE(receipt.isEmpty());
    const QDate day = QDate::fromString(
        serverValue(QStringLiteral("select substr(document_date, 1, 10) from cash_doc_cache where document_number = '%1'")
                        .arg(receipt)),
        Qt::ISODate);
    ASSERT_TRUE(day.isValid());
    // The desk keeps the time of the receipt.
    ASSERT_NE(serverValue(QStringLiteral("select substr(document_date, 12) from cash_doc_cache where document_number = "
                                         "'%1'")
                              .arg(receipt)),
              QStringLiteral("00:00:00"));
    const QString shownDay = qiro::ShortDateText(day);
    static const QRegularExpression clock(QStringLiteral("\\d:\\d\\d"));
    loginAccountant();

    // The unposted documents' summary: the cash kind's first and last day.
    bool cashListed = false;
    qiro::test::OnModal<TkonyveletlenForm> unposted([&](TkonyveletlenForm *w) {
        for (const QStringList &row :
             shownColumns(w->tv, {QStringLiteral("Bizonylat tipus"), QStringLiteral("Legkisebb dátum"),
                                  QStringLiteral("Legnagyobb dátum")})) {
            ASSERT_EQ(row.size(), 3);
            EXPECT_FALSE(row.at(1).contains(clock) || row.at(2).contains(clock)) << row.join(u'|').toStdString();
            cashListed = cashListed || (row.at(0) == QStringLiteral("Pénztár") && row.at(2) == shownDay);
        }
        w->close();
    });
    ShowUnpostedDocuments(nullptr);
    ASSERT_TRUE(unposted.answered());
    EXPECT_TRUE(cashListed) << shownDay.toStdString();

    // Pre-posted and booked, the receipt's debit on the desk's cash account is of its day.
    ASSERT_TRUE(qiro::test::flows::PrePostTheTray({1}, dialogs).opened);
    const QString key =
        serverValue(QStringLiteral("select t_ptarfej_id from talca_penztar_fej where t_ptarfej_bizszama = '%1'").arg(receipt));
    ASSERT_FALSE(key.isEmpty());
    ASSERT_TRUE(qiro::test::flows::BookInPostingWindow(QStringLiteral("P"), key, dialogs))
        << dialogs.messages().join(u'|').toStdString();
    {
        Tfokfeladlista w;
        w.show();
        w.activateWindow();
        for (TZDateEdit *edit : {w.dattol, w.datig}) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, day.toString(QStringLiteral("yyyyMMdd")));
        }
        w.ChB_calcgyujto->setChecked(false);
        w.rgrp_tipus->SetItemIndex(ekItems);
        QTest::mouseClick(w.OkBtn1, Qt::LeftButton);
        QStringList cashLines;
        for (int r = 0; r < w.tvMaster->RowCount(); ++r) {
            w.tvMaster->SetFocusedRowIndex(r);
            QCoreApplication::processEvents();
            for (const QStringList &line :
                 shownColumns(w.tvItems, {QStringLiteral("Biz.szám"), QStringLiteral("Dátum")}))
                if (line.value(0) == receipt)
                    cashLines << line.value(1);
        }
        EXPECT_FALSE(cashLines.isEmpty());
        for (const QString &shown : cashLines)
            EXPECT_EQ(shown, shownDay);
        w.close();
    }

    // The customer's account: the receipt's rows show their day.
    QStringList receiptDays;
    openKissMartasAccount([&](TujfolyszForm *w) {
        for (const QStringList &row : shownColumns(w->grid, {QStringLiteral("Bizonylatszám"),
                                                             QStringLiteral("Bizonylat dátuma"), QStringLiteral("Dátum")}))
            if (row.value(0) == receipt)
                receiptDays << row.value(1) << row.value(2);
    });
    EXPECT_FALSE(receiptDays.isEmpty());
    for (const QString &shown : receiptDays)
        EXPECT_EQ(shown, shownDay);
}

// The demo's vehicle invoice settled at the cashier's list with its registration tax: the
// slip takes the invoice's 215 900 and the tax's 35 000; pre-posted and booked, the desk's
// cash takes the whole 250 900, the customer's 311 is credited with what the invoice owed
// and the tax stands on the liability its title names, owed to the authority.
TEST_F(AccountingDayFlow, ARegistrationTaxTakenAtTheCashiersListIsBookedOnItsTitleNotOnTheCustomer)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    RegisterInvoicingModule();
    RegisterFinanceModule();
    {
        qiro::test::flows::PdfWorkstation desk;
        dialogs.answerNext(mrOk); // its separately booked lines are settled too
        ASSERT_TRUE(qiro::test::flows::SettleAtCashiersList(71003, dialogs, desk).listed);
    }
    const QString receipt = serverValue(QStringLiteral(
        "select document_number from cash_doc_cache where document_guid = (select cash_doc_guid from invoice "
        "where inv_id = 71003)"));
    ASSERT_FALSE(receipt.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    loginAccountant();
    ASSERT_TRUE(qiro::test::flows::PrePostTheTray({1}, dialogs).opened);
    const QString key =
        serverValue(QStringLiteral("select t_ptarfej_id from talca_penztar_fej where t_ptarfej_bizszama = '%1'").arg(receipt));
    ASSERT_FALSE(key.isEmpty());
    // Only the invoice's own item settles the invoice.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(t_kapcs_osszeg) from talca_kapcsolo where "
                                         "t_kapcs_biz1_type = 'P' and t_kapcs_biz1_kulsoid in (select "
                                         "substr(t_ptorzs_id, instr(t_ptorzs_id, '.') + 1) from talca_penztar_torzs "
                                         "where t_ptarfej_id = '%1')")
                              .arg(key)),
              QStringLiteral("215900"));
    ASSERT_TRUE(qiro::test::flows::BookInPostingWindow(QStringLiteral("P"), key, dialogs))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(line, ';') from (select dim1_kont_fkv_szam || ' ' || "
                                         "kont_t_k || ' ' || sum(kont_osszeg) line from fkv_forgalom where "
                                         "t_ptarfej_id = '%1' and kont_status = 'K' group by dim1_kont_fkv_szam, "
                                         "kont_t_k order by dim1_kont_fkv_szam, kont_t_k)")
                              .arg(key)),
              QStringLiteral("311 K 215900;381 T 250900;479 K 35000"));
}

// "Könyvelt bizonylatok › Számlák" lists under its document numbers the booked invoices
// only: after the batch has pre-posted the waiting invoices, neither their numbers nor the
// cash, bank and opening documents' numbers are offered; the demo's booked invoices are.
TEST_F(AccountingDayFlow, ThePostedInvoicesNumbersAreTheBookedInvoicesOnly)
{
    ASSERT_TRUE(qiro::test::flows::PrePostTheTray({0}, dialogs).opened);
    ASSERT_GT(serverValue(QStringLiteral("select count(*) from fkv_forgalom where kont_bizszam = 'SZ-2026/00431' and "
                                         "kont_status = 'N'"))
                  .toInt(),
              0);
    TKMLekerdezesForm *w = queryOfEntry(3);
    ASSERT_NE(w, nullptr);
    // Every page of the list: the booked invoices fill more than the list shows.
    QStringList listed;
    for (const TDTreeNode &row : accountingtest::QueryLevelRows(w))
        if (row.levelKind == 2)
            listed << row.code.trimmed();
    const QStringList booked = serverValue(QStringLiteral("select group_concat(n, ',') from (select distinct kont_bizszam n "
                                                          "from fkv_forgalom where bizonylattipus = 'S' and kont_status = "
                                                          "'K' and ki_javit is null and kit_javit is null order by 1)"))
                                   .split(u',');
    ASSERT_GT(booked.size(), 3);
    EXPECT_EQ(listed, booked);
    for (const char *other : {"SZ-2026/00431", "BK-2026/0311", "P-2026/0217", "NY-2026/001"})
        EXPECT_FALSE(listed.contains(QLatin1String(other))) << other;
    closeQuery(w);
}

// The pre-posting batch as Kiss Anna runs it on the demo: the invoices, all taken over, are
// reported without a warning; the cash desk's documents, one of which its desk marked
// incomplete, with a warning that names it.
TEST_F(AccountingDayFlow, TheBatchsReportWarnsOnlyOfAnIncompleteDocument)
{
    const struct
    {
        int kind;
        TMsgDlgType icon;
        const char *named;
    } runs[] = {{0, mtInformation, nullptr}, {1, mtWarning, "PB-2025/00007: hiányzik a partnere, nincs tétele"}};
    for (const auto &run : runs) {
        SCOPED_TRACE(run.kind);
        dialogs.clear();
        const qiro::test::flows::PrePostingRun batch = qiro::test::flows::PrePostTheTray({run.kind}, dialogs);
        ASSERT_TRUE(batch.opened);
        ASSERT_EQ(batch.ticked, QList<bool>{true});
        ASSERT_FALSE(dialogs.records().isEmpty());
        const auto &report = dialogs.records().constLast();
        EXPECT_TRUE(report.Message.startsWith(QStringLiteral("A feldolgozás befejeződött."))) << report.Message.toStdString();
        EXPECT_EQ(report.DlgType, run.icon) << report.Message.toStdString();
        EXPECT_EQ(report.Message.contains(QStringLiteral("Hiányos, nem bedolgozott bizonylatok:")), run.named != nullptr)
            << report.Message.toStdString();
        if (run.named) {
            EXPECT_TRUE(report.Message.contains(QString::fromUtf8(run.named))) << report.Message.toStdString();
        }
    }
}

namespace {

// The VAT list's period typed as the accountant types it: letters in the start date are
// refused by the field's name and its date stays; an emptied start date is named when the
// list is asked for; an end before the start is refused in the list's own words, naming
// both fields and their dates. Nothing is listed meanwhile.
TEST_F(AccountingDayFlow, TheVatListsPeriodFieldsAreRefusedByTheirNames)
{
    Tfrm_AFA_Lista_Kezd *vat = openedBy<Tfrm_AFA_Lista_Kezd>(QStringLiteral("Open_AFA_Lista_KezdoForm"));
    ASSERT_NE(vat, nullptr) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(qiro::test::showAndActivate(vat));
    vat->PageAfa->setCurrentIndex(0);
    const QDate first(today.year(), today.month(), 1);
    vat->SetPeriod(first, first.addMonths(1).addDays(-1));
    bool listed = false;
    qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
        listed = true;
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    // "abc" over the shown start date.
    vat->tmeDatumtol->setFocus();
    vat->tmeDatumtol->selectAll();
    dialogs.clear();
    QTest::keyClicks(vat->tmeDatumtol, QStringLiteral("abc"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kezdő dátum: \"a\" nem érvényes dátum!")});
    EXPECT_EQ(vat->PeriodFrom(), first);
    // Emptied, then "Lista".
    vat->tmeDatumtol->selectAll();
    QTest::keyClick(vat->tmeDatumtol, Qt::Key_Delete);
    dialogs.clear();
    QTest::mouseClick(vat->btnLista, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kezdő dátum kötelező!")});
    EXPECT_EQ(QApplication::focusWidget(), vat->tmeDatumtol);
    // The end before the start.
    const QDate end = first.addDays(-1);
    vat->SetPeriod(first, end);
    dialogs.clear();
    QTest::mouseClick(vat->btnLista, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A dátumhatár kezdő értéke nem lehet nagyob a záró dátumnál: Kezdő dátum %1, "
                                         "Záró dátum %2")
                              .arg(qiro::ShortDateText(first), qiro::ShortDateText(end))});
    EXPECT_FALSE(listed);
    dialogs.answerNext(mrYes);
    vat->close();
}

// What the VAT list of a period shows, as the accountant lists it from the opened window
// (row layout, payable and reclaimable VAT, every site or the one given): each listed
// document's rows by its number, as the partner and the tax number they show, and the sites
// its rows show.
struct TVatListShown
{
    bool listed = false;
    QHash<QString, QList<QStringList>> rows;
    QHash<QString, QStringList> sites;
};
TVatListShown listVat(Tfrm_AFA_Lista_Kezd *vat, const QDate &from, const QDate &to, const QString &site = QString())
{
    vat->PageAfa->setCurrentIndex(0);
    vat->edervev->setText(QString::number(from.year()));
    emit vat->edervev->editingFinished();
    vat->chkKiegy->setChecked(false);
    vat->chkTetel->setChecked(false);
    vat->chkUnios->setChecked(false);
    vat->chkFizetendo->setChecked(true);
    vat->chkVissza->setChecked(true);
    vat->rbSoros->setChecked(true);
    vat->telep->setCurrentIndex(site.isEmpty() ? 0 : vat->telep->findData(site));
    EXPECT_EQ(vat->telep->currentData().toString().trimmed(), site);
    vat->SetPeriod(from, to);
    EXPECT_EQ(vat->PeriodFrom(), from);
    EXPECT_EQ(vat->PeriodTo(), to);
    TVatListShown shown;
    qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
        const TZcxGridDBColumn *number = t->tv->ColumnByFieldName(QStringLiteral("BIZ_SZAM"));
        const TZcxGridDBColumn *partner = t->tv->ColumnByFieldName(QStringLiteral("PARTNER"));
        const TZcxGridDBColumn *taxNumber = t->tv->ColumnByFieldName(QStringLiteral("ADOSZAM"));
        const TZcxGridDBColumn *siteColumn = t->tv->ColumnByFieldName(QStringLiteral("TELEPHELY"));
        EXPECT_NE(siteColumn, nullptr);
        for (int row = 0; number && partner && taxNumber && row < t->tv->RowCount(); ++row)
            if (t->tv->RowPosition(row) >= 0) {
                const QString shownNumber = t->tv->CellText(row, number->Index());
                shown.rows[shownNumber] << QStringList{t->tv->CellText(row, partner->Index()),
                                                       t->tv->CellText(row, taxNumber->Index())};
                if (siteColumn)
                    shown.sites[shownNumber] << t->tv->CellText(row, siteColumn->Index()).trimmed();
            }
        QTest::mouseClick(t->btnVissza, Qt::LeftButton);
    });
    QTest::mouseClick(vat->btnLista, Qt::LeftButton);
    shown.listed = table.answered();
    return shown;
}

// The demo's month in the VAT list as the accountant opens it: the period check names the
// demo's booked invoice whose corrected copy waits once, for that copy alone (its booking
// holds the invoice's net and its VAT line), and each listed sales row shows the partner
// and the tax number of its invoice.
TEST_F(AccountingDayFlow, TheMonthsVatListNamesItsPartnersAndChecksTheBookedInvoiceOnce)
{
    QStringList problems, kinds;
    qiro::test::OnModal<TFrm_missing_doc> check([&](TFrm_missing_doc *w) {
        for (int row = 0; row < w->ProblemCount(); ++row)
            if (w->ProblemField(row, QStringLiteral("biz")) == QLatin1String("SZ-2025/00133")) {
                problems << w->ProblemField(row, QStringLiteral("biz"));
                kinds << w->ProblemField(row, QStringLiteral("tmp"));
            }
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
    });
    Tfrm_AFA_Lista_Kezd *vat = openedBy<Tfrm_AFA_Lista_Kezd>(QStringLiteral("Open_AFA_Lista_KezdoForm"));
    ASSERT_NE(vat, nullptr) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vat));
    QCoreApplication::processEvents();
    // The demo's two sales of the month booked by the seed, by their shown cells.
    const QString year = QString::number(today.year());
    const TVatListShown shown =
        listVat(vat, QDate(today.year(), 1, 1), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_TRUE(check.answered());
    ASSERT_TRUE(shown.listed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(kinds, QStringList{QStringLiteral("Modulból nem került át")})
        << problems.join(u'|').toStdString();
    for (const char *suffix : {"/00512", "/00527"}) {
        const QString n = QStringLiteral("SZ-") + year + QLatin1String(suffix);
        ASSERT_TRUE(shown.rows.contains(n)) << n.toStdString();
        EXPECT_EQ(shown.rows.value(n), QList<QStringList>{(QStringList{QStringLiteral("Kovács és Társa Bt."),
                                                                       QStringLiteral("23456789-2-43")})})
            << n.toStdString();
    }
    dialogs.answerNext(mrYes);
    vat->close();
}

// The VAT list over the days of the demo's invoices that the customer accounts and the
// partner balance report share (and of its supplier invoices AT-88231 and those of the
// unsettled list): the period check finds none of them booked with a wrong VAT, and each
// invoice is listed once, under the partner of its invoice, with that partner's tax number
// and its invoice's site; the list of that site alone holds it too.
TEST_F(AccountingDayFlow, TheVatListShowsEachSeededInvoiceOnceWithItsPartner)
{
    const QStringList invoices{QStringLiteral("SZ-2026/00412"), QStringLiteral("SZ-2026/00455"),
                               QStringLiteral("SZ-2026/00477"), QStringLiteral("SZ-2026/00489"),
                               QStringLiteral("SZ-2026/00502"), QStringLiteral("AT-88231"),
                               QStringLiteral("RL-2210"),       QStringLiteral("SZA-4471"),
                               QStringLiteral("SZA-4502")};
    const QString within = QStringLiteral("'") + invoices.join(QStringLiteral("', '")) + u'\'';
    const QDate from = QDate::fromString(
        serverValue(QStringLiteral(
                        "select substr(min(dim2_kont_datum), 1, 10) from fkv_forgalom where kont_bizszam in "
                        "(%1)")
                        .arg(within)),
        Qt::ISODate);
    const QDate to = QDate::fromString(
        serverValue(QStringLiteral(
                        "select substr(max(dim2_kont_datum), 1, 10) from fkv_forgalom where kont_bizszam in "
                        "(%1)")
                        .arg(within)),
        Qt::ISODate);
    ASSERT_TRUE(from.isValid() && to.isValid() && from.year() == to.year()) << from.toString().toStdString();
    // What the tray knows of each invoice: its partner's name and tax number.
    QHash<QString, QStringList> partners;
    for (const QString &invoice : invoices)
        partners[invoice] =
            serverValue(QStringLiteral("select c.knyvcim_nev || '|' || coalesce(c.knyvcim_adoszam, '') from "
                                       "talca_szamla_fej h join konyvelesi_cimek c on c.knyvcim_id "
                                       "= h.knyvcim_id where h.t_szlafej_bizszama = '%1'")
                            .arg(invoice))
                .split(u'|');
    QHash<QString, QString> sites;
    for (const QString &invoice : invoices)
        sites[invoice] = serverValue(
            QStringLiteral("select t_szlafej_telephely from talca_szamla_fej where t_szlafej_bizszama = '%1'")
                .arg(invoice));
    // The period check the list runs first: what it names of these invoices.
    QStringList wrongVat;
    qiro::test::OnModal<TFrm_missing_doc> check([&](TFrm_missing_doc *w) {
        for (int row = 0; row < w->ProblemCount(); ++row)
            if (invoices.contains(w->ProblemField(row, QStringLiteral("biz"))))
                wrongVat << w->ProblemField(row, QStringLiteral("biz")) + u'/' +
                                w->ProblemField(row, QStringLiteral("tmp"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
    });
    Tfrm_AFA_Lista_Kezd *vat = openedBy<Tfrm_AFA_Lista_Kezd>(QStringLiteral("Open_AFA_Lista_KezdoForm"));
    ASSERT_NE(vat, nullptr) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vat));
    QCoreApplication::processEvents();
    const TVatListShown shown = listVat(vat, from, to);
    ASSERT_TRUE(shown.listed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(wrongVat.isEmpty()) << wrongVat.join(u'|').toStdString();
    for (const QString &invoice : invoices) {
        SCOPED_TRACE(invoice.toStdString());
        ASSERT_EQ(partners.value(invoice).size(), 2)
            << "the tray has no invoice of the number with a partner";
        EXPECT_FALSE(partners.value(invoice).at(0).isEmpty());
        EXPECT_EQ(shown.rows.value(invoice), QList<QStringList>{partners.value(invoice)});
        EXPECT_FALSE(sites.value(invoice).isEmpty());
        EXPECT_EQ(shown.sites.value(invoice), QStringList{sites.value(invoice)});
    }
    // Each site's list alone: its invoices, once each, and none of another site.
    QStringList bySite(sites.begin(), sites.end());
    bySite.removeDuplicates();
    bySite.sort();
    EXPECT_GE(bySite.size(), 2);
    for (const QString &site : std::as_const(bySite)) {
        SCOPED_TRACE(site.toStdString());
        qiro::test::OnModal<TFrm_missing_doc> siteCheck([&](TFrm_missing_doc *w) {
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
        });
        const TVatListShown ofSite = listVat(vat, from, to, site);
        ASSERT_TRUE(ofSite.listed) << dialogs.messages().join(u'|').toStdString();
        for (const QString &invoice : invoices)
            EXPECT_EQ(ofSite.rows.value(invoice).size(), sites.value(invoice) == site ? 1 : 0)
                << invoice.toStdString();
    }
    dialogs.answerNext(mrYes);
    vat->close();
}

// The texts that do not stand whole in a printed PDF. A text stands whole as a run of
// printed words in its order, each on along its line or on the next line under what it has
// shown so far (a long one wraps within its cell), none of them drawn over another word of
// the page.
QStringList NotPrintedWhole(const QString &pdf, const QStringList &texts)
{
    const QList<qiro::test::PdfWord> words = qiro::test::PdfWords(pdf);
    const auto printedWhole = [&words](const QString &text) {
        const QStringList wanted = text.simplified().split(u' ');
        for (qsizetype start = 0; start < words.size(); ++start) {
            if (words.at(start).text != wanted.first())
                continue;
            QList<qsizetype> run{start};
            QRectF span = words.at(start).box;
            for (qsizetype i = 1; i < wanted.size(); ++i) {
                const qiro::test::PdfWord &last = words.at(run.last());
                qsizetype found = -1;
                for (qsizetype w = 0; w < words.size() && found < 0; ++w) {
                    const qiro::test::PdfWord &c = words.at(w);
                    if (run.contains(w) || c.page != last.page || c.text != wanted.at(i))
                        continue;
                    const bool alongTheLine = std::abs(c.box.top() - last.box.top()) < 1 &&
                                              c.box.left() >= last.box.right() - 1 &&
                                              c.box.left() - last.box.right() < last.box.height();
                    const bool onTheNextLine = c.box.top() > last.box.top() + 1 &&
                                               c.box.top() - last.box.bottom() < last.box.height() &&
                                               c.box.left() < span.right() && c.box.right() > span.left();
                    if (alongTheLine || onTheNextLine)
                        found = w;
                }
                if (found < 0)
                    break;
                run << found;
                span |= words.at(found).box;
            }
            if (run.size() != wanted.size())
                continue;
            for (qsizetype mine : std::as_const(run))
                for (qsizetype other = 0; other < words.size(); ++other)
                    if (!run.contains(other) && words.at(other).page == words.at(mine).page &&
                        words.at(other).box.intersects(words.at(mine).box))
                        return false;
            return true;
        }
        return false;
    };
    QStringList cut;
    for (const QString &text : texts)
        if (!printedWhole(text))
            cut << text;
    return cut;
}

// The VAT list of the demo's year printed as the accountant prints it from the table
// ("Lista készítés", the PDF file printer of a workstation without printers), in the row
// layout (grouped by document, down the page) and in the column layout (across it): every
// footer, the payable and the reclaimable sums under their labels, and every group's
// heading stand whole on the printed page.
TEST_F(AccountingDayFlow, TheVatListPrintsItsFooterLabelsAndGroupHeadingsWhole)
{
    // The lists' print window, as the program's start installs it.
    RegisterDocumentsModule();
    Tfrm_AFA_Lista_Kezd *vat = nullptr;
    {
        qiro::test::OnModal<TFrm_missing_doc> check([&](TFrm_missing_doc *w) {
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
        });
        vat = openedBy<Tfrm_AFA_Lista_Kezd>(QStringLiteral("Open_AFA_Lista_KezdoForm"));
    }
    ASSERT_NE(vat, nullptr) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vat));
    QCoreApplication::processEvents();
    const bool offered = std::exchange(PdfFilePrinterOffered(), true);
    const auto previousName = PdfFileNameHook();
    const auto restore = qScopeGuard([&] {
        PdfFileNameHook() = previousName;
        PdfFilePrinterOffered() = offered;
    });
    for (const bool rowLayout : {true, false}) {
        SCOPED_TRACE(rowLayout ? "row layout" : "column layout");
        vat->PageAfa->setCurrentIndex(0);
        vat->edervev->setText(QString::number(today.year()));
        emit vat->edervev->editingFinished();
        vat->chkKiegy->setChecked(false);
        vat->chkTetel->setChecked(false);
        vat->chkUnios->setChecked(false);
        vat->chkFizetendo->setChecked(true);
        vat->chkVissza->setChecked(true);
        (rowLayout ? vat->rbSoros : vat->rbOszlopos)->setChecked(true);
        vat->telep->setCurrentIndex(0);
        vat->SetPeriod(QDate(today.year(), 1, 1), QDate(today.year(), today.month(), today.daysInMonth()));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("afalista.pdf"));
        PdfFileNameHook() = [&file](const QString &) { return file; };
        QStringList footers, headings;
        bool printed = false;
        qiro::test::OnModal<TFrm_missing_doc> check([&](TFrm_missing_doc *w) {
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->ZBTnBizchkExit, Qt::LeftButton);
        });
        qiro::test::OnModal<Tfrm_afatabl> table([&](Tfrm_afatabl *t) {
            for (int c = 0; c < t->tv->ColumnCount(); ++c)
                if (t->tv->GetColumn(c)->Visible() && !t->tv->FooterText(c).isEmpty())
                    footers << t->tv->FooterText(c);
            const TZcxGridDBColumn *first = t->tv->VisibleColumns(0);
            for (int row = 0; first && row < t->tv->RowCount(); ++row)
                if (t->tv->IsGroupRow(row) && !t->tv->IsGroupFooterRow(row))
                    headings << t->tv->model()->index(row, first->Index()).data().toString().trimmed();
            qiro::test::OnModal<Tfrm_cxGridExportPrint> print([&](Tfrm_cxGridExportPrint *d) {
                EXPECT_EQ(d->cb_printers->currentText(), PdfFilePrinterName());
                printed = qiro::test::PrintFromGridWindow(d) && !d->isVisible();
            });
            QTest::mouseClick(t->btnLista, Qt::LeftButton);
            EXPECT_TRUE(print.answered());
            QTest::mouseClick(t->btnVissza, Qt::LeftButton);
        });
        QTest::mouseClick(vat->btnLista, Qt::LeftButton);
        ASSERT_TRUE(table.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(printed) << dialogs.messages().join(u'|').toStdString();
        // Both directions are listed: the row layout's sums carry both labels, and it
        // groups its rows by document; the column layout sums each VAT type apart.
        ASSERT_FALSE(footers.isEmpty());
        if (rowLayout) {
            EXPECT_TRUE(footers.first().contains(QStringLiteral("Fizetendő: ")) &&
                        footers.first().contains(QStringLiteral("Visszaigényelhető: ")))
                << footers.first().toStdString();
        }
        EXPECT_EQ(headings.isEmpty(), !rowLayout);
        if (!headings.isEmpty()) {
            EXPECT_TRUE(headings.first().contains(QStringLiteral(" : "))) << headings.first().toStdString();
        }
        ASSERT_FALSE(qiro::test::PdfWords(file).isEmpty()) << file.toStdString();
        const QStringList cut = NotPrintedWhole(file, footers + headings);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString() << "\n"
                                   << qiro::test::PdfLayoutText(file).toStdString();
    }
    dialogs.answerNext(mrYes);
    vat->close();
}

// --- the pages the program shows from the books, each against the ledger -----------------
// The VAT list, the general-ledger extract, the reconciliation of the accounts with the
// ledger ("Főkönyvi egyeztetés") and the account window's booked columns, each read by the
// method its window calls.
class BooksPages : public AccountingDayFlow, protected BooksRead
{
};

// The months of the demo as scripts/run makes it (December and January on the day the issue
// looked): the VAT list of each month declares, direction by direction, what the VAT
// accounts hold (467's credit payable, 466's debit reclaimable, as the ledger extract lists
// them); and the documents booked there are declared under their rate: the used vehicle's
// 2,800,000 exempt supply to the Austrian dealer (HGE-2026/000001) and its check-up at 27 %,
// SZ-2025/00112's 37,800 (its lines name no invoice type), SZ-0412's 27,000, SZ-0419's
// 2,500 at 5 % and BE-0077's 13,500 reclaimable. Before, the exempt supply lost its VAT code
// on the way to the tray, and the seed's VAT lines without a VAT type stood on the accounts
// and on no list.
TEST_F(BooksPages, TheDemosMonthsListTheVatTheirVatAccountsHold)
{
    loginAccountant();
    std::unique_ptr<RpcTestClient> kissa = as("kissa", qiro::test::DemoRunPassword());
    const QStringList months =
        serverValue(QStringLiteral(
                        "select group_concat(m, '|') from (select distinct substr(dim2_kont_datum, 1, 7) m "
                        "from fkv_forgalom where kont_status = 'K' and dim1_kont_fkv_szam in ('466', "
                        "'467') order by 1 desc limit 2)"))
            .split(u'|', Qt::SkipEmptyParts);
    ASSERT_EQ(months.size(), 2);
    QMap<QString, double> declared;
    QMap<QString, QString> typeOf;
    for (const QString &month : months) {
        SCOPED_TRACE(month.toStdString());
        const QDate from = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
        const QDate to = from.addMonths(1).addDays(-1);
        const QList<QVariantMap> payable = vatRows(*kissa, from, to, 1),
                                 reclaimable = vatRows(*kissa, from, to, 2);
        const Extract e = extract(from, to, QStringLiteral("466"), QStringLiteral("467"));
        ASSERT_TRUE(e.accounts.contains(QStringLiteral("467")));
        EXPECT_NEAR(total(payable),
                    e.accounts.value(QStringLiteral("467")).second -
                        e.accounts.value(QStringLiteral("467")).first,
                    0.005);
        EXPECT_NEAR(total(reclaimable),
                    e.accounts.value(QStringLiteral("466")).first -
                        e.accounts.value(QStringLiteral("466")).second,
                    0.005);
        for (const QList<QVariantMap> *side : {&payable, &reclaimable})
            for (const QVariantMap &r : *side) {
                const QString key = r.value(QStringLiteral("biz_szam")).toString() + u' ' +
                                    r.value(QStringLiteral("afa_code")).toString();
                declared[key + QStringLiteral(" VAT")] += r.value(QStringLiteral("afa_ert")).toDouble();
                declared[key + QStringLiteral(" base")] += r.value(QStringLiteral("netto")).toDouble();
            }
    }
    const std::pair<const char *, double> expected[] = {{"HGE-2026/000001 A03 base", 2800000},
                                                        {"HGE-2026/000001 A03 VAT", 0},
                                                        {"HGE-2026/000001 A01 VAT", 6750},
                                                        {"SZ-2025/00112 A01 VAT", 37800},
                                                        {"SZ-0412 A01 VAT", 27000},
                                                        {"SZ-0419 A02 VAT", 2500},
                                                        {"BE-0077 B01 VAT", 13500}};
    for (const auto &[key, amount] : expected) {
        ASSERT_TRUE(declared.contains(QLatin1String(key))) << key;
        EXPECT_NEAR(declared.value(QLatin1String(key)), amount, 0.005) << key;
    }
}

// "Főkönyvi egyeztetés" on the demo as scripts/run makes it finds no partner whose account
// and ledger balances differ, customers and suppliers alike (Tóth Gábor's 277,155, Kovácsné
// Szabó Éva's 13,139,420, Dunakanyar Flotta Kft.'s 18,743,915 on both sides; Alpen
// Autohandel GmbH's 1,150,000 and Rába Logisztika Zrt.'s 321,500 owed to them), and the
// account window's booked columns agree with every item of those partners. Before, both read
// the ledger by a customer the posting never wrote, the seed's supplier documents stood on
// the supplier accounts or on 45x alone, and every partner differed.
TEST_F(BooksPages, TheReconciliationAndTheAccountWindowFindEveryPartnerAsTheLedgerHasHim)
{
    std::unique_ptr<RpcTestClient> admin = as("admin", server.adminPassword());
    const QStringList differ = reconciliationDiffers(*admin, today);
    EXPECT_TRUE(differ.isEmpty()) << differ.join(QStringLiteral("; ")).toStdString();
    struct Partner
    {
        const char *name;
        double customer, supplier;
    } partners[] = {{"Tóth Gábor", 277155, 0},
                    {"Kovácsné Szabó Éva", 13139420, 0},
                    {"Dunakanyar Flotta Kft.", 18743915, 0},
                    {"Alpen Autohandel GmbH", 2831750, 1150000},
                    {"Rába Logisztika Zrt.", -25400, 321500},
                    // Its parts bought (SZA-4471, SZA-4502, BE-0077) less BK-0094, and SZ-0412 sold to it.
                    {"Szabó Autóalkatrész Kft.", 127000, 317500}};
    for (const Partner &p : partners) {
        SCOPED_TRACE(p.name);
        const qint64 id = serverValue(QStringLiteral("select min(cus_id) from customer where cus_name = '%1'")
                                          .arg(QString::fromUtf8(p.name)))
                              .toLongLong();
        ASSERT_GT(id, 0);
        const QList<QVariantMap> rows = bookedAccount(*admin, id);
        double customer = 0, supplier = 0, bookedCustomer = 0, bookedSupplier = 0;
        QStringList numbers;
        for (const QVariantMap &r : rows) {
            if (r.value(QStringLiteral("sorsz_tip")).toInt() != 0)
                continue;
            numbers << r.value(QStringLiteral("document_number")).toString();
            customer += r.value(QStringLiteral("cus_debit_amount")).toDouble() -
                        r.value(QStringLiteral("cus_credit_amount")).toDouble();
            supplier += r.value(QStringLiteral("sup_debit_amount")).toDouble() -
                        r.value(QStringLiteral("sup_credit_amount")).toDouble();
        }
        // The ledger's side once per document, as the window's rows carry it.
        QSet<QString> seen;
        for (const QVariantMap &r : rows) {
            const QString number = r.value(QStringLiteral("document_number")).toString();
            if (r.value(QStringLiteral("sorsz_tip")).toInt() != 0 || seen.contains(number))
                continue;
            seen.insert(number);
            bookedCustomer += r.value(QStringLiteral("b_cus_debit_amount")).toDouble() -
                              r.value(QStringLiteral("b_cus_credit_amount")).toDouble();
            bookedSupplier += r.value(QStringLiteral("b_sup_debit_amount")).toDouble() -
                              r.value(QStringLiteral("b_sup_credit_amount")).toDouble();
        }
        EXPECT_NEAR(customer, p.customer, 0.005);
        EXPECT_NEAR(supplier, p.supplier, 0.005);
        EXPECT_NEAR(bookedCustomer, p.customer, 0.005);
        EXPECT_NEAR(bookedSupplier, p.supplier, 0.005);
    }
}

// The ledger extract of the days of the seed's documents AT-88231, BK-2026/0342, NY-2026/001,
// P-2026/0217 and SZ-2026/00502, 311–999: its accounts' rows add to its
// collectors and to its footer, and 311, 381, 454 and 467 show what the ledger booked on
// them, those documents among it.
// Every booked document with VAT has its invoice in the register, with the gross and the
// VAT the ledger booked. Before, lines without an account id were left out of the rows and
// the footer though the collectors counted them, and sixteen booked numbers had no invoice.
TEST_F(BooksPages, TheLedgerExtractsRowsAddToItsCollectorsAndFooterAndEveryBookedDocumentHasItsInvoice)
{
    loginAccountant();
    // The days of the seed's documents the list missed (2027.01.01–2027.01.03 on the day the
    // issue looked), within one year.
    const QStringList days =
        serverValue(QStringLiteral(
                        "select min(substr(dim2_kont_datum, 1, 10)) || '|' || max(substr(dim2_kont_datum, "
                        "1, 10)) from fkv_forgalom where kont_status = 'K' and kont_bizszam in ('AT-88231', "
                        "'BK-2026/0342', 'NY-2026/001', 'P-2026/0217', 'SZ-2026/00502')"))
            .split(u'|');
    ASSERT_EQ(days.size(), 2);
    const QDate last = QDate::fromString(days.at(1), Qt::ISODate);
    ASSERT_TRUE(last.isValid());
    const QDate first = std::max(QDate::fromString(days.at(0), Qt::ISODate), QDate(last.year(), 1, 1));
    const Extract e = extract(first, last, QStringLiteral("311"), QStringLiteral("999"));
    ASSERT_FALSE(e.accounts.isEmpty());
    expectRowsAddUp(e);
    for (const char *account : {"311", "381", "454", "467"}) {
        SCOPED_TRACE(account);
        const QStringList booked =
            serverValue(
                QStringLiteral("select sum(t_osszeg) || '|' || sum(k_osszeg) from fkv_forgalom where "
                               "kont_status = 'K' and dim1_kont_fkv_szam = '%1' and substr(dim2_kont_datum, "
                               "1, 10) between '%2' and '%3'")
                    .arg(QLatin1String(account), first.toString(Qt::ISODate), last.toString(Qt::ISODate)))
                .split(u'|');
        ASSERT_EQ(booked.size(), 2);
        EXPECT_NEAR(e.accounts.value(QLatin1String(account)).first, booked.at(0).toDouble(), 0.005);
        EXPECT_NEAR(e.accounts.value(QLatin1String(account)).second, booked.at(1).toDouble(), 0.005);
    }
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select count(*) from fkv_forgalom where kont_status = 'K' and fkv_id is null")),
              QStringLiteral("0"));
    // Each booked number with VAT: its invoice, whose gross and VAT are the ledger's.
    const QString rows = serverValue(QStringLiteral(
        "select group_concat(n || ' ' || coalesce(i, '-') || ' ' || g || ' ' || coalesce(p, '-') || ' ' || v "
        "|| ' ' "
        "|| coalesce(t, '-'), '; ') from (select f.kont_bizszam n, (select count(*) from invoice i where "
        "i.filing_prefix = f.kont_bizszam or i.sup_inv_number = f.kont_bizszam) i, round(sum(case when "
        "f.dim1_kont_fkv_szam like '31%' then f.t_osszeg - f.k_osszeg when f.dim1_kont_fkv_szam like '45%' "
        "then "
        "f.k_osszeg - f.t_osszeg else 0 end), 2) g, (select round(sum(i.to_pay), 2) from invoice i where "
        "i.filing_prefix = f.kont_bizszam or i.sup_inv_number = f.kont_bizszam) p, round(sum(case when "
        "f.dim1_kont_fkv_szam = '467' then f.k_osszeg - f.t_osszeg when f.dim1_kont_fkv_szam = '466' then "
        "f.t_osszeg - f.k_osszeg else 0 end), 2) v, (select round(sum(t.tax_value), 2) from invoice i join "
        "inv_item "
        "t on t.inv_id = i.inv_id where i.filing_prefix = f.kont_bizszam or i.sup_inv_number = "
        "f.kont_bizszam) t "
        "from fkv_forgalom f where f.kont_status = 'K' and f.bizonylattipus = 'S' and f.kont_bizszam in "
        "('SZ-2026/00412', "
        "'SZ-2026/00455', 'SZ-2026/00477', 'SZ-2026/00489', 'SZ-2026/00502', 'SZ-2027/00512', "
        "'SZ-2027/00527', "
        "'SZ-2025/00112', 'SZ-2025/00133', 'SZ-0412', 'SZ-0419', 'AT-88231', 'RL-2210', 'SZA-4471', "
        "'SZA-4502', "
        "'BE-0077') group by f.kont_bizszam)"));
    const QStringList documents = rows.split(QStringLiteral("; "), Qt::SkipEmptyParts);
    EXPECT_GE(documents.size(), 14) << rows.toStdString();
    for (const QString &d : documents) {
        const QStringList f = d.split(u' ');
        ASSERT_EQ(f.size(), 6) << d.toStdString();
        EXPECT_EQ(f.at(1), QStringLiteral("1")) << d.toStdString();
        EXPECT_NEAR(f.at(3).toDouble(), f.at(2).toDouble(), 0.005) << d.toStdString();
        EXPECT_NEAR(f.at(5).toDouble(), f.at(4).toDouble(), 0.005) << d.toStdString();
    }
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select count(distinct f.kont_bizszam) from fkv_forgalom f where f.kont_status = 'K' and "
                  "f.dim1_kont_fkv_szam in ('466', '467') and not exists (select 1 from invoice i where "
                  "i.filing_prefix = f.kont_bizszam or i.sup_inv_number = f.kont_bizszam)")),
              QStringLiteral("0"));
}

// The reconciliation's cases of an EU supply and a supplier invoice: Kiss Anna's euro
// invoice to Alpen Autohandel GmbH with an intra-Community line (EUK) and a line at 27 %,
// and Varga Éva's supplier invoice to Autóalkatrész Nagyker Zrt., booked from the trays;
// then every page the program shows from the books is read by its own method against the
// ledger: the day's VAT list declares the EU supply's base exempt and its 27 % line, and
// by direction what 466 and 467 hold in the ledger extract; the extract's rows add to its
// collectors and its footer; the supplier invoice stands on the supplier's account; and
// "Főkönyvi egyeztetés" and the account window's booked columns find both partners as the
// ledger has them. Before, the EUK line lost its VAT code on the way to the tray, the
// supplier invoice reached no account, and both windows read the ledger by a customer the
// posting never wrote.
TEST_F(BooksPages, TheBooksAgreeOverAnEuSupplyAndASupplierInvoiceOnEveryPage)
{
    std::unique_ptr<RpcTestClient> kissa = as("kissa", qiro::test::DemoRunPassword());
    std::unique_ptr<RpcTestClient> vargae = as("vargae", qiro::test::DemoRunPassword());
    std::unique_ptr<RpcTestClient> admin = as("admin", server.adminPassword());
    const qint64 alpen =
        serverValue(
            QStringLiteral("select min(cus_id) from customer where cus_name = 'Alpen Autohandel GmbH'"))
            .toLongLong();
    const qint64 nagyker =
        serverValue(
            QStringLiteral("select min(cus_id) from customer where cus_name = 'Autóalkatrész Nagyker Zrt.'"))
            .toLongLong();
    ASSERT_GT(alpen, 0);
    ASSERT_GT(nagyker, 0);
    const QJsonObject sale =
        kissa->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                    QJsonArray{QJsonObject{
                        {QStringLiteral("pid"),
                         voucher(*kissa, "kissa", QStringLiteral("SZ"), int(alpen), 2,
                                 {QStringLiteral("7|1238.42|Közösségen belüli alkatrész értékesítés|EUK"),
                                  QStringLiteral("7|250.00|Beszerelés|27")},
                                 QString(), 2, 400)},
                        {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    ok(sale, "EU supply");
    const qint64 supply = invoiceOf(sale);
    ASSERT_GT(supply, 0);
    ok(vargae->call(QStringLiteral("invoice_document.write_supplier_invoice"),
                    QJsonArray{QJsonObject{{QStringLiteral("pid"),
                                            voucher(*vargae, "vargae", QStringLiteral("BSZ"), int(nagyker), 2,
                                                    {QStringLiteral("7|280000|Alkatrész|27")})},
                                           {QStringLiteral("delete_temp"), QStringLiteral("y")}}}),
       "supplier invoice");
    const qint64 supplier =
        serverValue(QStringLiteral("select max(inv_id) from invoice where prefix = 'BSZ' and cus_id = %1")
                        .arg(nagyker))
            .toLongLong();
    ASSERT_GT(supplier, 0);
    const QString supplyNumber =
        serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(supply));
    const QString supplierNumber = serverValue(
        QStringLiteral("select coalesce(sup_inv_number, filing_prefix) from invoice where inv_id = %1")
            .arg(supplier));
    // The EUK line reaches the tray with its VAT code.
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(coalesce(t.k_afakod_id, '-'), ',') from "
                                   "tmp_talca_szamla_torzs t join tmp_talca_szamla_fej h on h.t_szlafej_id = "
                                   "t.t_szlafej_id where h.t_szlafej_kulsoid = 'S%1'")
                        .arg(supply)),
        QStringLiteral("4,1"));
    // Written, the supplier invoice stands on the supplier's side of his account.
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select group_concat(a.customer_account_type_id || ' ' || "
                           "(abs(a.sup_debit_amount - i.to_pay) < 0.005) || ' ' || (a.cus_debit_amount = 0)) "
                           "from customer_account a join invoice i on i.inv_id = a.inv_id where "
                           "a.inv_id = %1")
                .arg(supplier)),
        QStringLiteral("2 1 1"));

    // The accountant books the trays.
    loginAccountant();
    ASSERT_TRUE(qiro::test::flows::PrePostTheTray({0, 1, 2}, dialogs).opened);
    for (const int entry : {9, 11, 12})
        ASSERT_TRUE(qiro::test::flows::BookTheTray(entry, dialogs).opened) << entry;
    for (const qint64 invoice : {supply, supplier})
        ASSERT_NE(serverValue(
                      QStringLiteral("select count(*) from fkv_forgalom f join talca_szamla_fej h on "
                                     "h.t_szlafej_id = f.t_szlafej_id where h.t_szlafej_kulsoid = 'S%1' and "
                                     "f.kont_status = 'K'")
                          .arg(invoice)),
                  QStringLiteral("0"))
            << invoice;

    // The day's VAT list: the EU supply's exempt base and its 27 % line; by direction what
    // the VAT accounts hold.
    const QDate day =
        serverValue(
            QStringLiteral("select substr(perform_date, 1, 10) from invoice where inv_id = %1").arg(supply))
                .isEmpty()
            ? today
            : QDate::fromString(serverValue(QStringLiteral("select substr(perform_date, 1, 10) from "
                                                           "invoice where inv_id = %1")
                                                .arg(supply)),
                                Qt::ISODate);
    const QList<QVariantMap> payable = vatRows(*kissa, day, day, 1),
                             reclaimable = vatRows(*kissa, day, day, 2);
    QMap<QString, std::pair<double, double>> supplied;
    for (const QVariantMap &r : payable)
        if (r.value(QStringLiteral("biz_szam")).toString() == supplyNumber) {
            auto &s = supplied[r.value(QStringLiteral("afa_code")).toString()];
            s.first += r.value(QStringLiteral("netto")).toDouble();
            s.second += r.value(QStringLiteral("afa_ert")).toDouble();
        }
    const QStringList items =
        serverValue(QStringLiteral(
                        "select group_concat(netto || ' ' || tax_value, '|') from (select netto, tax_value "
                        "from inv_item where inv_id = %1 order by item_no)")
                        .arg(supply))
            .split(u'|');
    ASSERT_EQ(items.size(), 2);
    ASSERT_TRUE(supplied.contains(QStringLiteral("A03"))) << supplied.keys().join(u' ').toStdString();
    EXPECT_NEAR(supplied.value(QStringLiteral("A03")).first, items.at(0).section(u' ', 0, 0).toDouble(),
                0.005);
    EXPECT_NEAR(supplied.value(QStringLiteral("A03")).second, 0, 0.005);
    EXPECT_NEAR(supplied.value(QStringLiteral("A01")).second, items.at(1).section(u' ', 1, 1).toDouble(),
                0.005);
    double reclaimed = 0;
    for (const QVariantMap &r : reclaimable)
        if (r.value(QStringLiteral("biz_szam")).toString() == supplierNumber)
            reclaimed += r.value(QStringLiteral("afa_ert")).toDouble();
    EXPECT_NEAR(reclaimed, 75600, 0.005);
    const Extract vatAccounts = extract(day, day, QStringLiteral("466"), QStringLiteral("467"));
    EXPECT_NEAR(total(payable),
                vatAccounts.accounts.value(QStringLiteral("467")).second -
                    vatAccounts.accounts.value(QStringLiteral("467")).first,
                0.005);
    EXPECT_NEAR(total(reclaimable),
                vatAccounts.accounts.value(QStringLiteral("466")).first -
                    vatAccounts.accounts.value(QStringLiteral("466")).second,
                0.005);
    // The extract of the day's accounts adds up.
    expectRowsAddUp(extract(day, day, QStringLiteral("311"), QStringLiteral("999")));

    // "Főkönyvi egyeztetés" and the account window's booked columns find both partners as
    // the ledger has them.
    // The case's partners: the seed's staging tray holds invoices that no account has,
    // which the batch books too.
    QStringList differ = reconciliationDiffers(*admin, day);
    differ.removeIf([](const QString &p) {
        return !p.startsWith(QLatin1String("Alpen Autohandel GmbH:")) &&
               !p.startsWith(QStringLiteral("Autóalkatrész Nagyker Zrt.:"));
    });
    EXPECT_TRUE(differ.isEmpty()) << differ.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(bookingDiffers(bookedAccount(*admin, alpen), {supplyNumber}), QStringList());
    const QList<QVariantMap> supplierRows = bookedAccount(*admin, nagyker);
    EXPECT_EQ(bookingDiffers(supplierRows, {supplierNumber}), QStringList());
    QStringList onAccount;
    for (const QVariantMap &r : supplierRows)
        if (r.value(QStringLiteral("document_number")).toString() == supplierNumber)
            onAccount << QString::number(r.value(QStringLiteral("b_sup_debit_amount")).toDouble(), 'f', 0);
    EXPECT_EQ(onAccount, QStringList{QStringLiteral("355600")});
}

} // namespace
