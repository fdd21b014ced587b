/*
 * Imports an electronic invoice from an ISDOC file or a zipped ISDOCX package into incoming
 * invoices. The path field drives the window: each change clears the state, unpacks a package,
 * reads the XML into m_xml and has the server check it, which presets supplier, dates and payment
 * type. Start then sends m_xml with the user's choices to the server, and the invoice id that
 * comes back lets the checked files be stored as its attachments. Supplier id, guid and name must
 * change together, as the import sends the guid while the window tests the id.
 */
#include "masterdata/attachments/isdocimport.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "framework/filehelpers.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentstore.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/basedatasmodul.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QSaveFile>
#include <QStringDecoder>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

// The profile section shared by the constructor, which reads the last settings, and storeSettings,
// which writes them; both must use the same name or the settings do not come back.
const QString isdSection = QStringLiteral("IMPORT_ISDOC");

// textId picks the language text and the caption is handed along with it. The object name equals
// the member name, so the button can be found by it.
TZButton *isdButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter in one of the window's fields must not press a button; in a dialog a push button would
    // otherwise become the default one by itself.
    b->setAutoDefault(false);
    return b;
}

QComboBox *isdCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Fills a list with the rows of a query: the key and the text shown.
void isdFill(QComboBox *combo, const QString &sql, const QList<QPair<QString, QVariant>> &params, const char *key,
             const char *text)
{
    // Row 0 is a blank entry without a key, so an index of 0 or less means "nothing chosen"
    // throughout this window. A query without rows leaves just that entry.
    combo->clear();
    combo->addItem(QString(), QVariant());
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(sql, params))
        combo->addItem(row.value(QLatin1String(text)).toString(), row.value(QLatin1String(key)));
    combo->setCurrentIndex(0);
}

// The rows of a query result a server call gave back, keyed by lower-case names.
QList<QVariantMap> isdRows(const QVariant &reply)
{
    // The reply holds the column descriptions and the rows as two separate arrays; a cell belongs
    // to the column at the same position.
    const QVariant cols = JsonReadVar(reply, QStringLiteral("cols"));
    const QVariant data = JsonReadVar(reply, QStringLiteral("rows"));
    QStringList names;
    for (int i = 0; i < JsonCount(cols); ++i) {
        QVariant col;
        JsonGetItem(cols, i, col);
        names << JsonReadStr(col, QStringLiteral("name")).toLower();
    }
    QList<QVariantMap> rows;
    for (int r = 0; r < JsonCount(data); ++r) {
        QVariant cells;
        JsonGetItem(data, r, cells);
        QVariantMap row;
        // The shorter of the two lengths ends the loop: with 8 columns and a row of 6 cells the
        // last two names are missing from the map and read as empty values.
        for (int i = 0; i < names.size() && i < JsonCount(cells); ++i) {
            QVariant cell;
            JsonGetItem(cells, i, cell);
            // A null cell keeps its key with an invalid value, and other cells become text, so
            // numbers such as book_id reach the caller as strings.
            row.insert(names.at(i), JsonIsNone(cell) ? QVariant() : QVariant(JsonToStrDef(cell)));
        }
        rows << row;
    }
    return rows;
}

// The members of a reply object that the window reads (a missing member is left out).
QVariantMap isdReply(const QVariant &reply, const QStringList &names)
{
    QVariantMap out;
    for (const QString &name : names) {
        const QVariant value = JsonReadVar(reply, name);
        // Missing and null members are treated alike, which lets the callers use contains() as the
        // test for "the server sent this" and isEmpty() for "it sent nothing usable".
        if (value.isValid() && !JsonIsNone(value))
            out.insert(name, JsonToStrDef(value));
    }
    return out;
}

// A request document of the values given.
QVariant isdDocument(const QVariantMap &values)
{
    // The document must be made an object before members are put in. An empty map gives an empty
    // object.
    QVariant doc;
    JsonNewObject(doc);
    for (auto it = values.begin(); it != values.end(); ++it)
        JsonPut(doc, it.key(), it.value());
    return doc;
}

QString isdValue(const QVariantMap &reply, const char *name)
{
    return reply.value(QLatin1String(name)).toString();
}

} // namespace

// Checks the file in steps from cheap to costly (presence, size, a full parse) and only then
// decodes it. On failure it returns false with a message for the log in `error` and leaves `xml`
// as it was, so the caller clears it where needed.
bool ReadIsdocDocument(const QString &path, QString &xml, QString &error)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        error = FormatB(GetLangText(2204381, QStringLiteral("A %s fájl nem található")), {path});
        return false;
    }
    // Tested before readAll, so an oversized file is never loaded into memory.
    if (file.size() > IsdocMaxFileSize) {
        error = GetLangText(0, QStringLiteral("A fájl túl nagy az importhoz (legfeljebb 20 MB)."));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QXmlStreamReader reader(bytes);
    // The whole document is walked once just to validate it. A syntax error in the last element is
    // therefore found here, before the text goes to the server.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // A document type declaration or an entity reference refuses the file even when it is well
        // formed. The predefined ones such as &amp; come as plain characters and pass.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            error = GetLangText(0, QStringLiteral("A fájl dokumentumtípus-deklarációt vagy entitást tartalmaz, "
                                                  "ezért nem importálható."));
            return false;
        }
    }
    // The loop also ends on a syntax error, because atEnd() is true then; only this test tells a
    // broken document from a finished one.
    if (reader.hasError()) {
        error = GetLangText(0, QStringLiteral("A fájl nem érvényes XML dokumentum: ")) + reader.errorString();
        return false;
    }
    // The text in the encoding the document declares (UTF-8 when it declares none).
    QXmlStreamReader declaration(bytes);
    // The first token is the start of the document, and the declared encoding is known only after
    // it has been read. A fresh reader is needed since the first one stands at the end.
    declaration.readNext();
    const QString encoding = declaration.documentEncoding().toString();
    QStringDecoder decoder(encoding.isEmpty() ? "UTF-8" : encoding.toLatin1().constData());
    // An encoding name that Qt has no decoder for falls back to UTF-8 instead of failing the
    // import.
    xml = decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
    return true;
}

