/*
 * Imports manufacturers' price lists, reading a text file line by line and sending the articles to
 * a server procedure in batches. TPriceListImportForm holds the window, the read loop, the
 * batching and the ending; each make supplies a TPriceListMember with its switches and overrides
 * parseLine, plus a check or a preparation where its file needs one. Button1Click leads through
 * checkStart to convert, which calls checkFile, prepare, skipLine and parseLine in that order and
 * closes with finishRun. The loop processes events itself, so buttons and the close box act by
 * setting m_stop and m_closeAfterRun. Memo1 is both log and verdict: any text in it means the run
 * was not clean.
 */
#include "parts/orderfiles/pricelistimport.h"

#include "base/cp1250.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/textfile.h"
#include "partners/customerselect.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <limits>
#include <memory>
#include <utility>

using namespace qiro::parts;

namespace {

// The start button reads "Ok" while the import runs and once it has run.
QString startCaption()
{
    // Button1Click compares the button's text with this value to learn whether a run has taken
    // place, so the caption must always be set from here.
    return GetLangText(1000380, QStringLiteral("Indítás"));
}

const QString OkCaption = QStringLiteral("Ok");

// The article lines one call carries: a million-line list is two thousand calls, and a
// stop or a failed call leaves at most this many lines untold.
constexpr qsizetype PriceListLinesPerCall = 500;

QString decoded(const QByteArray &line)
{
    return DecodeUtf8OrCp1250(line);
}

} // namespace

