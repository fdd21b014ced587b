// The plug-in window's jobs step by step over the reference server: a price-list workbook (the
// office double answering its macros) is opened in a data-source frame, checked, its models are
// ticked, compared with the dealer database and stored; the open workbook goes on to the
// price-list generation, whose types and template lead to a written price list.

#include "skodarangefixture.h"

#include "base/clock.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/ademessages.h"
#include "plugins/pricelist/adeui/adecomparegrid.h"
#include "plugins/pricelist/adeui/adecomponents.h"
#include "plugins/pricelist/adeui/adeobjectframe.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/ui/nuxodifferencefrm.h"
#include "plugins/pricelist/ui/nuxologfrm.h"
#include "plugins/pricelist/ui/nuxomainfrm.h"
#include "plugins/pricelist/ui/nuxostepframes.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace nuxo;
using ade::TADCompareObject;

class PriceListSteps : public pricelisttest::SkodaRangeTest
{
protected:
    void SetUp() override
    {
        SkodaRangeTest::SetUp();
        PluginShared().RunningAsModule = 1;
        office.range = pricelisttest::OctaviaPriceList();
        m_chooser = FileChooser();
        FileChooser() = [this](const QString &, const QString &, bool) {
            return std::exchange(nextFile, QString());
        };
        m_memory = FreePhysicalMemory();
        ASSERT_TRUE(dir.isValid());
        book = MakeFile(QStringLiteral("skoda_2027.xls"));
    }
    void TearDown() override
    {
        window.reset();
        FreePhysicalMemory() = m_memory;
        FileChooser() = m_chooser;
        SkodaRangeTest::TearDown();
    }

    QString MakeFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    // The window, shown, with the options the import of the seeded Octavia needs (the window
    // loads the stored options when it is made).
    TZAMainFrm *Open()
    {
        window = std::make_unique<TZAMainFrm>();
        TZAOptions &o = GlobalOptions();
        o.CPCheckModelYear = true;
        o.FNDeleteInvalidData = true;
        o.DLAutoShowDifForm = false;
        o.OHOneClickOpen = false;
        o.XLMotorNameFormat = QStringLiteral("$(VOLUME) $(NOTE) $(FORCE) LE $(TRANSMISSION)");
        o.SetPLWorkDir(dir.path());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window.get();
    }

    // The difference list is not opened after each compare.
    void NoAutomaticDifferences()
    {
        if (auto *frame = dynamic_cast<TZAMainFrmImportMode *>(window->CurrentMode()))
            frame->DiffOptionsFrame->AutoShowDiffChk->setChecked(false);
    }

    template <class T> T *Child(const char *frame, const char *name)
    {
        QWidget *parent = window->findChild<QWidget *>(QString::fromLatin1(frame));
        EXPECT_NE(parent, nullptr) << frame;
        T *child = parent ? parent->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(child, nullptr) << frame << "." << name;
        return child;
    }

    // Chooses the workbook kind in a data-source frame and opens file through the file dialog.
    void OpenWorkbook(const char *frame, const QString &file)
    {
        nextFile = file;
        ClickRadio(Child<QRadioButton>(frame, "SourceExcelRBtn"));
        QTest::mouseClick(Child<QPushButton>(frame, "OpenSourceBtn"), Qt::LeftButton);
    }

    // On its round box: a radio button takes clicks on its box and text only.
    static void ClickRadio(QRadioButton *radio)
    {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }

    void Press(int step) { QTest::mouseClick(window->CurrentMode()->StepAt(step)->Button, Qt::LeftButton); }

    QString Enabled()
    {
        QString s;
        for (const auto &step : window->CurrentMode()->Steps)
            s += step->Button->isHidden()    ? QLatin1Char('h')
                 : step->Button->isEnabled() ? QLatin1Char('+')
                                             : QLatin1Char('-');
        return s;
    }

