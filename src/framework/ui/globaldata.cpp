#include "framework/ui/globaldata.h"

#include "base/exception.h"
#include "base/languagesource.h"
#include "controls/zgrid.h"
#include "controls/zutils.h"
#include "language/langutils.h"

#include <QCoreApplication>
#include <QEvent>
#include <atomic>

namespace {

std::atomic<TZGlobalData *> g_instance{nullptr};

// The settings as the system gave them, taken before the first override.
const TFormatSettings &snapshot()
{
    static const TFormatSettings taken = TFormatSettings::Current();
    return taken;
}

template <class V> void applyField(V TFormatSettings::*member, const V &value, bool set)
{
    TFormatSettings settings = TFormatSettings::Current();
    settings.*member = set ? value : snapshot().*member;
    TFormatSettings::SetCurrent(settings);
}

bool byteSet(quint8 value)
{
    return value != TZSettingsData::NotSet;
}

bool charSet(QChar value)
{
    return value != QChar(TZSettingsData::NotSet);
}

struct GridEntry
{
    QPointer<QObject> grid;
    std::function<void()> refresh;
};

QList<GridEntry> &grids()
{
    static QList<GridEntry> list;
    return list;
}

} // namespace

// ---- settings

void TZSettingsData::SetCurrencyString(const QString &value)
{
    m_currencyString = value;
    applyField(&TFormatSettings::CurrencyString, value, !value.isEmpty());
}

void TZSettingsData::SetCurrencyFormat(quint8 value)
{
    m_currencyFormat = value;
    applyField(&TFormatSettings::CurrencyFormat, value, byteSet(value));
}

void TZSettingsData::SetNegCurrFormat(quint8 value)
{
    m_negCurrFormat = value;
    applyField(&TFormatSettings::NegCurrFormat, value, byteSet(value));
}

void TZSettingsData::SetThousandSeparator(QChar value)
{
    m_thousandSeparator = value;
    applyField(&TFormatSettings::ThousandSeparator, value, charSet(value));
}

void TZSettingsData::SetDecimalSeparator(QChar value)
{
    m_decimalSeparator = value;
    applyField(&TFormatSettings::DecimalSeparator, value, charSet(value));
}

void TZSettingsData::SetCurrencyDecimals(quint8 value)
{
    m_currencyDecimals = value;
    applyField(&TFormatSettings::CurrencyDecimals, value, byteSet(value));
}

void TZSettingsData::SetDateSeparator(QChar value)
{
    m_dateSeparator = value;
    applyField(&TFormatSettings::DateSeparator, value, charSet(value));
}

void TZSettingsData::SetShortDateFormat(const QString &value)
{
    m_shortDateFormat = value;
    applyField(&TFormatSettings::ShortDateFormat, value, !value.isEmpty());
}

void TZSettingsData::SetLongDateFormat(const QString &value)
{
    m_longDateFormat = value;
    applyField(&TFormatSettings::LongDateFormat, value, !value.isEmpty());
}

void TZSettingsData::SetTimeSeparator(QChar value)
{
    m_timeSeparator = value;
    applyField(&TFormatSettings::TimeSeparator, value, charSet(value));
}

void TZSettingsData::SetTimeAMString(const QString &value)
{
    m_timeAMString = value;
    applyField(&TFormatSettings::TimeAMString, value, !value.isEmpty());
}

void TZSettingsData::SetTimePMString(const QString &value)
{
    m_timePMString = value;
    applyField(&TFormatSettings::TimePMString, value, !value.isEmpty());
}

void TZSettingsData::SetShortTimeFormat(const QString &value)
{
    m_shortTimeFormat = value;
    applyField(&TFormatSettings::ShortTimeFormat, value, !value.isEmpty());
}

void TZSettingsData::SetLongTimeFormat(const QString &value)
{
    m_longTimeFormat = value;
    applyField(&TFormatSettings::LongTimeFormat, value, !value.isEmpty());
}

void TZSettingsData::SetShortMonthNames(const QStringList &value)
{
    m_shortMonthNames = value.size() == 12 ? value : QStringList();
    applyField(&TFormatSettings::ShortMonthNames, m_shortMonthNames, !m_shortMonthNames.isEmpty());
}

void TZSettingsData::SetLongMonthNames(const QStringList &value)
{
    m_longMonthNames = value.size() == 12 ? value : QStringList();
    applyField(&TFormatSettings::LongMonthNames, m_longMonthNames, !m_longMonthNames.isEmpty());
}

void TZSettingsData::SetShortDayNames(const QStringList &value)
{
    m_shortDayNames = value.size() == 7 ? value : QStringList();
    applyField(&TFormatSettings::ShortDayNames, m_shortDayNames, !m_shortDayNames.isEmpty());
}

void TZSettingsData::SetLongDayNames(const QStringList &value)
{
    m_longDayNames = value.size() == 7 ? value : QStringList();
    applyField(&TFormatSettings::LongDayNames, m_longDayNames, !m_longDayNames.isEmpty());
}