TPriceListImportForm::TPriceListImportForm(const TPriceListMember &member, QWidget *owner)
    : TZForm(owner), m_member(member)
{
    // The base names itself first; each make's constructor then sets its own object name over this
    // one.
    setObjectName(QStringLiteral("TPriceListImportForm"));
    setWindowTitle(member.caption);
    Edit7 = new TZFilenameEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Edit1 = StReadOnlyEdit(this, "Edit1");
    Edit2 = StReadOnlyEdit(this, "Edit2", true);
    Edit3 = StReadOnlyEdit(this, "Edit3", true);
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->setEnabled(false);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setVisible(member.showProgress);
    pb->setValue(0);
    Button1 = new QPushButton(startCaption(), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(GetLangText(1000381, QStringLiteral("Megszakítás")), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    ComboEdit3 = new TZComboEdit(this);
    ComboEdit3->setObjectName(QStringLiteral("ComboEdit3"));
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setVisible(false);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Importfájl"), this), Edit7);
    form->addRow(new QLabel(QStringLiteral("Alap. szállító"), this), ComboEdit3);
    // The group and currency controls exist only for members that ask for them and stay null
    // otherwise, so shared code has to test the pointers before use.
    if (member.artgroup) {
        dcb_artgroup = new TZDBLookupComboBox(this);
        dcb_artgroup->setObjectName(QStringLiteral("dcb_artgroup"));
        form->addRow(new QLabel(GetLangText(1003043, QStringLiteral("Cikkcsoport")), this), dcb_artgroup);
    }
    if (member.currency) {
        cdb_currency = new TZDBLookupComboBox(this);
        cdb_currency->setObjectName(QStringLiteral("cdb_currency"));
        ne_rate = new TZCurrencyEdit(this);
        ne_rate->setObjectName(QStringLiteral("ne_rate"));
        // Five decimals, so a rate such as 0.00251 is not rounded away.
        ne_rate->SetDecimalPlaces(5);
        ne_rate->SetDisplayFormat(QStringLiteral(",##0.00000;-,##0.00000"));
        form->addRow(new QLabel(QStringLiteral("Devizanem"), this), cdb_currency);
        form->addRow(new QLabel(QStringLiteral("Árfolyam"), this), ne_rate);
    }
    form->addRow(new QLabel(QStringLiteral("Feld.sorszám"), this), Edit2);
    form->addRow(new QLabel(QStringLiteral("Felírt új tétel"), this), Edit3);
    // The brand's defaults the price-list handling relies on.
    MarkRequiredControl(ComboEdit3);
    if (dcb_artgroup)
        MarkRequiredControl(dcb_artgroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Edit1);
    layout->addWidget(pb);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(Button1, &QPushButton::clicked, this, StGuarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ComboEdit3, &TZCustomComboEdit::OnButtonClick, this,
            StGuarded(this, [this] { ComboEdit3ButtonClick(); }));
    if (dcb_artgroup)
        connect(dcb_artgroup, &TZDBLookupControl::OnKeyValueChanged, this,
                StGuarded(this, [this] { dcb_artgroupKeyValueChanged(); }));
    OnShowModal = [this](QObject *) { ZFormShowModal(); };
}

TPriceListImportForm::~TPriceListImportForm() = default;

void TPriceListImportForm::ZFormShowModal()
{
    m_stop = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (cdb_currency && base) {
        cdb_currency->SetListSource(base->GetCurrencyDS());
        cdb_currency->SetKeyField(QStringLiteral("CURRENCY_ID"));
        cdb_currency->SetListField(QStringLiteral("NAME"));
        cdb_currency->SetNullValue(0);
        // Preselects the euro by its ISO code, since its id depends on the installation's currency
        // table. Without such a row the selection is left alone.
        if (TDataSet *list = cdb_currency->ListSource() ? cdb_currency->ListSource()->DataSet() : nullptr) {
            const TField *iso = list->FindField(QStringLiteral("ISO_CODE"));
            const TField *id = list->FindField(QStringLiteral("CURRENCY_ID"));
            for (int i = 0; iso && id && i < list->RecordCount(); ++i)
                if (list->ValueAt(i, iso).toString().trimmed().compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0) {
                    cdb_currency->SetKeyValue(list->ValueAt(i, id));
                    break;
                }
        }
    }
    if (dm) {
        m_supplierId = dm->GetSysParamInt(QStringLiteral("def_sup"));
        DisplayCustomer(m_supplierId, 0, ComboEdit3, Memo2);
    }
    if (dcb_artgroup && base && dm) {
        // Filling the lookup must not look like a choice by the user: while m_loading is set,
        // dcb_artgroupKeyValueChanged returns before it asks anything.
        m_loading = true;
        const auto quiet = qScopeGuard([this] { m_loading = false; });
        dcb_artgroup->SetListSource(base->GetArtgroupDS(dm->CurrentBrandId(), QString(), QString()));
        dcb_artgroup->SetKeyField(QStringLiteral("ARTGROUP_ID"));
        dcb_artgroup->SetListField(QStringLiteral("DESCRIPTION"));
        dcb_artgroup->SetNullValue(0);
        // Remembered as the value to compare later picks with, and to go back to when the user
        // says no.
        m_artgroupId = dm->GetSysParamInt(QStringLiteral("def_artgroup"));
        dcb_artgroup->SetKeyValue(m_artgroupId);
    }
}

// A path pasted with quotes around it loses them: "lists.txt" in quotes becomes lists.txt.
QString UnquotedImportFileName(const QString &typed)
{
    QString name = typed.trimmed();
    // The length test keeps a lone quote character, which both starts and ends with a quote, from
    // being cut.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// Shared by reject() and closeEvent(). True means the window has to stay for now: the stop is
// requested and the wish to close is kept for finishRun. When nothing runs, it changes nothing.
bool HoldCloseWhileRunning(bool running, bool &stop, int &closeAfterRun)
{
    if (!running)
        return false;
    stop = true;
    closeAfterRun = QDialog::Rejected;
    return true;
}

QString TPriceListImportForm::fileName() const
{
    return UnquotedImportFileName(Edit7->text());
}

// Taken afresh for each line by the makes that use it. A control the member does not have leaves
// its field at the default.
TPriceListChoices TPriceListImportForm::choices() const
{
    TPriceListChoices c;
    if (cdb_currency)
        c.currencyId = cdb_currency->KeyValue().toInt();
    if (ne_rate)
        c.rate = ne_rate->Value();
    if (dcb_artgroup)
        c.artgroupId = dcb_artgroup->KeyValue().toInt();
    return c;
}

void TPriceListImportForm::log(const QString &line)
{
    QString text = line;
    // Keeps one entry on one line of the memo, as server messages may carry line breaks.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    Memo1->appendPlainText(text);
}

// For a file refused before reading began: with the start caption back, the next click tries again
// instead of closing the window.
void TPriceListImportForm::backToStart()
{
    Button1->setText(startCaption());
    Edit7->setFocus();
}

// One button with three meanings: during a run it asks to stop and close, after a run it closes,
// and before one it starts. The running test has to come first, because the caption already reads
// "Ok" by then.
void TPriceListImportForm::Button1Click()
{
    if (m_running) {
        // "Ok" during the run: the window closes once the loop has ended.
        m_stop = true;
        m_closeAfterRun = QDialog::Accepted;
        return;
    }
    if (Button1->text() != startCaption()) {
        accept();
        return;
    }
    if (!checkStart())
        return;
    // Set before convert(), which handles clicks while it works; a click arriving then must find
    // the run's state, not the start caption.
    Button1->setText(OkCaption);
    convert();
}

void TPriceListImportForm::Button2Click()
{
    m_stop = true;
}

// The two modes differ on lines of blanks: three spaces are skipped with skipBlank, but otherwise
// go to the make's parser, because only lines of at most one byte are dropped there.
bool TPriceListImportForm::skipLine(const QByteArray &line) const
{
    if (m_member.skipBlank)
        return decoded(line).trimmed().isEmpty();
    return line.size() <= 1;
}

void TPriceListImportForm::reportMissingFile(const QString &message)
{
    AppMessageDlg(message, mtError, mbOK);
}

void TPriceListImportForm::convert()
{
    const QString name = fileName();
    // The make's own check comes first, so a name it refuses gets its message rather than the one
    // about a missing file.
    if (!checkFile(name)) {
        backToStart();
        return;
    }
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        reportMissingFile(Edit7->text() + QStringLiteral(" file nem található!"));
        backToStart();
        return;
    }
    m_running = true;
    m_stop = false;
    m_read = m_written = 0;
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));
    Button2->setEnabled(true);
    const qint64 size = QFileInfo(name).size();
    // The bar counts in int, so sizes above 2147483647 are capped. The position is capped the same
    // way below, and the bar simply stays full for the rest of a larger file.
    pb->setMaximum(int(qMin<qint64>(size, std::numeric_limits<int>::max())));
    pb->setValue(0);
    qint64 position = 0;
    bool endOfFile = false;
    {
        // The inner block closes the file and runs the guard before finishRun, which may show a
        // message or close the window: by then m_running is false again and the start button
        // usable.
        Text_File file(name, false);
        if (m_member.startDisabledWhileRunning)
            Button1->setEnabled(false);
        const auto ended = qScopeGuard([this] {
            m_running = false;
            Button1->setEnabled(true);
        });
        // prepare may read heading lines from the same file, and the loop goes on where it
        // stopped. A refusal sets m_stop because the message may have been a box, leaving Memo1
        // empty, and finishRun would otherwise announce success.
        if (prepare(file, name)) {
            int headings = m_member.headingLines;
            while (!m_stop) {
                const QByteArray line = file.ReadLine();
                // Both conditions are needed: a last line without a line break arrives together
                // with Eof and still has to be imported, and a blank line in the middle is no end.
                if (file.Eof && line.isEmpty()) {
                    endOfFile = true;
                    break;
                }
                position += m_member.progressByBytes ? file.BytesConsumed : line.size();
                pb->setValue(int(qMin<qint64>(position, pb->maximum())));
                // Headings are counted before the blank test, so a blank line among the first ones
                // uses up one of them.
                if (headings > 0) {
                    --headings;
                    continue;
                }
                if (skipLine(line))
                    continue;
                Edit1->setText(decoded(line));
                Edit2->setText(QString::number(++m_read));
                try {
                    // One bad line costs only itself: its message goes to the log and the loop
                    // takes the next.
                    sendLine(parseLine(line));
                } catch (const Exception &e) {
                    log(e.Message());
                }
                // Lets the stop button and the close box work and the fields repaint. m_stop is
                // read again at the top of the loop.
                QApplication::processEvents();
            }
            // What was read before the end or a stop is sent too.
            sendPending();
        } else {
            // What came before the data refused the file: the run ends as if stopped.
            m_stop = true;
        }
    }
    finishRun(endOfFile);
}

