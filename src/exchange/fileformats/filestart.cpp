/*
 * Runs one file import or export from a dialog, from loading the format definition to following
 * the server job. Prepare has to succeed first, because it fixes the direction, type and code that
 * later steps read and shows the panels the format's fields call for. A start passes through
 * checkInputs into convert, which uploads the file for an import, starts the job and, for a
 * finished export, fetches the result. The follower is a local object of convert; m_follower lends
 * it to the buttons while it runs, and m_closed tells the code still on the stack that the window
 * is gone.
 */
#include "exchange/fileformats/filestart.h"
#include "base/datetext.h"

#include "base/filenametext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/core/jobfollow.h"
#include "exchange/fileformats/fileformatwidgets.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "parts/common/partsservices.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDoubleValidator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

// Profile section for the last input file or output folder. Each format has its own entry, made of
// a prefix and its code: ABC uses IMPORTFILEABC or EXPORTDICTABC.
const QString FileStartIniSection = QStringLiteral("VNKINI_STORE");
// Formats of this type bypass the generic job call: convert looks their code up in the table
// below, and upload puts their file into a different server folder.
const QString InitialImports = QStringLiteral("INITIAL_IMPORTS");

// Describes how the positional arguments of one server call differ. File name, date format and
// site id come before the varying part; terminal id and user id come after it.
struct InitialImport
{
    const char *code, *call;
    int emptyTexts; // empty texts between the site id and the terminal id
    bool brandText; // the brand look-up's text there instead
};

// IMPORT_CUSTOMER therefore sends seven arguments: file name, date format, site id, two empty
// texts, terminal id and user id. IMPORT_STORE sends six, with the brand text as the fourth. A
// wrong count here would shift the terminal and user ids.
const InitialImport kInitialImports[] = {
    {"IMPORT_CUSTOMER", "initial_imports.exec_import_customer", 2, false},
    {"IMPORT_CAR", "initial_imports.exec_import_car", 2, false},
    {"IMPORT_ARTICLE", "initial_imports.exec_import_article", 0, false},
    {"IMPORT_ARTGROUP", "initial_imports.exec_import_artgroup", 0, false},
    {"IMPORT_LABOURCODES", "initial_imports.exec_import_labourcodes", 0, false},
    {"IMPORT_LABOUR_FIXPRICES", "initial_imports.exec_import_labour_fixprices", 0, false},
    {"IMPORT_LABOUR_CATEGORIES", "initial_imports.exec_import_labour_categories", 0, false},
    {"IMPORT_STORE", "initial_imports.exec_import_store", 0, true},
    {"IMPORT_WORKFORM_HEAD", "initial_imports.exec_import_workform_head", 1, false},
    {"IMPORT_WORKFORM_ITEM", "initial_imports.exec_import_workform_item", 0, false},
};

} // namespace

// Returns a reference to one value shared by the whole process, so a caller can change the wait.
// convert reads it when it sets up the follower for a job.
int &Tfile_start_frm::StartWaitMs()
{
    static int ms = 5000;
    return ms;
}

