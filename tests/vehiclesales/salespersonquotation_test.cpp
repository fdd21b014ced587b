// The salesperson's quotation on the demo as scripts/run makes it, as kissa: from the
// quotation search of the Vehicle menu, a new quotation not for a specific vehicle; the
// gross follows the net she types with the VAT, what she typed is kept, and the quotation
// prints.

#include "chooserfixture.h"
#include "pdfread.h"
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
#include "crm/nameday.h"
#include "framework/filehelpers.h"
#include "office/ovapi.h"
#include "office/ovproviders.h"
#include "programmodules.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidsearch.h"
#include "vehiclesales/quotation/ncarprintchoosers.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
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
        // What is opened is noted.
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            shown << url.toLocalFile();
            return desktopOpens;
        });
        login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
        SetUserRights(dm->UserRightsText());
        RegisterVehicleSalesModule();
        RegisterProgramModules();
        // The application's office choice as the program starts with it, whatever an
        // earlier case of this process chose: the demo's templates are the office suite's.
        m_previousKind = GlobalProvider()->GetOfficeKind();
        GlobalProvider()->SetOfficeKind(ovWorkbookFile);
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    void TearDown() override
    {
        GlobalProvider()->SetOfficeKind(m_previousKind);
        ncartest::ForgetDealCardServices();
        qiro::SetUrlOpener(m_previousOpener);
        ChooserSessionTest::TearDown();
    }
    QStringList shown;
    // Whether the desktop has an application for the documents.
    bool desktopOpens = true;
    TOVOfficeKind m_previousKind = ovWorkbookFile;
    qiro::UrlOpener m_previousOpener;
    static void typeInto(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->selectAll();
        qiro::test::typeText(edit, text);
    }
    // The text of an OpenDocument file as a reader shows it: a run of spaces is an element
    // of its own, a paragraph ends its line.
    static QString documentText(const QString &file)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("content.xml")});
        if (!unzip.waitForFinished(30000))
            return {};
        QString text = QString::fromUtf8(unzip.readAllStandardOutput());
        text.replace(QRegularExpression(QStringLiteral("<text:s text:c=\"\\d+\"/>")), QStringLiteral(" "));
        text.replace(QStringLiteral("<text:s/>"), QStringLiteral(" "));
        text.replace(QStringLiteral("</text:p>"), QStringLiteral("\n"));
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        text.replace(QChar(0xA0), u' ');
        return text;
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
                qiro::test::typeOver(c->e_search_full_name, QStringLiteral("Horváth Zsófia"));
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            if (!qiro::test::typeUntilChosen(q->ceCustomer, QStringLiteral("Horváth Zsófia"),
                                             [&] { return chooser.answered(); }))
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
    // The quotation is kept in the user's documents under its title and number, with the
    // PDF the office made beside it.
    const QString kept = GetDocumentsPath() + QStringLiteral("Árajánlat ") + QString(number).replace(u'/', u'_');
    EXPECT_EQ(printTold, QStringLiteral("Árajánlat generálás véget ért.\nA dokumentum helye: ") + kept +
                             QStringLiteral(".odt\nPDF változata: ") + kept + QStringLiteral(".pdf"));
    ASSERT_EQ(shown, QStringList{kept + QStringLiteral(".odt")}) << printTold.toStdString();
    EXPECT_TRUE(qiro::test::PdfText(kept + QStringLiteral(".pdf")).contains(QStringLiteral("Horváth Zsófia")));
    const QString text = documentText(shown.first());
    for (const QString &part : {QStringLiteral("ÁRAJÁNLAT – ") + number, QStringLiteral("Vevő: Horváth Zsófia"),
                                QStringLiteral("Alap listaár: 12 700 000,00 Ft (nettó 10 000 000,00 Ft)"),
                                QStringLiteral("azaz tizenkettőmillió-hétszázezer forint"),
                                QStringLiteral("Értékesítő: Kiss Anna")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
    // A vehicle without its model or model year prints no empty parentheses.
    EXPECT_FALSE(text.contains(QStringLiteral("()"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("( )"))) << text.toStdString();
}

// The discount of a plain quotation: the totals of the price group and of the discount
// page are worked out from the discounts and take no typing (a total typed there was
// thrown away); the gross own discount typed brings its net, the discounted price and the
// total follow, and the quotation saved and printed carries it, on the server too.
TEST_F(SalespersonQuotation, TheOwnDiscountTypedIsKeptWhereTheTotalsTakeNoTyping)
{
    QStringList typable;
    double discountNet = -1, discountedGross = -1, totalGross = -1, totalShown = -1, kept = -1;
    QString number, savedTold;
    newQuotation(&Tncar_bid_choose_type_frm::rbFictitiousVehicle, [&](TfrmNcarBidDetail *q) {
        typeInto(q->ceLIST_PRICE_BASE_NE, QStringLiteral("10000000"));
        QTest::keyClick(q->ceLIST_PRICE_BASE_NE, Qt::Key_Tab);
        for (TZCurrencyEdit *total : {q->ceDISCOUNT_PRICE_FULL_NE, q->ceDISCOUNT_PRICE_FULL_BR,
                                      q->ceDiscountPrice_NE_Full, q->ceDiscountPrice_BR_Full, q->ceSELL_PRICE_BASE_NE,
                                      q->ceSELL_PRICE_BASE_BR, q->ceSELL_PRICE_FULL_NE, q->ceSELL_PRICE_FULL_BR,
                                      q->ceLIST_PRICE_FULL_WITH_DISCOUNT_NE, q->ceLIST_PRICE_FULL_WITH_DISCOUNT_BR}) {
            const double before = total->Value();
            typeInto(total, QStringLiteral("490000"));
            QTest::keyClick(total, Qt::Key_Tab);
            if (!total->isReadOnly() || total->Value() != before)
                typable << total->objectName();
        }
        {
            OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
                qiro::test::typeOver(c->e_search_full_name, QStringLiteral("Horváth Zsófia"));
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            if (!qiro::test::typeUntilChosen(q->ceCustomer, QStringLiteral("Horváth Zsófia"),
                                             [&] { return chooser.answered(); }))
                q->ceCustomer->ClickButton();
        }
        q->pcMain->setCurrentWidget(q->ts_discount);
        typeInto(q->ceDISCOUNT_PRICE_DEALER_BR, QStringLiteral("490000"));
        QTest::keyClick(q->ceDISCOUNT_PRICE_DEALER_BR, Qt::Key_Tab);
        discountNet = q->ceDISCOUNT_PRICE_DEALER_NE->Value();
        discountedGross = q->ceSELL_PRICE_BASE_BR->Value();
        totalShown = q->ceDISCOUNT_PRICE_FULL_BR->Value();
        totalGross = q->ceSELL_PRICE_FULL_BR->Value();
        const QDate expiry = dm->GetServerDateTime().date().addDays(14);
        q->deBID_EXPIRY->SetDate(qiro::ToDateTime(QDateTime(expiry, QTime())));
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(q->btnOK, Qt::LeftButton);
        savedTold = dialogs.messages().mid(before).join(u'|');
        number = q->ceBidNum->text();
        kept = q->ceDISCOUNT_PRICE_DEALER_BR->Value();
        OnModal<TncarChoosePrintFrm> choose([&](TncarChoosePrintFrm *f) {
            QTest::mouseClick(f->rbtnBrutto, Qt::LeftButton);
            QTest::mouseClick(f->rbtnWord, Qt::LeftButton);
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
        QTest::mouseClick(q->btnPrint, Qt::LeftButton);
        // A second print of the same quotation is a document of its own.
        OnModal<TncarChoosePrintFrm> again([&](TncarChoosePrintFrm *f) {
            QTest::mouseClick(f->rbtnBrutto, Qt::LeftButton);
            QTest::mouseClick(f->rbtnWord, Qt::LeftButton);
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
        QTest::mouseClick(q->btnPrint, Qt::LeftButton);
    });
    EXPECT_EQ(typable, QStringList());
    EXPECT_NEAR(discountNet, 490000 / 1.27, 0.5);
    EXPECT_EQ(totalShown, 490000);
    EXPECT_EQ(discountedGross, 12210000);
    EXPECT_EQ(totalGross, 12210000);
    EXPECT_EQ(savedTold, QString());
    EXPECT_EQ(kept, 490000);
    ASSERT_TRUE(number.startsWith(QStringLiteral("AJ-"))) << number.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select o.discount_price_dealer_br || '/' || o.sell_price_full_br from ncar_bid b join vehicle_order o on "
                                         "o.basic_data_id = b.ncar_basic_datas_id where b.bid_number = '%1'")
                              .arg(number)),
              QStringLiteral("490000/12210000"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown.first(), shown.last());
    for (const QString &file : shown) {
        const QString text = documentText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Ajánlati ár: 12 210 000,00 Ft"))) << file.toStdString() << text.toStdString();
    }
}

// The pre-contract of the first free vehicle, made on the card and printed from its reports
// page: the document opened carries the deal's list price, its deposit in words, the car
// without empty parentheses and the salesperson who made the pre-contract.
TEST_F(SalespersonQuotation, ThePreContractPrintsTheDealsFiguresAndTheSalesperson)
{
    // A desktop without an application for the document: she is told where it lies.
    desktopOpens = false;
    QString deal, told;
    bool printed = false;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->resize(1366, 720);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        for (int row = 0; row < w->tvSearch->RowCount(); ++row) {
            w->tvSearch->SetFocusedRowIndex(row);
            if (w->SelectedText("CUSTOMER_STATUS") == u"0")
                break;
        }
        deal = w->SelectedText("BASIC_DATA_ID");
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        {
            OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
                qiro::test::typeOver(c->e_search_full_name, QStringLiteral("Horváth Zsófia"));
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            if (!qiro::test::typeUntilChosen(w->ceCustomer, QStringLiteral("Horváth Zsófia"),
                                             [&] { return chooser.answered(); }) &&
                w->ceCustomer->CustomValue().toInt() == 0)
                w->ceCustomer->ClickButton();
        }
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        const qsizetype before = dialogs.messages().size();
        {
            OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) { QTest::mouseClick(d->bOk, Qt::LeftButton); });
            if (w->btnPreContract->isEnabled())
                QTest::mouseClick(w->btnPreContract, Qt::LeftButton);
        }
        QTabBar *bar = w->PageControlMain->tabBar();
        const int index = w->PageControlMain->indexOf(w->PageListak);
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QAbstractItemModel *model = w->tvPrintableReport->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QStringLiteral("Új autó előszerződés")) {
                const QRect cell = w->tvPrintableReport->visualRect(model->index(row, 0));
                QTest::mouseClick(w->tvPrintableReport->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseClick(w->btRipGener, Qt::LeftButton);
                printed = true;
            }
        told = dialogs.messages().mid(before).join(u'|');
        w->close();
    });
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    for (const TMenuItemDef &item : menu.Items())
        if (item.name == QLatin1String("mi_ncar_sale"))
            TModuleOpeners::Run(nullptr, item.command);
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(deal.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where basic_data_id = '%1'")
                              .arg(deal)),
              QStringLiteral("2"))
        << told.toStdString();
    ASSERT_TRUE(printed) << told.toStdString();
    ASSERT_EQ(shown.size(), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("A dokumentum nem nyitható meg, a fájl helye:\n") +
                              QDir::toNativeSeparators(shown.first())))
        << told.toStdString();
    const QString text = documentText(shown.first());
    const double list = serverValue(QStringLiteral("select list_price_full_br from vehicle_order where "
                                                   "basic_data_id = '%1'")
                                        .arg(deal))
                            .toDouble();
    ASSERT_GT(list, 0);
    const QString listShown = QLocale(QLocale::Hungarian).toString(list, 'f', 2).replace(QChar(0xA0), u' ');
    for (const QString &part : {QStringLiteral("Listaár: ") + listShown + QStringLiteral(" Ft"),
                                QStringLiteral("Vevő: Horváth Zsófia, 1051 Budapest"),
                                QStringLiteral("Demo Autóház Kft., 1111 Budapest"),
                                QStringLiteral("azaz nulla forint"), QStringLiteral("Értékesítő: Kiss Anna")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("()"))) << text.toStdString();
}