// Extracts the package's files into `folder` and lists their full paths in `written`. It stops at
// the first file that is too large or cannot be written and returns false with the reason; files
// extracted before that stay in the folder and in the list.
bool UnpackIsdocPackage(const QString &package, const QString &folder, QStringList &written, QString &error)
{
    int zipError = 0;
    zip_t *zip = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &zipError);
    if (!zip) {
        error = GetLangText(0, QStringLiteral("A csomag nem olvasható: ")) + package;
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    bool ok = true;
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry without readable details or without a name is passed over and does not fail the
        // package.
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !st.name)
            continue;
        // Folders are left out; every file lands in the folder under its plain name.
        const QString name = PlainFileName(QString::fromUtf8(st.name));
        // The trailing slash that marks a folder in a zip is looked for in the stored name,
        // because the plain name need not show it.
        if (name.isEmpty() || QString::fromUtf8(st.name).endsWith(u'/'))
            continue;
        // The size the package states, if it states one, lets a large entry be refused before
        // anything is written. The same limit goes to ExtractZipEntry below, which also covers
        // entries that state no size.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(IsdocMaxFileSize)) {
            error = GetLangText(0, QStringLiteral("A csomag egy fájlja túl nagy: ")) + name;
            ok = false;
            break;
        }
        const QString target = QDir(folder).filePath(name);
        QString reason;
        ok = ExtractZipEntry(zip, i, target, IsdocMaxFileSize, reason);
        if (ok)
            written << target;
        else
            error = GetLangText(0, QStringLiteral("A csomag egy fájlja nem írható ki: ")) + name + QStringLiteral(" (") +
                    reason + u')';
    }
    // The archive was opened for reading only, so it is closed without writing back; the loop
    // leaves by `break` and not by `return` so that this line is reached after an error too.
    zip_discard(zip);
    return ok;
}

