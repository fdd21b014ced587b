/*
 * Builds the import window and runs the import in it. Button1Click asks and starts Run, Run
 * alternates server statements with importFile calls, and importFile turns each dBase record into
 * at most one stored procedure call. The steps report success as a bool, and the first false ends
 * the run. m_fields, the two counters and m_stop are shared by the files of one run, so Run resets
 * them before its first step.
 */
#include "serviceadmin/warranty/ivecoimport.h"

#include "base/cp1250.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "framework/ddbase.h"
#include "serviceadmin/core/ivecoimport.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include <exception>

namespace sa = qiro::serviceadmin;

namespace {

QLineEdit *ivShown(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

Tiveco_labour_imort_Form::Tiveco_labour_imort_Form(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("iveco_labour_imort_Form"));
    setWindowTitle(GetLangText(1012619, QStringLiteral("Iveco munkaszam import")));
    auto *g = new QGridLayout;
    edit7 = new QLineEdit(this);
    edit7->setObjectName(QStringLiteral("edit7"));
    Edit1 = ivShown(this, "Edit1");
    Edit2 = ivShown(this, "Edit2");
    Edit3 = ivShown(this, "Edit3");
    g->addWidget(new QLabel(QStringLiteral("Importfájl"), this), 0, 0);
    g->addWidget(edit7, 0, 1);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Feld.sorszám"), this), 2, 0);
    g->addWidget(Edit2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Felírt új tétel"), this), 3, 0);
    g->addWidget(Edit3, 3, 1);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button1 = qiro::workshop::WsButton(this, "Button1", 1000380, QStringLiteral("Start"));
    Button1->setDefault(true);
    Button2 = qiro::workshop::WsButton(this, "Button2", 1000381, QStringLiteral("Stop"));
    Button2->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addWidget(pb);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    // The folder offered is the stored edifact_imp_dir, and Run stores whatever the user leaves in
    // the edit under the same name. Without a data module the edit starts empty.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        edit7->setText(dm->IniFileValues().edifact_imp_dir);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // This only sets a flag. importFile looks at it after each record, so the record in hand is
    // finished first and a running server statement is not interrupted.
    connect(Button2, &QPushButton::clicked, this, [this] { m_stop = true; });
    resize(640, 460);
    FinishCreate();
}

Tiveco_labour_imort_Form::~Tiveco_labour_imort_Form() = default;

// The button has two roles: its first click starts the run, and once m_started is set a click
// closes the window. m_started is set only after a yes, so a refused question leaves the button
// ready for another try, and it is not reset, so one window runs one import.
void Tiveco_labour_imort_Form::Button1Click()
{
    if (m_started) {
        accept();
        return;
    }
    // The run empties the catalogue's tables before it reads the files.
    if (!qiro::workshop::WsAsk(1401090, QStringLiteral("Az import törli és újraépíti az Iveco munkaidőket, modelleket, "
                                                       "alvázszámokat és munkaszámokat. Indítja?")))
        return;
    m_started = true;
    Button1->setText(QStringLiteral("Ok"));
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    // A complete run closes the window by itself only when Memo1 is empty. A refused record leaves
    // its error text there, and the window then stays open so that the list can be read.
    if (Run() && Memo1->toPlainText().isEmpty())
        accept();
}

// With wrapped, the text becomes the body of a PL/SQL block that commits at its end, so sql must
// come without a closing semicolon: "delete ...; X(:p)" is sent as "begin delete ...; X(:p);
// commit; end;". TRUNCATE goes unwrapped, because such a block does not take DDL directly and DDL
// commits by itself.
bool Tiveco_labour_imort_Form::plainStatement(const QString &sql, bool wrapped,
                                              const QList<QPair<QString, QVariant>> &params)
{
    try {
        qiro::workshop::WsExec(wrapped ? QStringLiteral("begin ") + sql + QStringLiteral("; commit; end;") : sql, params);
        return true;
    } catch (const std::exception &e) {
        // A table left unemptied would mix the old catalogue with the new one.
        Memo1->appendPlainText(QString::fromUtf8(e.what()));
        qiro::workshop::WsMessage(0, QString::fromUtf8(e.what()));
        return false;
    }
}

bool Tiveco_labour_imort_Form::Run()
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("edifact_imp_dir"), edit7->text());
    // The counts run on over all files of the run, not per file. m_handled counts the records
    // read, m_written only those whose procedure call raised no error.
    m_handled = m_written = 0;
    m_stop = false;
    m_fields.clear();
    // The order matters: && goes strictly from left to right and skips everything after the first
    // false. If TELAIO.DBF fails, LABOUR_CARTYPE is not yet truncated, but the tables emptied
    // before it stay emptied. Rows of car_type are only marked deleted, and the chosen rows of
    // labour_codes only lose their cat_id.
    const bool done =
        plainStatement(QStringLiteral("TRUNCATE TABLE temp_iveco_labour"), false) && importFile(QStringLiteral("TEMPI.DBF")) &&
        plainStatement(QStringLiteral("TRUNCATE TABLE CARTYPE_SEARCH"), false) &&
        plainStatement(QStringLiteral(" update car_type set deleted = 'y'"), true) &&
        importFile(QStringLiteral("DESMODEL.DBF")) && plainStatement(QStringLiteral("TRUNCATE TABLE iveco_vin"), false) &&
        importFile(QStringLiteral("TELAIO.DBF")) && plainStatement(QStringLiteral("TRUNCATE TABLE LABOUR_CARTYPE"), false) &&
        plainStatement(QStringLiteral("TRUNCATE TABLE FLUID_TYPE_CODE"), false) &&
        plainStatement(QStringLiteral("update labour_codes set cat_id = null where cat_id is not null and last_level is "
                                      "not null and orign_id = 1"),
                       true) &&
        importFile(QStringLiteral("PRODOT.DBF")) && importFile(QStringLiteral("GRUPPI.DBF")) &&
        importFile(QStringLiteral("COMP_DES.DBF")) && importFile(QStringLiteral("MODELLI.DBF"));
    if (!done)
        return false;
    Edit1->setText(QStringLiteral("BUILD_LABOUR_CARTYPE"));
    // The chain above cleared cat_id on these rows before the last four files were read. Those
    // that still have none here were not given one again and are deleted before the links are
    // built. It must therefore run after all files.
    if (!plainStatement(QStringLiteral("delete from labour_codes where cat_id is null and last_level is not null and "
                                       "orign_id = 1; BUILD_LABOUR_CARTYPE(:pcartype_id)"),
                        true, {{QStringLiteral("pcartype_id"), 0}}))
        return false;
    Button1->setEnabled(true);
    Button2->setEnabled(false);
    return true;
}

