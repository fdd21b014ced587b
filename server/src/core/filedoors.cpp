#include "filedoors.h"
#include "arearows.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QDir>
#include <QRegularExpression>
#include <QJsonObject>

namespace qiro::server {

namespace {

// What a folder's files are, beyond its rights.
enum class Holds
{
    Shared,     // every file under the folder's rights
    WritersOwn, // each file its writer's alone; the rights stand for a file of no known writer
    Invoices,   // the prints of invoices, each named after one that exists, whose site it also asks
    JobResults, // the results of the server's jobs only, each its job's user's
};

// Every folder the server or a window writes in the store, with the rights of the window
// that owns it: read (a download, files.exists, a listing) and change (an upload, a
// removal). Of a folder of writers' own files, a name not stored yet is written under
// `create`, and is then its writer's. The longest folder that holds a name is its folder.
struct FolderDoor
{
    const char *folder; // store-relative, no trailing slash
    RightNeed read;
    RightNeed change;
    Holds holds = Holds::Shared;
    RightNeed create;
};

RightNeed anyOf(std::initializer_list<const char *> rights)
{
    QStringList group;
    for (const char *r : rights)
        group << QString::fromLatin1(r);
    return {group};
}

// Who sees an invoice: its search's viewers and editors, the writers of each kind, the
// cash desk that settles and prints it, and the customer accounts whose reminders send it.
const RightNeed &invoiceReaders()
{
    static const RightNeed need = anyOf({"inv_info", "inv_edit", "inv_storno", "W-INV_TYPE_Szerviz", "R-INV_TYPE_Szerviz",
                                         "W-INV_TYPE_UGK", "W-INV_TYPE_HGK", "W-INV_TYPE_eloleg", "rent_advnace_new",
                                         "vhc_func_elabe_recording", "penzt_felvitel", "account_query_customer",
                                         "account_mod_customer"});
    return need;
}

// Who prints an invoice, and so writes its PDF: printing has no right of its own, every
// window that writes an invoice prints it (the sales and counter invoices, the repair
// order's, the vehicle's, the advances, the opening ones), the invoice search reprints it
// under the invoices' editing or reversal right, and the cash desk prints what it settles.
const RightNeed &invoicePrinters()
{
    static const RightNeed need =
        anyOf({"inv_edit", "inv_storno", "W-INV_TYPE_Szerviz", "W-INV_TYPE_UGK", "W-INV_TYPE_HGK", "W-INV_TYPE_eloleg",
               "rent_advnace_new", "vhc_func_elabe_recording", "penzt_felvitel"});
    return need;
}

const QList<FolderDoor> &folderDoors()
{
    static const QList<FolderDoor> doors{
        // The attachments' central folder: the attachment window's rights (viewing reads,
        // editing changes).
        {"mellekletek", anyOf({"attachment_view", "attachment_edit"}), anyOf({"attachment_edit"})},
        // The exports and imports every module hands over: each file is the user's whose
        // call or upload wrote it; one of no known writer is the exporters'.
        {"expimp", anyOf({"exporting", "export_import_format_edit"}), anyOf({"exporting", "export_import_format_edit"}),
         Holds::WritersOwn, {}},
        // The working files a window hands the server, and the server's answers to them:
        // its writer's own.
        {"tmp", {}, {}, Holds::WritersOwn, {}},
        // The query window's exports (each its job's result, every user's window).
        {"user_report", {}, {}, Holds::WritersOwn, {}},
        // The invoices' prints (which the reminders and the deliveries send) and the PDFs of
        // the electronic delivery.
        {"invoice", invoiceReaders(), invoicePrinters(), Holds::Invoices},
        {"invoice_pdf", invoiceReaders(), invoicePrinters(), Holds::Invoices},
        // The layouts' texts and pictures and the dot-matrix templates: every print reads
        // them; their editors write them (the form editor, the print templates, the
        // warranty card's and the messages' templates).
        {"rtf", {}, anyOf({"form_editor", "func_print_templates_edit", "service_params", "cus_params"})},
        {"bmp", {}, anyOf({"func_print_templates_edit"})},
        {"dot", {}, anyOf({"func_print_templates_edit"})},
        // The EBM statistic's workbook template: its export window reads it, the statistic's
        // settings keep it.
        {"ebm", {}, anyOf({"bmi_parmeters"})},
        // The checklists' definition workbooks and promotion pictures: the tablet and the
        // print read them, the checklists' administrators write them.
        {"evhc", {}, anyOf({"checklist_administrator", "service_params"})},
        // The repair jobs' files for the manufacturer and what was sent of them.
        {"byd", anyOf({"workform_edit"}), anyOf({"workform_edit"})},
        {"byd_sent", anyOf({"workform_edit"}), anyOf({"workform_edit"})},
        // The warranty claims' messages and exports.
        {"ows", anyOf({"GWE", "workform_edit"}), anyOf({"GWE", "workform_edit"})},
        {"cz_hyundai", anyOf({"GWE", "workform_edit"}), anyOf({"GWE", "workform_edit"})},
        // The invoices' XML for the tax office and the ledger's files, which the posting
        // window takes in.
        {"nav-online-invoice", anyOf({"konyvfunc_szla_kontirozhat", "nav_online_inv_show"}),
         anyOf({"konyvfunc_szla_kontirozhat", "nav_online_inv_show"})},
        {"veltora_general_ledger", anyOf({"konyvfunc_szla_kontirozhat"}), anyOf({"konyvfunc_szla_kontirozhat"})},
        // The manufacturer's document exchange: its queue shows the messages to every user,
        // its managers change them.
        {"xfi", {}, anyOf({"ford_xfi_queue_manager"})},
        // The customs exports.
        {"kompakt_zoll", anyOf({"kompakt_zoll_exp"}), anyOf({"kompakt_zoll_exp"})},
        // The EDIFACT exchange: the imports' data, the parts orders sent, the service
        // reports sent, the parts exchange's stock, sales and answers.
        {"edifact", anyOf({"edifact_importing", "FCJ_importing", "VISTA_importing", "biling_data_import",
                           "vehicle_biling_data_import"}),
         anyOf({"edifact_importing", "FCJ_importing", "VISTA_importing", "biling_data_import", "vehicle_biling_data_import"})},
        {"edifact/PORD", anyOf({"supplier_order_send", "supplier_order_edit"}), anyOf({"supplier_order_send", "supplier_order_edit"})},
        {"edifact/R2EA", anyOf({"srv_func_ford_react"}), anyOf({"srv_func_ford_react"})},
        {"edifact/RIMO", anyOf({"sprint_user"}), anyOf({"sprint_user"})},
        {"edifact/RIMI", anyOf({"sprint_user"}), anyOf({"sprint_user"})},
        {"edifact/RIMD", anyOf({"sprint_user"}), anyOf({"sprint_user"})},
        // The parts exchanges of the manufacturers' systems.
        {"sprint", anyOf({"sprint_user"}), anyOf({"sprint_user"})},
        {"dims", anyOf({"exporting"}), anyOf({"exporting"})},
        {"mercedes-go", anyOf({"ncar_func_order_create", "ncar_func_bid_create"}),
         anyOf({"ncar_func_order_create", "ncar_func_bid_create"})},
        {"mercedes-xpart", anyOf({"edifact_importing"}), anyOf({"edifact_importing"})},
        // The manufacturer's MRA export: the files its job writes beside its result, its
        // user's.
        {"mercedes-mra", anyOf({"exporting"}), anyOf({"exporting"}), Holds::WritersOwn, anyOf({"exporting"})},
        // The importer connection's documents on their way: each its uploader's.
        {"qiro_connect", {}, {}, Holds::WritersOwn, {}},
        // The results of the exchange jobs (the tax office's and the auditors' exports, the
        // manufacturers' exchanges): each its job's user's, nothing else is stored there.
        {"audit", {}, {}, Holds::JobResults},
        {"nav", {}, {}, Holds::JobResults},
        {"mercedes-crm", {}, {}, Holds::JobResults},
        {"sprint/output", {}, {}, Holds::JobResults},
        {"dims/output", {}, {}, Holds::JobResults},
        // The initial data loads.
        {"initial_import", anyOf({"export_import_format_edit", "edifact_importing"}),
         anyOf({"export_import_format_edit", "edifact_importing"})},
    };
    return doors;
}

bool holdsName(const QString &folder, const QString &name)
{
    return name.compare(folder, Qt::CaseInsensitive) == 0 || name.startsWith(folder + u'/', Qt::CaseInsensitive);
}

const FolderDoor *doorOf(const QString &name)
{
    const FolderDoor *found = nullptr;
    for (const FolderDoor &d : folderDoors())
        if (holdsName(QLatin1String(d.folder), name) && (!found || qstrlen(d.folder) > qstrlen(found->folder)))
            found = &d;
    return found;
}

SecurityError refusal(const QString &name)
{
    return SecurityError(QStringLiteral("Access denied: the file %1 is not yours to use").arg(name), -20403);
}

SecurityError unlisted(const QString &name)
{
    return SecurityError(
        QStringLiteral("A(z) %1 nem a fájltár egyik ismert mappájában van, ezért nem használható").arg(name), -20403);
}

// The invoice a print's name names: its site (-1: it names no invoice that exists; 0: the
// invoice has no site) and its maker. The prints are named after the number (invoice/), the
// deliveries' PDFs after the key (invoice_pdf/invoice_<id>.pdf).
struct PrintedInvoice
{
    qint64 site = -1;
    qint64 maker = 0;
};

PrintedInvoice printedInvoice(Database &db, const FolderDoor &door, const QString &name)
{
    const QString file = name.mid(qstrlen(door.folder) + 1);
    if (file.isEmpty() || file.contains(u'/') || !file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return {};
    const auto of = [](const QJsonObject &row) {
        return PrintedInvoice{integer(row.value(QStringLiteral("site_id"))), integer(row.value(QStringLiteral("usr_id")))};
    };
    const QString stem = file.chopped(4);
    if (QLatin1String(door.folder) == QLatin1String("invoice_pdf")) {
        static const QRegularExpression keyed(QStringLiteral("^invoice_([0-9]{1,18})$"));
        const QRegularExpressionMatch m = keyed.match(stem);
        if (!m.hasMatch())
            return {};
        const QJsonObject row =
            firstRow(db, QStringLiteral("select inv_id, site_id, usr_id from invoice where inv_id = :i"),
                     {{"i", m.captured(1).toLongLong()}});
        return row.isEmpty() ? PrintedInvoice{} : of(row);
    }
    // Each character the name made a '_' of may have been any; the number's own name decides.
    QString pattern;
    for (const QChar c : stem)
        pattern += c == u'%' || c == u'\\' ? QString(u'\\') + c : QString(c);
    for (const QJsonObject &row : select(
             db,
             QStringLiteral("select filing_prefix, site_id, usr_id from invoice where filing_prefix like :p escape '\\'"),
             {{"p", pattern}}))
        if (invoicePdfName(text(row.value(QStringLiteral("filing_prefix")))).compare(file, Qt::CaseInsensitive) == 0)
            return of(row);
    return {};
}

// Whether the user may use the stored name so; a name outside every listed folder is
// refused (unlisted).
bool mayUse(Database &db, const FileStore &files, qint64 userId, const QString &name, FileUse use)
{
    if (userId == 0)
        return false;
    if (const qint64 owner = jobOutputOwner(db, name); owner != 0)
        return owner == userId;
    const FolderDoor *door = doorOf(name);
    if (!door)
        throw unlisted(name);
    const RightNeed &need = use == FileUse::Read ? door->read : door->change;
    switch (door->holds) {
    case Holds::Shared:
        return db.meetsNeed(userId, need);
    case Holds::WritersOwn:
        if (const qint64 writer = files.ownerOf(name); writer != 0)
            return writer == userId;
        // A name not stored yet is the next writer's to make (and to ask about).
        if (!files.exists(name))
            return db.meetsNeed(userId, door->create);
        return db.meetsNeed(userId, need);
    case Holds::Invoices: {
        if (!db.meetsNeed(userId, need))
            return false;
        if (name.compare(QLatin1String(door->folder), Qt::CaseInsensitive) == 0)
            return true;
        // A print is stored by its invoice's writing or printing: a name of no invoice
        // written yet (the next one's, none's) is nobody's to store, ask after or send.
        const PrintedInvoice invoice = printedInvoice(db, *door, name);
        if (invoice.site < 0 || (invoice.site > 0 && !userMaySite(db, userId, invoice.site)))
            return false;
        // What is stored is what the delivery sends and the reminders attach: another
        // printer's bytes never take its place. It is changed by the user whose print it
        // holds or by the invoice's maker; anyone else's reprint is printed from his own run.
        if (use == FileUse::Read || !files.exists(name))
            return true;
        return files.ownerOf(name) == userId || (invoice.maker != 0 && invoice.maker == userId);
    }
    case Holds::JobResults:
        // A job's result was answered above; the folder itself is listed for each his own.
        return name.compare(QLatin1String(door->folder), Qt::CaseInsensitive) == 0 && use == FileUse::Read;
    }
    return false;
}

} // namespace

QString invoicePdfName(const QString &number)
{
    QString name = number;
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_'))
            c = u'_';
    return name + QStringLiteral(".pdf");
}

QString storeName(const FileStore &files, const QString &given)
{
    const QString absolute = files.resolve(given, true);
    const QString relative = QDir(files.root()).relativeFilePath(absolute);
    return relative == QLatin1String(".") ? QString() : relative;
}

qint64 jobOutputOwner(Database &db, const QString &name)
{
    if (name.isEmpty())
        return 0;
    return integer(firstRow(db,
                            QStringLiteral("select min(user_id) u from server_job where result_file is not null and "
                                           "ltrim(replace(result_file, '//', '/'), '/') = :f"),
                            {{"f", name}})
                       .value(QStringLiteral("u")));
}

bool isListedFolder(const QString &name)
{
    return doorOf(name) != nullptr;
}

bool inListedFolder(const FileStore &files, const QString &given)
{
    return isListedFolder(storeName(files, given));
}

void requireFileUse(Database &db, const FileStore &files, qint64 userId, const QString &given, FileUse use)
{
    const QString name = storeName(files, given);
    if (!mayUse(db, files, userId, name, use))
        throw refusal(name);
}

QJsonArray listForUser(Database &db, const FileStore &files, qint64 userId, const QString &path,
                       const QString &mask)
{
    const QString folder = storeName(files, path);
    if (!folder.isEmpty()) {
        const FolderDoor *door = doorOf(folder);
        if (!door)
            throw unlisted(folder);
        // A folder of writers' own files is every user's to list: he is shown his own.
        if (door->holds != Holds::WritersOwn && !mayUse(db, files, userId, folder, FileUse::Read))
            throw refusal(folder);
    }
    QJsonArray out;
    for (const QJsonValue &entry : files.list(path, mask)) {
        const QString name = entry.toObject().value(QStringLiteral("name")).toString();
        const QString stored = folder.isEmpty() ? name : folder + u'/' + name;
        const bool isFolder = entry.toObject().value(QStringLiteral("dir")).toBool();
        // What no list names is not shown (the store's root holds the listed folders and
        // their parents' names are no folders of their own).
        const FolderDoor *door = doorOf(stored);
        if (!door && jobOutputOwner(db, stored) != userId)
            continue;
        // Of a folder whose files are their writers' own, a user is shown his own files and
        // every subfolder (whose files are listed so in turn).
        if ((door && isFolder && door->holds == Holds::WritersOwn) || mayUse(db, files, userId, stored, FileUse::Read))
            out.append(entry);
    }
    return out;
}

} // namespace qiro::server