// Builds the controls, then fills the lists, then restores the saved settings, and connects most
// signals last. The order matters: filling and restoring would otherwise run handlers meant for
// the user's own changes.
Timport_isdoc_frm::Timport_isdoc_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("import_isdoc_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Import ISDOC dokladu")));
    Tdata_mod *dm = Tdata_mod::Instance();
    auto *upper = new QGridLayout;
    int row = 0;
    // Lays one labelled field in the next grid row and returns the label, which the attachment
    // rows keep so that label and field can be hidden together. `row` is captured by reference and
    // moves on with each call.
    const auto add = [&](int textId, const char *caption, QWidget *field, QWidget *extra = nullptr) {
        auto *label = new QLabel(GetLangText(textId, QString::fromUtf8(caption)), this);
        // The required-field message names the field by its label.
        label->setBuddy(field);
        upper->addWidget(label, row, 0);
        upper->addWidget(field, row, 1);
        if (extra)
            upper->addWidget(extra, row, 2);
        ++row;
        return label;
    };
    Edit7 = new QLineEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    btn_browse = isdButton(this, "btn_browse", 0, "...");
    add(1010437, "Import file", Edit7, btn_browse);
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    ce_customer->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    bt_new_cus = isdButton(this, "bt_new_cus", 0, "Nový partner");
    img_ares = isdButton(this, "img_ares", 0, "ARES");
    auto *supplierButtons = new QWidget(this);
    auto *sb = new QHBoxLayout(supplierButtons);
    sb->setContentsMargins(0, 0, 0, 0);
    sb->addWidget(bt_new_cus);
    sb->addWidget(img_ares);
    add(1002029, "Supplier", ce_customer, supplierButtons);
    img_isdoc = isdButton(this, "img_isdoc", 0, "ISDOC");
    bt_check = isdButton(this, "bt_check", 0, "Kontrola");
    auto *docButtons = new QWidget(this);
    auto *db = new QHBoxLayout(docButtons);
    db->setContentsMargins(0, 0, 0, 0);
    db->addWidget(img_isdoc);
    db->addWidget(bt_check);
    // This row has no label, so it goes in by hand and must advance `row` itself; otherwise the
    // prefix field would land in the same cells.
    upper->addWidget(docButtons, row++, 1);
    dbc_prefix = isdCombo(this, "dbc_prefix");
    add(1000576, "Prefix", dbc_prefix);
    dbc_book = isdCombo(this, "dbc_book");
    add(1001415, "Jogcím", dbc_book);
    dbc_costcover = isdCombo(this, "dbc_costcover");
    add(1004246, "Költséghely", dbc_costcover);
    dbc_paytype = isdCombo(this, "dbc_paytype");
    add(1000090, "Fizetési mód", dbc_paytype);
    dbc_attachment_type = isdCombo(this, "dbc_attachment_type");
    lb_attachment_type = add(2204334, "Melléklet típusok", dbc_attachment_type);
    e_attachments = new QListWidget(this);
    e_attachments->setObjectName(QStringLiteral("e_attachments"));
    e_attachments->setMaximumHeight(90);
    lb_attachments = add(2001952, "Attachments", e_attachments);
    de_perform_d = new TZDateEdit(this);
    de_perform_d->setObjectName(QStringLiteral("de_perform_d"));
    add(1003129, "Perform d.", de_perform_d);
    de_vat_date = new TZDateEdit(this);
    de_vat_date->setObjectName(QStringLiteral("de_vat_date"));
    add(1003495, "Vat date", de_vat_date);
    e_description = new TZComboEdit(this);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(120);
    e_description->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    e_description->SetButtonVisible(false);
    history_years = new QSpinBox(this);
    history_years->setObjectName(QStringLiteral("history_years"));
    history_years->setRange(1, 99);
    history_years->setValue(1);
    history_years->setSuffix(QStringLiteral(",0 roků"));
    add(1004919, "Item description", e_description, history_years);
    chk_edit = new QCheckBox(GetLangText(0, QStringLiteral("Po importu otevřít pro úpravy")), this);
    chk_edit->setObjectName(QStringLiteral("chk_edit"));
    chk_delete_file = new QCheckBox(GetLangText(0, QStringLiteral("Smazat importovaný soubor")), this);
    chk_delete_file->setObjectName(QStringLiteral("chk_delete_file"));
    chk_delete_file->setEnabled(false);
    chk_group_by_vat = new QCheckBox(GetLangText(0, QStringLiteral("Seskupit podle DPH")), this);
    chk_group_by_vat->setObjectName(QStringLiteral("chk_group_by_vat"));
    button1 = isdButton(this, "button1", 1000380, "Start");
    Button2 = isdButton(this, "Button2", 1000381, "Stop");
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chk_edit);
    checks->addWidget(chk_delete_file);
    checks->addWidget(chk_group_by_vat);
    checks->addStretch(1);
    checks->addWidget(button1);
    checks->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addLayout(checks);
    layout->addWidget(Memo1, 1);
    // These buttons make sense only with a document or a supplier. Edit7Change, check_isdoc and
    // setSupplierShown bring them up when their time comes.
    for (QWidget *w : std::initializer_list<QWidget *>{bt_new_cus, img_ares, img_isdoc, bt_check})
        w->setVisible(false);

    // The lists: incoming-invoice prefixes of the site and make, incoming booking codes,
    // cost centres, payment types and attachment types.
    const QVariant brand = dm->CurrentBrandId() > 0 ? QVariant(dm->CurrentBrandId()) : QVariant();
    // The key is the prefix value and not its id, because the value itself is what the import
    // sends. Without a current brand the brand parameter is null and not 0.
    isdFill(dbc_prefix,
            QStringLiteral("SELECT p.prefix_value, p.prefix_value || ' ' || paramsname('prefix', def_language, "
                           "p.prefix_id) description, p.inv_type_id FROM prefix p "
                           "WHERE is_prefix_site(p.prefix_id, :site_id) IS NOT NULL "
                           "AND is_prefix_brand(p.prefix_id, :brand_id) IS NOT NULL "
                           "AND p.inv_type_id NOT IN (15, 21, 22, 85, 86, 87) AND p.is_receipt IS NULL "
                           "AND p.prefix_group_id = 3 AND p.in_out = 1 AND p.deleted IS NULL ORDER BY 2"),
            {{QStringLiteral("site_id"), dm->OwnSiteData().id}, {QStringLiteral("brand_id"), brand}}, "PREFIX_VALUE",
            "DESCRIPTION");
    isdFill(dbc_book,
            QStringLiteral("SELECT s.book_id, s.booking_code, s.booking_code || ' ' || "
                           "paramsname('inv_booking_codes', def_language, s.book_id) description "
                           "FROM inv_booking_codes s WHERE s.in_out_flag = 1 AND s.deleted IS NULL "
                           "AND s.booking_category_id = 1 ORDER BY s.booking_code"),
            {}, "BOOK_ID", "DESCRIPTION");
    // Fills a list from a data set that the base data module holds, with the same blank first row
    // as isdFill. A missing source or set leaves just the blank row.
    const auto fillCached = [](QComboBox *combo, TDataSource *source, const char *key, const char *text) {
        combo->clear();
        combo->addItem(QString(), QVariant());
        TDataSet *set = source ? source->DataSet() : nullptr;
        if (!set)
            return;
        // The walk moves the position of the set itself and leaves it at the end, so no caller may
        // count on the row it stood on before.
        for (set->First(); !set->Eof(); set->Next())
            combo->addItem(set->FieldByName(QLatin1String(text))->AsString(),
                           set->FieldByName(QLatin1String(key))->Value());
    };
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (base) {
        fillCached(dbc_costcover, base->GetCostcoverDS(), "id", "description");
        fillCached(dbc_attachment_type, base->GetAttachmentTypeDS(), "id", "description");
    }
    // Zero asks for the unrestricted list; check_isdoc narrows it once the document names a kind
    // of payment.
    fillPaytypes(0);
    const bool attachments = dm->GetSysParamFlag(QStringLiteral("attachment_enabled"));
    // The visibility of this list also serves as the flag for "attachments are in use":
    // Edit7Change and Button1Click ask isHidden() and not the system parameter.
    dbc_attachment_type->setVisible(attachments);
    lb_attachment_type->setVisible(attachments);
    // The file list stays hidden until a document has been read; Edit7Change shows it.
    e_attachments->setVisible(false);
    lb_attachments->setVisible(false);
    // The choices the document does not carry are marked required, in the panel's order;
    // the description and the attachment type only while the import needs them.
    for (QWidget *w : std::initializer_list<QWidget *>{ce_customer, dbc_prefix, dbc_book, dbc_costcover, dbc_paytype,
                                                      de_perform_d, de_vat_date})
        MarkRequiredControl(w);
    // Both fields get their mark now, switched off, because updateAttachmentTypeRequired and
    // check_isdoc fetch that mark later and only turn it on or off.
    MarkRequiredControl(dbc_attachment_type)->SetRequired(false);
    MarkRequiredControl(e_description)->SetRequired(false);
    connect(e_attachments, &QListWidget::itemChanged, this, [this] { updateAttachmentTypeRequired(); });

    // The settings of the last import.
    Edit7->setText(dm->ProfileReadString(isdSection, QStringLiteral("import_dir"), QString()));
    const int type = dm->ProfileReadInteger(isdSection, QStringLiteral("attachment_type"), 0);
    // findData gives -1 for a type that is no longer in the list, and qMax turns that into 0, the
    // blank row.
    dbc_attachment_type->setCurrentIndex(qMax(0, dbc_attachment_type->findData(type)));
    chk_edit->setChecked(dm->ProfileReadBool(isdSection, QStringLiteral("auto_edit"), false));
    chk_group_by_vat->setChecked(dm->ProfileReadBool(isdSection, QStringLiteral("group_by_vat"), false));
    chk_delete_file->setChecked(dm->ProfileReadBool(isdSection, QStringLiteral("delete_file"), false));

    // Runs for each change of the text, typed or set by code. ImportIsdocFile relies on this to
    // load its file by setting the text alone.
    connect(Edit7, &QLineEdit::textChanged, this, [this] { Edit7Change(); });
    connect(btn_browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), Edit7->text(),
                                                          QStringLiteral("ISDOC (*.isdoc *.isdocx *.xml)"));
        if (!file.isEmpty())
            Edit7->setText(file);
    });
    // The log is emptied here because check_isdoc only appends; after a change of file Edit7Change
    // has done it already.
    connect(bt_check, &QPushButton::clicked, this, [this] {
        Memo1->clear();
        check_isdoc();
    });
    connect(bt_new_cus, &QPushButton::clicked, this, [this] { bt_new_cusClick(); });
    connect(img_isdoc, &QPushButton::clicked, this, [] { qiro::OpenUrl(QUrl(QStringLiteral("https://isdoc.cz"))); });
    // The partner against the business register: the check window of the partner area
    // shows any differences and takes over what the user accepts.
    connect(img_ares, &QPushButton::clicked, this, [this] {
        // Without a chosen supplier nothing is called. The line is logged only when the call
        // reports agreement; otherwise the log stays as it is.
        if (m_supplierId > 0 && TModuleOpeners::Call(this, QStringLiteral("CheckCusOnlineRegister"), {m_supplierId},
                                                     QStringLiteral("crm")))
            log(QStringLiteral("--> Údaje partnera souhlasí s údaji v ARESu"), false);
    });
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString text = ce_customer->text();
        // m_choosing tells the textEdited handler that a change of the text comes from the
        // program, so it does not drop the supplier.
        m_choosing = true;
        const int id = TNeighbourServices::ChooseCustomer(this, m_supplierId, text, 0);
        m_choosing = false;
        // Nothing chosen: the previous supplier with its id and guid stays.
        if (id <= 0)
            return;
        // The chooser returns only the id and the name, but the import identifies the partner by
        // guid, so that is looked up here.
        const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
            QStringLiteral("select cus_guid from customer where cus_id = :c"), {{QStringLiteral("c"), id}});
        SetSupplier(id, text, rows.value(0).value(QStringLiteral("CUS_GUID")).toString());
    });
    // Typing breaks the link between the name and the chosen partner. With partner 57 chosen, one
    // added letter sets the id to 0, and requiredFilled refuses the import until a partner is
    // chosen again.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        if (m_choosing)
            return;
        m_supplierId = 0;
        m_supplierGuid.clear();
        e_description->SetButtonVisible(false);
    });
    connect(ce_customer, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field with a typed name but no partner opens the chooser. Not when the focus
        // went to Button2, as the user is then closing the window.
        if (!Button2->hasFocus() && m_supplierId <= 0 && !ce_customer->text().isEmpty())
            ce_customer->ClickButton();
    });
    connect(e_description, &TZCustomComboEdit::OnButtonClick, this, [this] { get_exist_items(); });
    // Also runs when get_exist_items presets the prefix, so a prefix taken from an earlier invoice
    // passes the same check of rights.
    connect(dbc_prefix, &QComboBox::currentIndexChanged, this, [this] {
        // The user needs the record right on the prefix's invoice type.
        if (dbc_prefix->currentIndex() <= 0)
            return;
        const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
            QStringLiteral("select inv_type_id from prefix where prefix_value = :p"),
            {{QStringLiteral("p"), dbc_prefix->currentData()}});
        const int type = rows.value(0).value(QStringLiteral("INV_TYPE_ID")).toInt();
        // Going back to row 0 fires this handler again; the test of the index at its top ends that
        // second call.
        if (!Tdata_mod::Instance()->CheckRecordRight(QStringLiteral("INV_TYPE"), type, false))
            dbc_prefix->setCurrentIndex(0);
    });
    // Fills the VAT date only while it is empty. A VAT date already entered is not changed when
    // the performance date is edited.
    connect(de_perform_d, &QLineEdit::textChanged, this, [this] {
        if (de_vat_date->Date() == NoDate && de_perform_d->Date() != NoDate)
            de_vat_date->SetDate(de_perform_d->Date());
    });
    // The full path is kept in the item's data, since the caption may be cut short.
    connect(e_attachments, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem *item) {
        qiro::OpenUrl(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
    });
    connect(button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    resize(720, 640);
    FinishCreate();
}