// Queues one parsed line. Skipped lines vanish silently, while lines with a message go to the log
// and thereby make the run unclean.
void TPriceListImportForm::sendLine(const TPriceListLine &line)
{
    if (line.outcome == TPriceListLine::Skip)
        return;
    if (line.outcome == TPriceListLine::Log) {
        log(line.message);
        return;
    }
    // This procedure object is never executed; it serves to build the typed parameters, which are
    // then queued.
    std::unique_ptr<TZRpcClientDBStoredProc> sp = StNewProc(this, m_member.procedure);
    for (const TPriceListValue &v : line.values)
        StPut(*sp, v.name.toLatin1().constData(), v.type, v.value);
    m_pending.append(sp->Params());
    // With 1200 valid lines, two calls of 500 leave from here and the remaining 200 go out with
    // the call after the loop.
    if (m_pending.size() >= PriceListLinesPerCall)
        sendPending();
}

void TPriceListImportForm::sendPending()
{
    if (m_pending.isEmpty())
        return;
    // Empties the queue before the call, so a batch whose call fails is not sent a second time
    // with the next lines.
    const QList<qiro::Params> lines = std::exchange(m_pending, {});
    std::unique_ptr<TZRpcClientDBStoredProc> sp = StNewProc(this, m_member.procedure);
    try {
        // One text comes back per line: an empty one means written, any other is the reason for
        // refusing that line.
        for (const QString &refusal : sp->ExecProcLines(lines)) {
            if (refusal.isEmpty())
                ++m_written;
            else
                log(refusal);
        }
    } catch (const Exception &e) {
        // When the call as a whole fails, none of its lines is counted as written, and a single
        // message stands for all of them. The reading goes on.
        log(e.Message());
    }
    Edit3->setText(QString::number(m_written));
}