    // Clicks the tick box of the grid's row whose object is named name.
    bool ClickTick(ade::TADECompareGrid *grid, const QString &name)
    {
        int column = -1;
        for (int c = 0; c < grid->GridColumns().size(); ++c)
            if (grid->GridColumns()[c].Service &&
                grid->GridColumns()[c].Service->ServiceType() == ade::stCheckBox)
                column = c;
        for (int row = 0; row < grid->model()->rowCount() && column >= 0; ++row) {
            TADCompareObject *obj = grid->RowObject(row);
            ade::TADObject *side = obj && obj->Obj(1) ? obj->Obj(1) : obj ? obj->Obj(2) : nullptr;
            if (!side || !side->ObjectName().contains(name))
                continue;
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            return true;
        }
        return false;
    }

    QString Column(const QString &sql) { return serverValue(sql); }

    // The workbook's Octavia through the window, from the check to the store, with the
    // difference list left shut.
    void ImportTheOctavia()
    {
        Open();
        NoAutomaticDifferences();
        OpenWorkbook("dsSource", book);
        ASSERT_EQ(window->CurrentMode()->StepAt(1)->Button->isEnabled(), true)
            << dialogs.messages().join(u'|').toStdString();
        Press(1);
        auto *mode = static_cast<TZAMainFrmImportMode *>(window->CurrentMode());
        ASSERT_EQ(mode->CurrentStep, 2) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(ClickTick(mode->ModelSelectFrame->ModelGrid, QStringLiteral("Octavia")));
        Press(3);
        Press(4);
        ASSERT_TRUE(mode->SyncResultFrame->isVisible()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(mode->SyncResultFrame->SyncResLbl->text(),
                  QStringLiteral("Az eltérések tárolása befejeződött."));
    }

    pricelisttest::FakeOfficeScope fake;
    pricelisttest::OfficeLog &office = fake.log;
    QTemporaryDir &dir = fake.dir;
    QString book;
    QString nextFile;
    std::unique_ptr<TZAMainFrm> window;

private:
    TFileChooser m_chooser;
    std::function<quint64()> m_memory;
};

TEST_F(PriceListSteps, AnImportRunsFromTheSourcesToTheStoreOfTheTickedModel)
{
    TZAMainFrm *w = Open();
    auto *mode = static_cast<TZAMainFrmImportMode *>(w->CurrentMode());
    // Inside the client the target opens the dealer database by itself.
    ASSERT_EQ(mode->TargetFrame->State, 2);
    EXPECT_EQ(mode->TargetFrame->SelectedKind(), skDatabase);
    EXPECT_FALSE(mode->TargetFrame->SourceCorbaRBtn->isEnabled());
    EXPECT_EQ(Enabled(), "+----");

    OpenWorkbook("dsSource", book);
    ASSERT_EQ(mode->SourceFrame->State, 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(mode->SourceFrame->MessageLbl->text(), QStringLiteral("skoda_2027.xls"));
    EXPECT_TRUE(mode->SourceFrame->CloseSourceBtn->isEnabled());
    EXPECT_NE(mode->SourceFrame->OptionsFrame, nullptr);
    EXPECT_EQ(Enabled(), "++---");
    // The workbook's details: what it is, its macros' version and the price list's version.
    QStringList details;
    for (const auto &line : mode->SourceFrame->InfoFrame->Lines())
        details << (line.Name ? line.Name->text() : QString()) + u'=' + (line.Value ? line.Value->text() : QString());
    for (const char *detail : {"Excel munkafüzet", "=1.87", "=2027/1"})
        EXPECT_TRUE(details.filter(QString::fromUtf8(detail)).size() == 1) << detail << " in "
                                                                          << details.join(u'|').toStdString();

    // A clean check goes straight on to the models: the workbook's Octavia and the database's Fabia.
    Press(1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(mode->CurrentStep, 2);
    ASSERT_TRUE(mode->ModelSelectFrame->isVisible());
    ade::TADECompareGrid *grid = mode->ModelSelectFrame->ModelGrid;
    EXPECT_EQ(Enabled(), "+++--");
    ASSERT_TRUE(ClickTick(grid, QStringLiteral("Octavia")));
    EXPECT_EQ(Enabled(), "++++-");
    ASSERT_TRUE(ClickTick(grid, QStringLiteral("Octavia")));
    EXPECT_EQ(Enabled(), "+++--"); // no model ticked, nothing to compare
    ASSERT_TRUE(ClickTick(grid, QStringLiteral("Octavia")));

    // The differences show at once, vehicle by vehicle.
    int differenceRows = -1;
    qiro::test::OnModal<TDifferenceFrm> differences([&](TDifferenceFrm *frm) {
        differenceRows = frm->CmpGrid()->model()->rowCount();
        frm->reject();
    });
    Press(3);
    ASSERT_TRUE(differences.answered());
    EXPECT_EQ(differenceRows, 3);
    EXPECT_EQ(mode->SelectedModelNames, QStringList{QStringLiteral("Octavia")});
    ASSERT_TRUE(mode->DiffOptionsFrame->isVisible());
    EXPECT_FALSE(mode->ModelSelectFrame->isVisible());
    EXPECT_FALSE(mode->DiffOptionsFrame->ErrorPnl->isVisible());
    EXPECT_EQ(mode->DiffOptionsFrame->ModelsMem->toPlainText(), QStringLiteral("Octavia"));
    const TCompareResultBrowser *result = mode->ImportEngine()->ResultBrowser.get();
    EXPECT_EQ(result->Total, 3);
    EXPECT_EQ(result->EqualCount, 0);
    // One comparison per model selection; the store may follow.
    EXPECT_EQ(Enabled(), "+++-+");

    Press(4);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(Enabled(), "+++--");
    ASSERT_TRUE(mode->SyncResultFrame->isVisible());
    EXPECT_EQ(mode->SyncResultFrame->SyncResLbl->text(),
              QStringLiteral("Az eltérések tárolása befejeződött."));
    EXPECT_EQ(mode->SyncResultFrame->ModelsMem->toPlainText(), QStringLiteral("Octavia"));
    EXPECT_EQ(Column("select sell_price_br from ncar_basic_type where basic_type_id = 43001"), "14500000");
    EXPECT_EQ(Column("select count(*) from ncar_type where type = 'RS' and model_id = 43001"), "1");

    // Another compare needs another tick.
    Press(2);
    EXPECT_EQ(Enabled(), "+++--");
    // Going back to the check asks before the read workbook is read again.
    dialogs.clear();
    dialogs.answerNext(mrNo);
    Press(1);
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records()[0].Message,
              QStringLiteral("A(z) skoda_2027.xls munkafüzet már be van olvasva. Beolvassa újra?"));
    EXPECT_EQ(mode->CurrentStep, 2);
    EXPECT_EQ(office.macros.count(QStringLiteral("Standard.Module1.Delphi_GetVehicles")), 1);
}

TEST_F(PriceListSteps, ANewMotorIsStoredWithTheDatabasesFuelOfItsKindOrANewFuelOfThatKind)
{
    struct Case
    {
        pricelisttest::TPriceListMotor motor;
        const char *fuelCode; // the fuel kind the stored motor points at
        int newFuels;         // fuel rows the store added
        int fuelId;           // the seeded fuel, 0 for a new one
    };
    const Case cases[] = {{{2.0, 200, "TDI", "Diesel"}, "2", 0, 2},
                          {{2.0, 245, "TSI", "b"}, "1", 0, 1},
                          {{1.4, 204, "iV", "hybrid"}, "6", 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.motor.fuel);
        window.reset();
        office.range = pricelisttest::OctaviaPriceList(c.motor);
        const QString fuelsBefore = Column("select count(*) from fuel");
        ASSERT_NO_FATAL_FAILURE(ImportTheOctavia());
        const QString motor =
            QStringLiteral("from ncar_motortype where brand_id = 43001 and power_le = %1").arg(c.motor.force);
        ASSERT_EQ(Column("select count(*) " + motor), "1");
        const QString fuelId = Column("select fuel_id " + motor);
        if (c.fuelId) {
            EXPECT_EQ(fuelId, QString::number(c.fuelId));
        }
        EXPECT_EQ(Column("select fuel_code from fuel where fuel_id = " + fuelId),
                  QString::fromLatin1(c.fuelCode));
        EXPECT_EQ(Column("select count(*) from fuel").toInt(), fuelsBefore.toInt() + c.newFuels);
        // The RS stands on that motor.
        EXPECT_EQ(
            Column("select count(*) from ncar_basic_type b join ncar_type t on t.car_type_id = b.car_type_id "
                   "where t.type = 'RS' and b.ncar_motortype_id = (select ncar_motortype_id " +
                   motor + ")"),
            "1");
    }
}

TEST_F(PriceListSteps, TheSameWorkbookOnBothSidesIsRefusedAndTheFrameStaysClosed)
{
    TZAMainFrm *w = Open();
    auto *mode = static_cast<TZAMainFrmImportMode *>(w->CurrentMode());
    OpenWorkbook("dsSource", book);
    ASSERT_EQ(mode->SourceFrame->State, 2);
    QTest::mouseClick(Child<QPushButton>("dsTarget", "CloseSourceBtn"), Qt::LeftButton);
    EXPECT_EQ(mode->TargetFrame->State, 0);
    EXPECT_EQ(mode->TargetFrame->Engine(), nullptr);
    EXPECT_EQ(Enabled(), "+----");

    // A workbook as the target: the source offers no database and reads as the old price list.
    OpenWorkbook("dsTarget", book);
    EXPECT_EQ(mode->SourceFrame->SourceNamePnl->text(), QStringLiteral("Forrás (régi árlista)"));
    EXPECT_EQ(mode->TargetFrame->SourceNamePnl->text(), QStringLiteral("Cél (új árlista)"));
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records()[0].Message,
              QStringLiteral("A munkafüzet már meg van nyitva a másik oldalon. Ugyanaz "
                             "a dokumentum nem lehet egyszerre forrás és cél."));
    EXPECT_EQ(mode->TargetFrame->State, 0);
    EXPECT_EQ(mode->TargetFrame->Engine(), nullptr);
    EXPECT_FALSE(mode->TargetFrame->MessageLbl->isVisible());
    EXPECT_FALSE(w->Progress()->FormVisible());
    EXPECT_EQ(mode->SourceFrame->State, 2); // the source side is untouched
    EXPECT_EQ(office.opened, 1);

    // A workbook of another macro version is refused with the versions named.
    dialogs.clear();
    office.scriptVersion = 1.5;
    OpenWorkbook("dsTarget", MakeFile(QStringLiteral("other.xls")));
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_TRUE(dialogs.records()[0].Message.contains(QStringLiteral("1.50")))
        << dialogs.records()[0].Message.toStdString();
    EXPECT_TRUE(dialogs.records()[0].Message.contains(QStringLiteral("1.87")));
    EXPECT_EQ(mode->TargetFrame->State, 0);
    // Cancelling the file dialog opens nothing and says nothing.
    dialogs.clear();
    OpenWorkbook("dsTarget", QString());
    EXPECT_TRUE(dialogs.records().isEmpty());
    EXPECT_EQ(mode->TargetFrame->State, 0);

    // Another copy of the same price list: every vehicle is equal, there is nothing to store.
    office.scriptVersion = 1.87;
    GlobalOptions().CPCheckModelYear = false;
    NoAutomaticDifferences();
    OpenWorkbook("dsTarget", MakeFile(QStringLiteral("copy.xls")));
    ASSERT_EQ(mode->TargetFrame->State, 2) << dialogs.messages().join(u'|').toStdString();
    Press(1);
    ASSERT_EQ(mode->CurrentStep, 2) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(ClickTick(mode->ModelSelectFrame->ModelGrid, QStringLiteral("Octavia")));
    Press(3);
    const TCompareResultBrowser *result = mode->ImportEngine()->ResultBrowser.get();
    EXPECT_GT(result->Total, 0);
    EXPECT_EQ(result->EqualCount, result->Total);
    EXPECT_TRUE(mode->DiffOptionsFrame->ErrorPnl->isVisible());
    EXPECT_EQ(Enabled(), "+++--");
}

// Opening a workbook shows the office; the plug-in's window comes back in front of it and
// of whatever else was active.
TEST_F(PriceListSteps, OpeningAWorkbookBringsThePlugInsWindowBackToTheFront)
{
    TZAMainFrm *w = Open();
    auto *mode = static_cast<TZAMainFrmImportMode *>(w->CurrentMode());
    QWidget other;
    other.resize(240, 120);
    ASSERT_TRUE(qiro::test::showAndActivate(&other));
    ASSERT_NE(QApplication::activeWindow(), w);
    OpenWorkbook("dsSource", book);
    ASSERT_EQ(mode->SourceFrame->State, 2);
    QIRO_WAIT_TRUE(QApplication::activeWindow() == w, 5000);
}

TEST_F(PriceListSteps, AModelThatWouldNeedMoreThanTheFreeMemoryStaysUnticked)
{
    // The price list also has a Kamiq, which the database lacks.
    QVariantList range = office.range.toList();
    QVariantList kamiq = range[0].toList();
    kamiq[0] = QStringLiteral("Kamiq");
    kamiq[4] = pricelisttest::Colours(QStringLiteral("Kamiq"));
    range.insert(1, kamiq);
    office.range = range;
    TZAMainFrm *w = Open();
    auto *mode = static_cast<TZAMainFrmImportMode *>(w->CurrentMode());
    OpenWorkbook("dsSource", book);
    Press(1);
    ASSERT_EQ(mode->CurrentStep, 2);
    // Room for one model at 5 MiB a model.
    FreePhysicalMemory() = [] { return quint64(0x500000) + 1; };
    ade::TADECompareGrid *grid = mode->ModelSelectFrame->ModelGrid;
    ASSERT_TRUE(ClickTick(grid, QStringLiteral("Octavia")));
    EXPECT_TRUE(dialogs.records().isEmpty());
    ASSERT_TRUE(ClickTick(grid, QStringLiteral("Kamiq")));
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records()[0].Message,
              QStringLiteral(
                  "Nincs elég szabad memória több modell kiválasztásához, az utolsó kijelölés visszavonva."));
    int ticked = 0;
    for (int i = 0; i < mode->ImportEngine()->ModelsCompare->ChildCount(); ++i)
        ticked += mode->ImportEngine()->ModelsCompare->Child(i)->GetFlag(0) > 0 ? 1 : 0;
    EXPECT_EQ(ticked, 1);
    QStringList names;
    mode->ModelSelectFrame->CollectSelectedModelNames(names);
    EXPECT_EQ(names, QStringList{QStringLiteral("Octavia")});
    EXPECT_EQ(Enabled(), "++++-"); // the one that fitted can be compared
}

