// The salesperson's quotation on the demo as scripts/run makes it, as kissa: from the
// quotation search of the Vehicle menu, a new quotation not for a specific vehicle; the
// gross follows the net she types with the VAT, what she typed is kept, and the quotation
// prints.

#include "chooserfixture.h"
#include "ncarsuiteservices.h"
#include "pdfread.h"
#include "qtwait.h"
#include "testcups.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "crm/nameday.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "framework/filehelpers.h"
#include "office/ovapi.h"
#include "office/ovproviders.h"
#include "partners/customerform.h"
#include "programmodules.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/ordering/ncartypepickers.h"
#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidsearch.h"
#include "vehiclesales/quotation/ncarprintchoosers.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QUrl>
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
        if (m_backendSet)
            TPrinterBackend::Set(m_previousBackend);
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
    // A print system of the test's own with one default queue, the program printing to it;
    // false (the case skips) where no scheduler can be started.
    bool startQueue(qiro::test::TestCups &cups)
    {
        if (!cups.Ok() || !cups.AddQueue(QStringLiteral("Iroda"), true))
            return false;
        m_previousBackend = TPrinterBackend::Set(nullptr);
        m_backendSet = true;
        return TPrinterBackend::Current().Printers() == QStringList{QStringLiteral("Iroda")};
    }
    TPrinterBackend *m_previousBackend = nullptr;
    bool m_backendSet = false;
    // The card from the menu, its search run, on the first row whose state is the given one.
    void onCard(const QString &state, const std::function<void(TfrmNcar *)> &walk)
    {
        OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            w->resize(1366, 720);
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            for (int row = 0; row < w->tvSearch->RowCount(); ++row) {
                w->tvSearch->SetFocusedRowIndex(row);
                if (w->SelectedText("CUSTOMER_STATUS") == state)
                    break;
            }
            walk(w);
            w->close();
        });
        const TMenuDefinition menu = TMenuDefinition::FromResources();
        for (const TMenuItemDef &item : menu.Items())
            if (item.name == QLatin1String("mi_ncar_sale"))
                TModuleOpeners::Run(nullptr, item.command);
        EXPECT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // The card's reports page with the template row of the description made current.
    static bool chooseTemplate(TfrmNcar *w, const QString &description)
    {
        QTabBar *bar = w->PageControlMain->tabBar();
        const int index = w->PageControlMain->indexOf(w->PageListak);
        if (!QTest::qWaitFor([&] { return !bar->tabRect(index).isEmpty(); }, 5000))
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QAbstractItemModel *model = w->tvPrintableReport->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == description) {
                const QRect cell = w->tvPrintableReport->visualRect(model->index(row, 0));
                QTest::mouseClick(w->tvPrintableReport->viewport(), Qt::LeftButton, {}, cell.center());
                return true;
            }
        return false;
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
    // Its paper goes through the print dialog, which on this workstation without printers
    // says so, as every print does.
    EXPECT_EQ(printTold, QStringLiteral("Árajánlat generálás véget ért.\nA dokumentum helye: ") + kept +
                             QStringLiteral(".odt\nPDF változata: ") + kept +
                             QStringLiteral(".pdf|There is no printer !"));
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
    // A desktop without an application for the document: the program shows its PDF.
    desktopOpens = false;
    QString deal, told, viewed;
    bool printed = false;
    OnModal<Tbrowserfrm> viewer([&](Tbrowserfrm *b) {
        viewed = b->windowTitle();
        b->reject();
    });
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
    EXPECT_FALSE(told.contains(QStringLiteral("nem nyitható meg"))) << told.toStdString();
    ASSERT_TRUE(viewer.answered()) << told.toStdString();
    EXPECT_TRUE(viewed.endsWith(QFileInfo(shown.first()).completeBaseName() + QStringLiteral(".pdf")))
        << viewed.toStdString();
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
    EXPECT_EQ(steps[0].told, QStringLiteral("Előszerződés generálás véget ért.\nA dokumentum helye: ") +
                                 kept + QStringLiteral(".odt\nPDF változata: ") + kept +
                                 QStringLiteral(".pdf|There is no printer !"));
    ASSERT_EQ(shown, QStringList{kept + QStringLiteral(".odt")}) << steps[0].told.toStdString();
    EXPECT_TRUE(documentText(shown.first()).contains(QStringLiteral("Vevő: Horváth Zsófia")))
        << documentText(shown.first()).toStdString();
    EXPECT_EQ(steps[1].told, QStringLiteral("A(z) %1 szerződés elkészült, dokumentuma nem: a dokumentum a \"Szerz. "
                                            "generálás szöv. szerk.-ben\" bejelölésével a kötéskor készül el, utólag "
                                            "a \"Riportok\" lapon.")
                                 .arg(steps[1].number));
}