// Decides what is told and whether the window closes. With endTellsFailure, the outcome is told
// only if the file was read to its end, and an empty log closes the window even after a stop.
// Otherwise only a clean, unstopped run is told and closes. In the remaining cases the window
// stays open with its log, unless closing was asked for during the run.
void TPriceListImportForm::finishRun(bool endOfFile)
{
    Button2->setEnabled(false);
    // The bytes counted may fall short of the file size, by lines read in prepare for instance, so
    // a completed read fills the bar here.
    if (endOfFile)
        pb->setValue(pb->maximum());
    const bool clean = Memo1->toPlainText().isEmpty();
    const QString target = Edit7->text();
    if (m_member.endTellsFailure) {
        if (endOfFile && !m_stop)
            TellPriceListImportOutcome(!clean, target);
        if (clean) {
            // Rejected is 0 and Accepted is 1 in QDialog, so a negative value means that nobody
            // asked to close; a clean run then counts as accepted.
            done(m_closeAfterRun >= 0 ? m_closeAfterRun : QDialog::Accepted);
            return;
        }
    } else if (!m_stop && clean) {
        TellPriceListImportOutcome(false, target);
        accept();
        return;
    }
    if (m_closeAfterRun >= 0)
        done(m_closeAfterRun);
}

void TPriceListImportForm::reject()
{
    // Leaves the window open during a run; finishRun closes it later with the result noted here.
    if (!HoldCloseWhileRunning(m_running, m_stop, m_closeAfterRun))
        TZForm::reject();
}

void TPriceListImportForm::closeEvent(QCloseEvent *event)
{
    if (HoldCloseWhileRunning(m_running, m_stop, m_closeAfterRun)) {
        event->ignore();
        return;
    }
    TZForm::closeEvent(event);
}