// Builds the fixed panels up front and leaves them hidden until Prepare shows those it needs.
// addPanel appends, so the order of the calls here is the order on screen.
Tfile_start_frm::Tfile_start_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("file_start_frm"));
    p_fields = new QWidget(this);
    p_fields->setObjectName(QStringLiteral("p_fields"));
    m_fieldsLayout = new QVBoxLayout(p_fields);
    m_fieldsLayout->setContentsMargins(0, 0, 0, 0);
    m_fieldsLayout->setSpacing(2);

    auto *supplier = new QWidget(this);
    auto *supplierRow = new QVBoxLayout(supplier);
    supplierRow->setContentsMargins(0, 0, 0, 0);
    ce_defsup = new TZComboEdit(supplier);
    ce_defsup->setObjectName(QStringLiteral("ce_defsup"));
    m_memo = new QPlainTextEdit(supplier);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(60);
    supplierRow->addWidget(ce_defsup);
    supplierRow->addWidget(m_memo);
    p_supplier = addPanel(9680050, QStringLiteral("Szállító"), supplier);
    rg_price_hot_found = new TZRadioGroup(this);
    rg_price_hot_found->setObjectName(QStringLiteral("rg_price_hot_found"));
    // The order of the two choices matters: OptionsDocument sends index 0 as y and the other as an
    // empty text.
    rg_price_hot_found->SetItems({GetLangText(9680051, QStringLiteral("Eladási árat nem módosít")),
                                  GetLangText(9680052, QStringLiteral("Eladási árakat a Unix fájlnak megfelelő módosít"))});
    p_price = addPanel(9680053, QStringLiteral("Eladási ár"), rg_price_hot_found);
    dbc_artgroup = ExchangeLookup(this, "dbc_artgroup", "artgroup_code", "description");
    p_artgroup = addPanel(9680054, QStringLiteral("Cikkcsoport"), dbc_artgroup);
    dbc_currency = ExchangeLookup(this, "dbc_currency", "iso_code", "description");
    p_currency = addPanel(9680055, QStringLiteral("Pénznem"), dbc_currency);
    e_rate = new TZEdit(this);
    e_rate->setObjectName(QStringLiteral("e_rate"));
    auto *rateValidator = new QDoubleValidator(0, 1e9, 5, e_rate);
    // The C locale makes the decimal sign a point whatever the user's regional settings, as
    // OptionsDocument expects when it parses the text.
    rateValidator->setLocale(QLocale::c());
    e_rate->setValidator(rateValidator);
    // Prepare puts no value into this field, so a rate of 1 is sent unless the user changes it.
    e_rate->setText(QStringLiteral("1"));
    p_rate = addPanel(9680056, QStringLiteral("Árfolyam"), e_rate);
    dbc_statcode_type = ExchangeLookup(this, "dbc_statcode_type", "code", "description");
    p_statcode = addPanel(9680057, QStringLiteral("Statisztikai kód típus"), dbc_statcode_type);
    dbc_brand = ExchangeLookup(this, "dbc_brand", "brand_id", "BRAND");
    // Zero stands for no brand, which is why checkInputs compares this key with 0 instead of
    // looking for an empty text.
    dbc_brand->SetNullValue(0);
    p_brand = addPanel(9680029, QStringLiteral("Márka"), dbc_brand);

    auto *file = new QWidget(this);
    auto *fileRow = new QHBoxLayout(file);
    fileRow->setContentsMargins(0, 0, 0, 0);
    e_inputfile = new TZFilenameEdit(file);
    e_inputfile->setObjectName(QStringLiteral("e_inputfile"));
    chk_test = new TZCheckBox(GetLangText(9680058, QStringLiteral("Teszt ")), file);
    chk_test->setObjectName(QStringLiteral("chk_test"));
    fileRow->addWidget(e_inputfile, 1);
    fileRow->addWidget(chk_test);
    p_file = addPanel(9680059, QStringLiteral("Input fájl"), file);
    auto *target = new QWidget(this);
    auto *targetRows = new QVBoxLayout(target);
    targetRows->setContentsMargins(0, 0, 0, 0);
    e_outputdir = new TZDirectoryEdit(target);
    e_outputdir->setObjectName(QStringLiteral("e_outputdir"));
    e_file_name = new TZEdit(target);
    e_file_name->setObjectName(QStringLiteral("e_file_name"));
    e_file_name->setMaxLength(255);
    targetRows->addWidget(e_outputdir);
    targetRows->addWidget(e_file_name);
    p_target = addPanel(9680060, QStringLiteral("Cél könyvtár és fájlnév"), target);
    // The hidden flag doubles as the record of what the format needs: checkInputs skips a panel
    // that is still hidden.
    for (QWidget *panel : {p_supplier, p_price, p_artgroup, p_currency, p_rate, p_statcode, p_brand, p_file, p_target})
        panel->hide();

    labelStatus = new QLabel(this);
    labelStatus->setObjectName(QStringLiteral("labelStatus"));
    l_close = new QLabel(GetLangText(9680061, QStringLiteral("Kilépéskor a feldolgozás folytatódik!")), this);
    l_close->setObjectName(QStringLiteral("l_close"));
    l_close->hide();
    gauge = new QProgressBar(this);
    gauge->setObjectName(QStringLiteral("gauge"));
    gauge->setValue(0);
    memoLog = new QPlainTextEdit(this);
    memoLog->setObjectName(QStringLiteral("memoLog"));
    memoLog->setReadOnly(true);
    bNewImport = FileFormatButton(this, "bNewImport", 9680062, QStringLiteral("Indítás"));
    bBreak = FileFormatButton(this, "bBreak", 9680063, QStringLiteral("Megszakítás"));
    bBreak->hide();
    bClose = FileFormatButton(this, "bClose", 1000382, QStringLiteral("Bezárás"));

    auto *status = new QHBoxLayout;
    status->addWidget(labelStatus, 1);
    status->addWidget(l_close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bNewImport);
    buttons->addWidget(bBreak);
    buttons->addStretch(1);
    buttons->addWidget(bClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_fields);
    layout->addLayout(status);
    layout->addWidget(gauge);
    layout->addWidget(memoLog, 1);
    layout->addLayout(buttons);
    resize(640, 560);

    connect(ce_defsup, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseSupplier(); });
    // textEdited fires for typing but not for setText, so a typed change drops the chosen supplier
    // while text put in by code leaves the guid alone.
    connect(ce_defsup, &QLineEdit::textEdited, this, [this] {
        m_supplierGuid.clear();
        m_memo->clear();
    });
    // Leaving the field with text but no guid opens the supplier choice. Focus going to the close
    // button is exempt, so the user can leave the window without having to choose first.
    connect(ce_defsup, &QLineEdit::editingFinished, this, [this] {
        QWidget *next = QApplication::focusWidget();
        if (ce_defsup->isVisible() && !ce_defsup->text().trimmed().isEmpty() && m_supplierGuid.isEmpty() &&
            next != bClose)
            chooseSupplier();
    });
    connect(bNewImport, &QPushButton::clicked, this, [this] { bNewImportClick(); });
    // Disabling the button at once prevents repeated stop requests; convert enables it again when
    // it starts to follow a job. Without a running follower there is nothing to stop.
    connect(bBreak, &QPushButton::clicked, this, [this] {
        bBreak->setEnabled(false);
        if (m_follower)
            m_follower->Stop();
    });
    connect(bClose, &QPushButton::clicked, this, [this] {
        // Set before accept because convert may still be on the call stack. It hands the closing
        // on to a follower created later, and bNewImportClick reads it so as not to close the
        // window twice.
        m_closed = true;
        if (m_follower)
            m_follower->Close();
        accept();
    });
    FinishCreate();
}