// The gross quotation of a stock vehicle whose colour the salesperson chose: the print
// goes through the print dialog to the queue chosen, and the paper names the colour chosen,
// not the one the vehicle came in.
TEST_F(SalespersonQuotation, TheQuotationOfAStockVehiclePrintsTheChosenColourOnTheQueue)
{
    qiro::test::TestCups cups;
    if (!cups.Ok())
        GTEST_SKIP() << "no CUPS scheduler: " << cups.Reason().toStdString();
    ASSERT_TRUE(startQueue(cups)) << cups.Reason().toStdString();
    QString number, colourShown, savedTold;
    bool colourOffered = false, printDialog = false;
    QStringList offered;
    OnModal<TfrmCarSearch> vehicle([&](TfrmCarSearch *c) {
        if (c->RowCount() == 0)
            QTest::mouseClick(c->b_search, Qt::LeftButton);
        for (int row = 0; row < c->RowCount(); ++row) {
            c->tvSearch->SetFocusedRowIndex(row);
            if (c->Value(QStringLiteral("RENDELESSZAM")).toString() == u"GK-2026/000312")
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    newQuotation(&Tncar_bid_choose_type_frm::rbMeglevo, [&](TfrmNcarBidDetail *q) {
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
        {
            OnModal<TfrmNcarTypeColor> colours([&](TfrmNcarTypeColor *d) {
                for (d->mdOptions->First(); !d->mdOptions->Eof(); d->mdOptions->Next())
                    offered << d->mdOptions->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString();
                colourOffered =
                    d->mdOptions->Locate(QStringLiteral("OPTIONS_NAME"), QStringLiteral("Óceánkék metál"), 0);
                QTest::mouseClick(d->ButtonRendelesIns, Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            // "Ezzel a művelettel egy meglévő rendelést módosít!": she goes on.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(q->cmbeColor->Button(), Qt::LeftButton);
        }
        colourShown = q->cmbeColor->text();
        q->deBID_EXPIRY->SetDate(
            qiro::ToDateTime(QDateTime(dm->GetServerDateTime().date().addDays(14), QTime())));
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(q->btnOK, Qt::LeftButton);
        savedTold = dialogs.messages().mid(before).join(u'|');
        number = q->ceBidNum->text();
        OnModal<TncarChoosePrintFrm> choose([&](TncarChoosePrintFrm *f) {
            QTest::mouseClick(f->rbtnBrutto, Qt::LeftButton);
            QTest::mouseClick(f->rbtnWord, Qt::LeftButton);
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
        OnModal<Tfrm_choose_printer> printer([&](Tfrm_choose_printer *d) {
            printDialog = d->cb_printers->currentText() == u"Iroda";
            QTest::mouseClick(d->b_printer, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(q->btnPrint, Qt::LeftButton);
    });
    ASSERT_TRUE(vehicle.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(colourOffered) << offered.join(u'|').toStdString();
    EXPECT_TRUE(colourShown.contains(QStringLiteral("Óceánkék metál"))) << colourShown.toStdString();
    ASSERT_TRUE(number.startsWith(QStringLiteral("AJ-"))) << number.toStdString() << savedTold.toStdString();
    // Printed, the document still opens on the desktop.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().endsWith(QStringLiteral(".odt"))) << shown.first().toStdString();
    const QString kept =
        qiro::test::PdfText(QString(shown.first()).replace(QStringLiteral(".odt"), QStringLiteral(".pdf")));
    EXPECT_TRUE(kept.contains(QStringLiteral("szín: Óceánkék metál"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("Magnetit"))) << kept.toStdString();
    EXPECT_TRUE(printDialog) << "the print dialog on the default queue";
    ASSERT_TRUE(cups.WaitForJobs(QStringLiteral("Iroda"), 1)) << dialogs.messages().join(u'|').toStdString();
    const qiro::test::TestCups::Job job = cups.Jobs(QStringLiteral("Iroda")).last();
    EXPECT_EQ(job.title, QStringLiteral("Árajánlat ") + QString(number).replace(u'/', u'_'));
    EXPECT_EQ(qiro::test::PdfText(job.file), kept) << "the paper is the document";
}

// The contracted deal's contract from the card's reports page: through the print dialog to
// the queue, every field filled (a deal without discounts prints none, not the field's
// name); on a desktop without an application for the document, the PDF opens in the
// program's own viewer when the dialog was left without printing; and the quotation's
// template, which the card does not print, says so beside the greyed button.
TEST_F(SalespersonQuotation, TheContractOfTheReportsPageReachesTheQueueFilledAndOpens)
{
    qiro::test::TestCups cups;
    if (!cups.Ok())
        GTEST_SKIP() << "no CUPS scheduler: " << cups.Reason().toStdString();
    ASSERT_TRUE(startQueue(cups)) << cups.Reason().toStdString();
    desktopOpens = false;
    QString deal, told, reason, tip;
    bool found = false, bidFound = false, bidEnabled = true, reasonShown = false, viewerHadPdf = false;
    onCard(QStringLiteral("3"), [&](TfrmNcar *w) {
        deal = w->SelectedText("BASIC_DATA_ID");
        found = chooseTemplate(w, QStringLiteral("Új autó végszerződés"));
        if (!found)
            return;
        const qsizetype before = dialogs.messages().size();
        {
            OnModal<Tfrm_choose_printer> printer([](Tfrm_choose_printer *d) {
                QTest::mouseClick(d->b_printer, Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            QTest::mouseClick(w->btRipGener, Qt::LeftButton);
        }
        {
            // Left without printing: the document is shown by the program itself.
            OnModal<Tfrm_choose_printer> printer(
                [](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
            OnModal<Tbrowserfrm> viewer([&](Tbrowserfrm *b) {
                viewerHadPdf = b->Document() && b->Document()->PageCount() > 0 && b->b_print->isEnabled();
                b->reject();
            });
            QTest::mouseClick(w->btRipGener, Qt::LeftButton);
        }
        told = dialogs.messages().mid(before).join(u'|');
        bidFound = chooseTemplate(w, QStringLiteral("Árajánlat (bruttó)"));
        bidEnabled = w->btRipGener->isEnabled();
        // What the card shows beside the button.
        const auto *why = w->findChild<QLabel *>(QStringLiteral("lRipGenerReason"));
        reason = why ? why->text() : QString();
        reasonShown = why && why->isVisibleTo(w);
        tip = w->btRipGener->toolTip();
    });
    ASSERT_FALSE(deal.isEmpty());
    ASSERT_TRUE(found);
    ASSERT_TRUE(bidFound);
    EXPECT_FALSE(bidEnabled);
    EXPECT_TRUE(reasonShown);
    EXPECT_TRUE(reason.contains(QStringLiteral("Nyomtat"))) << reason.toStdString();
    EXPECT_EQ(tip, reason);

    EXPECT_TRUE(viewerHadPdf);
    EXPECT_FALSE(told.contains(QStringLiteral("nem nyitható meg"))) << told.toStdString();
    ASSERT_EQ(shown.size(), 2) << told.toStdString();
    const QString contract = serverValue(
        QStringLiteral("select contract_number from vehicle_order where basic_data_id = '%1'").arg(deal));
    const QString kept =
        qiro::test::PdfText(QString(shown.first()).replace(QStringLiteral(".odt"), QStringLiteral(".pdf")));
    EXPECT_TRUE(kept.contains(QStringLiteral("ADÁSVÉTELI SZERZŐDÉS – ") + contract)) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QStringLiteral("Engedmények:"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("DiscountList"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("["))) << kept.toStdString();
    ASSERT_TRUE(cups.WaitForJobs(QStringLiteral("Iroda"), 1)) << told.toStdString();
    const qiro::test::TestCups::Job job = cups.Jobs(QStringLiteral("Iroda")).first();
    EXPECT_EQ(job.title, QStringLiteral("Új autó végszerződés ") + QString(contract).replace(u'/', u'_'));
    EXPECT_EQ(qiro::test::PdfText(job.file), kept) << "the paper is the document";
    EXPECT_EQ(cups.Jobs(QStringLiteral("Iroda")).size(), 1)
        << "the print left without printing reached no queue";
}

} // namespace
