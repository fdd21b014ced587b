/*
 * Imports a fixed-width file of warranty acceptances and also supplies what the Mercedes import
 * windows share: the controls, the start button's behaviour and the Smart caption. In the import,
 * convert reads the acceptance number from the head line and keeps it in m_acceptNumber, then
 * passes each longer line to processLine, which cuts it by position and sends the amounts to the
 * server. The head must therefore be read first, since its number goes out with every claim.
 * Problems of single lines go to the memo, and an empty memo at the end of an unstopped run means
 * success and closes the window.
 */
#include "interfaces/mercedes/mercedesguarimport.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "framework/textfile.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/sessionrecords.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace qiro::mercedes {

namespace {

// Positions are 1-based and inclusive, as in a record layout: 20 to 22 becomes mid(19, 3). On a
// line too short for the field the result is shorter or empty, not an error.
QString field(const QString &line, int from, int to)
{
    return line.mid(from - 1, to - from + 1).trimmed();
}

// Hundredths: "12345" is 123.45; a blank or unreadable amount is 0.
double amount(const QString &text)
{
    // The file's decimal separator is the comma; a point makes the amount unreadable.
    if (text.contains(u'.'))
        return 0.0;
    // The C locale expects a point, so the comma is exchanged first. The division applies with or
    // without a comma: "12345" gives 123.45 and "12,5" gives 0.125. Two commas make the number
    // unreadable and give 0.
    QString value = text;
    value.replace(u',', u'.');
    bool ok = false;
    const double number = QLocale::c().toDouble(value, &ok);
    return ok ? number / 100.0 : 0.0;
}

} // namespace

// Cuts one line into its fields and never refuses it: missing or unreadable numbers become 0, so a
// short line yields empty texts and zero amounts. The caller has to judge the line by recordType.
// For example "007" in positions 20-22 gives damageSeq 7, and "0000000012345" in 52-64 gives a
// labour of 123.45.
TGuarAcceptLine CutGuarAcceptLine(const QString &line)
{
    TGuarAcceptLine l;
    l.dealerCode = field(line, 1, 10);
    l.claimNumber = field(line, 11, 19);
    bool ok = false;
    l.damageSeq = field(line, 20, 22).toInt(&ok);
    if (!ok)
        l.damageSeq = 0;
    l.recordType = field(line, 23, 24);
    l.labour = amount(field(line, 52, 64));
    l.parts = amount(field(line, 65, 77));
    l.others = amount(field(line, 78, 90));
    l.dh = amount(field(line, 91, 103));
    return l;
}

// On failure number is overwritten with 0, so the caller must go by the returned flag and not by
// the value.
bool GuarAcceptNumber(const QString &head, int &number)
{
    bool ok = false;
    number = field(head, 65, 72).toInt(&ok);
    return ok;
}

// The button's caption is the state: with the start text a click runs the import, with any other
// text it closes the window with mrOk. A run that should be repeatable, for instance after a wrong
// file name, has to put the start text back itself. The button is still used after run returns, so
// run may close the window but must not delete it.
void RunImportFromStart(TZForm *window, TZButton *start, bool disableWhileRunning, const std::function<void()> &run,
                        const std::function<void()> &after)
{
    if (start->text() != GetLangText(1000380, QStringLiteral("Indítás"))) {
        window->done(mrOk);
        return;
    }
    start->setText(QStringLiteral("Ok"));
    if (disableWhileRunning)
        start->setEnabled(false);
    // The guard also works when run throws, so the button cannot stay disabled; after is called
    // before the button is enabled again.
    const auto finish = qScopeGuard([&] {
        if (after)
            after();
        if (disableWhileRunning)
            start->setEnabled(true);
    });
    try {
        run();
    } catch (const Exception &e) {
        // Shown here so that an Exception from the import does not leave the click handler; other
        // exception types pass through.
        TZAppEventsList::HandleException(window, e);
    }
}

QString SmartCaption(QString caption, bool smart)
{
    // Replaces the first occurrence only; 13 is the length of "Mercedes-Benz". A caption without
    // that name comes back unchanged, even for Smart.
    const int at = int(caption.indexOf(QLatin1String("Mercedes-Benz")));
    if (smart && at >= 0)
        caption.replace(at, 13, QStringLiteral("Smart"));
    return caption;
}