Tfile_start_frm::~Tfile_start_frm() = default;

QWidget *Tfile_start_frm::addPanel(int textId, const QString &caption, QWidget *control)
{
    auto *panel = new QWidget(p_fields);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(5, 1, 5, 1);
    auto *label = new QLabel(GetLangText(textId, caption), panel);
    // Prepare and checkInputs find the caption by this object name, to replace its text and to
    // name the field in the error message.
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumWidth(140);
    control->setParent(panel);
    row->addWidget(label, 0, Qt::AlignTop);
    row->addWidget(control, 1);
    m_fieldsLayout->addWidget(panel);
    return panel;
}

// Loads the format and turns its header fields into input panels. False means that the session or
// a shared data module is missing or that the server call failed, and the window is then not
// opened. An error in a single field is reported and the remaining fields are still handled.
bool Tfile_start_frm::Prepare(const TFileFormatStart &request)
{
    m_document = request.document;
    m_code = request.formatCode;
    m_autostart = qiro::holdsDocument(m_document) && JsonReadBool(m_document, QStringLiteral("autostart"));
    TZRpcClientDBSession *session = MainSession();
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!session || !lists || !dm)
        return false;
    QVariant reply;
    try {
        reply = session->Call(QStringLiteral("expimp.load_file_format"),
                              {request.formatCode, request.formatVersion, QString(), QStringLiteral("y")});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    m_head = JsonReadVar(reply, QStringLiteral("head"));
    m_inOut = JsonReadStr(m_head, QStringLiteral("in_out"));
    m_typeId = JsonReadStr(m_head, QStringLiteral("format_type_id"));
    // The code returned by the server takes over from the requested one, which serves as the
    // default. Profile entries and the job both use the result.
    m_code = JsonReadStr(m_head, QStringLiteral("format_head_id"), m_code);
    setWindowTitle(JsonReadStr(m_head, QStringLiteral("description")));
    TZRpcClientDBDataset fields;
    fields.LoadJsonResult(JsonReadVar(reply, QStringLiteral("headfields")));

    const bool partList = m_typeId == QLatin1String("supplier_partlist");
    const bool shipment = m_typeId == QLatin1String("shipment_read");
    // A fixed value in the format wins; otherwise the caller's document is asked for an entry with
    // the field's own id. With an empty fix_value, cus_code takes the document's cus_code.
    const auto preset = [this](const QString &field, const QString &fix) {
        if (!fix.isEmpty() || !qiro::holdsDocument(m_document))
            return fix;
        return JsonReadStr(m_document, field);
    };
    const auto label = [](QWidget *panel, const QString &text) {
        if (auto *l = panel->findChild<QLabel *>(QStringLiteral("label")))
            l->setText(text);
    };
    for (fields.First(); !fields.Eof(); fields.Next()) {
        const QString id = RowText(&fields, QStringLiteral("field_id"));
        const QString description = RowText(&fields, QStringLiteral("field_description"));
        const QString fix = RowText(&fields, QStringLiteral("fix_value"));
        try {
            // Each special panel serves the first matching field only. A repeated id finds its
            // member already set and ends up in the plain edit of the last branch, as does a known
            // id under another type, such as brand_id in an invoice_read format.
            if (m_supplierField.isEmpty() && (((partList || shipment) && id == QLatin1String("cus_guid")) ||
                                              (m_typeId == QLatin1String("invoice_read") && id == QLatin1String("cus_code")))) {
                // One panel serves both cus_guid and cus_code, so the id is kept to name the
                // option later.
                m_supplierField = id;
                label(p_supplier, description);
                p_supplier->show();
                // If this look-up throws, the panel is already visible and the guid is empty, so
                // checkInputs still asks for a supplier.
                setSupplier(preset(id, fix));
            } else if (!m_priceShown && shipment && id == QLatin1String("sell_price_not_mod")) {
                m_priceShown = true;
                label(p_price, description);
                p_price->show();
                // The fixed value works as a yes/no mark: y selects index 0, an empty text selects
                // index 1.
                rg_price_hot_found->SetItemIndex(fix.isEmpty() ? 1 : 0);
            } else if (m_artgroupField.isEmpty() && partList && id == QLatin1String("artgroup_id")) {
                m_artgroupField = id;
                label(p_artgroup, description);
                dbc_artgroup->SetListSource(lists->GetArtgroupDS(0, QString(), QString()));
                dbc_artgroup->SetKeyValue(fix);
                p_artgroup->show();
            } else if (m_currencyField.isEmpty() && ((partList && id == QLatin1String("currency_code_sellprice")) ||
                                                     (shipment && id == QLatin1String("currency_code")))) {
                m_currencyField = id;
                label(p_currency, description);
                dbc_currency->SetListSource(lists->GetCurrencyDS());
                dbc_currency->SetKeyValue(fix);
                p_currency->show();
            } else if (m_rateField.isEmpty() && partList && id == QLatin1String("rate_recommended_price")) {
                m_rateField = id;
                label(p_rate, description);
                p_rate->show();
            } else if (m_statcodeField.isEmpty() && partList && id == QLatin1String("user_statcode_type")) {
                m_statcodeField = id;
                label(p_statcode, description);
                dbc_statcode_type->SetListSource(lists->GetStatcodeTypeDS());
                dbc_statcode_type->SetKeyValue(fix);
                p_statcode->show();
            } else if (m_brandField.isEmpty() && (shipment || m_typeId == QLatin1String("partlist_export")) &&
                       id == QLatin1String("brand_id")) {
                m_brandField = id;
                label(p_brand, description);
                TDataSource *brands = lists->GetSystemBrandsDS(dm->CurrentSiteId());
                dbc_brand->SetListSource(brands);
                // The fixed value is compared with the BRAND text, while the lookup needs the id,
                // so the rows are searched for an exact match and the last one found counts. If
                // the result is still 0, the caller's brand_id is tried; if that is 0 too,
                // checkInputs demands a choice.
                QVariant brand = 0;
                if (TDataSet *d = brands ? brands->DataSet() : nullptr; d && d->Active() && !fix.isEmpty())
                    for (d->First(); !d->Eof(); d->Next())
                        if (RowText(d, QStringLiteral("BRAND")) == fix)
                            brand = d->FieldByName(QStringLiteral("brand_id"))->Value();
                if (brand.toInt() == 0 && qiro::holdsDocument(m_document))
                    brand = JsonReadInt(m_document, QStringLiteral("brand_id"));
                dbc_brand->SetKeyValue(brand);
                p_brand->show();
            } else {
                auto *edit = new TZEdit(this);
                edit->setObjectName(QStringLiteral("e_other_data%1").arg(m_otherFields.size() + 1));
                edit->setMaxLength(40);
                edit->setText(preset(id, fix).left(40));
                QWidget *panel = addPanel(0, description, edit);
                panel->setObjectName(QStringLiteral("p_other_data%1").arg(m_otherFields.size() + 1));
                // addPanel has put the row last. Moving it directly in front of the file panel
                // keeps the file and target rows at the bottom and the extra fields in the order
                // the server sent them.
                m_fieldsLayout->removeWidget(panel);
                m_fieldsLayout->insertWidget(m_fieldsLayout->indexOf(p_file), panel);
                // These two lists must grow together, because OptionsDocument pairs edits and
                // field ids by index.
                e_other_data << edit;
                m_otherFields << id;
            }
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    // A missing or empty report_line_no becomes 1000; a number that is present is passed on
    // unchanged, 0 included.
    m_reportLineNo = qiro::holdsDocument(m_document) && JsonReadVar(m_document, QStringLiteral("report_line_no")).isValid() &&
                             !JsonIsNone(JsonReadVar(m_document, QStringLiteral("report_line_no")))
                         ? JsonReadInt(m_document, QStringLiteral("report_line_no"))
                         : 1000;
    if (m_inOut == QLatin1String("IN")) {
        // A format without a tested mark can run only as a test: the box is ticked and locked, so
        // OptionsDocument adds test = y.
        if (JsonReadStr(m_head, QStringLiteral("tested")).isEmpty()) {
            chk_test->setChecked(true);
            chk_test->setEnabled(false);
        }
        p_file->show();
        e_inputfile->setText(dm->ProfileReadString(FileStartIniSection, QStringLiteral("IMPORTFILE") + m_code, QString()));
    } else {
        p_target->show();
        // The caller proposes the file name each time; for an export only the folder is remembered
        // between runs.
        e_file_name->setText(request.defaultFileName);
        e_outputdir->setText(dm->ProfileReadString(FileStartIniSection, QStringLiteral("EXPORTDICT") + m_code, QString()));
    }
    return true;
}

void Tfile_start_frm::setSupplier(const QString &guid)
{
    m_supplierGuid.clear();
    m_memo->clear();
    if (guid.isEmpty())
        return;
    int id = 0;
    // The copy goes in as the wanted guid and is read back after the load, so m_supplierGuid takes
    // what the call left in it. It is assigned last, so a failed load leaves no supplier set.
    QString kept = guid, tax;
    LoadCustomerIntoControls(id, kept, tax, 0, ce_defsup, m_memo, nullptr, nullptr, nullptr, true, nullptr);
    m_supplierGuid = kept;
}

void Tfile_start_frm::chooseSupplier()
{
    TPartSupplierChoice choice;
    choice.owner = this;
    choice.currentSupplierGuid = m_supplierGuid;
    // Typed text serves as the search only while no guid is held; with a guid, the field no longer
    // holds a search.
    choice.searchText = m_supplierGuid.isEmpty() ? ce_defsup->text().trimmed() : QString();
    int id = TPartsServices::ChoosePartSupplier(choice);
    // Without a positive id nothing was chosen, and the present supplier stays as it is.
    if (id <= 0)
        return;
    // Here the id is known and the load supplies the guid, the reverse of setSupplier.
    QString guid, tax;
    LoadCustomerIntoControls(id, guid, tax, 0, ce_defsup, m_memo, nullptr, nullptr, nullptr, true, nullptr);
    m_supplierGuid = guid;
}

void Tfile_start_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can be shown more than once, for example after being hidden. The exchange lets the
    // code below run on the first showing only, so an autostart can't fire twice.
    if (std::exchange(m_shownOnce, true))
        return;
    // The click is left to a timer so that showEvent can return and the window can appear before
    // the long-running convert begins.
    if (m_autostart)
        QTimer::singleShot(100, this, [this] { bNewImport->click(); });
    else if (!e_inputfile->text().trimmed().isEmpty() && bNewImport->isVisible())
        bNewImport->setFocus();
}

void Tfile_start_frm::closeEvent(QCloseEvent *event)
{
    // Closing through the window frame needs the same flag and follower call as the close button,
    // or convert would go on as if the window were open.
    m_closed = true;
    if (m_follower)
        m_follower->Close();
    TZForm::closeEvent(event);
}

void Tfile_start_frm::done(int result)
{
    // QDialog sends both accept and reject through done, so the path is remembered however the
    // dialog is left, even if no job was started.
    saveSettings();
    TZForm::done(result);
}

void Tfile_start_frm::saveSettings()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a code the entry name would be the bare prefix, and different formats would
    // overwrite each other's path.
    if (!dm || m_code.isEmpty())
        return;
    if (m_inOut == QLatin1String("IN"))
        dm->ProfileWriteString(FileStartIniSection, QStringLiteral("IMPORTFILE") + m_code, e_inputfile->text());
    else
        dm->ProfileWriteString(FileStartIniSection, QStringLiteral("EXPORTDICT") + m_code, e_outputdir->text());
}

