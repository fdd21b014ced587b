#include "framework/ui/globaldata.h"

#include "language/langdata.h"
#include "language/langutils.h"
#include "rpc/dataset.h"
#include "rpc/locationprovider.h"
#include "widgets/widgettestsupport.h"
#include "qtwait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FileLocations : public TZLocationProvider
{
public:
    explicit FileLocations(const QString &langPath) : m_langPath(langPath) {}
    QString GetRepositoryPath() const override { return QString(); }
    QString GetGlobalIni() const override { return QString(); }
    QString GetAppPath() const override { return QString(); }
    QString GetLangPath() const override { return m_langPath; }
    QString GetDataPath() const override { return QString(); }
    QString GetUserIni() const override { return QString(); }
    QString GetServersIni() const override { return QString(); }
    QString GetLogsPath() const override { return QString(); }
    QString GetDownloadsPath() const override { return QString(); }

private:
    QString m_langPath;
};

class GlobalDataTest : public ::testing::Test
{
protected:
    TZGlobalData global;
    qiro::test::MessageDialogRecorder recorder{mrOk};
};

// The global data with a language file whose Magyar texts translate the buttons
// Yes and No and the error caption.
class TranslatedDialogTest : public GlobalDataTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("wordsr.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString::fromUtf8("ID;Magyar\r\n-112;Hiba\r\n-101;&Nem\r\n-100;&Igen\r\n").toUtf8());
        file.close();
        locations = std::make_unique<FileLocations>(path);
        qiro::SetCurrentLocationProvider(locations.get());
        source = std::make_unique<TZLangData>();
        source->SetIdFieldName(QStringLiteral("ID"));
        source->TakeDataSource(std::make_unique<TZDataSource>());
        LoadLanguageData(0, source.get());
        global.SetLanguageData(source.get());
    }
    void TearDown() override
    {
        source.reset();
        qiro::SetCurrentLocationProvider(nullptr);
    }

    QTemporaryDir dir;
    std::unique_ptr<FileLocations> locations;
    std::unique_ptr<TZLangData> source;
};

struct DefaultCase
{
    const char *name;
    TMsgDlgButtons buttons;
    TMsgDlgBtn requested;
    const char *defaultButton;
    const char *cancelButton;
};

class DialogButtonsTest : public GlobalDataTest, public ::testing::WithParamInterface<DefaultCase>
{
};

} // namespace

TEST(GlobalDataInstance, ThereIsOnlyOne)
{
    TZGlobalData first;
    EXPECT_EQ(TZGlobalData::Instance(), &first);
    EXPECT_EQ(GlobalDataInstance(), &first);
    try {
        TZGlobalData second;
        FAIL() << "a second instance was made";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("There can be only one instance of TZGlobalData"));
    }
    EXPECT_EQ(TZGlobalData::Instance(), &first);
}

TEST_P(DialogButtonsTest, DefaultAndCancelButtons)
{
    const DefaultCase &c = GetParam();
    global.MessageDlg(QStringLiteral("Question?"), mtConfirmation, c.buttons, 0, c.requested);
    ASSERT_EQ(recorder.records().size(), 1);
    EXPECT_EQ(recorder.records().first().DefaultButton, QString::fromLatin1(c.defaultButton));
    EXPECT_EQ(recorder.records().first().CancelButton, QString::fromLatin1(c.cancelButton));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogButtonsTest,
    ::testing::Values(DefaultCase{"yes_no_standard", mbYes | mbNo, mbOK, "Yes", "No"},
                      DefaultCase{"ok_cancel_standard", mbOK | mbCancel, mbOK, "OK", "Cancel"},
                      DefaultCase{"retry_cancel_standard", mbRetry | mbCancel, mbOK, "Retry", "Cancel"},
                      DefaultCase{"yes_no_cancel_no", mbYes | mbNo | mbCancel, mbNo, "No", "Cancel"},
                      DefaultCase{"ok_alone", TMsgDlgButtons(mbOK), mbOK, "OK", "OK"}),
    [](const ::testing::TestParamInfo<DefaultCase> &info) { return std::string(info.param.name); });

TEST_F(GlobalDataTest, TheAnswerIsTheModalResult)
{
    recorder.answerNext(mrNo);
    EXPECT_EQ(global.MessageDlg(QStringLiteral("Delete?"), mtConfirmation, mbYes | mbNo), mrNo);
    recorder.answerNext(mrYes);
    EXPECT_EQ(global.MessageDlg(QStringLiteral("Delete?"), mtConfirmation, mbYes | mbNo), mrYes);
}