TEST_F(PriceListSteps, TheOpenWorkbookGoesOnToThePriceListGenerationOfTheTickedTypes)
{
    TZAMainFrm *w = Open();
    OpenWorkbook("dsSource", book);
    Press(1);
    ASSERT_EQ(w->CurrentMode()->CurrentStep, 2);
    const QString normal = MakeFile(QStringLiteral("ZPLTemplate_02_typ.xlt"));
    const QString transit = MakeFile(QStringLiteral("ZPLTemplate_T.xlt"));
    GlobalOptions().SetPTName(2, normal);
    GlobalOptions().SetPTName(-1, transit);

    QTest::mouseClick(w->ModeButton(2), Qt::LeftButton);
    auto *plg = static_cast<TZAMainFrmPLGMode *>(w->CurrentMode());
    ASSERT_EQ(plg->ModeKind(), 2);
    // The workbook was read already: the mode starts at its models.
    EXPECT_EQ(plg->SourceFrame->State, 2);
    EXPECT_EQ(plg->SourceFrame->MessageLbl->text(), QStringLiteral("skoda_2027.xls"));
    EXPECT_EQ(office.opened, 1);
    EXPECT_EQ(plg->CurrentStep, 2);
    QListWidget *models = plg->TypeSelectFrame->ModelList;
    QListWidget *types = plg->TypeSelectFrame->TypeList;
    ASSERT_EQ(models->count(), 1);
    EXPECT_EQ(types->count(), 0);
    EXPECT_EQ(Enabled(), "+++-");

    // Choosing the model ticks both its types; the template recorded for two types opens.
    QTest::mouseClick(models->viewport(), Qt::LeftButton, {},
                      models->visualItemRect(models->item(0)).center());
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->item(0)->checkState(), Qt::Checked);
    TPLGSettingFrm *settings = plg->SettingsFrame;
    EXPECT_EQ(settings->State, 2);
    EXPECT_EQ(settings->MessageLbl->text(), QStringLiteral("ZPLTemplate_02_typ.xlt"));
    EXPECT_EQ(settings->TypeCountLbl->text(), QStringLiteral("2 típusos sablon"));
    EXPECT_EQ(Enabled(), "++++");

    // Without a ticked type nothing can be generated.
    for (int i = 0; i < types->count(); ++i)
        types->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Enabled(), "+++-");
    EXPECT_EQ(settings->State, 0); // no template recorded for no types
    types->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(Enabled(), "+++-"); // nor for one

    // The transit template does not depend on the count.
    ClickRadio(settings->TransitRBtn);
    EXPECT_EQ(settings->TypeCountLbl->text(), QStringLiteral("Tranzit sablon"));
    EXPECT_EQ(settings->MessageLbl->text(), QStringLiteral("ZPLTemplate_T.xlt"));
    EXPECT_EQ(plg->PLGEngine()->Template->TemplateKind, 1);
    EXPECT_EQ(Enabled(), "++++");

    Press(3);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QString day = qiro::ClockNow().date().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(plg->LastPriceList, QDir(dir.path()).filePath(day + QStringLiteral("_Octavia_v01.xls")));
    EXPECT_EQ(office.savedAs, QStringList{plg->LastPriceList});
    // Back at the models for the next price list.
    EXPECT_EQ(plg->CurrentStep, 2);
    EXPECT_EQ(types->count(), 0);

    // An office that cannot be started fails the generation; the failure passes on to the
    // window, and still the lists are read again for the next try.
    QTest::mouseClick(models->viewport(), Qt::LeftButton, {},
                      models->visualItemRect(models->item(0)).center());
    ASSERT_EQ(Enabled(), "++++");
    const TExcelObj::TOfficeFactory office0 = TExcelObj::OfficeFactory();
    TExcelObj::OfficeFactory() = [] { return std::unique_ptr<TOVAbstractOffice>(); };
    EXPECT_THROW(plg->GenerateStep(), ::Exception);
    TExcelObj::OfficeFactory() = office0;
    EXPECT_EQ(plg->CurrentStep, 2);
    EXPECT_EQ(types->count(), 0);
    EXPECT_EQ(plg->BusyCount, 0);
    EXPECT_EQ(office.savedAs.size(), 1);

    // Back to the import: the workbook goes along again, the database opens by itself.
    QTest::mouseClick(w->ModeButton(1), Qt::LeftButton);
    auto *import = static_cast<TZAMainFrmImportMode *>(w->CurrentMode());
    EXPECT_EQ(import->SourceFrame->State, 2);
    EXPECT_EQ(import->TargetFrame->State, 2);
    EXPECT_EQ(import->CurrentStep, 2);
    EXPECT_EQ(office.opened, 1);
}

