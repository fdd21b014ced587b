/*
 * Imports vehicle type data from a database file into the server, table by table, and then has the
 * server build the options from it. convert opens the source, checks that all tables are present,
 * runs importTable for each in the order of MercedesTypeTables and finishes with buildOptions. The
 * table index ties things together: it selects the definition, the stage label and the special
 * steps for single tables. The model table also leaves a model year in m_modelYear, which
 * buildOptions needs, so the order matters. Everything runs in the window's thread, and events are
 * processed after each row to keep the stop button working.
 */
#include "interfaces/mercedes/mercedestypeimport.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "framework/sessionvalues.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "shell/datamod.h"
#include "interfaces/core/mercedestyperules.h"
#include "interfaces/mercedes/mercedesguarimport.h"
#include "masterdata/register/masterregister.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::mercedes;

namespace {

QString tiTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// Gives 0 when there is no data module.
int currentBrand()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CurrentBrandId() : 0;
}

} // namespace

Tmercedes_type_import_frm::Tmercedes_type_import_frm(QWidget *owner, bool smart) : TZForm(owner)
{
    setObjectName(QStringLiteral("mercedes_type_import_frm"));
    // In this constructor the smart flag affects nothing but the caption.
    setWindowTitle(qiro::mercedes::SmartCaption(tiTxt(1012614, "Mercedes-Benz típusválaszték import"), smart));
    const TMercedesImportControls c = BuildMercedesImportControls(this, "button1", false);
    Edit7 = c.edit7;
    Edit2 = c.edit2;
    Edit3 = c.edit3;
    Memo1 = c.memo;
    button1 = c.start;
    Button2 = c.stop;
    // Relies on BuildMercedesImportControls having given the window a vertical layout, since this
    // cast is unchecked. The form expected as its first item is checked, and its labels are left
    // as they are if it is something else.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (auto *form = qobject_cast<QFormLayout *>(layout->itemAt(0)->layout())) {
        // The table's row count is kept for the gauge, not shown.
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(Edit2))) {
            label->setText(tiTxt(9615005, "Rekordszám"));
            label->hide();
        }
        Edit2->hide();
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(Edit3)))
            label->setText(tiTxt(9615006, "Feldolgozott tétel"));
    }
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setValue(0);
    // Position 1 puts the gauge right below the form, and the stage labels then go to position 2
    // below the gauge.
    layout->insertWidget(1, pb);
    auto *stages = new QGridLayout;
    const QList<QPair<int, const char *>> names{{9615001, "Színek, kárpitok"}, {9615002, "Szériák, extrák"},
                                                {1000110, "Modellek"},        {9615003, "Model árak"},
                                                {9615004, "Széria árak"},     {1000414, "Feldolgozás"}};
    // Fills a grid of three columns: index 4 lands in row 1, column 1 and is named Label8. The
    // position in stageLabels is the stage number that markStage takes, so the names must keep the
    // order of the tables, with the final processing step last.
    for (int i = 0; i < names.size(); ++i) {
        auto *label = new QLabel(tiTxt(names.at(i).first, names.at(i).second), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 4));
        stages->addWidget(label, i / 3, i % 3);
        stageLabels << label;
    }
    layout->insertLayout(2, stages);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(button1, &QPushButton::clicked, this, [this] { button1Click(); });
    // Only raises a flag. The row being handled is finished first, then importTable and convert
    // look at the flag.
    connect(Button2, &QPushButton::clicked, this, [this] { m_stop = true; });
}

// Returns a reference to one static function object, so assigning to it changes how every later
// import opens its file. By default the file is opened as an Access database.
qiro::parts::TArticleSourceOpener &Tmercedes_type_import_frm::SourceOpener()
{
    static qiro::parts::TArticleSourceOpener opener = [](const QString &file) {
        return qiro::parts::OpenAccessDatabase(file);
    };
    return opener;
}

QString Tmercedes_type_import_frm::LogFileName() { return QDir::temp().filePath(QStringLiteral("typeimport.log")); }

void Tmercedes_type_import_frm::button1Click()
{
    RunImportFromStart(this, button1, true, [this] { convert(); }, [this] {
        m_log.close();
        Button2->setEnabled(false);
    });
}

void Tmercedes_type_import_frm::markStage(int stage, bool running)
{
    // A stage without a label gives a null pointer here and is ignored.
    QLabel *label = stageLabels.value(stage);
    if (!label)
        return;
    // Red while its stage runs; back to the window's own text colour once it has run.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, running ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    label->setPalette(palette);
    // Paints at once instead of waiting for the event loop. The import keeps this thread busy, and
    // buildOptions processes no events itself, so the red mark could otherwise appear too late.
    label->repaint();
}

