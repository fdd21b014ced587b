// The salesperson's quotation on the demo as scripts/run makes it, as kissa: from the
// quotation search of the Vehicle menu, a new quotation not for a specific vehicle; the
// gross follows the net she types with the VAT, what she typed is kept, and the quotation
// prints.

#include "chooserfixture.h"
#include "ncarsuiteservices.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zcomboedit.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "partners/customerform.h"
#include "programmodules.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidsearch.h"
#include "vehiclesales/quotation/ncarprintchoosers.h"

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

class SalespersonQuotation : public choosertest::ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
        SetUserRights(dm->UserRightsText());
        RegisterVehicleSalesModule();
        RegisterProgramModules();
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    void TearDown() override
    {
        ncartest::ForgetDealCardServices();
        ChooserSessionTest::TearDown();
    }
    static void typeInto(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->selectAll();
        qiro::test::typeText(edit, text);
    }
    // The quotation search from the menu, "Felvitel" with the kind, then the detail walked.
    void newQuotation(QRadioButton *Tncar_bid_choose_type_frm::*kind,
                      const std::function<void(TfrmNcarBidDetail *)> &walk)
    {
        OnModal<TfrmNcarBidDetail> detail([&](TfrmNcarBidDetail *q) {
            walk(q);
            q->reject();
        });
        OnModal<Tncar_bid_choose_type_frm> onKind([kind](Tncar_bid_choose_type_frm *f) {
            QTest::mouseClick(f->*kind, Qt::LeftButton);
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
        OnModal<TfrmNcarBidSearch> onSearch([&](TfrmNcarBidSearch *w) {
            QTest::mouseClick(w->btnNewBid, Qt::LeftButton);
            w->reject();
        });
        const TMenuDefinition menu = TMenuDefinition::FromResources();
        for (const TMenuItemDef &item : menu.Items())
            if (item.name == QLatin1String("mi_ncar_bid"))
                TModuleOpeners::Run(nullptr, item.command);
        EXPECT_TRUE(onSearch.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(detail.answered()) << dialogs.messages().join(u'|').toStdString();
    }
};

// Not for a specific vehicle: she types the net list price and the gross follows with the
// demo's VAT of 27 %; the buyer and the expiry, and the quotation saved keeps what she
// typed, on the screen and on the server; the gross quotation prints from the demo's
// template and the document opened holds its number, buyer, prices and salesperson.
TEST_F(SalespersonQuotation, APlainQuotationTakesItsGrossFromTheNetKeepsItAndPrints)
{
    QTemporaryDir tmp;
    const QByteArray previousTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const auto restoreTmp = qScopeGuard([&] { qputenv("TMPDIR", previousTmp); });
    QStringList shown;
    const qiro::UrlOpener previousOpener = qiro::SetUrlOpener([&shown](const QUrl &url) {
        shown << url.toLocalFile();
        return true;
    });
    const auto restoreOpener = qScopeGuard([&] { qiro::SetUrlOpener(previousOpener); });

    double typedNet = -1, grossShown = -1, netSaved = -1, grossSaved = -1;
    QString number, savedTold, printTold;
    bool chooserShown = false;
    newQuotation(&Tncar_bid_choose_type_frm::rbFictitiousVehicle, [&](TfrmNcarBidDetail *q) {
        ASSERT_FALSE(q->ceLIST_PRICE_BASE_NE->isReadOnly());
        typeInto(q->ceLIST_PRICE_BASE_NE, QStringLiteral("10000000"));
        QTest::keyClick(q->ceLIST_PRICE_BASE_NE, Qt::Key_Tab);
        typedNet = q->ceLIST_PRICE_BASE_NE->Value();
        grossShown = q->ceLIST_PRICE_BASE_BR->Value();
        {
            OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
                typeInto(c->e_search_full_name, QStringLiteral("Horváth Zsófia"));
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            typeInto(q->ceCustomer, QStringLiteral("Horváth Zsófia"));
            q->ceCustomer->ClickButton();
        }
        const QDate expiry = dm->GetServerDateTime().date().addDays(14);
        typeInto(q->deBID_EXPIRY, QLocale().toString(expiry, QLocale::ShortFormat));
        q->deBID_EXPIRY->SetDate(qiro::ToDateTime(QDateTime(expiry, QTime())));
        qsizetype before = dialogs.messages().size();
        QTest::mouseClick(q->btnOK, Qt::LeftButton);
        savedTold = dialogs.messages().mid(before).join(u'|');
        number = q->ceBidNum->text();
        netSaved = q->ceLIST_PRICE_BASE_NE->Value();
        grossSaved = q->ceLIST_PRICE_BASE_BR->Value();
        // The gross quotation in the word processor, as the chooser proposes it.
        OnModal<TncarChoosePrintFrm> choose([&](TncarChoosePrintFrm *f) {
            chooserShown = true;
            EXPECT_TRUE(f->rbtnBrutto->isChecked());
            QTest::mouseClick(f->rbtnWord, Qt::LeftButton);
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
        before = dialogs.messages().size();
        QTest::mouseClick(q->btnPrint, Qt::LeftButton);
        printTold = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_EQ(typedNet, 10000000);
    EXPECT_EQ(grossShown, 12700000);
    EXPECT_EQ(savedTold, QString());
    ASSERT_TRUE(number.startsWith(QStringLiteral("AJ-"))) << number.toStdString() << savedTold.toStdString();
    EXPECT_EQ(netSaved, 10000000);
    EXPECT_EQ(grossSaved, 12700000);
    EXPECT_EQ(serverValue(QStringLiteral("select o.list_price_base_ne || '/' || o.list_price_base_br || '/' || b.cus_id "
                                         "from ncar_bid b join vehicle_order o on o.basic_data_id = "
                                         "b.ncar_basic_datas_id where b.bid_number = '%1'")
                              .arg(number)),
              QStringLiteral("10000000/12700000/107"));

    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(printTold, QStringLiteral("Árajánlat generálás véget ért."));
    ASSERT_EQ(shown.size(), 1) << printTold.toStdString();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), shown.first(), QStringLiteral("content.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    QString text = QString::fromUtf8(unzip.readAllStandardOutput());
    // The document's spaces as a reader shows them: runs of spaces are elements of their own.
    text.replace(QRegularExpression(QStringLiteral("<text:s text:c=\"(\\d+)\"/>")), QStringLiteral(" "));
    text.replace(QStringLiteral("<text:s/>"), QStringLiteral(" "));
    text.replace(QStringLiteral("</text:p>"), QStringLiteral("\n"));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QChar(0xA0), u' ');
    for (const QString &part : {QStringLiteral("ÁRAJÁNLAT – ") + number, QStringLiteral("Vevő: Horváth Zsófia"),
                                QStringLiteral("Alap listaár: 12 700 000,00 Ft (nettó 10 000 000,00 Ft)"),
                                QStringLiteral("azaz tizenkettőmillió-hétszázezer forint"),
                                QStringLiteral("Értékesítő: Kiss Anna")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
    // A vehicle without its model or model year prints no empty parentheses.
    EXPECT_FALSE(text.contains(QStringLiteral("()"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("( )"))) << text.toStdString();
}

} // namespace