// Stops at the first missing value, names it by its panel's caption and moves the focus there. It
// asks isHidden, the panel's own flag, whereas isVisible would also depend on whether the parent
// window is shown.
bool Tfile_start_frm::checkInputs()
{
    const auto required = [](QWidget *panel, QWidget *focus) {
        const auto *l = panel->findChild<QLabel *>(QStringLiteral("label"));
        AppMessageDlg(FormatB(GetLangText(-30089, QStringLiteral("%s kötelező!")), {l ? l->text() : QString()}),
                      mtError, mbOK);
        focus->setFocus();
        return false;
    };
    // The guid counts here, not the text: a name that was typed but never chosen is treated as
    // missing.
    if (!p_supplier->isHidden() && m_supplierGuid.isEmpty())
        return required(p_supplier, ce_defsup);
    if (!p_artgroup->isHidden() && dbc_artgroup->KeyValue().toString().isEmpty())
        return required(p_artgroup, dbc_artgroup);
    if (!p_currency->isHidden() && dbc_currency->KeyValue().toString().isEmpty())
        return required(p_currency, dbc_currency);
    if (!p_statcode->isHidden() && dbc_statcode_type->KeyValue().toString().isEmpty())
        return required(p_statcode, dbc_statcode_type);
    if (!p_file->isHidden() && e_inputfile->text().trimmed().isEmpty())
        return required(p_file, e_inputfile);
    if (!p_target->isHidden() && e_file_name->text().trimmed().isEmpty())
        return required(p_target, e_file_name);
    if (!p_target->isHidden() && e_outputdir->text().trimmed().isEmpty())
        return required(p_target, e_outputdir);
    if (!p_brand->isHidden() && dbc_brand->KeyValue().toInt() == 0)
        return required(p_brand, dbc_brand);
    return true;
}