void Tmercedes_type_import_frm::convert()
{
    // The same window can run several imports. A stop flag left from the last run would end the
    // new one before its first table, and an old model year could reach buildOptions.
    m_stop = false;
    m_modelYear.clear();
    // QFile must be closed before it gets a new name. Opening with Truncate means the log holds
    // the messages of the latest run only.
    m_log.close();
    m_log.setFileName(LogFileName());
    m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    const QString file = Edit7->text().trimmed();
    std::unique_ptr<qiro::parts::IArticleTableSource> source;
    QString reason;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        reason = Edit7->text() + tiTxt(2002324, "nem található!");
    else if (!(source = SourceOpener()(file)))
        reason = tiTxt(9615008, "A fájl nem olvasható adatbázisként.");
    // Both ways of failing, a missing file and one that cannot be opened, leave source null, so
    // this one test covers them and reason says which it was.
    if (!source) {
        AppMessageDlg(tiTxt(9615007, "Hiba az adatbázishoz történő kapcsolódáskor: ") + QStringLiteral("\n\r") + reason,
                      mtError, mbOK);
        Edit7->setFocus();
        return;
    }
    // Every table is checked before anything is written.
    for (const TMercedesTypeTable &table : MercedesTypeTables()) {
        if (!qiro::parts::HasArticleTable(*source, QLatin1String(table.table))) {
            AppMessageDlg(FormatB(tiTxt(9615009, "Hiányzik a %s Tábla!"), {QLatin1String(table.table)}), mtError, mbOK);
            return;
        }
    }
    bool ok = true;
    for (int i = 0; ok && !m_stop && i < MercedesTypeTables().size(); ++i) {
        markStage(i, true);
        // Runs once, directly before the table with index 4 and after the one with index 3, and
        // commits on its own.
        if (i == 4)
            qiro::masterdata::RegisterExec(
                QStringLiteral("begin delete ncar_options_price2_tmp where head_id is null; commit; end;"));
        ok = importTable(*source, i);
        // A stage that broke off stays red: the user sees where the run ended.
        if (ok)
            markStage(i, false);
    }
    // The options are built only after every table was read to the end; a failed or stopped import
    // leaves this step out.
    if (ok && !m_stop) {
        markStage(5, true);
        buildOptions();
        markStage(5, false);
    }
}

// Sends the rows of one table to its server procedure. A database error on a row is logged and the
// import goes on with the next row; another standard exception ends the table and makes the method
// return false, which ends the whole run.
bool Tmercedes_type_import_frm::importTable(qiro::parts::IArticleTableSource &source, int table)
{
    const TMercedesTypeTable &def = MercedesTypeTables().at(table);
    const QString name = QLatin1String(def.table);
    m_processed = 0;
    const int count = source.rowCount(name);
    Edit2->setText(QString::number(count));
    // A range of 0 to 0 would turn the progress bar into a busy indicator, so an empty table gets
    // a maximum of 1.
    pb->setMaximum(std::max(count, 1));
    pb->setValue(0);
    const int brandId = currentBrand();
    bool failed = false;
    // "Stop" is seen after the row at hand (its click arrives while the window processes
    // its messages).
    const bool read = source.rows(name, [&](const QHash<QString, QString> &row) {
        try {
            TTypeParams params;
            // Only rows with status "A" whose parameters can be built are sent. The others are
            // passed over but still counted below: of three rows with one sent, Edit3 ends at 3.
            if (row.value(QLatin1String(def.statusField)) == QLatin1String("A") &&
                MercedesTypeRowParams(table, row, brandId, params)) {
                try {
                    qiro::masterdata::RunRegisterProc(QLatin1String(def.procedure), params);
                    // Remembers the year of the last model row the server accepted, since each
                    // accepted row overwrites the one before and a rejected row never gets here.
                    if (table == 2)
                        m_modelYear = row.value(QStringLiteral("BMS_BAUMUSTER_DATUM"));
                } catch (const EZClientDBError &e) {
                    if (m_log.isOpen()) {
                        m_log.write(e.Message().toUtf8());
                        m_log.write("\n");
                        // Flushed per message, so the log is readable while the import is still
                        // running.
                        m_log.flush();
                    }
                    // Replaces the text, so the window shows the latest error only; the log file
                    // keeps all of them.
                    Memo1->setPlainText(e.Message());
                }
            }
        } catch (const std::exception &) {
            failed = true;
            return false;
        }
        Edit3->setText(QString::number(++m_processed));
        pb->setValue(std::min(pb->value() + 1, pb->maximum()));
        // Lets the click on the stop button arrive, so the return value just below can already end
        // the table.
        QCoreApplication::processEvents();
        return !m_stop;
    });
    return read && !failed;
}

void Tmercedes_type_import_frm::buildOptions()
{
    // Turns the year text kept from the model table into its id, looking only at years not tied to
    // a single model. If the result has no MODEL_YEAR_ID, value() passes an invalid QVariant on to
    // the procedure.
    const QVariantMap year = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select model_year_id from ncar_model_year where model_year_str = :pyear and model_id is null"),
        {{QStringLiteral("pyear"), m_modelYear}});
    // Without session values the options are built with 0 decimals.
    const int decimals = qiro::CurrentSessionValues() ? qiro::CurrentSessionValues()->HomeCurrencyDecimals() : 0;
    qiro::masterdata::RunRegisterProc(QStringLiteral("build_mercedes_options"),
                                      {{QStringLiteral("pbrand_id"), currentBrand()},
                                       {QStringLiteral("pdec"), decimals},
                                       {QStringLiteral("pmodelyear"), year.value(QStringLiteral("MODEL_YEAR_ID"))}});
}

namespace qiro::mercedes {

void RegisterMercedesTypeImport()
{
    qiro::mercedes::RegisterSmartImportOpener<Tmercedes_type_import_frm>(QStringLiteral("Open_mercedes_type_import"));
}

} // namespace qiro::mercedes