Timport_isdoc_frm::~Timport_isdoc_frm() = default;

QStringList Timport_isdoc_frm::LogLines() const
{
    return Memo1->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

// Red marks an error and blue a plain message; the colour is the only difference. It has to be set
// before append, which writes with the current colour.
void Timport_isdoc_frm::log(const QString &line, bool error)
{
    Memo1->setTextColor(error ? Qt::red : Qt::blue);
    Memo1->append(line);
}

// Refills the payment types: from the cached list for a kind of 0 or less, otherwise by a query
// for the types of that kind. Either way the selection falls back to the blank row, so a caller
// that wants a type must select it afterwards.
void Timport_isdoc_frm::fillPaytypes(int kind)
{
    if (kind <= 0) {
        Tbase_datas_modul *base = Tbase_datas_modul::Instance();
        dbc_paytype->clear();
        dbc_paytype->addItem(QString(), QVariant());
        TDataSet *set = base && base->GetPtypeTypeDS(false) ? base->GetPtypeTypeDS(false)->DataSet() : nullptr;
        if (set)
            for (set->First(); !set->Eof(); set->Next())
                dbc_paytype->addItem(set->FieldByName(QStringLiteral("description"))->AsString(),
                                     set->FieldByName(QStringLiteral("id"))->Value());
        return;
    }
    isdFill(dbc_paytype,
            QStringLiteral("SELECT pt.paytype_id, coalesce(paramsname('PAYTYPE', def_language, pt.paytype_id), "
                           "pt.description) description "
                           "FROM paytype pt WHERE pt.ptype_type = :kind AND pt.deleted IS NULL ORDER BY 2"),
            {{QStringLiteral("kind"), kind}}, "PAYTYPE_ID", "DESCRIPTION");
}

// The one place where name, id and guid are set together, used by the chooser, the check, the new
// partner and ImportIsdocFile.
void Timport_isdoc_frm::SetSupplier(int id, const QString &name, const QString &guid)
{
    m_choosing = true;
    ce_customer->setText(name);
    m_choosing = false;
    // The id and guid follow the text, so that a reaction to the change of text cannot clear them
    // again.
    m_supplierId = id;
    m_supplierGuid = guid;
    setSupplierShown(id > 0);
}

// A known partner hides the button for a new one, but an unknown partner does not show it: only
// check_isdoc can tell that no card exists.
void Timport_isdoc_frm::setSupplierShown(bool known)
{
    if (known)
        bt_new_cus->setVisible(false);
    img_ares->setVisible(known);
    e_description->SetButtonVisible(known);
}

// Takes in a new file: forgets what belonged to the previous one, finds the XML document directly
// or inside a package, reads it and runs the check. It runs at each keystroke, so a half-typed
// path simply ends with an empty state.
void Timport_isdoc_frm::Edit7Change()
{
    m_documentPath.clear();
    m_xml.clear();
    e_attachments->clear();
    // Clearing the list raises no itemChanged, so the requirement on the attachment type must be
    // renewed by hand.
    updateAttachmentTypeRequired();
    m_choosing = true;
    ce_customer->clear();
    m_choosing = false;
    m_supplierId = 0;
    m_supplierGuid.clear();
    img_ares->setVisible(false);
    Memo1->clear();
    const QString file = Edit7->text().trimmed();
    const QString lower = file.toLower();
    QStringList candidates;
    // isHidden() tells what was set on the widget itself. isVisible() would be false here when
    // ImportIsdocFile sets the path before the window is shown.
    const bool attachmentsOn = !dbc_attachment_type->isHidden();
    // Only the ending is compared, in lower case: "A1.ISDOCX" is a package, "A1.isdoc" and
    // "A1.xml" are plain documents. The path itself keeps its case.
    m_package = lower.endsWith(QLatin1String("isdocx"));
    if (m_package) {
        img_isdoc->setVisible(true);
        QString temp;
        Tdata_mod::GetWindowsTempDir(temp);
        QStringList written;
        QString error;
        if (!UnpackIsdocPackage(file, temp, written, error)) {
            log(error, true);
            return;
        }
        // Remembered for Button1Click, which deletes the unpacked files on Ok. Until then they
        // must stay, as the attachments are read from them.
        m_unpacked = written;
        for (const QString &path : written) {
            // The manifest is not offered as an attachment; it only names which of the unpacked
            // files is the invoice. The other files, the invoice document included, become
            // candidates.
            if (QFileInfo(path).fileName().startsWith(QLatin1String("manifest"), Qt::CaseInsensitive)) {
                QString manifest;
                if (!ReadIsdocDocument(path, manifest, error)) {
                    log(error, true);
                    continue;
                }
                const QString name = Tdata_mod::Instance()
                                         ->GetAppSession()
                                         ->Call(QStringLiteral("Isdoc.ReadManifest"), {manifest})
                                         .toString();
                // The name from the manifest is cut to its plain form just as UnpackIsdocPackage
                // did when writing, so both lead to the same file in the temporary folder.
                if (!name.isEmpty())
                    m_documentPath = QDir(temp).filePath(PlainFileName(name));
            } else if (attachmentsOn) {
                candidates << path;
            }
        }
    } else if (lower.endsWith(QLatin1String("isdoc")) || lower.endsWith(QLatin1String("xml"))) {
        img_isdoc->setVisible(true);
        m_documentPath = file;
        if (attachmentsOn)
            candidates << file;
    }
    // Reached without a document when the ending is not one of the three, or when no manifest
    // named the invoice. The window then stays in its cleared state.
    if (m_documentPath.isEmpty())
        return;
    QString error;
    if (!ReadIsdocDocument(m_documentPath, m_xml, error)) {
        log(error, true);
        m_xml.clear();
        return;
    }
    // From here on m_xml holds a readable document, which is what the check button, the delete
    // option and the file list depend on.
    bt_check->setVisible(true);
    chk_delete_file->setEnabled(true);
    e_attachments->setVisible(attachmentsOn);
    lb_attachments->setVisible(attachmentsOn);
    for (const QString &path : candidates) {
        QString caption = QFileInfo(path).fileName();
        // Long names are shortened for display only: of 50 characters the first 41 are shown,
        // followed by dots.
        if (caption.size() >= 41)
            caption = caption.left(41) + QStringLiteral(" ... ");
        auto *item = new QListWidgetItem(caption, e_attachments);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Files start out checked, which through itemChanged makes the attachment type required at
        // once.
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, path);
    }
    updateAttachmentTypeRequired();
    check_isdoc();
}