// Creates the widgets as children of the window, which owns them; the returned structure just
// lends the pointers. edit1 and pb are assigned only with lineAndGauge, so a caller that passes
// false must not use them.
TMercedesImportControls BuildMercedesImportControls(QWidget *window, const char *startName, bool lineAndGauge)
{
    const auto text = [](int id, const char *t) { return GetLangText(id, QString::fromUtf8(t)); };
    const auto count = [window](const char *name) {
        auto *edit = new TZEdit(window);
        edit->setObjectName(QLatin1String(name));
        edit->setEnabled(false);
        return edit;
    };
    TMercedesImportControls c;
    auto *layout = new QVBoxLayout(window);
    auto *form = new QFormLayout;
    c.edit7 = new TZFilenameEdit(window);
    c.edit7->setObjectName(QStringLiteral("Edit7"));
    form->addRow(text(9970024, "Import fájl"), c.edit7);
    if (lineAndGauge) {
        c.edit1 = count("Edit1");
        form->addRow(QString(), c.edit1);
    }
    c.edit2 = count("Edit2");
    form->addRow(text(9970025, "Feld.sorszám"), c.edit2);
    c.edit3 = count("Edit3");
    form->addRow(text(9970026, "Felírt új tétel"), c.edit3);
    layout->addLayout(form);
    if (lineAndGauge) {
        c.pb = new QProgressBar(window);
        c.pb->setObjectName(QStringLiteral("pb"));
        c.pb->setValue(0);
        layout->addWidget(c.pb);
    }
    c.memo = new QPlainTextEdit(window);
    c.memo->setObjectName(QStringLiteral("Memo1"));
    c.memo->setReadOnly(true);
    c.memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(c.memo, 1);
    auto *buttons = new QHBoxLayout;
    // Handed out so that a window can add its own buttons to the row; index 0 lies left of the
    // stretch.
    c.buttons = buttons;
    buttons->addStretch();
    c.start = NamedButton(window, startName, GetLangText(1000380, QStringLiteral("Indítás")));
    c.start->setDefault(true);
    c.stop = NamedButton(window, "Button2", GetLangText(1000381, QStringLiteral("Megszakítás")));
    buttons->addWidget(c.start);
    buttons->addWidget(c.stop);
    layout->addLayout(buttons);
    window->resize(720, 480);
    return c;
}

} // namespace qiro::mercedes

using namespace qiro::mercedes;

namespace {

QString giTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }


} // namespace

Tmercedes_guar_import_Form::Tmercedes_guar_import_Form(QWidget *owner, const QString &caption) : TZForm(owner)
{
    setObjectName(QStringLiteral("mercedes_guar_import_Form"));
    setWindowTitle(caption.isEmpty() ? giTxt(9970023, "Mercedes garancia visszaigazolások import") : caption);
    const TMercedesImportControls c = BuildMercedesImportControls(this, "Button1", true);
    Edit7 = c.edit7;
    Edit1 = c.edit1;
    Edit2 = c.edit2;
    Edit3 = c.edit3;
    pb = c.pb;
    Memo1 = c.memo;
    Button1 = c.start;
    Button2 = c.stop;
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { m_stop = true; });
}

void Tmercedes_guar_import_Form::Button1Click()
{
    RunImportFromStart(this, Button1, false, [this] { convert(); });
}

void Tmercedes_guar_import_Form::log(const QString &message)
{
    Memo1->appendPlainText(message);
    Memo1->repaint();
}