TEST_F(PriceListSteps, ACheckWithDataErrorsShowsTheLogAndADeclinedGoOnLeadsBackToTheSources)
{
    // A motor power that is no number is a data error of the check.
    office.range = pricelisttest::PriceListRange(QStringLiteral("sok"));
    TZAMainFrm *w = Open();
    auto *mode = static_cast<TZAMainFrmImportMode *>(w->CurrentMode());
    OpenWorkbook("dsSource", book);
    int logRows = -1;
    qiro::test::OnModal<TZALogFrm> log([&](TZALogFrm *frm) {
        logRows = frm->LogGrid()->rowCount();
        frm->reject();
    });
    // The log's notice; not going on with the errors, then not dropping the job either.
    dialogs.answerNext(mrOk);
    dialogs.answerNext(mrNo);
    dialogs.answerNext(mrNo);
    Press(1);
    ASSERT_TRUE(log.answered());
    EXPECT_GT(logRows, 0);
    ASSERT_EQ(dialogs.records().size(), 3) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.records()[1].Caption, QStringLiteral("Nem történt változtatás"));
    EXPECT_EQ(dialogs.records()[1].DefaultButton, QStringLiteral("No"));
    EXPECT_EQ(dialogs.records()[2].Message,
              QStringLiteral("A források újbóli kiválasztása elveti az eddigi munkát. Folytatja?"));
    EXPECT_EQ(mode->SourceFrame->State, 2);
    EXPECT_EQ(mode->ImportEngine()->LogArray->Count(), 0);
    EXPECT_FALSE(w->Progress()->FormVisible());
    EXPECT_EQ(mode->BusyCount, 0);
}