// Sends the document to the server and turns the answer into log lines and preset fields. It can
// run repeatedly for the same document; a repeat overwrites the dates again if the answer carries
// them.
void Timport_isdoc_frm::check_isdoc()
{
    if (m_xml.isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant answer;
    try {
        // Besides the document the server gets the site's own registration number and the closing
        // date for incoming invoices to check against.
        answer = dm->GetAppSession()
                    ->Call(QStringLiteral("Isdoc.CheckIsdocIncomming"),
                           {m_xml, dm->OwnSiteData().corporate_registration_number,
                            dm->CloseDateInInv().date().toString(QStringLiteral("yyyy-MM-dd"))});
    } catch (const std::exception &e) {
        log(QString::fromUtf8(e.what()), true);
        return;
    }
    const QVariantMap reply =
        isdReply(answer, {QStringLiteral("customer_name"), QStringLiteral("customer_ico"), QStringLiteral("supplier_name"),
                          QStringLiteral("supplier_ico"), QStringLiteral("document_type"), QStringLiteral("ico_err"),
                          QStringLiteral("inv_err"), QStringLiteral("dat_err"), QStringLiteral("desc_err"),
                          QStringLiteral("perform_date"), QStringLiteral("cus_err"), QStringLiteral("cus_count"),
                          QStringLiteral("supplier_code"), QStringLiteral("supplier_guid"), QStringLiteral("supplier_id"),
                          QStringLiteral("vat_applicable"), QStringLiteral("paytype_type"),
                          QStringLiteral("payment_means")});
    // No known member came back, so there is nothing to preset. The fields keep what they had.
    if (reply.isEmpty()) {
        log(QStringLiteral("--> Problém se získáním dat ze souboru. Odešlete prosím soubor \"%1\" ke kontrole na "
                           "helpdesk.")
                .arg(Edit7->text()),
            false);
        return;
    }
    log(QStringLiteral("Odběratel    : %1( IČ: %2 )").arg(isdValue(reply, "customer_name"), isdValue(reply, "customer_ico")),
        false);
    log(QStringLiteral("Dodavatel    : %1( IČ: %2 )").arg(isdValue(reply, "supplier_name"), isdValue(reply, "supplier_ico")),
        false);
    log(QStringLiteral("Typ dokladu  : ") + isdValue(reply, "document_type"), false);
    // The texts are logged as the server sent them. They do not disable Start; the user decides
    // what to do about them.
    for (const char *error : {"ico_err", "inv_err", "dat_err", "desc_err"})
        if (reply.contains(QLatin1String(error)))
            log(isdValue(reply, error), true);
    if (!reply.contains(QStringLiteral("dat_err"))) {
        // The day comes first here, unlike the year-first form that Button1Click sends. A missing
        // or unreadable date leaves both date fields alone.
        const QDate performed = QDate::fromString(isdValue(reply, "perform_date"), QStringLiteral("dd.MM.yyyy"));
        if (performed.isValid()) {
            de_perform_d->SetDate(qiro::ToDateTime(performed));
            // Set explicitly although the handler of de_perform_d fills the VAT date, because that
            // handler leaves a date that is already there.
            de_vat_date->SetDate(qiro::ToDateTime(performed));
        }
    }
    // Renewed at each check, so the requirement goes away again when the next document has no such
    // message.
    GetRequiredField(e_description)->SetRequired(reply.contains(QStringLiteral("desc_err")));
    if (reply.contains(QStringLiteral("cus_err"))) {
        log(isdValue(reply, "cus_err"), false);
        img_ares->setVisible(false);
        // A new card is offered only when the server counted no matching partner; with a count of
        // 2, for example, the user has to pick one in the chooser. A missing count reads as 0.
        bt_new_cus->setVisible(reply.value(QStringLiteral("cus_count")).toInt() == 0);
    } else {
        log(QStringLiteral("--> Karta partnera dodavatele : ") + isdValue(reply, "supplier_code"), false);
        SetSupplier(reply.value(QStringLiteral("supplier_id")).toInt(), isdValue(reply, "supplier_name"),
                    isdValue(reply, "supplier_guid"));
    }
    if (reply.contains(QStringLiteral("vat_applicable")))
        log(QStringLiteral("--> ") + isdValue(reply, "vat_applicable"), true);
    if (reply.contains(QStringLiteral("paytype_type"))) {
        fillPaytypes(reply.value(QStringLiteral("paytype_type")).toInt());
        // Row 0 is blank, so row 1 is the first real type. With three types of the kind the count
        // is 4 and row 1 is taken; with none the count is 1 and the blank row stays.
        dbc_paytype->setCurrentIndex(dbc_paytype->count() > 1 ? 1 : 0);
        log(QStringLiteral("--> Pro kód způsobu platby %1 byl nastaven platební způsob %2")
                .arg(isdValue(reply, "payment_means"), dbc_paytype->currentText()),
            false);
    } else {
        log(QStringLiteral("--> Kód způsobu platby %1 nebyl určen, nastavte ručně !").arg(isdValue(reply, "payment_means")),
            false);
    }
}

// Lets the server create a partner card from the supplier in the document and takes it over as the
// chosen supplier. With a valid id SetSupplier then hides the button, so a second click cannot
// create another card.
void Timport_isdoc_frm::bt_new_cusClick()
{
    QVariantMap reply;
    try {
        reply = isdReply(Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("Isdoc.NewCustomerFromXml"), {m_xml}),
                         {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("id"), QStringLiteral("guid")});
    } catch (const std::exception &e) {
        log(QString::fromUtf8(e.what()), true);
        return;
    }
    if (reply.isEmpty())
        return;
    log(QStringLiteral("--> Karta nového partnera úspěšně vytvořena: ") + isdValue(reply, "code"), false);
    SetSupplier(reply.value(QStringLiteral("id")).toInt(), isdValue(reply, "name"), isdValue(reply, "guid"));
}