// Collects the options under the field ids the format uses. A field the format doesn't have adds
// no entry, while an extra field left blank is sent as an empty text.
QVariant Tfile_start_frm::OptionsDocument() const
{
    qiro::NamedValueDocument options;
    if (!m_supplierField.isEmpty())
        options.add(m_supplierField, m_supplierGuid);
    if (m_priceShown)
        options.add(QStringLiteral("sell_price_not_mod"),
                    rg_price_hot_found->ItemIndex() == 0 ? QStringLiteral("y") : QString());
    if (!m_artgroupField.isEmpty())
        options.add(m_artgroupField, dbc_artgroup->KeyValue().toString());
    if (!m_currencyField.isEmpty())
        options.add(m_currencyField, dbc_currency->KeyValue().toString());
    if (!m_statcodeField.isEmpty())
        options.add(m_statcodeField, dbc_statcode_type->KeyValue().toString());
    if (!m_rateField.isEmpty())
        options.add(m_rateField, QLocale::c().toDouble(e_rate->text().replace(u',', u'.')));
    if (!m_brandField.isEmpty())
        options.add(m_brandField, dbc_brand->KeyValue().toInt());
    for (int i = 0; i < m_otherFields.size(); ++i)
        options.add(m_otherFields.at(i), e_other_data.at(i)->text());
    options.add(QStringLiteral("report_line_no"), m_reportLineNo);
    if (chk_test->isChecked() && m_inOut == QLatin1String("IN"))
        options.add(QStringLiteral("test"), QStringLiteral("y"));
    return QVariant(options);
}