TEST_F(PriceListSteps, TheExportWritesTheCheckedWorkbookIntoAnExchangeSet)
{
    TZAMainFrm *w = Open();
    OpenWorkbook("dsSource", book);
    QTest::mouseClick(w->ModeButton(3), Qt::LeftButton);
    auto *mode = static_cast<TZAMainFrmExportMode *>(w->CurrentMode());
    ASSERT_EQ(mode->SourceFrame->State, 2);
    // The export target is an exchange set and nothing else.
    EXPECT_TRUE(mode->TargetFrame->SourceExcelRBtn->isHidden());
    EXPECT_TRUE(mode->TargetFrame->SourceCorbaRBtn->isHidden());
    ASSERT_FALSE(mode->TargetFrame->SourceCSVRBtn->isHidden());
    EXPECT_TRUE(mode->SourceFrame->SourceCorbaRBtn->isHidden());
    EXPECT_EQ(Enabled(), "+--");
    nextFile = dir.filePath(QStringLiteral("skoda.vrx"));
    ClickRadio(mode->TargetFrame->SourceCSVRBtn);
    QTest::mouseClick(mode->TargetFrame->OpenSourceBtn, Qt::LeftButton);
    ASSERT_EQ(mode->TargetFrame->State, 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(mode->TargetFrame->MessageLbl->text(), QStringLiteral("skoda.vrx"));
    EXPECT_EQ(Enabled(), "++-");
    Press(1);
    EXPECT_TRUE(mode->SummaryWindow->isVisible());
    // The summary page stands borderless in the work area, its one label hidden.
    EXPECT_EQ(mode->SummaryWindow->parentWidget(), w->WorkArea());
    EXPECT_FALSE(mode->SummaryWindow->isWindow());
    EXPECT_EQ(mode->SummaryWindow->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(mode->SummaryWindow->frameWidth(), 0);
    EXPECT_TRUE(mode->SummaryWindow->windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_NE(mode->SummaryWindow->findChild<QLabel *>(), nullptr);
    EXPECT_TRUE(mode->SummaryWindow->findChild<QLabel *>()->isHidden());
    EXPECT_EQ(Enabled(), "+++");
    Press(2);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("skoda.vrx"))));
    QFile models(dir.filePath(QStringLiteral("skoda_model.csv")));
    ASSERT_TRUE(models.open(QIODevice::ReadOnly)) << QDir(dir.path()).entryList().join(u' ').toStdString();
    EXPECT_TRUE(QString::fromUtf8(models.readAll()).contains(QStringLiteral("Octavia")));
    QFile vehicles(dir.filePath(QStringLiteral("skoda_vehicle.csv")));
    ASSERT_TRUE(vehicles.open(QIODevice::ReadOnly));
    EXPECT_GE(QString::fromUtf8(vehicles.readAll()).trimmed().count(QLatin1Char('\n')),
              1); // a head and a vehicle
}