// Offers the supplier's earlier invoice items and copies the description, prefix, booking code and
// cost centre of the chosen one. Its button is shown only while a supplier is known, since the
// search goes by m_supplierId.
void Timport_isdoc_frm::get_exist_items()
{
    QVariantMap args{{QStringLiteral("cus_id"), m_supplierId}};
    // A chosen prefix narrows the search; the blank one is left out of the request and not sent as
    // an empty value.
    if (dbc_prefix->currentIndex() > 0)
        args.insert(QStringLiteral("inv_prefix"), dbc_prefix->currentData());
    if (history_years->value() > 0)
        args.insert(QStringLiteral("last_years"), history_years->value());
    QList<QVariantMap> rows;
    try {
        rows = isdRows(Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("Isdoc.get_supplier_history"),
                                                                     {isdDocument(args)}));
    } catch (const std::exception &e) {
        log(QString::fromUtf8(e.what()), true);
        return;
    }
    // Without any earlier item no dialog opens.
    if (rows.isEmpty())
        return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ChooseSupplierHistoryItem"));
    dialog.setWindowTitle(GetLangText(1014082, QString()));
    dialog.resize(760, 300);
    auto *list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("history"));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels({GetLangText(1000576, QStringLiteral("Prefix")), GetLangText(1001415, QStringLiteral("Jogcím")),
                           GetLangText(1011977, QStringLiteral("Jogcím megnevezése")),
                           GetLangText(1004919, QStringLiteral("Item description")),
                           GetLangText(1003345, QStringLiteral("Iktatási sz.")),
                           GetLangText(4000704, QStringLiteral("Teljesítés dátum")), QStringLiteral("book_id"),
                           QStringLiteral("costcover_id")});
    list->header()->setStretchLastSection(false);
    // Widths for the six visible columns; the last two hold ids and are hidden below.
    const int widths[] = {40, 100, 160, 200, 100, 100};
    for (int c = 0; c < 6; ++c)
        list->setColumnWidth(c, widths[c]);
    list->headerItem()->setTextAlignment(4, Qt::AlignCenter);
    list->headerItem()->setTextAlignment(5, Qt::AlignCenter);
    list->setColumnHidden(6, true);
    list->setColumnHidden(7, true);
    // The rows in small blue type on money green; the chosen one stands out in larger bold red.
    const QColor moneyGreen(0xC0, 0xDC, 0xC0);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, moneyGreen);
    // The highlight has the same colour as the background, so a selected row is recognised by its
    // font and red text alone, which the handler below sets.
    palette.setColor(QPalette::Highlight, moneyGreen);
    palette.setColor(QPalette::HighlightedText, Qt::red);
    list->setPalette(palette);
    QFont rowFont = list->font();
    rowFont.setPointSize(8);
    QFont chosenFont = rowFont;
    chosenFont.setPointSize(10);
    chosenFont.setBold(true);
    for (const QVariantMap &r : rows) {
        auto *item = new QTreeWidgetItem(
            list, {r.value(QStringLiteral("inv_prefix")).toString(), r.value(QStringLiteral("booking_code")).toString(),
                   r.value(QStringLiteral("booking_name")).toString(), r.value(QStringLiteral("description")).toString(),
                   r.value(QStringLiteral("internal_no")).toString(),
                   r.value(QStringLiteral("perform_date")).toString().left(10),
                   r.value(QStringLiteral("book_id")).toString(), r.value(QStringLiteral("costcover_id")).toString()});
        // The whole record travels with the item, so the choice is read back from the original
        // values and not from the cells, where the date is cut to 10 characters.
        item->setData(0, Qt::UserRole, r);
        item->setTextAlignment(4, Qt::AlignCenter);
        item->setTextAlignment(5, Qt::AlignCenter);
        for (int c = 0; c < 8; ++c) {
            item->setFont(c, rowFont);
            item->setForeground(c, Qt::blue);
        }
    }
    // The chosen row is the selected one (a row that only has the focus is not chosen).
    connect(list, &QTreeWidget::itemSelectionChanged, list, [list, rowFont, chosenFont] {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            for (int c = 0; c < 8; ++c) {
                item->setFont(c, item->isSelected() ? chosenFont : rowFont);
                item->setForeground(c, item->isSelected() ? QColor(Qt::red) : QColor(Qt::blue));
            }
        }
    });
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(GetLangText(-30106, QStringLiteral("Kilépés")), QDialogButtonBox::RejectRole);
    QPushButton *ok = buttons->addButton(GetLangText(1014084, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    // Enabled by the selection handler below, so that OK cannot be pressed before a row is
    // selected.
    ok->setEnabled(false);
    connect(list, &QTreeWidget::itemSelectionChanged, ok, [ok, list] { ok->setEnabled(!list->selectedItems().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QApplication::beep();
    if (dialog.exec() != QDialog::Accepted || list->selectedItems().isEmpty())
        return;
    const QVariantMap chosen = list->selectedItems().first()->data(0, Qt::UserRole).toMap();
    e_description->setText(chosen.value(QStringLiteral("description")).toString());
    // What the user chose before stays.
    const auto keep = [](QComboBox *combo, const QVariant &value) {
        // Only a blank list is preset. A value that the list does not contain gives -1 from
        // findData and so leaves the blank row.
        if (combo->currentIndex() <= 0)
            combo->setCurrentIndex(qMax(0, combo->findData(value)));
    };
    keep(dbc_prefix, chosen.value(QStringLiteral("inv_prefix")));
    keep(dbc_book, chosen.value(QStringLiteral("book_id")));
    keep(dbc_costcover, chosen.value(QStringLiteral("costcover_id")));
}

// The attachment type is needed as soon as one file is checked; unchecking the last one, or an
// empty list, lifts the requirement.
void Timport_isdoc_frm::updateAttachmentTypeRequired()
{
    bool checked = false;
    for (int i = 0; i < e_attachments->count(); ++i)
        checked = checked || e_attachments->item(i)->checkState() == Qt::Checked;
    GetRequiredField(dbc_attachment_type)->SetRequired(checked);
}

// The gate before the import: first the marked fields, then the supplier's id, which the field
// check cannot judge because it is not the text in the field.
bool Timport_isdoc_frm::requiredFilled()
{
    if (!RequiredFieldsFilled(this))
        return false;
    // A supplier name typed but never chosen names no partner.
    if (m_supplierId <= 0) {
        ReportEmptyRequiredField(ce_customer);
        return false;
    }
    return true;
}

// The button has two roles. As Start it checks the input, has the server write the invoice and
// stores the attachments; after success it stays as "Ok", and the next click cleans up, saves the
// settings and closes the window.
void Timport_isdoc_frm::Button1Click()
{
    // The caption alone is not enough, as it is set to "Ok" before the work begins; the invoice id
    // proves that an import has succeeded. The text compared here must match the one set below.
    if (button1->text() == QLatin1String("Ok") && m_invoiceId > 0) {
        // Deleting waits for this click because the attachments have been stored by now and the
        // user has had the chance to read the log.
        for (const QString &path : std::as_const(m_unpacked))
            QFile::remove(path);
        if (chk_delete_file->isChecked())
            QFile::remove(Edit7->text());
        storeSettings();
        accept();
        return;
    }
    button1->setText(QStringLiteral("Ok"));
    // Disabled while the import runs, so a second click cannot write the invoice twice.
    button1->setEnabled(false);
    // Returns the button to its first role. The ways out that end without an invoice must pass
    // through it, or the button would stay unusable or keep the wrong caption.
    const auto back = [this] {
        button1->setText(QStringLiteral("Start"));
        button1->setEnabled(true);
    };
    if (!requiredFilled()) {
        back();
        return;
    }
    // The path is tested again because the file may have gone since it was read, even though what
    // is sent is the copy in m_xml.
    if (m_xml.isEmpty() || !QFileInfo::exists(Edit7->text())) {
        log(QStringLiteral("--> Vyberte platný soubor"), true);
        back();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariantMap choices{{QStringLiteral("site_id"), dm->OwnSiteData().id},
                        {QStringLiteral("brand"), dm->CurrentBrandName()},
                        {QStringLiteral("party_guid"), m_supplierGuid},
                        {QStringLiteral("prefix"), dbc_prefix->currentData()},
                        {QStringLiteral("user_name"), dm->LoggedUserData().displayname},
                        {QStringLiteral("payment_method"), dbc_paytype->currentText()},
                        {QStringLiteral("perform_date"), qiro::ToQDate(de_perform_d->Date()).toString(QStringLiteral("yyyy.MM.dd"))},
                        {QStringLiteral("vat_date"), qiro::ToQDate(de_vat_date->Date()).toString(QStringLiteral("yyyy.MM.dd"))}};
    // The list shows code and name in one text, so the code itself is read by the id of the chosen
    // row.
    const QList<QVariantMap> book = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select booking_code from inv_booking_codes where book_id = :b"),
        {{QStringLiteral("b"), dbc_book->currentData()}});
    choices.insert(QStringLiteral("booking_code"), book.value(0).value(QStringLiteral("BOOKING_CODE")));
    // The part before the first space is taken as the code: "210 Workshop" gives "210".
    choices.insert(QStringLiteral("costcover_code"), dbc_costcover->currentText().section(u' ', 0, 0));
    // The description and the grouping are sent only when given; leaving the key out is how "not
    // wanted" is told to the server.
    if (!e_description->text().trimmed().isEmpty())
        choices.insert(QStringLiteral("item_desc"), e_description->text().trimmed());
    if (chk_group_by_vat->isChecked())
        choices.insert(QStringLiteral("group_by_vat"), QStringLiteral("y"));
    QVariantMap reply;
    try {
        reply = isdReply(dm->GetAppSession()->Call(QStringLiteral("Isdoc.WriteIsdoc"), {m_xml, isdDocument(choices)}),
                         {QStringLiteral("invoice_id"), QStringLiteral("error_str"), QStringLiteral("invoice_number")});
    } catch (const std::exception &e) {
        back();
        log(QStringLiteral("--> Fakturu se nepodařilo uložit: ") + QString::fromUtf8(e.what()), true);
        return;
    }
    // A missing id reads as 0, which the test below takes as a failed import. The member keeps the
    // id for the Ok click and the callers' result.
    m_invoiceId = reply.value(QStringLiteral("invoice_id")).toInt();
    button1->setEnabled(true);
    if (m_invoiceId <= 0) {
        back();
        if (!isdValue(reply, "error_str").isEmpty())
            log(QStringLiteral("--> Fakturu se nepodařilo uložit: ") + isdValue(reply, "error_str"), true);
        return;
    }
    log(QStringLiteral("--> Faktura byla úspěšně uložená: ") + isdValue(reply, "invoice_number"), false);
    QStringList files;
    for (int i = 0; i < e_attachments->count(); ++i)
        if (e_attachments->item(i)->checkState() == Qt::Checked)
            files << e_attachments->item(i)->data(Qt::UserRole).toString();
    bool attached = true;
    if (!dbc_attachment_type->isHidden() && !files.isEmpty()) {
        // Each checked file becomes an attachment of the new invoice; a failure is logged
        // as one (the invoice stays imported).
        Tattachment_frm card(this);
        // The attachment window is used here without being shown: its own handlers are called in
        // the order a user would follow, the new record first, then type, partner and invoice, and
        // then the files.
        card.btn_new_recClick(card.btn_new_rec);
        card.cmbe_card_type->setText(dbc_attachment_type->currentText());
        card.cmbe_card_type->SetCustomValue(dbc_attachment_type->currentData().toInt());
        card.cmbe_card_cus->setText(ce_customer->text());
        card.cmbe_card_cus->SetCustomValue(m_supplierId);
        card.k_inv->setText(isdValue(reply, "invoice_number"));
        card.k_inv->SetCustomValue(m_invoiceId);
        card.PresetFiles = files;
        card.btnLoadAttachmentClick();
        // With several files no save follows the loading, and the count below decides alone; a
        // single file still needs the save. With 1 file btn_saveClick runs, with 3 it is skipped.
        const bool saved = files.size() > 1 || card.btn_saveClick();
        const int stored = qiro::masterdata::RegisterQueryRows(
                               QStringLiteral("select count(*) n from attachment where inv_id = :i and deleted is null"),
                               {{QStringLiteral("i"), m_invoiceId}})
                               .value(0)
                               .value(QStringLiteral("N"))
                               .toInt();
        // Success is judged by what the database holds: if 2 of 3 files were stored, the log says
        // so in red and the invoice is not opened for editing.
        if (saved && stored == files.size())
            log(QStringLiteral("--> Přílohy faktury úspěšně uloženy -  %1 ks").arg(files.size()), false);
        else {
            attached = false;
            log(QStringLiteral("--> Přílohy faktury se nepodařilo uložit (uloženo %1 z %2 ks)")
                    .arg(stored)
                    .arg(files.size()),
                true);
        }
    }
    // The received invoice opens for editing in the parts area's window; after a failed
    // attaching the user reads the log first.
    if (attached && chk_edit->isChecked())
        TModuleOpeners::Call(this, QStringLiteral("OpenSupplierInvoice"), {m_invoiceId, true}, QStringLiteral("parts"));
}

// Called only on the Ok click, so closing the window in another way keeps the settings of the
// previous import.
void Timport_isdoc_frm::storeSettings()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    dm->ProfileWriteBool(isdSection, QStringLiteral("group_by_vat"), chk_group_by_vat->isChecked());
    // The blank row has no key and is saved as 0.
    dm->ProfileWriteInteger(isdSection, QStringLiteral("attachment_type"), dbc_attachment_type->currentData().toInt());
    dm->ProfileWriteBool(isdSection, QStringLiteral("auto_edit"), chk_edit->isChecked());
    dm->ProfileWriteBool(isdSection, QStringLiteral("delete_file"), chk_delete_file->isChecked());
    // Only the folder is remembered, so the next start does not show an old file as if it were to
    // be imported again.
    dm->ProfileWriteString(isdSection, QStringLiteral("import_dir"), QFileInfo(Edit7->text()).absolutePath());
}

int ShowIsdocImport()
{
    // Without a brand the window does not open, and 0 tells the caller that no invoice was made.
    if (!TMainForm::RequireBrand(QApplication::activeWindow()))
        return 0;
    Timport_isdoc_frm form(QApplication::activeWindow());
    form.exec();
    // The id is returned however the window was closed, because the invoice exists as soon as the
    // server has written it, not first on Ok.
    return form.InvoiceId();
}

// Opens the import for a file the caller already has and returns the id of the new invoice.
// Whether the file is deleted afterwards is the caller's decision, so that box is set and then
// hidden.
int ImportIsdocFile(QWidget *owner, int supplierId, const QString &fileName, bool deleteFile)
{
    Timport_isdoc_frm form(owner);
    form.Edit7->setText(fileName);
    // Setting the path has already run the check, so a supplier recognised from the document wins,
    // and the caller's one only fills the gap.
    if (supplierId > 0 && form.SupplierId() <= 0) {
        const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
            QStringLiteral("select cus_name, cus_guid from customer where cus_id = :c"), {{QStringLiteral("c"), supplierId}});
        form.SetSupplier(supplierId, rows.value(0).value(QStringLiteral("CUS_NAME")).toString(),
                         rows.value(0).value(QStringLiteral("CUS_GUID")).toString());
    }
    form.chk_delete_file->setChecked(deleteFile);
    form.chk_delete_file->setVisible(false);
    form.exec();
    return form.InvoiceId();
}