// False means that the file could not be opened or read, or that the user stopped, and it ends the
// whole run. A record refused by the server does not make it false.
bool Tiveco_labour_imort_Form::importFile(const QString &file)
{
    Edit1->setText(file);
    const QString path = QDir(edit7->text()).filePath(file);
    TDDBASE dbf;
    try {
        dbf.OpenDBF(path);
    } catch (const Exception &e) {
        qiro::workshop::WsMessage(0, e.Message() + QStringLiteral(" (") + path + u')');
        return false;
    }
    const quint32 count = dbf.RecordCount();
    pb->setRange(0, int(count));
    pb->setValue(0);
    // The fields the file really has are looked up once here, so the record loop asks only for
    // those.
    QStringList present;
    for (const QString &name : sa::IvecoRecognisedFields()) {
        char type = 0;
        int length = 0, decimals = 0;
        if (dbf.CalcFieldOffset(name, type, length, decimals) != 0)
            present << name;
    }
    for (quint32 i = 0; i < count; ++i) {
        try {
            dbf.GetNextDBFRecord();
            // insert replaces the previous record's value. A field this file lacks keeps the last
            // value read from an earlier file of the run, and IvecoRecordCall is handed that too.
            // Description fields are first recoded from code page 852, and the others are taken as
            // 1250 directly.
            for (const QString &name : present) {
                const QByteArray bytes = dbf.GetFieldAsBytes(name);
                m_fields.insert(name, Cp1250ToUnicode(sa::IvecoIsDescription(name) ? sa::IvecoCp852ToCp1250(bytes) : bytes)
                                          .trimmed());
            }
        } catch (const Exception &e) {
            qiro::workshop::WsMessage(0, e.Message() + QStringLiteral(" (") + path + u')');
            return false;
        }
        ++m_handled;
        Edit2->setText(QString::number(m_handled));
        pb->setValue(int(i) + 1);
        // A record without a call still counts as handled, but not as written.
        if (const std::optional<sa::TIvecoCall> call = sa::IvecoRecordCall(file, m_fields)) {
            try {
                qiro::workshop::WsProc(call->procedure, call->params);
                ++m_written;
                Edit3->setText(QString::number(m_written));
            } catch (const std::exception &e) {
                Memo1->appendPlainText(QString::fromUtf8(e.what()));
            }
        }
        // Without this the click on Stop could not arrive while the loop runs, nor would the
        // counters repaint. Button1 is disabled meanwhile, so no second run can be clicked into
        // this one. A stop on the last record also gives false.
        QCoreApplication::processEvents();
        if (m_stop)
            return false;
    }
    return true;
}

void ShowIvecoLabourImport(QWidget *owner)
{
    Tiveco_labour_imort_Form window(owner ? owner : QApplication::activeWindow());
    window.exec();
}