void TPriceListImportForm::ComboEdit3ButtonClick()
{
    // Works on a copy, so m_supplierId keeps the stored default until the user confirms the
    // change. A cancelled or unchanged choice ends without a question.
    int chosen = m_supplierId;
    if (!ChooseCustomer(chosen, ComboEdit3, Memo2, nullptr, false, false) || chosen == m_supplierId)
        return;
    if (AppMessageDlg(GetLangText(1011886, QString()), mtConfirmation, mbYes | mbNo) == mrYes) {
        double old = m_supplierId;
        // Changes the installation's default supplier, not just this run's: choices() carries no
        // supplier to the lines.
        Tdata_mod::Instance()->ChangeSysParamNum(QStringLiteral("def_sup"), old, chosen);
        m_supplierId = chosen;
    } else if (m_member.supplierNoRestores) {
        // After a no, the stored default stands for every member; only those with this switch also
        // have the fields show it again.
        DisplayCustomer(m_supplierId, 0, ComboEdit3, Memo2);
    }
}

void TPriceListImportForm::dcb_artgroupKeyValueChanged()
{
    if (m_loading || !dcb_artgroup)
        return;
    const int chosen = dcb_artgroup->KeyValue().toInt();
    // Picking the stored group again needs no question. This also covers going back to it after a
    // refused change that stayed on display.
    if (chosen == m_artgroupId)
        return;
    if (AppMessageDlg(GetLangText(1011887, QString()), mtConfirmation, mbYes | mbNo) == mrYes) {
        double old = m_artgroupId;
        Tdata_mod::Instance()->ChangeSysParamNum(QStringLiteral("def_artgroup"), old, chosen);
        m_artgroupId = chosen;
    } else if (!m_member.groupNoKeepsChoice) {
        m_loading = true;
        // Putting the old group back changes the key as well; the flag keeps that from raising the
        // same question again.
        const auto quiet = qScopeGuard([this] { m_loading = false; });
        dcb_artgroup->SetKeyValue(m_artgroupId);
    }
}

// The file name is put in by plain replacement of "%s", so percent signs in the name itself do no
// harm.
void TellPriceListImportOutcome(bool failed, const QString &file)
{
    if (failed)
        AppMessageDlg(GetLangText(2204291, QStringLiteral("\"%s\" import fájl letöltése sikertelen!"))
                          .replace(QStringLiteral("%s"), file),
                      mtError, mbOK);
    else
        AppMessageDlg(GetLangText(2204292, QStringLiteral("\"%s\" import fájl betöltése sikeresen befejeződött!"))
                          .replace(QStringLiteral("%s"), file),
                      mtInformation, mbOK);
}

// --- The makes ------------------------------------------------------------------------

namespace {

// Sets just the caption and the procedure; every other switch keeps its default from
// TPriceListMember, and the makes below change only what differs.
TPriceListMember memberOf(const char *caption, const char *procedure)
{
    TPriceListMember m;
    m.caption = QString::fromUtf8(caption);
    m.procedure = QString::fromLatin1(procedure);
    return m;
}

} // namespace

// Runs entirely on the default switches; only the line format belongs to this make.
TFiat_conv_Form::TFiat_conv_Form(QWidget *owner)
    : TPriceListImportForm(memberOf("Fiat cikk import", "FIAT_CIKK_IMPORT"), owner)
{
    setObjectName(QStringLiteral("Fiat_conv_Form"));
}

TPriceListLine TFiat_conv_Form::parseLine(const QByteArray &line)
{
    return FiatLine(decoded(line));
}

namespace {
TPriceListMember ivecoMember()
{
    TPriceListMember m = memberOf("Iveco cikk import", "IVECO_CIKK_IMPORT");
    m.currency = true;
    // Without the group box, the default-group question does not arise, and choices() leaves the
    // group at its default.
    m.artgroup = false;
    m.showProgress = false;
    return m;
}
} // namespace

Tiveco_conv_Form::Tiveco_conv_Form(QWidget *owner) : TPriceListImportForm(ivecoMember(), owner)
{
    setObjectName(QStringLiteral("iveco_conv_Form"));
}