QString Tfile_start_frm::ServerFileName() const
{
    // upload sets this name, so for an import the result is valid only after a successful upload.
    if (m_inOut == QLatin1String("IN"))
        return m_uploadName;
    return EscapeHighBytes(e_file_name->text().trimmed());
}

void Tfile_start_frm::showStatus(const QString &status)
{
    // The raw status is kept because convert compares it with JobFinished; the translated name is
    // for the label only.
    m_status = status;
    QString shown = status;
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && !status.isEmpty()) {
        QString name;
        // A failed translation must not interrupt a running job. With the name cleared, the label
        // falls back to the raw status.
        try {
            dm->GetLingualText(QStringLiteral("SERVER_JOBS_STATE"), 0, 0, status, false, name);
        } catch (const Exception &) {
            name.clear();
        }
        if (!name.isEmpty())
            shown = name;
    }
    labelStatus->setText(shown);
}

bool Tfile_start_frm::upload()
{
    // Reset first, so that each early return below tells bNewImportClick that nothing was
    // uploaded.
    m_uploaded = false;
    QString path = e_inputfile->text().trimmed();
    // Paths are often pasted in quotes: "in.csv" has 8 characters with its quotes, and mid(1, 6)
    // leaves in.csv. The size test keeps a lone quote, which is both start and end, from counting
    // as a pair.
    if (path.startsWith(u'"') && path.endsWith(u'"') && path.size() >= 2)
        path = path.mid(1, path.size() - 2);
    if (path.isEmpty()) {
        ExchangeMessage(GetLangText(1003492, QStringLiteral("Válassza ki az EDIFACT import mappát!")));
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        ExchangeMessage(e_inputfile->text() + QStringLiteral(" file nem található!"));
        return false;
    }
    TZRpcClientDBSession *session = MainSession();
    if (!session)
        return false;
    m_uploadName = ToAsciiFileName(QFileInfo(path).fileName());
    const QString folder = m_typeId == InitialImports ? QStringLiteral("initial_import/input/")
                                                      : QStringLiteral("expimp/input/");
    bClose->setEnabled(false);
    // The guard turns the close button back on by every way out, including a cancelled copy or an
    // exception.
    const auto enable = qScopeGuard([this] { bClose->setEnabled(true); });
    // A user who cancels the copy has started nothing.
    if (!UploadWithCopyProgress(session, path, folder, m_uploadName))
        return false;
    m_uploaded = true;
    return true;
}