TEST_F(PriceListSteps, AWorkbookLostWhileAwayIsReportedAndItsFrameClosed)
{
    TZAMainFrm *w = Open();
    auto *mode = static_cast<TZAMainFrmImportMode *>(w->CurrentMode());
    OpenWorkbook("dsSource", book);
    ASSERT_EQ(mode->SourceFrame->State, 2);
    ASSERT_NE(fake.last, nullptr);
    // Coming back with the office still there changes nothing.
    w->ZFormActivate();
    EXPECT_TRUE(dialogs.records().isEmpty());
    fake.last->lost = true;
    w->ZFormActivate();
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records()[0].Message, QStringLiteral("A forrás nem érhető el: skoda_2027.xls"));
    EXPECT_EQ(mode->SourceFrame->State, 0);
    EXPECT_EQ(mode->SourceFrame->Engine(), nullptr);
    EXPECT_EQ(mode->TargetFrame->State, 2); // the database is still there
    EXPECT_EQ(mode->LostSource, nullptr);
    EXPECT_EQ(Enabled(), "+----");
}

// A workbook found lost while a step runs (the progress lets the window's activation in)
// halts the step: the step ends without its result, the loss is told and the frame closed.
TEST_F(PriceListSteps, AWorkbookLostWhileAStepRunsHaltsTheStepAndClosesItsFrame)
{
    TZAMainFrm *w = Open();
    auto *mode = static_cast<TZAMainFrmImportMode *>(w->CurrentMode());
    OpenWorkbook("dsSource", book);
    ASSERT_EQ(mode->SourceFrame->State, 2);
    ASSERT_NE(fake.last, nullptr);
    ASSERT_EQ(Enabled(), "++---");
    bool reportedWhileBusy = false, reported = false;
    QTimer::singleShot(0, w, [&] {
        reported = true;
        reportedWhileBusy = mode->IsBusy();
        // The user comes back to the window while the office is gone.
        fake.last->lost = true;
        w->ZFormActivate();
    });
    Press(1);
    ASSERT_TRUE(reported);
    EXPECT_TRUE(reportedWhileBusy);
    ASSERT_EQ(dialogs.records().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.records()[0].Message, QStringLiteral("A forrás nem érhető el: skoda_2027.xls"));
    EXPECT_EQ(mode->SourceFrame->State, 0);
    EXPECT_EQ(mode->SourceFrame->Engine(), nullptr);
    EXPECT_EQ(mode->LostSource, nullptr);
    EXPECT_EQ(mode->BusyCount, 0);
    EXPECT_FALSE(w->Progress()->FormVisible());
    EXPECT_EQ(Enabled(), "+----");
}