void TZSettingsData::Assign(const TZSettingsData &source)
{
    SetCurrencyString(source.m_currencyString);
    SetCurrencyFormat(source.m_currencyFormat);
    SetNegCurrFormat(source.m_negCurrFormat);
    SetThousandSeparator(source.m_thousandSeparator);
    SetDecimalSeparator(source.m_decimalSeparator);
    SetCurrencyDecimals(source.m_currencyDecimals);
    SetDateSeparator(source.m_dateSeparator);
    SetShortDateFormat(source.m_shortDateFormat);
    SetLongDateFormat(source.m_longDateFormat);
    SetTimeSeparator(source.m_timeSeparator);
    SetTimeAMString(source.m_timeAMString);
    SetTimePMString(source.m_timePMString);
    SetShortTimeFormat(source.m_shortTimeFormat);
    SetLongTimeFormat(source.m_longTimeFormat);
    SetShortMonthNames(source.m_shortMonthNames);
    SetLongMonthNames(source.m_longMonthNames);
    SetShortDayNames(source.m_shortDayNames);
    SetLongDayNames(source.m_longDayNames);
}

void TZSettingsData::ApplyTo(TFormatSettings &settings) const
{
    if (!m_currencyString.isEmpty())
        settings.CurrencyString = m_currencyString;
    if (byteSet(m_currencyFormat))
        settings.CurrencyFormat = m_currencyFormat;
    if (byteSet(m_negCurrFormat))
        settings.NegCurrFormat = m_negCurrFormat;
    if (charSet(m_thousandSeparator))
        settings.ThousandSeparator = m_thousandSeparator;
    if (charSet(m_decimalSeparator))
        settings.DecimalSeparator = m_decimalSeparator;
    if (byteSet(m_currencyDecimals))
        settings.CurrencyDecimals = m_currencyDecimals;
    if (charSet(m_dateSeparator))
        settings.DateSeparator = m_dateSeparator;
    if (!m_shortDateFormat.isEmpty())
        settings.ShortDateFormat = m_shortDateFormat;
    if (!m_longDateFormat.isEmpty())
        settings.LongDateFormat = m_longDateFormat;
    if (charSet(m_timeSeparator))
        settings.TimeSeparator = m_timeSeparator;
    if (!m_timeAMString.isEmpty())
        settings.TimeAMString = m_timeAMString;
    if (!m_timePMString.isEmpty())
        settings.TimePMString = m_timePMString;
    if (!m_shortTimeFormat.isEmpty())
        settings.ShortTimeFormat = m_shortTimeFormat;
    if (!m_longTimeFormat.isEmpty())
        settings.LongTimeFormat = m_longTimeFormat;
    if (m_shortMonthNames.size() == 12)
        settings.ShortMonthNames = m_shortMonthNames;
    if (m_longMonthNames.size() == 12)
        settings.LongMonthNames = m_longMonthNames;
    if (m_shortDayNames.size() == 7)
        settings.ShortDayNames = m_shortDayNames;
    if (m_longDayNames.size() == 7)
        settings.LongDayNames = m_longDayNames;
}

// ---- global data

TZGlobalData::TZGlobalData(QObject *owner) : QObject(owner)
{
    TZGlobalData *none = nullptr;
    if (!g_instance.compare_exchange_strong(none, this))
        throw Exception(QStringLiteral("There can be only one instance of TZGlobalData"));
    setObjectName(QStringLiteral("GlobalData"));
    snapshot();
    qiro::SetGlobalDataInstance(this);
    // Loading and saving the language data show the hourglass.
    qiro::SetLanguageBusyCursorHook([](bool busy) {
        if (busy)
            PushScreenCursor(qiro::CursorHourGlass);
        else
            PopScreenCursor();
    });
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
    // The grids that follow the user's line-number settings read them from here.
    GridGlobals().lineNumbers = [] {
        TZGlobalData *data = g_instance.load();
        return data && data->ShowDBGridLineNumbers();
    };
    GridGlobals().lineNumbersTotal = [] {
        TZGlobalData *data = g_instance.load();
        return data && data->ShowDBGridLineNumbersTotal();
    };
}

TZGlobalData::~TZGlobalData()
{
    if (g_instance.load() != this)
        return;
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    if (GlobalDataInstance() == this)
        qiro::SetGlobalDataInstance(nullptr);
    qiro::SetLanguageBusyCursorHook({});
    g_instance = nullptr;
}

TZGlobalData *TZGlobalData::Instance()
{
    return g_instance.load();
}

bool TZGlobalData::eventFilter(QObject *watched, QEvent *event)
{
    // The system's regional settings changed: the overrides go on top again.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        ApplySettings();
        if (OnSettingsChanged)
            OnSettingsChanged(this);
    }
    return false;
}

void TZGlobalData::ApplySettings()
{
    TFormatSettings settings = TFormatSettings::Current();
    m_settingsData.ApplyTo(settings);
    TFormatSettings::SetCurrent(settings);
}

void TZGlobalData::SetShowDBGridLineNumbers(bool value)
{
    if (value == m_showDBGridLineNumbers)
        return;
    m_showDBGridLineNumbers = value;
    RefreshGrids();
}

