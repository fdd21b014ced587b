#pragma once
// The Mercedes-Benz (and Smart) warranty acceptances: the manufacturer's fixed-column file
// of accepted claims is read line by line and each accepted job's amounts are written
// through "write_job_accept_values"; a foreign dealer code stops the run, lines that
// cannot be written are logged and the window stays open over the log.

#include "controls/zform.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QString>

#include <functional>

class QHBoxLayout;
class QPlainTextEdit;
class QProgressBar;
class TZButton;
class TZEdit;
class TZFilenameEdit;

namespace qiro::mercedes {

// One line of the file cut into its fields (positions from 1, both ends included,
// trimmed); amounts are hundredths with "," or "." as separator, 0 when unreadable.
struct TGuarAcceptLine
{
    QString dealerCode, claimNumber, recordType;
    int damageSeq = 0;
    double labour = 0, parts = 0, others = 0, dh = 0;
};
TGuarAcceptLine CutGuarAcceptLine(const QString &line);
// The acceptance number of the head line (positions 65-72); false when it is no integer.
bool GuarAcceptNumber(const QString &head, int &number);

// The controls the two import windows share: the file, the counters (and the current line
// with a gauge), the log and the start and stop buttons, laid out in the window.
struct TMercedesImportControls
{
    TZFilenameEdit *edit7 = nullptr;
    TZEdit *edit1 = nullptr, *edit2 = nullptr, *edit3 = nullptr;
    QProgressBar *pb = nullptr;
    QPlainTextEdit *memo = nullptr;
    TZButton *start = nullptr, *stop = nullptr;
    QHBoxLayout *buttons = nullptr;
};
TMercedesImportControls BuildMercedesImportControls(QWidget *window, const char *startName, bool lineAndGauge);

// The start button of the import windows: once it no longer reads "Start" it closes the
// window with OK. Otherwise it reads "Ok" and the run goes (the button disabled meanwhile
// when asked, the run's errors shown by the application); `after` then runs whatever
// happened.
void RunImportFromStart(TZForm *window, TZButton *start, bool disableWhileRunning, const std::function<void()> &run,
                        const std::function<void()> &after = {});

// The caption of a window the Smart menu item opens: its first "Mercedes-Benz" becomes
// "Smart".
QString SmartCaption(QString caption, bool smart);
// The opener of an import window whose Smart menu item passes 1.
template <class TWindow> void RegisterSmartImportOpener(const QString &name)
{
    TModuleOpeners::Register(name, [](QWidget *owner, const QVariantList &a) {
        TWindow window(owner ? owner : QApplication::activeWindow(), a.value(0).toInt() == 1);
        window.ShowModal();
        return true;
    });
}

void RegisterMercedesGuarImport();

} // namespace qiro::mercedes

class Tmercedes_guar_import_Form : public TZForm
{
    Q_OBJECT
public:
    Tmercedes_guar_import_Form(QWidget *owner, const QString &caption);

    TZFilenameEdit *Edit7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TZEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QProgressBar *pb = nullptr;
    TZButton *Button1 = nullptr, *Button2 = nullptr;

    void convert();

private:
    void Button1Click();
    // False stops the run.
    bool processLine(const QString &line);
    void log(const QString &message);

    bool m_stop = false;
    int m_acceptNumber = 0;
    int m_lines = 0, m_written = 0;
};