bool Tiveco_conv_Form::checkStart()
{
    // The currency and rate controls can be used without a test here, because ivecoMember() asks
    // for them.
    if (cdb_currency->KeyValue().toInt() <= 0) {
        AppMessageDlg(QStringLiteral("Nem adott deviza kódot"), mtError, mbOK);
        cdb_currency->setFocus();
        return false;
    }
    // Written as "not greater than 0", so zero, negative values and NaN are all refused.
    if (!(ne_rate->Value() > 0)) {
        AppMessageDlg(QStringLiteral("Nem adott árfolyamot"), mtError, mbOK);
        ne_rate->setFocus();
        return false;
    }
    return true;
}

bool Tiveco_conv_Form::skipLine(const QByteArray &line) const
{
    // Separator lines of dashes between the data lines.
    return line.startsWith('-') || TPriceListImportForm::skipLine(line);
}

// Takes the column headings off the front of the file, so the read loop starts with what follows.
// A line of dashes may stand above the headings; only one is passed over.
bool Tiveco_conv_Form::prepare(Text_File &file, const QString &)
{
    QByteArray header = file.ReadLine();
    if (header.startsWith('-'))
        header = file.ReadLine();
    QString missing;
    m_columns = LocateIvecoColumns(header, &missing);
    // The message names what was not found and lands in the log. Without columns no line could be
    // split, so nothing is read.
    if (m_columns.isEmpty()) {
        log(missing);
        return false;
    }
    return true;
}

TPriceListLine Tiveco_conv_Form::parseLine(const QByteArray &line)
{
    // The line goes in as raw bytes, just as the header did in prepare, so that the columns found
    // there fit; decoding could change the length of a line.
    return IvecoLine(line, m_columns, choices());
}

namespace {
TPriceListMember mercedesMember()
{
    TPriceListMember m = memberOf("Mercedes cikk import", "mercedes_cikk_import");
    // The short-line test applies instead of the blank test, so a line of several spaces reaches
    // MercedesLine.
    m.skipBlank = false;
    m.progressByBytes = true;
    m.endTellsFailure = true;
    m.supplierNoRestores = true;
    // Together with the line above, a no restores the supplier on display but leaves the picked
    // article group standing.
    m.groupNoKeepsChoice = true;
    return m;
}
} // namespace

Tmercedes_conv_Form::Tmercedes_conv_Form(QWidget *owner) : TPriceListImportForm(mercedesMember(), owner)
{
    setObjectName(QStringLiteral("mercedes_conv_Form"));
}

TPriceListLine Tmercedes_conv_Form::parseLine(const QByteArray &line)
{
    return MercedesLine(decoded(line));
}

Tmitsubishi_conv_Form::Tmitsubishi_conv_Form(QWidget *owner)
    : TPriceListImportForm(memberOf("Mitsubishi cikk import", "mitsubishi_cikk_import"), owner)
{
    setObjectName(QStringLiteral("mitsubishi_conv_Form"));
}

TPriceListLine Tmitsubishi_conv_Form::parseLine(const QByteArray &line)
{
    return MitsubishiLine(decoded(line));
}

namespace {
TPriceListMember nissanMember()
{
    TPriceListMember m = memberOf("Nissan cikk import", "NISSAN_CIKK_IMPORT");
    m.endTellsFailure = true;
    m.supplierNoRestores = true;
    return m;
}
} // namespace

TNissan_conv_Form::TNissan_conv_Form(QWidget *owner) : TPriceListImportForm(nissanMember(), owner)
{
    setObjectName(QStringLiteral("Nissan_conv_Form"));
}

TPriceListLine TNissan_conv_Form::parseLine(const QByteArray &line)
{
    return NissanLine(decoded(line));
}

namespace {
TPriceListMember peugeotMember()
{
    TPriceListMember m = memberOf("Peugeot cikk import", "peugeot_cikk_import");
    m.skipBlank = false;
    return m;
}
} // namespace

Tpeugeot_conv_Form::Tpeugeot_conv_Form(QWidget *owner) : TPriceListImportForm(peugeotMember(), owner)
{
    setObjectName(QStringLiteral("peugeot_conv_Form"));
}

