#pragma once
// The process-wide number, currency and date settings that formatting reads at the
// moment of use. They start as a Hungarian workstation has them; the global data
// module may change them later. Readers take a copy, so a change never tears a
// format that is running on another thread.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

struct TFormatSettings
{
    QString CurrencyString = QStringLiteral("Ft");
    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    quint8 CurrencyFormat = 3;
    // 0 "($1)" ... 15 "(1 $)", the platform's sixteen negative currency layouts
    quint8 NegCurrFormat = 8;
    // A null character means no grouping.
    QChar ThousandSeparator = QChar(0x00A0);
    QChar DecimalSeparator = QLatin1Char(',');
    quint8 CurrencyDecimals = 2;
    QChar DateSeparator = QLatin1Char('.');
    QString ShortDateFormat = QStringLiteral("yyyy.mm.dd.");
    QString LongDateFormat = QStringLiteral("yyyy. mmmm d.");
    QChar TimeSeparator = QLatin1Char(':');
    QString TimeAMString = QStringLiteral("de.");
    QString TimePMString = QStringLiteral("du.");
    QString ShortTimeFormat = QStringLiteral("h:nn");
    QString LongTimeFormat = QStringLiteral("h:nn:ss");
    QStringList ShortMonthNames = {QStringLiteral("jan."),  QStringLiteral("febr."), QStringLiteral("márc."),
                                   QStringLiteral("ápr."),  QStringLiteral("máj."),  QStringLiteral("jún."),
                                   QStringLiteral("júl."),  QStringLiteral("aug."),  QStringLiteral("szept."),
                                   QStringLiteral("okt."),  QStringLiteral("nov."),  QStringLiteral("dec.")};
    QStringList LongMonthNames = {QStringLiteral("január"),    QStringLiteral("február"), QStringLiteral("március"),
                                  QStringLiteral("április"),   QStringLiteral("május"),   QStringLiteral("június"),
                                  QStringLiteral("július"),    QStringLiteral("augusztus"),
                                  QStringLiteral("szeptember"), QStringLiteral("október"), QStringLiteral("november"),
                                  QStringLiteral("december")};
    // Day names start with Sunday.
    QStringList ShortDayNames = {QStringLiteral("V"),  QStringLiteral("H"), QStringLiteral("K"),
                                 QStringLiteral("Sze"), QStringLiteral("Cs"), QStringLiteral("P"),
                                 QStringLiteral("Szo")};
    QStringList LongDayNames = {QStringLiteral("vasárnap"), QStringLiteral("hétfő"),  QStringLiteral("kedd"),
                                QStringLiteral("szerda"),   QStringLiteral("csütörtök"), QStringLiteral("péntek"),
                                QStringLiteral("szombat")};

    // The language whose month and day names these are: the calendar widgets show the
    // names of a locale, which is then this one's rather than the system's.
    QLocale::Language NamesLanguage = QLocale::Hungarian;
    QLocale NamesLocale() const { return QLocale(NamesLanguage); }

    // A copy of the process-wide settings.
    static TFormatSettings Current();
    // Replaces the process-wide settings; formats already running keep their copy.
    static void SetCurrent(const TFormatSettings &settings);
};