// Each contract step gives its paper the way the quotation's print does: the pre-contract
// of the first free vehicle with "Szerz. generálás szöv. szerk.-ben" ticked is made in the
// office suite and kept under its title and number; made without the tick, the next free
// vehicle's pre-contract says that its document is not made and what gives it.
TEST_F(SalespersonQuotation, EachContractStepGivesItsPaperOrSaysHowItIsMade)
{
    struct Step
    {
        bool ticked;
        QString deal, number, told;
    } steps[] = {{true, {}, {}, {}}, {false, {}, {}, {}}};
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->resize(1366, 720);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QStringList taken;
        for (Step &step : steps) {
            for (int row = 0; row < w->tvSearch->RowCount(); ++row) {
                w->tvSearch->SetFocusedRowIndex(row);
                if (w->SelectedText("CUSTOMER_STATUS") == u"0" && !taken.contains(w->SelectedText("BASIC_DATA_ID")))
                    break;
            }
            step.deal = w->SelectedText("BASIC_DATA_ID");
            taken << step.deal;
            QTest::mouseClick(w->btnDatas, Qt::LeftButton);
            {
                OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
                    qiro::test::typeOver(c->e_search_full_name, QStringLiteral("Horváth Zsófia"));
                    QTest::mouseClick(c->btn_search, Qt::LeftButton);
                    QTest::mouseClick(c->b_ok, Qt::LeftButton);
                });
                if (!qiro::test::typeUntilChosen(w->ceCustomer, QStringLiteral("Horváth Zsófia"),
                                                 [&] { return chooser.answered(); }) &&
                    w->ceCustomer->CustomValue().toInt() == 0)
                    w->ceCustomer->ClickButton();
            }
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
            w->pcSales->setCurrentWidget(w->ts_contract);
            if (w->cbGenerateDotPrecontract->isChecked() != step.ticked)
                QTest::mouseClick(w->cbGenerateDotPrecontract, Qt::LeftButton);
            const qsizetype before = dialogs.messages().size();
            {
                OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) { QTest::mouseClick(d->bOk, Qt::LeftButton); });
                if (w->btnPreContract->isEnabled())
                    QTest::mouseClick(w->btnPreContract, Qt::LeftButton);
            }
            step.told = dialogs.messages().mid(before).join(u'|');
            step.number = serverValue(
                QStringLiteral("select precontract_number from vehicle_order where basic_data_id = '%1'").arg(step.deal));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
        }
        w->close();
    });
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    for (const TMenuItemDef &item : menu.Items())
        if (item.name == QLatin1String("mi_ncar_sale"))
            TModuleOpeners::Run(nullptr, item.command);
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    for (const Step &step : steps) {
        SCOPED_TRACE(step.ticked ? "ticked" : "not ticked");
        ASSERT_FALSE(step.deal.isEmpty());
        ASSERT_TRUE(step.number.startsWith(QStringLiteral("ESZ"))) << step.number.toStdString() << " " << step.told.toStdString();
    }
    EXPECT_NE(steps[0].deal, steps[1].deal);
    const QString kept = GetDocumentsPath() + QStringLiteral("Előszerződés ") + QString(steps[0].number).replace(u'/', u'_');
    EXPECT_EQ(steps[0].told, QStringLiteral("Előszerződés generálás véget ért.\nA dokumentum helye: ") + kept +
                                 QStringLiteral(".odt\nPDF változata: ") + kept + QStringLiteral(".pdf"));
    ASSERT_EQ(shown, QStringList{kept + QStringLiteral(".odt")}) << steps[0].told.toStdString();
    EXPECT_TRUE(documentText(shown.first()).contains(QStringLiteral("Vevő: Horváth Zsófia")))
        << documentText(shown.first()).toStdString();
    EXPECT_EQ(steps[1].told, QStringLiteral("A(z) %1 szerződés elkészült, dokumentuma nem: a dokumentum a \"Szerz. "
                                            "generálás szöv. szerk.-ben\" bejelölésével a kötéskor készül el, utólag "
                                            "a \"Riportok\" lapon.")
                                 .arg(steps[1].number));
}

} // namespace