TEST_F(GlobalDataTest, UntranslatedCaptionsAreTheDefaults)
{
    global.MessageDlg(QStringLiteral("Note"), mtInformation, mbOK);
    global.ShowMessage(QStringLiteral("Plain"));
    global.ShowMessage(QStringLiteral("Titled"), QStringLiteral("My caption"));
    ASSERT_EQ(recorder.records().size(), 3);
    EXPECT_EQ(recorder.records()[0].Caption, QStringLiteral("Information"));
    EXPECT_EQ(recorder.records()[1].DlgType, mtCustom);
    EXPECT_EQ(recorder.records()[1].Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(recorder.records()[2].Caption, QStringLiteral("My caption"));
}

TEST_F(TranslatedDialogTest, CaptionsAndButtonsComeFromTheirTextIds)
{
    global.MessageDlg(QStringLiteral("Baj van"), mtError, mbYes | mbNo | mbCancel);
    ASSERT_EQ(recorder.records().size(), 1);
    const auto &record = recorder.records().first();
    EXPECT_EQ(record.Caption, QStringLiteral("Hiba"));
    // Translated where the file has the id, the default caption elsewhere.
    EXPECT_EQ(record.ButtonCaptions,
              (QStringList{QStringLiteral("&Igen"), QStringLiteral("&Nem"), QStringLiteral("&Cancel")}));
}

TEST_F(TranslatedDialogTest, MessageByIdUsesTheTextsOnlyWhenTheIdIsKnown)
{
    global.MessageDlg(-101, -112, QStringLiteral("default text"), QStringLiteral("default caption"),
                      mtWarning, mbOK);
    global.MessageDlg(123456, -112, QStringLiteral("default text"), QStringLiteral("default caption"),
                      mtWarning, mbOK);
    ASSERT_EQ(recorder.records().size(), 2);
    EXPECT_EQ(recorder.records()[0].Message, QStringLiteral("&Nem"));
    EXPECT_EQ(recorder.records()[0].Caption, QStringLiteral("Hiba"));
    EXPECT_EQ(recorder.records()[1].Message, QStringLiteral("default text"));
    EXPECT_EQ(recorder.records()[1].Caption, QStringLiteral("default caption"));
}

TEST_F(GlobalDataTest, AScannedIdAnswersOnlyWithAButtonOfTheDialog)
{
    global.SetMessageDlgScanPrefix(QStringLiteral("#"));
    global.SetMessageDlgScanPostfix(QStringLiteral("#"));
    global.ScanIDYes = QStringLiteral("Y1");
    global.ScanIDOK = QStringLiteral("K1");
    std::unique_ptr<TMessageForm> form(
        global.CreateMessageDialog(QStringLiteral("Go?"), mtConfirmation, mbYes | mbNo));
    form->show();
    // An OK scan on a Yes/No dialog does nothing.
    qiro::test::typeText(form.get(), QStringLiteral("#K1#"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    qiro::test::typeText(form.get(), QStringLiteral("#Y1#"));
    EXPECT_EQ(form->result(), mrYes);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(GlobalDataTest, ATimedDialogHasNoButtonsAndReportsWhenItsFlagIsSet)
{
    int reports = 0;
    global.OnTimeoutReport = [&] { ++reports; };
    std::unique_ptr<TMessageForm> form(
        global.CreateMessageDialog(QStringLiteral("Closing soon"), mtError, mbOK, mbOK, QString(), 30, true));
    EXPECT_EQ(form->Button(mbOK), nullptr);
    ASSERT_NE(form->CloseTimer(), nullptr);
    form->show();
    QIRO_WAIT_TRUE(!form->isVisible(), 5000);
    EXPECT_EQ(reports, 1);

    std::unique_ptr<TMessageForm> quiet(global.CreateMessageDialog(QStringLiteral("Closing soon"), mtError,
                                                                   mbOK, mbOK, QString(), 30, false));
    quiet->show();
    QIRO_WAIT_TRUE(!quiet->isVisible(), 5000);
    EXPECT_EQ(reports, 1);
}

TEST_F(GlobalDataTest, SettingsOverrideAndRestoreTheSystemValues)
{
    const TFormatSettings system = TFormatSettings::Current();
    TZSettingsData *settings = global.SettingsData();

    QStringList eleven = system.LongMonthNames.mid(0, 11);
    settings->SetLongMonthNames(eleven);
    EXPECT_EQ(TFormatSettings::Current().LongMonthNames, system.LongMonthNames);
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.append(QStringLiteral("M%1").arg(i));
    settings->SetLongMonthNames(twelve);
    EXPECT_EQ(TFormatSettings::Current().LongMonthNames, twelve);
    settings->SetLongMonthNames(twelve + QStringList{QStringLiteral("M13")});
    EXPECT_EQ(TFormatSettings::Current().LongMonthNames, system.LongMonthNames);

    settings->SetDecimalSeparator(QLatin1Char('#'));
    EXPECT_EQ(TFormatSettings::Current().DecimalSeparator, QLatin1Char('#'));
    settings->SetDecimalSeparator(QChar(255));
    EXPECT_EQ(TFormatSettings::Current().DecimalSeparator, system.DecimalSeparator);

    settings->SetCurrencyString(QStringLiteral("EUR"));
    EXPECT_EQ(TFormatSettings::Current().CurrencyString, QStringLiteral("EUR"));
    settings->SetCurrencyString(QString());
    EXPECT_EQ(TFormatSettings::Current().CurrencyString, system.CurrencyString);
}

TEST_F(GlobalDataTest, ASystemSettingsChangeReappliesTheOverridesOnce)
{
    const TFormatSettings system = TFormatSettings::Current();
    int changes = 0;
    global.OnSettingsChanged = [&](QObject *sender) {
        EXPECT_EQ(sender, &global);
        ++changes;
    };
    global.SettingsData()->SetTimeSeparator(QLatin1Char('.'));
    // Something else put the system's value back meanwhile.
    TFormatSettings reset = TFormatSettings::Current();
    reset.TimeSeparator = system.TimeSeparator;
    TFormatSettings::SetCurrent(reset);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(TFormatSettings::Current().TimeSeparator, QLatin1Char('.'));
    global.SettingsData()->SetTimeSeparator(QChar(255));
    EXPECT_EQ(TFormatSettings::Current().TimeSeparator, system.TimeSeparator);
}

TEST_F(GlobalDataTest, LineNumberSwitchesRefreshTheRegisteredGrids)
{
    QObject grid;
    int refreshed = 0;
    TZGlobalData::RegisterGrid(&grid, [&] { ++refreshed; });
    global.SetShowDBGridLineNumbers(true);
    global.SetShowDBGridLineNumbers(true);
    global.SetShowDBGridLineNumbersTotal(true);
    TZGlobalData::UnregisterGrid(&grid);
    global.SetShowDBGridLineNumbers(false);
    EXPECT_EQ(refreshed, 2);
}