void TZGlobalData::SetShowDBGridLineNumbersTotal(bool value)
{
    if (value == m_showDBGridLineNumbersTotal)
        return;
    m_showDBGridLineNumbersTotal = value;
    RefreshGrids();
}

void TZGlobalData::RegisterGrid(QObject *grid, std::function<void()> refresh)
{
    UnregisterGrid(grid);
    grids().append({grid, std::move(refresh)});
}

void TZGlobalData::UnregisterGrid(QObject *grid)
{
    grids().removeIf([grid](const GridEntry &entry) { return entry.grid == grid || !entry.grid; });
}

void TZGlobalData::RefreshGrids()
{
    RefreshGridsOfGlobalSettings();
    const QList<GridEntry> list = grids();
    try {
        for (const GridEntry &entry : list) {
            if (entry.grid && entry.refresh)
                entry.refresh();
        }
    } catch (...) {
        // A grid that fails ends the refresh without a message.
    }
}

TMessageForm *TZGlobalData::CreateMessageForm(const TMessageDlgParams &params)
{
    TMessageForm *form = ::CreateMessageForm(params, nullptr);
    try {
        form->SetScanPrefix(m_scanPrefix);
        form->SetScanPostfix(m_scanPostfix);
        form->OnScan = [this, form](QObject *, const QString &scanned) { ScanAnswer(form, scanned); };
        if (params.Flag && params.AutoCloseInterval != 0) {
            form->OnAutoClose = [this](TMessageForm *) {
                if (OnTimeoutReport)
                    OnTimeoutReport();
            };
        }
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

TMessageForm *TZGlobalData::CreateMessageDialog(const QString &message, TMsgDlgType dlgType,
                                                TMsgDlgButtons buttons, TMsgDlgBtn defaultButton,
                                                const QString &caption, int timeout, bool reportFlag)
{
    TMessageDlgParams params;
    params.Message = message;
    params.DlgType = dlgType;
    params.Buttons = buttons;
    params.DefaultButton = defaultButton;
    params.Caption = caption;
    params.AutoCloseInterval = timeout;
    params.Flag = reportFlag;
    return CreateMessageForm(params);
}

void TZGlobalData::ScanAnswer(TMessageForm *form, const QString &scanned)
{
    const std::pair<TMsgDlgBtn, const QString *> kinds[] = {
        {mbYes, &ScanIDYes},           {mbNo, &ScanIDNo},       {mbOK, &ScanIDOK},
        {mbCancel, &ScanIDCancel},     {mbAbort, &ScanIDAbort}, {mbRetry, &ScanIDRetry},
        {mbIgnore, &ScanIDIgnore},     {mbAll, &ScanIDAll},     {mbNoToAll, &ScanIDNoToAll},
        {mbYesToAll, &ScanIDYesToAll}, {mbHelp, &ScanIDHelp},
    };
    for (const auto &[kind, id] : kinds) {
        if (form->Buttons().testFlag(kind) && !id->isEmpty() && *id == scanned) {
            form->Answer(kind);
            return;
        }
    }
}

int TZGlobalData::MessageDlgPos(const QString &message, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                                int helpContext, int left, int top, TMsgDlgBtn defaultButton,
                                const QString &caption, int timeout, bool reportFlag)
{
    TMessageDlgParams params;
    params.Message = message;
    params.DlgType = dlgType;
    params.Buttons = buttons;
    params.HelpContext = helpContext;
    params.Left = left;
    params.Top = top;
    params.DefaultButton = defaultButton;
    params.Caption = caption;
    params.AutoCloseInterval = timeout;
    params.Flag = reportFlag;
    return ShowMessageDialog(params);
}

int TZGlobalData::MessageDlg(const QString &message, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                             int helpContext, TMsgDlgBtn defaultButton, const QString &caption, int timeout,
                             bool reportFlag)
{
    return MessageDlgPos(message, dlgType, buttons, helpContext, -1, -1, defaultButton, caption, timeout,
                         reportFlag);
}

int TZGlobalData::MessageDlg(int textId, int captionId, const QString &defaultMessage,
                             const QString &defaultCaption, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                             TMsgDlgBtn defaultButton)
{
    TMessageDlgParams params;
    params.DlgType = dlgType;
    params.Buttons = buttons;
    params.DefaultButton = defaultButton;
    return MessageDlgByIDs({textId}, captionId, defaultMessage, defaultCaption, params);
}

void TZGlobalData::ShowMessage(const QString &message, const QString &caption, int timeout, bool reportFlag)
{
    MessageDlgPos(message, mtCustom, mbOK, 0, -1, -1, mbOK, caption, timeout, reportFlag);
}

void TZGlobalData::ShowMessage(int textId, int captionId, const QString &defaultMessage,
                               const QString &defaultCaption)
{
    TMessageDlgParams params;
    params.DlgType = mtCustom;
    params.Buttons = mbOK;
    MessageDlgByIDs({textId}, captionId, defaultMessage, defaultCaption, params);
}