void Tmercedes_guar_import_Form::convert()
{
    const QString file = Edit7->text().trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        AppMessageDlg(Edit7->text() + QStringLiteral(" file nem található!"), mtWarning, mbOK);
        Button1->setText(GetLangText(1000380, QStringLiteral("Indítás")));
        Edit7->setFocus();
        return;
    }
    // The gauge counts bytes, but QProgressBar takes an int, so the size of a very large file is
    // capped at INT_MAX.
    pb->setMaximum(int(qMin<qint64>(QFileInfo(file).size(), INT_MAX)));
    pb->setValue(0);
    m_lines = m_written = 0;
    m_stop = false;
    Button2->setEnabled(true);
    {
        Text_File reader(file, false);
        // Latin-1 turns each byte into exactly one character, which keeps the character positions
        // equal to the byte columns of the record.
        const QString head = QString::fromLatin1(reader.ReadLine());
        pb->setValue(int(qMin<qint64>(reader.BytesConsumed, pb->maximum())));
        // A head without its acceptance number ends the run before any line is written.
        if (!GuarAcceptNumber(head, m_acceptNumber)) {
            AppMessageDlg(FormatB(giTxt(9970027, "Az elfogadási szám (65-72. pozíció) nem egész szám: \"%s\""),
                                  {head.mid(64, 8)}),
                          mtError, mbOK);
            Button2->setEnabled(false);
            return;
        }
        while (!m_stop && !reader.Eof) {
            const QString line = QString::fromLatin1(reader.ReadLine());
            pb->setValue(int(qMin<qint64>(pb->value() + reader.BytesConsumed, pb->maximum())));
            // Empty and one-character lines are passed over without counting in Edit2.
            if (line.size() <= 1)
                continue;
            Edit1->setText(line);
            Edit2->setText(QString::number(++m_lines));
            // A refusal by processLine uses the same flag as the stop button, so both end the loop
            // and skip the success message.
            if (!processLine(line))
                m_stop = true;
            // Lets a click on Button2 reach its handler, which sets m_stop for the loop condition;
            // without it the click would wait until the import was over.
            QApplication::processEvents();
        }
    }
    Button2->setEnabled(false);
    if (m_stop)
        return;
    if (Memo1->toPlainText().isEmpty()) {
        AppMessageDlg(FormatB(giTxt(2204292, "\"%s\" import fájl betöltése sikeresen befejeződött!"), {Edit7->text()}),
                      mtInformation, mbOK);
        done(mrOk);
    }
}

// Returns false only when the whole run must end, which is the case for a foreign dealer code in
// an "01" line. Refused calls and other errors are logged and give true, so the next line still
// gets its turn.
bool Tmercedes_guar_import_Form::processLine(const QString &text)
{
    try {
        const TGuarAcceptLine line = CutGuarAcceptLine(text);
        if (line.recordType == QLatin1String("01")) {
            const QString own = Tdata_mod::Instance()->OwnSiteData().self_dealer_code.trimmed();
            if (line.dealerCode == own)
                return true;
            log(QStringLiteral("Nem saját dealerkód: ") + line.dealerCode + QStringLiteral(" (Saját: ") + own +
                u')');
            return false;
        }
        // Records other than "01" and "20" are skipped without a log entry, though convert has
        // already counted them as read.
        if (line.recordType != QLatin1String("20"))
            return true;
        TZRpcClientDBStoredProc sp;
        sp.SetOwner(this);
        sp.SetSession(Tdata_mod::Instance()->GetAppSession());
        sp.SetStoredProcName(QStringLiteral("write_job_accept_values"));
        const auto in = [&sp](const char *name, TFieldType type, const QVariant &value) {
            sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input,
                                                         value};
        };
        in("pDealer_claim_no", ftString, line.claimNumber);
        in("pDamage_seq", ftInteger, line.damageSeq);
        in("part_sum", ftFloat, line.parts);
        in("plabour_sum", ftFloat, line.labour);
        in("pothers_sum", ftFloat, line.others);
        in("pdh_sum", ftFloat, line.dh);
        in("pACCEPT_NUMBER", ftInteger, m_acceptNumber);
        // Declared as output before the call, so that its value can be read after ExecProc.
        sp.ParamByName(QStringLiteral("updated_item")) = {QStringLiteral("updated_item"), ftInteger,
                                                          qiro::ParamType::Output, {}};
        try {
            sp.ExecProc();
        } catch (const EZClientDBError &e) {
            log(e.Message());
            return true;
        }
        // Counts the calls that went through, including those that updated nothing. For these the
        // claim is logged as number and sequence, such as "123456789.1", and that entry keeps the
        // window open at the end.
        Edit3->setText(QString::number(++m_written));
        if (sp.ParamByName(QStringLiteral("updated_item")).value.toInt() == 0)
            log(QStringLiteral("Nincs végbizonylat. Igény szám:") + line.claimNumber + u'.' +
                QString::number(line.damageSeq));
        return true;
    } catch (const Exception &e) {
        log(e.Message());
        return true;
    }
}

namespace qiro::mercedes {

void RegisterMercedesGuarImport()
{
    // The Smart menu item passes 1 and gets its own caption.
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_guar_import"), [](QWidget *owner, const QVariantList &a) {
        // A missing argument reads as 0 and so opens the Mercedes caption.
        const bool smart = a.value(0).toInt() == 1;
        Tmercedes_guar_import_Form window(owner ? owner : QApplication::activeWindow(),
                                          smart ? giTxt(1013055, "Smart garancia visszaigazolás import")
                                                : giTxt(1013054, "Mercedes garancia visszaigazolás import"));
        window.ShowModal();
        return true;
    });
}

} // namespace qiro::mercedes
