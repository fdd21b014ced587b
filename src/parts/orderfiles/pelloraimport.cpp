/*
 * Walks one table of a database file and sends each row to a server procedure. A click on Start
 * checks the installation type, the currency, the file and the table in that order, and only then
 * does Conversion send rows. Everything runs on the window's own thread: Conversion processes
 * events after each row, which is how a click on Stop or the close box gets through. Those only
 * set m_stop, which the walk reads between rows, while m_running keeps the window from closing
 * under it.
 */
#include "parts/orderfiles/pelloraimport.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::parts;

Tpellora_srs_artimport_frm::Tpellora_srs_artimport_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("pellora_srs_artimport_frm"));
    setWindowTitle(GetLangText(2300002, QStringLiteral("pellora_srs_artimport_frm")));
    ef_filename = new TZFilenameEdit(this);
    ef_filename->setObjectName(QStringLiteral("ef_filename"));
    lbl_data = new QLabel(this);
    lbl_data->setObjectName(QStringLiteral("lbl_data"));
    pgbar = new QProgressBar(this);
    pgbar->setObjectName(QStringLiteral("pgbar"));
    pgbar->setValue(0);
    b_start = qiro::invoicing::NewButton(this, "b_start", 1000380, "Start");
    b_stop = qiro::invoicing::NewButton(this, "b_stop", 1000381, "Stop");
    b_exit = qiro::invoicing::NewButton(this, "b_exit", 1000382, "Exit");
    auto *file = new QHBoxLayout;
    file->addWidget(new QLabel(GetLangText(2300000, QStringLiteral("Input filename :")), this));
    file->addWidget(ef_filename, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {b_start, b_stop, b_exit})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(lbl_data);
    layout->addWidget(pgbar);
    layout->addLayout(buttons);
    resize(560, 180);
    connect(b_start, &QPushButton::clicked, this, &Tpellora_srs_artimport_frm::b_startClick);
    connect(b_stop, &QPushButton::clicked, this, &Tpellora_srs_artimport_frm::b_stopClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    buttonset(false);
}

// Returns the opener by reference, so an assignment to the result replaces it for every later
// import in the process.
TArticleSourceOpener &Tpellora_srs_artimport_frm::SourceOpener()
{
    static TArticleSourceOpener opener = [](const QString &file) { return OpenAccessDatabase(file); };
    return opener;
}

// Sets the flag and the controls together, so that m_running and what the user can press do not
// drift apart.
void Tpellora_srs_artimport_frm::buttonset(bool running)
{
    m_running = running;
    b_start->setEnabled(!running);
    b_stop->setEnabled(running);
    b_exit->setEnabled(!running);
    ef_filename->setEnabled(!running);
}

void Tpellora_srs_artimport_frm::b_stopClick()
{
    m_stop = true;
}

// Escape and the exit button arrive here. During a run the request only becomes a stop, and the
// window has to be closed again afterwards.
void Tpellora_srs_artimport_frm::reject()
{
    if (m_running) {
        m_stop = true;
        return;
    }
    TZForm::reject();
}

void Tpellora_srs_artimport_frm::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        m_stop = true;
        // Ignoring the event keeps the window visible while rows are still being sent.
        event->ignore();
        return;
    }
    TZForm::closeEvent(event);
}

void Tpellora_srs_artimport_frm::b_startClick()
{
    m_stop = false;
    m_sent = 0;
    lbl_data->clear();
    pgbar->setValue(0);
    buttonset(true);
    // Runs on every way out, the early returns and errors included, and after any message box
    // shown below. m_sent is left alone, so sent() still tells the count after the run.
    const auto idle = qScopeGuard([this] {
        pgbar->setValue(0);
        lbl_data->clear();
        buttonset(false);
    });
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = dm ? dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) : 0;
    // Any other installation type ends here before a file is opened.
    if (type != 4 && type != 5)
        return;
    int euro = 0;
    try {
        if (type == 4) {
            euro = qiro::masterdata::RegisterQueryRow(
                       QStringLiteral("select currency_id from currency where upper(iso_code) = 'EUR'"))
                       .value(QStringLiteral("CURRENCY_ID"))
                       .toInt();
            // No matching row also reads as 0, so a missing currency is refused before any article
            // is sent. Type 5 skips the lookup and passes 0 on.
            if (euro <= 0) {
                AppMessageDlg(GetLangText(2300003, QStringLiteral("Cannot find EURO !")), mtError, mbOK);
                return;
            }
        }
        const QString file = ef_filename->FileName().trimmed();
        std::unique_ptr<IArticleTableSource> source = SourceOpener()(file);
        if (!source) {
            AppMessageDlg(FormatB(GetLangText(2102245, QStringLiteral("Error opening %s, or invalid file!")), {file}),
                          mtError, mbOK);
            return;
        }
        if (!HasArticleTable(*source, QStringLiteral("Ford"))) {
            AppMessageDlg(GetLangText(2300001, QStringLiteral("Invalid file !")), mtError, mbOK);
            return;
        }
        Conversion(*source, type, euro);
    } catch (const std::exception &e) {
        // A refused row or a missing column ends the run at that row.
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tpellora_srs_artimport_frm::Conversion(IArticleTableSource &source, int systemType, int currencyId)
{
    QString table = QStringLiteral("Ford");
    // Takes the table's name as the file spells it, "FORD" or "ford" for instance, because the
    // calls below use that spelling.
    for (const QString &t : source.tables())
        if (t.toUpper() == QLatin1String("FORD"))
            table = t;
    const int count = source.rowCount(table);
    // A range of 0 to 0 would turn the bar into Qt's endless busy display, hence at least 1.
    pgbar->setRange(0, std::max(count, 1));
    int done = 0;
    source.rows(table, [&](const QHash<QString, QString> &row) {
        // Checked before sending as well, so that a table counted as empty sends nothing.
        if (done >= count || m_stop)
            return false;
        lbl_data->setText(row.value(QStringLiteral("FINIS")) + u' ' + row.value(QStringLiteral("POPIS")));
        // An exception here leaves the walk before the counter moves, so m_sent counts only
        // accepted rows; rows sent earlier stay on the server.
        qiro::masterdata::RunRegisterProc(QStringLiteral("pellora_cikk_import"),
                                          PelloraArticleParams(row, systemType, currencyId));
        ++m_sent;
        pgbar->setValue(++done);
        QApplication::processEvents();
        // With a count of 3, the third row raises done to 3 and the false returned here ends the
        // walk.
        return done < count && !m_stop;
    });
}

void RegisterPelloraArticleImport()
{
    TModuleOpeners::Register(QStringLiteral("Tpellora_srs_artimport_frm"), [](QWidget *owner, const QVariantList &) {
        Tpellora_srs_artimport_frm form(owner);
        form.exec();
        return true;
    });
}