TPriceListLine Tpeugeot_conv_Form::parseLine(const QByteArray &line)
{
    // Unlike the makes that use only the line's text, this one also receives the choices made in
    // the window.
    return PeugeotLine(decoded(line), choices());
}

namespace {
TPriceListMember hyundaiMember()
{
    TPriceListMember m = memberOf("Hyundai cikk import", "hyundai_cikk_import");
    m.showProgress = false;
    // The start button cannot be pressed during the run, so asking for "stop and close" is left to
    // the close box and Escape.
    m.startDisabledWhileRunning = true;
    return m;
}
} // namespace

Thyundai_conv_Frm::Thyundai_conv_Frm(QWidget *owner) : TPriceListImportForm(hyundaiMember(), owner)
{
    setObjectName(QStringLiteral("hyundai_conv_Frm"));
}

// An empty name has no dot either, so it is refused here and the message about a missing file does
// not appear.
bool Thyundai_conv_Frm::checkFile(const QString &fileName)
{
    if (!QFileInfo(fileName).fileName().contains(u'.')) {
        AppMessageDlg(QStringLiteral("Hibás filenam!"), mtError, mbOK);
        return false;
    }
    return true;
}

bool Thyundai_conv_Frm::skipLine(const QByteArray &line) const
{
    // Repeated heading lines are recognised by this exact text anywhere in the line, upper and
    // lower case included.
    return TPriceListImportForm::skipLine(line) || line.contains("ITEM No");
}

TPriceListLine Thyundai_conv_Frm::parseLine(const QByteArray &line)
{
    return HyundaiLine(decoded(line));
}

namespace {
TPriceListMember chryslerMember()
{
    TPriceListMember m = memberOf("Crysler cikk import", "chrysler_cikk_import");
    m.currency = true;
    m.skipBlank = false;
    m.progressByBytes = true;
    return m;
}
} // namespace

Tchrysler_conv_Form::Tchrysler_conv_Form(QWidget *owner) : TPriceListImportForm(chryslerMember(), owner)
{
    setObjectName(QStringLiteral("chrysler_conv_Form"));
    // The box already exists here: the base constructor has created it because chryslerMember()
    // sets currency.
    connect(cdb_currency, &TZDBLookupControl::OnKeyValueChanged, this,
            StGuarded(this, [this] { cdb_currencyKeyValueChanged(); }));
}

void Tchrysler_conv_Form::cdb_currencyKeyValueChanged()
{
    const int currency = cdb_currency->KeyValue().toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    // Clearing the currency leaves the rate in the field as it was.
    if (currency <= 0 || !dm)
        return;
    // The installation's own currency has the rate 1; any other its rate of today.
    if (currency == dm->DefaultCurrencyData().currency_id) {
        ne_rate->SetValue(1);
        return;
    }
    const QString name = cdb_currency->Text();
    ne_rate->SetValue(dm->GetCurrencyRate(currency, QStringLiteral("N"), false, QDate(), name));
}

bool Tchrysler_conv_Form::checkStart()
{
    // Only a rate of exactly 0 stops the start; the field may hold a rate typed by hand instead of
    // the proposed one.
    if (ne_rate->Value() == 0) {
        AppMessageDlg(QStringLiteral("Nincs árfolyam megadva!"), mtError, mbOK);
        ne_rate->setFocus();
        return false;
    }
    return true;
}

TPriceListLine Tchrysler_conv_Form::parseLine(const QByteArray &line)
{
    return ChryslerLine(decoded(line), choices());
}

// Base of the two makes whose column layout comes from a separate file; m_make selects the
// layout's fields and the way messages are given.
TLayoutPriceListForm::TLayoutPriceListForm(TLayoutMake make, const TPriceListMember &member, QWidget *owner)
    : TPriceListImportForm(member, owner), m_make(make)
{
}