void Tfile_start_frm::bNewImportClick()
{
    if (!checkInputs())
        return;
    // Events are handled while the job is followed, so a start button left visible could be
    // clicked again and enter convert a second time.
    bNewImport->hide();
    try {
        convert();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    bBreak->hide();
    bClose->setEnabled(true);
    // Only an import whose file was not uploaded can be started again in this window; otherwise
    // the start button stays hidden, even after a failed job. Returning here also keeps an
    // autostarted window open so the file can be corrected.
    if (m_inOut == QLatin1String("IN") && !m_uploaded) {
        bNewImport->show();
        e_inputfile->setFocus();
        return;
    }
    if (m_autostart && !m_closed)
        bClose->click();
}

// Does the whole run in one call, returning after the job has been followed and the result
// fetched. Exceptions are left to bNewImportClick, which reports them and restores the buttons.
void Tfile_start_frm::convert()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = MainSession();
    if (!dm || !session)
        return;
    dm->StopMainFormTimers();
    // Created right after the timers are stopped, so that each return and exception from here on
    // starts them again.
    const auto cleanup = qScopeGuard([this, dm] {
        m_jobId.clear();
        l_close->hide();
        gauge->setValue(0);
        dm->RestartMainFormTimers();
    });
    if (m_inOut == QLatin1String("IN") && !upload())
        return;
    const QString serverName = ServerFileName();
    const QVariant options = OptionsDocument();
    QVariant reply;
    if (m_typeId == InitialImports) {
        const InitialImport *found = nullptr;
        for (const InitialImport &i : kInitialImports)
            if (m_code == QLatin1String(i.code))
                found = &i;
        if (!found) {
            ExchangeMessage(GetLangText(0, QStringLiteral("Ez a funkció ebben a verzióban nem érhető el.")));
            return;
        }
        QVariantList args{serverName, qiro::ShortDateQtFormat(), dm->CurrentSiteId()};
        for (int i = 0; i < found->emptyTexts; ++i)
            args << QString();
        if (found->brandText)
            args << dbc_brand->Text();
        args << dm->TerminalRecord().terminal_id << dm->LoggedUserData().id;
        reply = session->Call(QString::fromLatin1(found->call), args);
    } else {
        qiro::NamedValueDocument job;
        job.add(QStringLiteral("file_name"), serverName);
        job.add(QStringLiteral("file_format_head_id"), m_code);
        // The version comes from the loaded definition, not from the request, so the job runs with
        // the version whose fields the user filled in.
        job.add(QStringLiteral("file_format_version"),
                QString::number(JsonReadInt(m_head, QStringLiteral("file_format_version"))));
        job.add(QStringLiteral("options"), options);
        job.add(QStringLiteral("brand_id"), dm->CurrentBrandId());
        job.add(QStringLiteral("site_id"), dm->CurrentSiteId());
        job.add(QStringLiteral("terminal_id"), dm->TerminalRecord().terminal_id);
        job.add(QStringLiteral("user_id"), dm->LoggedUserData().id);
        reply = session->Call(QStringLiteral("expimp.uni_expimp_ext"), {QVariant(job)});
    }
    // The reply's first item is the job id and its second the starting status. An empty id means
    // there is no job to follow.
    m_jobId = ReplyItemText(reply, 0);
    const QString status = ReplyItemText(reply, 1);
    if (m_jobId.isEmpty())
        return;
    showStatus(status);
    bBreak->setEnabled(true);
    bBreak->show();
    l_close->show();
    TJobFollower follower(JobFollowSession(), m_jobId, status);
    follower.startWaitMs = StartWaitMs();
    // Waiting with event handling keeps the window painted and lets the stop and close buttons
    // reach the follower.
    follower.sleep = [](int ms) { WaitWithEvents(ms); };
    follower.onStatus = [this](const QString &s) { showStatus(s); };
    follower.onLogLine = [this](const QString &line) {
        memoLog->appendPlainText(line);
        memoLog->verticalScrollBar()->setValue(memoLog->verticalScrollBar()->maximum());
    };
    // The complete log is used only if no single lines have arrived, since it would otherwise
    // replace what is already shown.
    follower.onWholeLog = [this](const QString &log) {
        if (memoLog->toPlainText().isEmpty())
            memoLog->setPlainText(log);
    };
    // The maximum goes first because QProgressBar ignores a value outside its range: with the
    // default maximum of 100, position 250 of 500 would be lost.
    follower.onProgress = [this](int maximum, int position) {
        gauge->setMaximum(maximum);
        gauge->setValue(position);
    };
    m_follower = &follower;
    // Declared after the follower, so it is destroyed before it and the button handlers never see
    // a pointer to a dead object.
    const auto forget = qScopeGuard([this] { m_follower = nullptr; });
    // The window may have been closed before the follower existed, when the handlers had nothing
    // to notify.
    if (m_closed)
        follower.Close();
    follower.Run();
    // This also stores the final status in m_status, which the next test depends on.
    showStatus(follower.Status());
    if (m_inOut == QLatin1String("IN") || m_status != JobFinished)
        return;
    // The result keeps the name as typed; only its base name reaches the chosen folder.
    const QString typed = e_file_name->text().trimmed();
    const QString serverPath = QStringLiteral("expimp/output/") + typed;
    TZCopy copy(session);
    if (!copy.ExistsOnServer(serverPath)) {
        ExchangeMessage(FormatB(GetLangText(2204381, QStringLiteral("A %s fájl nem található")), {serverPath}));
        return;
    }
    // Backslashes are turned into slashes so that QFileInfo splits the name on any platform:
    // sub\out.csv is saved as out.csv, while the server path keeps the typed form.
    const QString base = QFileInfo(QString(typed).replace(u'\\', u'/')).fileName();
    copy.ReadFromServer(serverPath, QDir(e_outputdir->text().trimmed()).filePath(base));
}

void ShowFileFormatStart(const TFileFormatStart &request)
{
    // The window lives on the stack and exec blocks, so the call returns only after it is closed.
    Tfile_start_frm form(request.owner ? request.owner : QApplication::activeWindow());
    if (!form.Prepare(request))
        return;
    form.exec();
}

// Puts the window behind a TPartsServices slot, so that callers can open it without depending on
// this unit. It has to run before the slot is used.
void RegisterFileFormatStart()
{
    TPartsServices::ShowFileFormatStartSlot() = [](const TFileFormatStart &request) { ShowFileFormatStart(request); };
}
