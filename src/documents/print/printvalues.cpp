/*
 * Turns amounts, dates and quantities into printed text with the separators of a given format
 * record, and gives the print units their copy count, wait window, session check and print
 * language. Whatever needs the data module goes through PrintDataModule, which gives null without
 * an open session, so each caller has an answer ready for that case.
 */
#include "documents/print/printvalues.h"
#include "base/serviceslots.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "framework/amounts.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QDateTime>
#include <QInputDialog>

QString PrintMoney(double value, int decimals, const TFormatSettings &formats)
{
    // Two decimals make the pattern ",0.00", none leaves ",0"; a negative count also prints whole
    // numbers.
    QString pattern = QStringLiteral(",0");
    if (decimals > 0)
        pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return qiro::FormatFloatPattern(pattern, value, formats.DecimalSeparator, formats.ThousandSeparator);
}

QString PrintDate(const QVariant &value, const TFormatSettings &formats)
{
    // Three readings are tried in turn: the value's own date, the first 19 characters as date and
    // time, which drops fractions of a second, then the first 10 as a bare date at midnight.
    QDateTime t = value.toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(value.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime(QDate::fromString(value.toString().left(10), Qt::ISODate), QTime());
    return t.isValid() ? qiro::FormatDateText(t, formats.ShortDateFormat, formats) : QString();
}

QString PrintNumber(double value)
{
    // Fifteen significant digits hide binary remainders: 0.1 + 0.2 prints "0.3", and 4.50 prints
    // "4.5".
    return QString::number(value, 'g', 15);
}

QString PrintQuantity(double value, const TFormatSettings &formats)
{
    QString text = PrintNumber(value);
    if (!formats.DecimalSeparator.isNull())
        text.replace(u'.', formats.DecimalSeparator);
    return text;
}

std::function<int(int)> &CopyCountHook()
{
    static std::function<int(int)> hook;
    QIRO_NOTE_SLOT_OR(hook, "the copy count is asked with the program's own number dialog");
    return hook;
}

QString CopyMark(const QString &copyName, double printCount)
{
    if (printCount <= 0)
        return copyName;
    const QString copy = GetLangText(1005435, QStringLiteral("(másolat)"));
    return copyName.isEmpty() ? copy : copyName + QLatin1Char(' ') + copy;
}

int AskCopyCount(int copies)
{
    // The hook's answer is returned unchecked, while the dialog keeps to 0 to 999.
    if (CopyCountHook())
        return CopyCountHook()(copies);
    bool ok = false;
    const QString caption = GetLangText(1011898, QStringLiteral("Set the copy count"));
    const int answer = QInputDialog::getInt(QApplication::activeWindow(), caption, caption, copies, 0, 999, 1, &ok);
    return ok ? answer : 0;
}

Tdata_mod *PrintDataModule()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetAppSession() ? dm : nullptr;
}

bool PrintSysFlag(const char *code)
{
    Tdata_mod *dm = PrintDataModule();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

TPrintWaitWindow::TPrintWaitWindow()
{
    // A program without a GUI has no QApplication, so the window stays null and show and hide do
    // nothing.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        m_window = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
}

TPrintWaitWindow::~TPrintWaitWindow() = default;

void TPrintWaitWindow::show(const QString &text)
{
    if (!m_window)
        return;
    m_window->setWindowTitle(text);
    m_window->show();
    m_window->repaint();
}

void TPrintWaitWindow::hide()
{
    if (m_window)
        m_window->hide();
}

int PrintLanguageOrDefault(int languageId)
{
    const TZLanguageSource *languages = GetLanguageSource();
    Tdata_mod *dm = PrintDataModule();
    // Without a session the id is returned unchanged, even 0.
    if (dm && (languageId <= 0 || (languages && languageId >= languages->Languages().size())))
        return dm->GetDefLangIndex() + 1;
    return languageId;
}
