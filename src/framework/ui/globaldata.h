#pragma once
// The one process-wide global data component: the builder of the program's
// message dialogs (translated captions and buttons, answers by bar-code scan,
// optional time-out), the format-setting overrides and their change event, the
// grid line-number switches and the link to the language source.

#include "base/formatsettings.h"
#include "base/languagesource.h"
#include "controls/zmessagedlg.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

// Overrides of the process-wide format settings. A value counts as not set when it
// is 255 (byte, character), empty (text) or a names list of the wrong size (12
// months, 7 days); a setting that is not set follows the system's value.
class TZSettingsData
{
public:
    static constexpr quint8 NotSet = 255;

    TZSettingsData() = default;
    // Assigns through every setter, in the published order.
    void Assign(const TZSettingsData &source);

    QString CurrencyString() const { return m_currencyString; }
    void SetCurrencyString(const QString &value);
    quint8 CurrencyFormat() const { return m_currencyFormat; }
    void SetCurrencyFormat(quint8 value);
    quint8 NegCurrFormat() const { return m_negCurrFormat; }
    void SetNegCurrFormat(quint8 value);
    QChar ThousandSeparator() const { return m_thousandSeparator; }
    void SetThousandSeparator(QChar value);
    QChar DecimalSeparator() const { return m_decimalSeparator; }
    void SetDecimalSeparator(QChar value);
    quint8 CurrencyDecimals() const { return m_currencyDecimals; }
    void SetCurrencyDecimals(quint8 value);
    QChar DateSeparator() const { return m_dateSeparator; }
    void SetDateSeparator(QChar value);
    QString ShortDateFormat() const { return m_shortDateFormat; }
    void SetShortDateFormat(const QString &value);
    QString LongDateFormat() const { return m_longDateFormat; }
    void SetLongDateFormat(const QString &value);
    QChar TimeSeparator() const { return m_timeSeparator; }
    void SetTimeSeparator(QChar value);
    QString TimeAMString() const { return m_timeAMString; }
    void SetTimeAMString(const QString &value);
    QString TimePMString() const { return m_timePMString; }
    void SetTimePMString(const QString &value);
    QString ShortTimeFormat() const { return m_shortTimeFormat; }
    void SetShortTimeFormat(const QString &value);
    QString LongTimeFormat() const { return m_longTimeFormat; }
    void SetLongTimeFormat(const QString &value);
    QStringList ShortMonthNames() const { return m_shortMonthNames; }
    void SetShortMonthNames(const QStringList &value);
    QStringList LongMonthNames() const { return m_longMonthNames; }
    void SetLongMonthNames(const QStringList &value);
    // Day names start with Sunday.
    QStringList ShortDayNames() const { return m_shortDayNames; }
    void SetShortDayNames(const QStringList &value);
    QStringList LongDayNames() const { return m_longDayNames; }
    void SetLongDayNames(const QStringList &value);

    // Writes every set value into settings.
    void ApplyTo(TFormatSettings &settings) const;

private:
    QString m_currencyString;
    quint8 m_currencyFormat = NotSet;
    quint8 m_negCurrFormat = NotSet;
    QChar m_thousandSeparator = QChar(NotSet);
    QChar m_decimalSeparator = QChar(NotSet);
    quint8 m_currencyDecimals = NotSet;
    QChar m_dateSeparator = QChar(NotSet);
    QString m_shortDateFormat;
    QString m_longDateFormat;
    QChar m_timeSeparator = QChar(NotSet);
    QString m_timeAMString;
    QString m_timePMString;
    QString m_shortTimeFormat;
    QString m_longTimeFormat;
    QStringList m_shortMonthNames;
    QStringList m_longMonthNames;
    QStringList m_shortDayNames;
    QStringList m_longDayNames;
};

class TZGlobalData : public QObject, public qiro::GlobalDialogData
{
    Q_OBJECT
public:
    // A second instance raises Exception "There can be only one instance of TZGlobalData".
    explicit TZGlobalData(QObject *owner = nullptr);
    ~TZGlobalData() override;

    static TZGlobalData *Instance();

    TZLanguageSource *LanguageData() const { return m_languageData; }
    void SetLanguageData(TZLanguageSource *source) { m_languageData = source; }
    TZSettingsData *SettingsData() { return &m_settingsData; }
    void SetSettingsData(const TZSettingsData &value) { m_settingsData.Assign(value); }
    // After the system's settings changed and the overrides were applied again.
    std::function<void(QObject *sender)> OnSettingsChanged;

    bool ShowDBGridLineNumbers() const { return m_showDBGridLineNumbers; }
    void SetShowDBGridLineNumbers(bool value);
    bool ShowDBGridLineNumbersTotal() const { return m_showDBGridLineNumbersTotal; }
    void SetShowDBGridLineNumbersTotal(bool value);

    QString MessageDlgScanPrefix() const override { return m_scanPrefix; }
    void SetMessageDlgScanPrefix(const QString &value) { m_scanPrefix = value; }
    QString MessageDlgScanPostfix() const override { return m_scanPostfix; }
    void SetMessageDlgScanPostfix(const QString &value) { m_scanPostfix = value; }
    // The scanned text that answers a dialog with the button; empty answers nothing.
    QString ScanIDYes, ScanIDNo, ScanIDOK, ScanIDCancel, ScanIDAbort, ScanIDRetry, ScanIDIgnore, ScanIDAll,
        ScanIDNoToAll, ScanIDYesToAll, ScanIDHelp;

    // The dialog, not yet shown; the caller shows it modally and frees it.
    TMessageForm *CreateMessageDialog(const QString &message, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                                      TMsgDlgBtn defaultButton = mbOK, const QString &caption = QString(),
                                      int timeout = 0, bool reportFlag = false);
    TMessageForm *CreateMessageForm(const TMessageDlgParams &params) override;

    // The program's message dialogs; the modal result.
    int MessageDlg(const QString &message, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpContext = 0,
                   TMsgDlgBtn defaultButton = mbOK, const QString &caption = QString(), int timeout = 0,
                   bool reportFlag = false);
    int MessageDlgPos(const QString &message, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpContext,
                      int left, int top, TMsgDlgBtn defaultButton = mbOK, const QString &caption = QString(),
                      int timeout = 0, bool reportFlag = false);
    // By text ids: the texts of the ids when the language source knows them all,
    // else the default texts.
    int MessageDlg(int textId, int captionId, const QString &defaultMessage, const QString &defaultCaption,
                   TMsgDlgType dlgType, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton = mbOK);
    // OK only, the application's title as caption unless one is given.
    void ShowMessage(const QString &message, const QString &caption = QString(), int timeout = 0,
                     bool reportFlag = false);
    void ShowMessage(int textId, int captionId, const QString &defaultMessage,
                     const QString &defaultCaption = QString());

    // Applies every set value of SettingsData to the process-wide settings.
    void ApplySettings();

    // A dialog with the report flag closed by its time-out (the error-report trap
    // installs itself here).
    std::function<void()> OnTimeoutReport;

    // The grid registry: every grid that follows the global line-number switches.
    static void RegisterGrid(QObject *grid, std::function<void()> refresh);
    static void UnregisterGrid(QObject *grid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ScanAnswer(TMessageForm *form, const QString &scanned);
    void RefreshGrids();

    QPointer<TZLanguageSource> m_languageData;
    TZSettingsData m_settingsData;
    bool m_showDBGridLineNumbers = false;
    bool m_showDBGridLineNumbersTotal = false;
    QString m_scanPrefix;
    QString m_scanPostfix;
};