// Kia's messages go into the log and the run goes on without a box to answer; Volvo's have to be
// confirmed.
void TLayoutPriceListForm::tell(const QString &message)
{
    if (m_make == TLayoutMake::Kia)
        log(message);
    else
        AppMessageDlg(message, mtError, mbOK);
}

void TLayoutPriceListForm::reportMissingFile(const QString &message)
{
    // For Kia the message is logged in addition to the box that the base shows.
    if (m_make == TLayoutMake::Kia)
        log(message);
    TPriceListImportForm::reportMissingFile(message);
}

bool TLayoutPriceListForm::checkStart()
{
    // The make has to be tested first: Kia's window has no rate field, so ne_rate is null there.
    if (m_make == TLayoutMake::Volvo && ne_rate->Value() == 0) {
        log(QStringLiteral("Nincs árfolyam megadva!"));
        return false;
    }
    return true;
}

bool TLayoutPriceListForm::checkFile(const QString &fileName)
{
    if (!QFileInfo(fileName).fileName().contains(u'.')) {
        tell(QStringLiteral("Hibás fájlnév!"));
        return false;
    }
    return true;
}

// Reads the column layout from its own file and leaves the price list untouched, so both heading
// lines of the list are still ahead of the read loop, which skips them.
bool TLayoutPriceListForm::prepare(Text_File &, const QString &fileName)
{
    const QString layout = FindLayoutFile(fileName);
    if (layout.isEmpty()) {
        tell(LayoutFileName(fileName) + QStringLiteral(" file nem található!"));
        return false;
    }
    QList<QString> lines;
    {
        Text_File ini(layout, false);
        // Reads no more lines than the make has layout fields; further text in the layout file is
        // ignored. A shorter file ends the loop early, and ParseLayoutLines judges what there is.
        while (lines.size() < LayoutFieldNames(m_make).size()) {
            const QByteArray line = ini.ReadLine();
            if (ini.Eof && line.isEmpty())
                break;
            lines << decoded(line);
        }
    }
    QString message;
    // Fills m_fields, which parseLine needs for every line; a layout that cannot be parsed ends
    // the run before any data is read.
    if (!ParseLayoutLines(m_make, lines, &m_fields, &message)) {
        log(message);
        return false;
    }
    return true;
}

TPriceListLine TLayoutPriceListForm::parseLine(const QByteArray &line)
{
    return LayoutLine(m_make, decoded(line), m_fields, choices());
}

namespace {
TPriceListMember volvoMember()
{
    TPriceListMember m = memberOf("Volvo cikk import", "VOLVO_CIKK_IMPORT");
    m.currency = true;
    m.artgroup = false;
    // The first two lines of the list are dropped by count, whatever they contain.
    m.headingLines = 2;
    return m;
}
TPriceListMember kiaMember()
{
    TPriceListMember m = memberOf("Kia cikk import", "KIA_CIKK_IMPORT");
    m.artgroup = false;
    m.headingLines = 2;
    return m;
}
} // namespace

Tvolvo_conv_Form::Tvolvo_conv_Form(QWidget *owner) : TLayoutPriceListForm(TLayoutMake::Volvo, volvoMember(), owner)
{
    setObjectName(QStringLiteral("volvo_conv_Form"));
}

Tkia_conv_Form::Tkia_conv_Form(QWidget *owner) : TLayoutPriceListForm(TLayoutMake::Kia, kiaMember(), owner)
{
    setObjectName(QStringLiteral("kia_conv_Form"));
}

// Returns the path as it exists on disk, or an empty string when there is no such file.
QString FindLayoutFile(const QString &priceListFile)
{
    const QString wanted = LayoutFileName(priceListFile);
    if (wanted.isEmpty())
        return QString();
    const QFileInfo info(wanted);
    // The exact name wins; the folder is searched only when that fails.
    if (info.isFile())
        return wanted;
    const QDir folder = info.absoluteDir();
    // On a file system that tells upper from lower case, LAYOUT.INI would not be found as
    // layout.ini, so names are compared without case. If several match, the first in the folder's
    // listing is taken.
    for (const QString &entry : folder.entryList(QDir::Files))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return QString();
}
