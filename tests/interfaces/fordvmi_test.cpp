// The VMI payments on the reference server: the fetch of what the manufacturer has ready
// (and "no data" in any letter case), the search document of the filters, and the rows
// of the payments the test stored.

#include "chooserfixture.h"

#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/vmi/fordvmi.h"
#include "rpc/rpcdataset.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"

#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

class VmiTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // Stored payments far back, and one the manufacturer has ready.
        const QString day = qiro::ClockToday().addDays(-3000).toString(QStringLiteral("yyyy-MM-dd"));
        serverSql(QStringLiteral("insert into vmi_payment (payment_id, vin, vehicle_order_number, document_id, "
                                 "invoice_date, payment_amount, vat_amount, fetched) values "
                                 "('T-1', 'WF0XXXGCDX8T16191', 'VO-91', 'VMT-1', '%1', 1000, 270, 'Y'), "
                                 "('T-2', 'WF0XXXGCDX8T16192', 'VO-92', 'VMT-2', '%1', 2000, 540, 'Y'), "
                                 "('T-3', 'WF0XXXGCDX8T16193', 'VO-93', 'VMT-3', '%1', 3000, 810, 'N')")
                      .arg(day));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        base = qiro::ClockToday().addDays(-3000);
    }
    QStringList documents(Tford_vmi_frm *w)
    {
        QStringList out;
        if (!w->qVmi->Active())
            return out;
        for (w->qVmi->First(); !w->qVmi->Eof(); w->qVmi->Next()) {
            const QString id = w->qVmi->FieldByName(QStringLiteral("DocumentID"))->AsString();
            if (id.startsWith(QStringLiteral("VMT-")))
                out << id;
        }
        return out;
    }
    QDate base;
};

TEST_F(VmiTest, FetchSearchAndNoData)
{
    bool shown = false;
    OnModal<Tford_vmi_frm> user([&](Tford_vmi_frm *w) {
        shown = true;
        EXPECT_TRUE(w->rg_document->isChecked());
        w->deSInvoiceDateFrom->SetDate(qiro::ToDateTime(base));
        w->deSInvoiceDateTo->SetDate(qiro::ToDateTime(base));
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        const QList<QJsonArray> calls = qiro::test::paramsOf(takeSent(), QStringLiteral("vmi.load_saved_datas"));
        ASSERT_EQ(calls.size(), 1);
        const QJsonObject doc = calls.at(0).at(0).toObject();
        EXPECT_EQ(doc.value(QStringLiteral("date_from")).toString(), base.toString(QStringLiteral("yyyy.MM.dd")));
        EXPECT_TRUE(doc.value(QStringLiteral("vin")).isNull());
        EXPECT_TRUE(doc.value(QStringLiteral("document_id")).isNull());
        EXPECT_EQ(documents(w), (QStringList{QStringLiteral("VMT-1"), QStringLiteral("VMT-2")}));

        // The fetch names what came, and the list then shows it; the next finds nothing new.
        // The demo's payment that waits for a fetch is taken first, so only this test's waits.
        serverSql(QStringLiteral("update vmi_payment set fetched = 'Y' where coalesce(fetched, 'N') = 'N' and "
                                 "payment_id <> 'T-3'"));
        dialogs.clear();
        // The waiting window of the fetch, as it stands while the call runs.
        QString note;
        int noteSize = 0;
        QTimer::singleShot(0, w, [&, w] {
            if (auto *wait = w->findChild<Tfrm_Connecting *>(); wait && wait->isVisible()) {
                note = wait->Label2->text();
                noteSize = wait->Label2->font().pointSize();
            }
        });
        QTest::mouseClick(w->b_get, Qt::LeftButton);
        EXPECT_EQ(note, GetLangText(1005367, QStringLiteral("Figyelem! A folyamat akár 1 percig is eltarthat! Kérem várjon...")));
        EXPECT_EQ(noteSize, 8);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("A következő bizonylatok kerültek importálásra: VMT-3"));
        EXPECT_EQ(documents(w), (QStringList{QStringLiteral("VMT-1"), QStringLiteral("VMT-2"), QStringLiteral("VMT-3")}));
        dialogs.clear();
        QTest::mouseClick(w->b_get, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Nincs új VMI adat!"));

        // A VIN filter; a typed VIN drops the chosen vehicle.
        w->VehicleId = 5;
        QTest::keyClicks(w->ce_vin, QStringLiteral("WF0XXXGCDX8T16192"));
        EXPECT_EQ(w->VehicleId, 0);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_EQ(documents(w), QStringList{QStringLiteral("VMT-2")});
        // A search that finds nothing leaves the rows.
        w->ce_vin->setText(QStringLiteral("NINCSILYEN"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_EQ(documents(w), QStringList{QStringLiteral("VMT-2")});
        // Grouping by VIN groups that column alone.
        w->rg_vin->setChecked(true);
        EXPECT_EQ(w->tv->ColumnByFieldName(QStringLiteral("VIN"))->GroupIndex(), 0);
        EXPECT_EQ(w->tv->ColumnByFieldName(QStringLiteral("DocumentID"))->GroupIndex(), -1);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_vmi"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(shown);
}

TEST_F(VmiTest, AFailedFetchIsToldAsTheInterfacesFailureOfItsKind)
{
    // A user without the data exchange's right: the manufacturer's side refuses the fetch.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList shown, boxes;
    const qiro::ProgramErrorHandler previous =
        qiro::setProgramErrorHandler([&](const QString &message) { shown << message; });
    const auto restore = qScopeGuard([&] { qiro::setProgramErrorHandler(previous); });
    OnModal<Tford_vmi_frm> user([&](Tford_vmi_frm *w) {
        dialogs.clear();
        QTest::mouseClick(w->b_get, Qt::LeftButton);
        boxes = dialogs.messages();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_vmi"), {}, QStringLiteral("interfaces")));
    ASSERT_TRUE(user.answered());
    // One message, named after the interface, of a kind of failure the message names no
    // other kind for; no search after it.
    ASSERT_EQ(shown.size() + boxes.size(), 1) << (shown + boxes).join(u'|').toStdString();
    const QString message = (shown + boxes).first();
    EXPECT_TRUE(message.startsWith(QStringLiteral("VMI DataError ("))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nincsen jogosultsága"))) << message.toStdString();
}

} // namespace