TEST(PriceListProgressTexts, OperationAndDetailLinesFollowTheRunningAction)
{
    ade::TADGUIMessage m;
    const struct
    {
        quint32 kind;
        int step;
        QString text, text2;
        QString operation, details;
    } cases[] = {
        {0x1110003D, 0, "EXCELCOMM", {}, "Excel munkafüzet megnyitása", "EXCELCOMM"},
        {0x11100000, 0x11100001, "skoda.xls", {}, "Járművek összehasonlítása", "Betöltés:\nskoda.xls"},
        {0x11100000, 0x11100005, {}, {}, "Járművek összehasonlítása", "Összehasonlítás"},
        {0x11100033, 0, "a", "b", "A munkafüzet adatainak feldolgozása", "b"},
        {0x1110000A, 0x1110000D, {}, {}, "Eltérések tárolása", "Adatok tárolása"},
        {0x11100006, 0x11100006, "1200", {}, "A munkafüzet adatainak számlálása", "1200 elem megszámolva"},
        {0x12345678, 7, "as it came", {}, "as it came", "as it came"},
    };
    for (const auto &c : cases) {
        m.Kind = c.kind;
        m.Details.Value = c.step;
        m.Details.Text = c.text;
        m.Details.Text2 = c.text2;
        EXPECT_EQ(TZAMainFrm::ProgressQueryOperation(m, c.text), c.operation) << std::hex << c.kind;
        EXPECT_EQ(TZAMainFrm::ProgressQueryDetails(m, c.text), c.details) << std::hex << c.kind;
    }
}

} // namespace
